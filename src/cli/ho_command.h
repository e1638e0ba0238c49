// `karvelo ho`: a sextant reading of a named body corrected to the observed
// altitude Ho, each step of the almanac's sight form on a line, or as CSV
// and JSON with every correction in degrees, signed as it is applied.
#ifndef KARVELO_CLI_HO_COMMAND_H_
#define KARVELO_CLI_HO_COMMAND_H_

#include <CLI/CLI.hpp>
#include <string>

#include "cli/output.h"
#include "cli/sight_args.h"
#include "cli/time_args.h"

namespace karvelo::cli {

// The command's arguments as given.
struct HoArgs {
  std::string body, hs, limb;
  std::optional<std::string> time;  // --time; given empty, refused
  TimeKeepingArgs keeping;          // --zd, --watch-error
  ConditionArgs conditions;
  bool artificial_horizon = false;
};

// Defines the options on the subcommand (--format is the command line's
// own).
void define_ho(CLI::App& app, HoArgs& args);

// Given: the arguments, the --format asked for and how text shows the
//   degree sign.
// Returned: the output. Throws UsageError naming the argument at fault.
std::string run_ho(const HoArgs& args, Format format, const TextStyle& style);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_HO_COMMAND_H_
