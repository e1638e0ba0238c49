// Times as a ship keeps them: a watch set to the zone time, with a known
// error. Every command that takes a time takes the one clock group, --zd,
// --zone and --watch-error, through define_time_keeping, and reads its times
// with kept_moment; a sight book may give the same per row (columns zd and
// watch_error). --zd is the nautical zone description (UT = ZT + ZD),
// --zone the same zone as an ISO 8601 offset (zone time = UT + offset, the
// other sign): either says the zone, both may be given where they agree.
#ifndef KARVELO_CLI_TIME_ARGS_H_
#define KARVELO_CLI_TIME_ARGS_H_

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "almanac/time.h"

namespace karvelo::cli {

// --zd, --zone and --watch-error as typed (none: not given; given empty,
// refused), and --gpsd for --watch-error gps.
struct TimeKeepingArgs {
  std::optional<std::string> zd, zone, watch_error;
  std::string gpsd = "localhost:2947";
  // --watch-error gps once measured: the navigator is asked once however
  // often the keeping is read (shared by the copies).
  std::shared_ptr<std::optional<double>> measured_watch_error =
      std::make_shared<std::optional<double>>();
};

// How the times were kept. The nautical zone description: UT = ZT + ZD (a
// ship at 75 W keeps ZD +5), the opposite sign of an ISO 8601 offset. The
// watch's error: fast positive, UT = watch time - error.
struct TimeKeeping {
  std::optional<int> zd_minutes;
  double watch_error_s = 0;
  // The option that gave the zone, as a message names it: "--zd '+5'" or
  // "--zone '-05:00'" (a book's row: "zd '+5'").
  std::string zone_given;

  // The zone as an ISO 8601 offset, minutes (zone time - UT = -ZD).
  std::optional<int> zone_minutes() const {
    return zd_minutes ? std::optional<int>(-*zd_minutes) : std::nullopt;
  }
};

// Defines --zd, --zone and --watch-error on a subcommand (and --gpsd, for
// --watch-error gps, shared with the track group's); `zone_help` says what
// the zone does besides reading the times (its times shown in zone time,
// its --date the zone's day), empty for nothing more.
void define_time_keeping(CLI::App& app, TimeKeepingArgs& args, const std::string& zone_help = "");
// Defines --zd and --zone alone, for a command that keeps no times but
// the zone's (gps --watch).
void define_zone_keeping(CLI::App& app, TimeKeepingArgs& args, const std::string& zone_help = "");

// Given: the three as typed. Returned: how the times were kept; throws
//   UsageError naming the option: --zd and --zone that name two zones are
//   refused naming both.
// Notes: --watch-error gps is measured here, the first time (see
//   cli/gps_watch.h): the navigator is asked on standard error for the
//   watch's reading, typed on standard input.
TimeKeeping time_keeping_of(const TimeKeepingArgs& args);

// Given: the command line's keeping and a book's row's own zd and
//   watch_error cells (none where it gives none).
// Returned: how the row's times were kept, its own over the command line's.
//   Throws UsageError naming the column ("zd", "watch_error").
TimeKeeping row_keeping(const TimeKeeping& line, const std::optional<std::string>& zd,
                        const std::optional<std::string>& watch_error);

// Given: how the times were kept and the DR's longitude (east positive).
// Returned: a warning where the zone lies more than kFarZoneHours from the
//   DR's own (its longitude / 15 h), as a zone typed with the sign of the
//   other convention does (--zone +2 at 70 W); empty otherwise.
inline constexpr double kFarZoneHours = 3;
std::string far_zone_warning(const TimeKeeping& keeping, double dr_lon);

// A zone description "+5", "-10", "+5:30", "0": hours and minutes within
// -14:00..+14:00, in minutes. Throws UsageError naming `argument`.
int parse_zone_description(std::string_view text, std::string_view argument);

// A watch error in seconds ("+12", "-3.5"), within an hour either way.
// Throws UsageError naming `argument`.
double parse_watch_error(std::string_view text, std::string_view argument);

// Given: a time as typed (ISO 8601), how it was kept, DUT1 in seconds (0:
//   the scales' own, UT1 = UTC to the end of the leap-second table and the
//   model's past it; a DUT1 of exactly 0 past the table is
//   almanac::with_dut1's) and the argument it came from.
// Returned: the moment it names in UT. Throws UsageError naming the
//   argument: for an empty time, one parse_time refuses, or one whose own
//   UTC offset is not the zone's (naming the zone's option too).
// Notes: the zone applies to a time written without an offset, as its
//   zone time (a leap second too: 18:59:60 at ZD +5 is 23:59:60 UT); a time
//   written with "Z", or with the zone's own offset, is taken as written.
//   The zone moves the clock's reading by whole calendar hours and minutes
//   (as an offset does); the watch's error is taken off as that many real
//   seconds, from every time read.
almanac::Moment kept_moment(std::string_view text, const TimeKeeping& keeping, double dut1,
                            std::string_view argument);

// The moment as ISO 8601 UTC, with milliseconds only when it has a fraction
// of a second, so that it reads back as the same moment.
std::string moment_text(const almanac::Moment& m);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_TIME_ARGS_H_
