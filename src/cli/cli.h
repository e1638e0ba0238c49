// The command line: the commands of the table in cli.cc (page, volume,
// sight, intercept, correct, almanac, ho, fix; each one file, see
// commands.h), each printing its result as text, CSV or JSON and, where it
// has one, drawing it with --plot FILE; plus --help and --version. It needs
// no terminal.
#ifndef KARVELO_CLI_CLI_H_
#define KARVELO_CLI_CLI_H_

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/output.h"

namespace karvelo::cli {

// What the arguments ask for: a command, already run, with its exit status;
// or the interactive calculator (no command, only --log FILE or nothing),
// with the log file --log named.
struct Outcome {
  bool interactive = false;
  std::optional<std::string> log_path;
  int status = 0;
};

// Given: the arguments after the program name, the streams, and how text
//   shows the degree sign.
// Returned: the outcome; a command's text, CSV or JSON has gone to `out`
//   and its drawing to the --plot file, or else a one-line message to `err`
//   (a usage error, or the drawing not written) and nothing to `out`.
Outcome run_arguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const TextStyle& style);

// The same for a command alone: no command (the interactive calculator) is
// a usage error here.
// Given: the arguments after the program name, the streams, and how text
//   shows the degree sign.
// Returned: the exit status: 0, kUsageStatus, or kWriteFailedStatus when
//   the --plot drawing was not written, each failure after a one-line
//   message on `err`. Nothing reaches `out` unless the command succeeds.
int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const TextStyle& style);

// The degree sign in the character set of the user's locale (LC_CTYPE):
// "°" encoded as that set encodes it, or "o" where it has none.
std::string locale_degree_sign();

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_CLI_H_
