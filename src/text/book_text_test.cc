// The equation of time in minutes and seconds as the almanac prints it, and
// the time of an arc.
#include "text/book_text.h"

#include <gtest/gtest.h>

namespace karvelo {
namespace {

TEST(EqnOfTimeText, MinutesAndSecondsRoundedHalfUpWithTheSign) {
  struct Case {
    double minutes;
    const char* text;
  };
  const Case cases[] = {
      {-(3 + 26.0 / 60), "\u221203:26"},  // as printed
      {16 + 27.0 / 60, "+16:27"},
      {0, "+00:00"},
      {-0.2 / 60, "+00:00"},  // rounds to no time at all: no minus
      {-0.5 / 60, "\u221200:01"},
      {-(14 + 12.4 / 60), "\u221214:12"},
      {59.999 / 60 + 3, "+04:00"},  // the seconds carry into the minute
  };
  for (const Case& c : cases)
    EXPECT_EQ(eqn_of_time_text(c.minutes), c.text) << c.minutes;
  EXPECT_EQ(eqn_of_time_text(-(3 + 26.0 / 60), "-"), "-03:26");
}

TEST(ArcTimeText, HoursAndMinutesForDegreesMinutesAndSecondsBelow) {
  EXPECT_EQ(arc_time_text(3600, true), "1h 00m");
  EXPECT_EQ(arc_time_text(86160, true), "23h 56m");
  EXPECT_EQ(arc_time_text(1, false), "0m 01s");
  EXPECT_EQ(arc_time_text(239, false), "3m 59s");
}

}  // namespace
}  // namespace karvelo
