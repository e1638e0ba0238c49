// The track of a vessel as the command line gives it: --dr LAT LON, and
// optionally --dr-time, --course with --speed, and --current SET DRIFT,
// defined on a command with one call and read into the track the fix
// sails.
#ifndef KARVELO_CLI_TRACK_OPTIONS_H_
#define KARVELO_CLI_TRACK_OPTIONS_H_

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "almanac/time.h"
#include "cli/parse_context.h"
#include "cli/time_args.h"
#include "fix/track.h"

namespace karvelo::cli {

// The track read: the DR, the course and speed through the water and the
// current; and the moment of the DR when --dr-time gave one (else it is
// the caller's, the fix time for `karvelo fix`). track.time is left 0 for
// the caller to set on its own time scale.
struct TrackArgs {
  Track track;
  std::optional<almanac::Moment> dr_time;
};

// The options as typed.
struct TrackOptions {
  std::vector<std::string> dr;         // LAT LON
  std::optional<std::string> dr_time;  // given empty, refused
  std::string course, speed;
  std::vector<std::string> current;  // SET DRIFT

  // Adds --dr (required), --dr-time, --course, --speed and --current;
  // `dr_time_default` is the moment the DR is for without --dr-time, for
  // the help.
  void define(CLI::App& app, const std::string& dr_time_default = "the fix time");
  // Given: the parse context and how the times were kept (for --dr-time).
  // Returned: the track. Throws UsageError naming the option at fault.
  TrackArgs read(const ParseContext& context, const TimeKeeping& keeping) const;
};

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_TRACK_OPTIONS_H_
