// Arguments the navigator's day commands share (noon, polaris, compass,
// run): the DR position, and the vessel's track from it.
#ifndef KARVELO_CLI_DAY_ARGS_H_
#define KARVELO_CLI_DAY_ARGS_H_

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/time.h"
#include "cli/time_args.h"
#include "core/geo_point.h"
#include "fix/track.h"

namespace karvelo::cli {

// --dr LAT LON, and optionally --course with --speed and --dr-time, as typed;
// --zd and --watch-error, which every time the command reads goes through.
struct DayTrackArgs {
  std::vector<std::string> dr;
  std::string course, speed, dr_time;
  TimeKeepingArgs keeping;
};

// Defines --dr (required), --zd and --watch-error; with `under_way` also
// --course, --speed and --dr-time.
void define_day_track(CLI::App& app, DayTrackArgs& args, bool under_way, const char* dr_help);

// The DR position of --dr. Throws UsageError naming the option.
GeoPoint dr_of(const DayTrackArgs& args, std::string_view local_degree);

// A time the command takes (--time, --dr-time, a book's time), read as the
// ship kept it: --zd and --watch-error applied. Throws UsageError naming
// `argument`.
almanac::Moment day_moment(const DayTrackArgs& args, std::string_view text,
                           std::string_view argument);

// The track: the DR, the course and speed (0 without them); its time the
// TT seconds of --dr-time, or empty when not given (the caller's to set).
struct DayTrack {
  Track track;
  std::optional<almanac::Moment> dr_time;
};
DayTrack track_of(const DayTrackArgs& args, std::string_view local_degree);

// The moment as ISO 8601 UTC, with milliseconds only when it has a fraction
// of a second, so that it reads back as the same moment.
std::string moment_text(const almanac::Moment& m);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_DAY_ARGS_H_
