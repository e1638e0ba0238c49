// Times as a ship keeps them: a watch set to the zone time, with a known
// error. Every command that takes a time takes --zd and --watch-error
// through define_time_keeping, and reads its times with kept_moment; a sight
// book may give the same per row (columns zd and watch_error).
#ifndef KARVELO_CLI_TIME_ARGS_H_
#define KARVELO_CLI_TIME_ARGS_H_

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "almanac/time.h"

namespace karvelo::cli {

// --zd and --watch-error as typed (empty: not given).
struct TimeKeepingArgs {
  std::optional<std::string> zd, watch_error;
};

// How the times were kept. The nautical zone description: UT = ZT + ZD (a
// ship at 75 W keeps ZD +5), the opposite sign of an ISO 8601 offset. The
// watch's error: fast positive, UT = watch time - error.
struct TimeKeeping {
  std::optional<int> zd_minutes;
  double watch_error_s = 0;
};

// Defines --zd and --watch-error on a subcommand.
void define_time_keeping(CLI::App& app, TimeKeepingArgs& args);

// Given: the two as typed. Returned: how the times were kept; throws
//   UsageError naming the option.
TimeKeeping time_keeping_of(const TimeKeepingArgs& args);

// A zone description "+5", "-10", "+5:30", "0": hours and minutes within
// -14:00..+14:00, in minutes. Throws UsageError naming `argument`.
int parse_zone_description(std::string_view text, std::string_view argument);

// A watch error in seconds ("+12", "-3.5"), within an hour either way.
// Throws UsageError naming `argument`.
double parse_watch_error(std::string_view text, std::string_view argument);

// Given: a time as typed (ISO 8601), how it was kept, DUT1 in seconds
//   where the navigator gave it (else the scales' own) and the argument it
//   came from.
// Returned: the moment it names in UT. Throws UsageError naming the
//   argument: for an empty time, one parse_time refuses, or one that
//   carries its own UTC offset (or "Z") beside a zone description.
// Notes: the zone description moves the clock's reading by whole calendar
//   hours and minutes (as an offset does); the watch's error is taken off
//   as that many real seconds.
almanac::Moment kept_moment(std::string_view text, const TimeKeeping& keeping,
                            std::optional<double> dut1, std::string_view argument);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_TIME_ARGS_H_
