// The track of a vessel as the command line gives it, one group for every
// command that takes a DR (fix, plan, noon, polaris, compass, run and
// almanac --times): --dr LAT LON, and for a vessel under way --dr-time,
// --course with --speed, and --current SET DRIFT. Defined on a command with
// one call and read into the track with one rule for each case.
#ifndef KARVELO_CLI_TRACK_OPTIONS_H_
#define KARVELO_CLI_TRACK_OPTIONS_H_

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "almanac/time.h"
#include "cli/parse_context.h"
#include "cli/passage_log.h"
#include "cli/time_args.h"
#include "fix/track.h"

namespace karvelo::cli {

// The track read: the DR, the course and speed through the water and the
// current; and the moment of the DR when --dr-time gave one. track.time is
// then that moment's TT seconds from J2000; without --dr-time it is 0, for
// the caller to set to the moment its DR stands for (the fix's time, the
// passage, the first sight; as `dr_time_default` says in the help).
struct TrackArgs {
  Track track;
  std::optional<almanac::Moment> dr_time;
  // With --log: the passage the DR comes from at each moment.
  std::shared_ptr<const PassageLog> log;
  std::string log_path;
  // Set with the DR's moment: the track at that moment. With a log, the
  // track about it: the EP there, on the course and speed made good on
  // the leg then sailed (its current in them), and the log's legs, along
  // which the DR at every other moment is taken; refused before the log's
  // first fix.
  void at(const almanac::Moment& m) { at_seconds(almanac::tt_seconds_from_j2000(m)); }
  void at_seconds(double tt);
  bool under_way() const { return log || track.speed > 0 || track.current_drift > 0; }
};

// How a command takes the group: whether --dr is needed, what it is (for
// the help), and the moment the DR stands for without --dr-time.
struct TrackUse {
  bool dr_required = true;
  std::string dr_help = "the DR position (needed): latitude and longitude";
  std::string dr_time_default = "the fix time";
};

// The options as typed (none: not given; given empty, refused).
struct TrackOptions {
  std::vector<std::string> dr;  // LAT LON
  std::optional<std::string> dr_time, course, speed;
  std::optional<std::string> log;       // --log LOG: the DR from a log of the passage
  std::string gpsd = "localhost:2947";  // --gpsd, for --dr gps
  std::vector<std::string> current;     // SET DRIFT

  // Adds --dr (LAT LON, or gps: the receiver's position at its time, on
  // its course and speed over the ground), --dr-time, --course, --speed
  // and --current, --log in their place (--dr is then not needed), and
  // --gpsd for --dr gps.
  void define(CLI::App& app, const TrackUse& use = {});
  // Whether any of the group was given (for a command that takes it only
  // with another option): the first given, as a message names it, or null.
  const char* first_given() const;
  // Given: the parse context and how the times were kept (for --dr-time).
  // Returned: the track. Throws UsageError naming the option at fault:
  //   --dr not two angles, --course without --speed (or the other way),
  //   an empty --dr-time, --course or --speed, a --current not SET DRIFT.
  TrackArgs read(const ParseContext& context, const TimeKeeping& keeping) const;
  // The warning of a zone far from the DR's own (far_zone_warning), for
  // the options already read; empty for none.
  std::string zone_warning(const ParseContext& context, const TimeKeeping& keeping) const {
    return far_zone_warning(keeping, read_lon_ ? *read_lon_ : read(context, keeping).track.dr.lon);
  }

 private:
  // The DR's longitude as the last read gave it, which the far-zone warning
  // is worked from: a log on standard input, or the GPS, is not read twice.
  mutable std::optional<double> read_lon_;
};

// Given: the warnings a command gives, a track group and a clock group
//   already read. Returned: the warnings with the far-zone one after them.
std::vector<std::string> with_zone_warning(std::vector<std::string> warnings,
                                           const TrackOptions& track,
                                           const TimeKeepingArgs& keeping,
                                           const ParseContext& context);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_TRACK_OPTIONS_H_
