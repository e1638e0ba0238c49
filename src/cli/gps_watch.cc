/*
 * Measures a watch against the receiver's time by having the navigator type a reading and press
 * Enter when the watch shows it. mark_watch does the work and reaches the receiver, clock, prompt
 * and keyboard only through the WatchMarkIo it is handed, which gps_watch_io builds for the real
 * devices. The receiver is read once, before the prompt; from there the monotonic clock carries
 * its time forward to the keypress. The typed line is then trimmed, parsed and compared with that
 * time in the watch's zone.
 */
#include "cli/gps_watch.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <regex>

#include "cli/time_args.h"
#include "cli/usage_error.h"
#include "cli/zone_arg.h"

namespace karvelo::cli {
namespace {

constexpr double kSecondsPerDay = 86400;
// The most a watch is taken to be out (as parse_watch_error takes it).
constexpr double kMostWatchErrorS = 3600;

// "14:00:27.7": a time of day to the tenth of a second.
std::string time_of_day_text(double seconds_of_day) {
  // Rounding comes before the split into fields, so no field can show 60; the remainder turns
  // 86399.96, which rounds up to a full day, into 00:00:00.0. The input must not be negative.
  const long long tenths = std::llround(seconds_of_day * 10) % 864000;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%lld", tenths / 36000, tenths / 600 % 60,
                tenths / 10 % 60, tenths % 10);
  return text;
}

// fmod keeps the sign of its input, so a negative time is moved up a day: -1800 becomes 84600, or
// 23:30.
double seconds_of_day(double unix_seconds) {
  const double s = std::fmod(unix_seconds, kSecondsPerDay);
  return s < 0 ? s + kSecondsPerDay : s;
}

// The reading typed: hh:mm:ss, with a fraction of a second where given.
std::optional<double> reading_seconds(const std::string& text) {
  static const std::regex kShape(R"((\d{1,2}):(\d{2}):(\d{2}(\.\d+)?))");
  std::smatch m;
  if (!std::regex_match(text, m, kShape)) return std::nullopt;
  const int h = std::stoi(m[1].str()), min = std::stoi(m[2].str());
  const double s = std::stod(m[3].str());
  // The pattern checks only the digits, so ranges are checked here; 24:00:00 and a 60th second are
  // refused. 14:05:30.5 gives 50730.5.
  if (h > 23 || min > 59 || s >= 60) return std::nullopt;
  return h * 3600.0 + min * 60.0 + s;
}

// line() stops at "\n" alone, so input with CR LF endings leaves a "\r" to strip. Blank text
// returns early because there is no first character to cut from.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

class ShipsWatchIo final : public WatchMarkIo {
 public:
  explicit ShipsWatchIo(GpsdAddress address) : address_(std::move(address)) {}

  double receiver_time() override { return read_gps(address_).unix_time; }

  double monotonic() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  void say(const std::string& text) override {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
  }

  // Byte by byte, so that nothing after the line is taken from the input;
  // each wait on it blocks for no longer than the time left.
  TypedLine line(double wait_seconds) override {
    using Clock = std::chrono::steady_clock;
    // One deadline for the whole line, so that slow typing does not extend the wait with each key.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(static_cast<long long>(wait_seconds * 1000));
    TypedLine typed;
    while (true) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) {
        typed.kind = TypedLine::Kind::timed_out;
        return typed;
      }
      pollfd p{STDIN_FILENO, POLLIN, 0};
      const int n = poll(&p, 1, static_cast<int>(left));
      if (n < 0 && errno == EINTR) continue;
      if (n == 0) continue;  // the deadline is checked above
      char ch = 0;
      // A poll that failed is handled as a failed read, and both are treated as the end of the
      // input.
      const ssize_t got = n < 0 ? -1 : read(STDIN_FILENO, &ch, 1);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        // Text cut off by the end of the input still counts as a line, so a piped reading needs no
        // final newline.
        typed.kind = typed.text.empty() ? TypedLine::Kind::ended : TypedLine::Kind::line;
        return typed;
      }
      if (ch == '\n') {
        // Typed at a terminal, Enter ended the prompt's line; else end it.
        if (!isatty(STDIN_FILENO)) say("\n");
        typed.kind = TypedLine::Kind::line;
        return typed;
      }
      typed.text += ch;
      // No reading is this long: the line ends here (and is refused) rather
      // than growing with whatever keeps coming on the input.
      if (typed.text.size() >= kLongestReading) {
        typed.kind = TypedLine::Kind::line;
        return typed;
      }
    }
  }

 private:
  static constexpr std::size_t kLongestReading = 64;
  GpsdAddress address_;
};

}  // namespace

