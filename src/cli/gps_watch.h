// The watch's error measured against the ship's GPS (--watch-error gps,
// and `karvelo gps --watch`). The program cannot see the navigator's
// watch, so it works as a navigator checks a watch against a time signal:
// it shows the receiver's time and asks for the reading the navigator is
// about to mark; the navigator types it and presses Enter as the watch
// shows it. The receiver's time at that moment is its latest report's time
// plus the time since the report came (on the monotonic clock), and the
// error is the watch's reading less that time in the watch's zone: fast
// positive, as --watch-error reads.
//
// The receiver, the clock and the keyboard sit behind WatchMarkIo, so that
// the measurement is worked the same with a scripted one.
#ifndef KARVELO_CLI_GPS_WATCH_H_
#define KARVELO_CLI_GPS_WATCH_H_

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/gps_receiver.h"

namespace karvelo::cli {

// The longest the program waits for the navigator's reading.
inline constexpr double kWatchReadingWaitSeconds = 300;

// A line as the keyboard gave it: typed and ended by Enter (or by the end
// of the input), none at the end of the input, or none within the wait.
struct TypedLine {
  enum class Kind { line, ended, timed_out } kind = Kind::ended;
  std::string text;
};

class WatchMarkIo {
 public:
  virtual ~WatchMarkIo() = default;
  // The receiver's latest report's time, UTC seconds since 1970; throws
  //   UsageError where the receiver cannot be read.
  virtual double receiver_time() = 0;
  // Seconds on a clock that never steps.
  virtual double monotonic() = 0;
  // Shows the navigator a line or a prompt (a prompt ends without "\n").
  virtual void say(const std::string& text) = 0;
  // Blocks for the next line typed, at most `wait_seconds`.
  virtual TypedLine line(double wait_seconds) = 0;
};

// The measurement.
struct WatchMark {
  double gps_unix = 0;     // the receiver's time at the mark, UTC seconds since 1970
  double watch_s = 0;      // the reading marked, seconds of the watch's day
  double error_s = 0;      // watch - GPS in the watch's zone, fast positive
  std::string watch_text;  // the reading as typed, trimmed
};

// Given: the receiver, clock and keyboard; the watch's zone as an ISO 8601
//   offset in minutes (none: UT); and the option it is for, as refusals
//   name it ("--watch-error gps", "gps --watch").
// Returned: the mark. Throws UsageError naming the option: the receiver
//   not read, no reading within kWatchReadingWaitSeconds or none at all, a
//   reading not hh:mm:ss, or one more than an hour from the GPS's time in
//   the zone (a watch on another zone: --zd says which).
WatchMark mark_watch(WatchMarkIo& io, std::optional<int> zone_minutes, std::string_view option);

// The ship's: the receiver through gpsd at `address` (within
// kGpsWaitSeconds), the steady clock, the prompt on standard error and the
// reading from standard input.
std::unique_ptr<WatchMarkIo> gps_watch_io(const GpsdAddress& address);

// "+12.3 s fast", "-4.0 s slow", "0.0 s".
std::string watch_error_text(double error_s);

// Defines --gpsd on `app` into `target`, or, where the command has it
// already, has it set `target` too: the clock group and the track group
// share one --gpsd.
void share_gpsd_option(CLI::App& app, std::string& target, const std::string& help);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_GPS_WATCH_H_
