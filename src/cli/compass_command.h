// `karvelo compass`: the compass check. A body's true azimuth at a moment
// and place, with a compass bearing the compass error and with the
// variation the deviation, or its true amplitude at rising or setting; or a
// book of bearings (body, time, compass), a row of error and deviation each
// and their mean. Text, CSV or JSON.
#ifndef KARVELO_CLI_COMPASS_COMMAND_H_
#define KARVELO_CLI_COMPASS_COMMAND_H_

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/parse_context.h"
#include "cli/sight_args.h"
#include "cli/sight_options.h"
#include "cli/time_args.h"
#include "cli/track_options.h"

namespace karvelo::cli {

struct CompassArgs {
  std::string book;  // BOOK: a file, "-" for standard input, or empty
  std::string body, time, compass;
  std::vector<std::string> variation;  // DEG [E|W]
  bool amplitude = false;
  TrackOptions track;       // --dr, and under way --dr-time, --course, --speed, --current
  TimeKeepingArgs keeping;  // --zd, --zone, --watch-error
  SightOptions sight;       // --ie, --ic, --eye, --temp, --pressure
};

void define_compass(CLI::App& app, CompassArgs& args);

// Given: the arguments, the --format, and the context (how text shows the
//   degree sign; standard input's text when BOOK is "-", read only then).
// Returned: the output (a book's written bearing by bearing), and a
//   warning for each compass error too large to be likely. Throws
//   UsageError naming the argument at fault.
CommandOutput run_compass(const CompassArgs& args, Format format, const ParseContext& context);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_COMPASS_COMMAND_H_
