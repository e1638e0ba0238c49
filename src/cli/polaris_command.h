// `karvelo polaris`: latitude by Polaris, exactly and by the almanac's
// Polaris table from the same places, with Polaris's azimuth. Text (the
// sight form), CSV (one row) or JSON.
#ifndef KARVELO_CLI_POLARIS_COMMAND_H_
#define KARVELO_CLI_POLARIS_COMMAND_H_

#include <CLI/CLI.hpp>
#include <string>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/sight_args.h"
#include "cli/sight_options.h"
#include "cli/time_args.h"
#include "cli/track_options.h"

namespace karvelo::cli {

struct PolarisArgs {
  std::string hs, time;
  TrackOptions track;       // --dr, and under way --dr-time, --course, --speed, --current
  TimeKeepingArgs keeping;  // --zd, --zone, --watch-error
  SightOptions sight;       // --ie, --ic, --eye, --temp, --pressure
};

void define_polaris(CLI::App& app, PolarisArgs& args);

// Given: the arguments, the --format and how text shows the degree sign.
// Returned: the output. Throws UsageError naming the argument at fault.
std::string run_polaris(const PolarisArgs& args, Format format, const ParseContext& context);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_POLARIS_COMMAND_H_
