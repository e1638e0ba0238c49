// The watch's error against the GPS, worked with a scripted receiver,
// clock and keyboard: the receiver's time at the mark is its report's time
// plus the time since it came; the error is the reading less that time in
// the watch's zone, across midnight too; a reading that is not one, none at
// all, none within the wait, and a receiver that cannot be read are each
// refused naming the option.
#include "cli/gps_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/usage_error.h"

namespace karvelo::cli {
namespace {

// 2024-06-02T12:00:00Z in seconds since 1970.
constexpr double kNoon = 1717329600;

class ScriptedWatch final : public WatchMarkIo {
 public:
  ScriptedWatch(double report, std::vector<double> clock, TypedLine typed)
      : report_(report), clock_(std::move(clock)), typed_(std::move(typed)) {}

  double receiver_time() override {
    if (report_ < 0) throw UsageError("gpsd at localhost:2947: nothing listening");
    return report_;
  }
  double monotonic() override { return clock_.at(ticks_++); }
  void say(const std::string& text) override { said += text; }
  TypedLine line(double wait_seconds) override {
    waited = wait_seconds;
    return typed_;
  }

  std::string said;
  double waited = 0;

 private:
  double report_;
  std::vector<double> clock_;
  std::size_t ticks_ = 0;
  TypedLine typed_;
};

TypedLine typed(const std::string& text) {
  return {TypedLine::Kind::line, text};
}

TEST(WatchMark, TheErrorIsTheReadingLessTheReceiversTimeAtTheMark) {
  const struct {
    const char* what;
    double report;            // the receiver's report, seconds since 1970
    double seen, marked;      // the monotonic clock at the report and at Enter
    std::optional<int> zone;  // the watch's zone, ISO minutes
    const char* reading;
    double error;
  } cases[] = {
      {"fast, in UT", kNoon + 0.5, 100, 102.25, {}, "12:00:30", 27.25},
      {"slow", kNoon, 100, 101, {}, "11:59:50", -11},
      {"a tenth of a second", kNoon, 100, 100, {}, " 12:00:00.4 ", 0.4},
      {"kept on zone time (ZD -2)", kNoon + 0.5, 100, 102.25, 120, "14:00:30", 27.25},
      {"kept on zone time (ZD +5:30)", kNoon, 100, 100, -330, "06:30:05", 5},
      {"the watch past midnight, the GPS before it", kNoon + 43198, 0, 1, {}, "00:00:05", 6},
      {"the GPS past midnight, the watch before it", kNoon + 43201, 0, 0, {}, "23:59:58", -3},
  };
  for (const auto& c : cases) {
    ScriptedWatch io(c.report, {c.seen, c.marked}, typed(c.reading));
    const WatchMark m = mark_watch(io, c.zone, "--watch-error gps");
    EXPECT_NEAR(m.error_s, c.error, 1e-6) << c.what;
    EXPECT_NEAR(m.gps_unix, c.report + (c.marked - c.seen), 1e-6) << c.what;
    EXPECT_EQ(io.waited, kWatchReadingWaitSeconds) << c.what;
    EXPECT_NE(io.said.find("Watch reading to mark, hh:mm:ss: "), std::string::npos) << c.what;
    EXPECT_NE(io.said.find("Watch error " + watch_error_text(c.error)), std::string::npos)
        << io.said;
  }
}

TEST(WatchMark, TheGpsTimeIsShownBeforeTheReadingIsAskedFor) {
  ScriptedWatch io(kNoon + 3, {0, 0}, typed("14:00:03"));
  mark_watch(io, 120, "gps --watch");
  const std::size_t shown = io.said.find("GPS time 2024-06-02T12:00:03Z, zone time 14:00:03");
  EXPECT_NE(shown, std::string::npos) << io.said;
  EXPECT_LT(shown, io.said.find("Watch reading to mark"));
}

TEST(WatchMark, RefusalsNameTheOption) {
  const struct {
    const char* what;
    double report;
    TypedLine line;
    std::optional<int> zone;
    const char* says;
  } cases[] = {
      {"no receiver", -1, typed("12:00:00"), {}, "--watch-error gps: gpsd at localhost:2947"},
      {"the input ended", kNoon, {TypedLine::Kind::ended, ""}, {}, "no watch reading given"},
      {"no reading within the wait",
       kNoon,
       {TypedLine::Kind::timed_out, ""},
       {},
       "no watch reading typed within 300 s"},
      {"not a time", kNoon, typed("noon"), {}, "the watch reading 'noon' is not a time of day"},
      {"minutes past 59", kNoon, typed("12:60:00"), {}, "is not a time of day hh:mm:ss"},
      {"empty", kNoon, typed(""), {}, "the watch reading '' is not"},
      {"a watch on zone time, no zone given",
       kNoon,
       typed("14:00:10"),
       {},
       "is 120.2 min from the GPS's time 12:00:00 UT, more than an hour"},
      {"the zone given the other way", kNoon, typed("10:00:10"), 120,
       "in the zone +02:00, more than an hour; a watch kept on zone time: check the zone given "
       "and its sign"},
  };
  for (const auto& c : cases) {
    ScriptedWatch io(c.report, {0, 0}, c.line);
    try {
      mark_watch(io, c.zone, "--watch-error gps");
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const UsageError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind("--watch-error gps: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}

TEST(WatchMark, TheErrorAsText) {
  EXPECT_EQ(watch_error_text(12.34), "+12.3 s fast");
  EXPECT_EQ(watch_error_text(-4), "-4.0 s slow");
  EXPECT_EQ(watch_error_text(0.04), "0.0 s");
}

}  // namespace
}  // namespace karvelo::cli
