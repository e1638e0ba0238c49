// `karvelo run`: the runs of sights in a sight book, each body's sights
// taken within a few minutes judged against the curve its altitude follows
// at the DR: the residuals, the outliers and the best single sight. Text,
// CSV (a row a sight, then a row for each run's best) or JSON.
#ifndef KARVELO_CLI_RUN_COMMAND_H_
#define KARVELO_CLI_RUN_COMMAND_H_

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/sight_args.h"
#include "cli/sight_options.h"
#include "cli/time_args.h"
#include "cli/track_options.h"
#include "draw/surface.h"

namespace karvelo::cli {

struct RunArgs {
  std::string book;  // a file, or "-" for standard input
  std::string limb;
  std::optional<std::string> plot;
  TrackOptions track;       // --dr, and under way --dr-time, --course, --speed, --current
  TimeKeepingArgs keeping;  // --zd, --zone, --watch-error
  SightOptions sight;       // --ie, --ic, --eye, --temp, --pressure
};

void define_run(CLI::App& app, RunArgs& args);

// Given: the arguments, the --format, how text shows the degree sign, and
//   standard input's text when BOOK is "-" (read only then).
// Returned: the writing of the output, run by run, and the drawing of
//   --plot (empty without). Throws UsageError naming the argument at fault.
CommandOutput run_run(const RunArgs& args, Format format, const TextStyle& style,
                      const std::function<std::string()>& read_stdin);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_RUN_COMMAND_H_
