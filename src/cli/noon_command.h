// `karvelo noon`: the noon sight. Without --hs the plan: the moment of the
// body's meridian passage at the vessel, its altitude and bearing there and
// the Hs to preset; with --hs the latitude by meridian altitude (off the
// meridian with --hs-time, by the ex-meridian reduction); with
// --equal-altitudes the longitude from the same altitude before and after
// noon. Text (the sight form), CSV (one row) or JSON.
#ifndef KARVELO_CLI_NOON_COMMAND_H_
#define KARVELO_CLI_NOON_COMMAND_H_

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/day_args.h"
#include "cli/output.h"
#include "cli/sight_args.h"

namespace karvelo::cli {

struct NoonArgs {
  std::string body = "sun", date, zone, hs, hs_time, limb;
  bool lower = false;
  std::vector<std::string> equal_altitudes;  // H1@T1 H2@T2
  DayTrackArgs track;
  ConditionArgs conditions;
};

void define_noon(CLI::App& app, NoonArgs& args);

// Given: the arguments, the --format asked for and how text shows the
//   degree sign. Returned: the output. Throws UsageError naming the
//   argument at fault.
std::string run_noon(const NoonArgs& args, Format format, const TextStyle& style);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_NOON_COMMAND_H_
