// `karvelo fix`: a fix from a sight book. Sextant sights are corrected to Ho
// and placed by the almanac, reduced sights taken as they are; every sight's
// DR comes from one track; the lines are advanced to the fix time and
// crossed by least squares. Text (the sight table, then the fix block), CSV
// (one row a sight, then a fix row, which reads back as a sight book) or
// JSON, and the plotting sheet with --plot.
#ifndef KARVELO_CLI_FIX_COMMAND_H_
#define KARVELO_CLI_FIX_COMMAND_H_

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/output.h"
#include "cli/sight_args.h"
#include "cli/time_args.h"
#include "draw/surface.h"

namespace karvelo::cli {

// The command's arguments as given.
struct FixArgs {
  std::string sights;                      // SIGHTS: a file, or "-" for standard input
  std::vector<std::string> dr;             // --dr LAT LON
  std::optional<std::string> dr_time, at;  // given empty, refused
  std::string course, speed;
  ConditionArgs conditions;          // for the sextant sights that do not give their own
  TimeKeepingArgs keeping;           // for every time: --at, --dr-time and the book's
  std::vector<std::string> current;  // --current SET DRIFT
  std::optional<std::string> plot;
  bool average = false;  // --average: each run of sights by its best sight
};

// Its output: the whole text, the warnings (each a sentence, for standard
// error) and the drawing of --plot (empty without).
struct FixOutput {
  std::string text;
  std::vector<std::string> warnings;
  std::function<DrawingResult()> plot;
};

// Defines SIGHTS and the options on the subcommand (--format is the
// command line's own).
void define_fix(CLI::App& app, FixArgs& args);

// Given: the arguments, the --format asked for, how text shows the degree
//   sign, and the text of standard input when SIGHTS is "-" (read only
//   then).
// Returned: the output. Throws UsageError naming the argument at fault, or
//   the sight book's row and column.
FixOutput run_fix(const FixArgs& args, Format format, const TextStyle& style,
                  const std::function<std::string()>& read_stdin);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_FIX_COMMAND_H_