std::string watch_error_text(double error_s) {
  char text[48];
  // Rounded before the sign is chosen, so that -0.04 reads "0.0 s" and not "-0.0 s slow".
  const double shown = std::round(error_s * 10) / 10;
  if (shown == 0) return "0.0 s";
  std::snprintf(text, sizeof text, "%+.1f s %s", shown, shown > 0 ? "fast" : "slow");
  return text;
}

WatchMark mark_watch(WatchMarkIo& io, std::optional<int> zone_minutes, std::string_view option) {
  const std::string name(option);
  double report = 0;
  try {
    report = io.receiver_time();
  } catch (const UsageError& e) {
    throw UsageError(name + ": " + e.what());
  }
  // Must directly follow the report: time spent between the two would be missing from the elapsed
  // time, putting the GPS behind and making the watch look fast.
  const double report_seen = io.monotonic();
  // The offset is added to UT to get zone time, so it is positive east: 60 minutes gives 3600 s.
  const double zone_s = zone_minutes.value_or(0) * 60.0;
  std::string shown = "GPS time " + gps_time_text(report);
  if (zone_minutes)
    shown += ", zone time " + time_of_day_text(seconds_of_day(report + zone_s)).substr(0, 8) +
             " (" + zone_text({*zone_minutes}) + ")";
  io.say(shown +
         "\nType the watch's reading you will mark, then press Enter as the watch shows it.\n"
         "Watch reading to mark, hh:mm:ss: ");
  const TypedLine typed = io.line(kWatchReadingWaitSeconds);
  // Taken as soon as the line returns, before it is checked, since this instant stands for the
  // keypress.
  const double marked = io.monotonic();
  if (typed.kind == TypedLine::Kind::timed_out) {
    char wait[16];
    std::snprintf(wait, sizeof wait, "%g", kWatchReadingWaitSeconds);
    io.say("\n");
    throw UsageError(name + ": no watch reading typed within " + wait + " s");
  }
  if (typed.kind == TypedLine::Kind::ended) {
    io.say("\n");
    throw UsageError(name +
                     ": no watch reading given (standard input ended); type the "
                     "reading, e.g. 14:05:30, and press Enter as the watch shows it");
  }
  WatchMark mark;
  mark.watch_text = trimmed(typed.text);
  const std::optional<double> watch = reading_seconds(mark.watch_text);
  if (!watch)
    throw UsageError(name + ": the watch reading '" + mark.watch_text +
                     "' is not a time of day hh:mm:ss, e.g. 14:05:30 (it is read from standard "
                     "input, which a book or log cannot then come from)");
  mark.watch_s = *watch;
  // A report seen at 50.0 on the monotonic clock and marked at 62.5 puts the mark 12.5 s after the
  // report's time.
  mark.gps_unix = report + (marked - report_seen);
  double error = mark.watch_s - seconds_of_day(mark.gps_unix + zone_s);
  // Folds the difference to within half a day, for marks close to midnight: a watch at 00:00:05
  // against 23:59:58 differs by -86393 s, which becomes 7 s fast.
  error -= kSecondsPerDay * std::round(error / kSecondsPerDay);
  // Tested after the fold, so midnight alone does not cause a refusal; exactly an hour is still
  // accepted.
  if (std::fabs(error) > kMostWatchErrorS) {
    char apart[64];
    std::snprintf(apart, sizeof apart, "%.1f min", std::fabs(error) / 60);
    throw UsageError(
        name + ": the watch reading " + mark.watch_text + " is " + apart + " from the GPS's time " +
        time_of_day_text(seconds_of_day(mark.gps_unix + zone_s)).substr(0, 8) +
        (zone_minutes ? " in the zone " + zone_text({*zone_minutes}) : std::string(" UT")) +
        ", more than an hour; a watch kept on zone time: " +
        (zone_minutes ? "check the zone given and its sign (UT = ZT + ZD)"
                      : "give its zone with --zd"));
  }
  mark.error_s = error;
  io.say("Watch error " + watch_error_text(error) + " (watch " + mark.watch_text + ", GPS " +
         time_of_day_text(seconds_of_day(mark.gps_unix + zone_s)) +
         (zone_minutes ? " zone time" : " UT") + ")\n");
  return mark;
}

// Nothing is opened here: gpsd is first contacted when receiver_time() is called.
std::unique_ptr<WatchMarkIo> gps_watch_io(const GpsdAddress& address) {
  return std::make_unique<ShipsWatchIo>(address);
}

void share_gpsd_option(CLI::App& app, std::string& target, const std::string& help) {
  if (CLI::Option* given = app.get_option_no_throw("--gpsd")) {
    // Adds to what the option already does, so its first target is still set. The reference is
    // used during parsing, so target must outlive it; without --gpsd on the command line, target
    // keeps its default.
    given->each([&target](const std::string& value) { target = value; });
    return;
  }
  app.add_option("--gpsd", target, help)->option_text("HOST:PORT");
}

}  // namespace karvelo::cli
