// The commands of the command line, each defined in a file of its own
// (page_command.cc, ...): each adds its arguments and options to the
// CLI::App it is given and returns its run (see command.h).
#ifndef KARVELO_CLI_COMMANDS_H_
#define KARVELO_CLI_COMMANDS_H_

#include <CLI/CLI.hpp>

#include "cli/command.h"

namespace karvelo::cli {

CommandRun define_page(CLI::App& app);
CommandRun define_volume(CLI::App& app);
CommandRun define_sight(CLI::App& app);
CommandRun define_intercept(CLI::App& app);
CommandRun define_correct(CLI::App& app);
CommandRun define_almanac(CLI::App& app);
CommandRun define_ho(CLI::App& app);
CommandRun define_fix(CLI::App& app);
CommandRun define_noon(CLI::App& app);
CommandRun define_polaris(CLI::App& app);
CommandRun define_compass(CLI::App& app);
CommandRun define_run(CLI::App& app);
CommandRun define_plan(CLI::App& app);
CommandRun define_track(CLI::App& app);
CommandRun define_sail(CLI::App& app);
CommandRun define_gps(CLI::App& app);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_COMMANDS_H_
