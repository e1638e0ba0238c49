#include "text/figures.h"

#include <gtest/gtest.h>

#include <limits>

namespace karvelo {
namespace {

struct FigureCase {
  double x;
  int decimals;
  FigureStyle style;
  const char* expected;
};

TEST(Figures, FixedTextRoundsHalvesUpFromTheExactValue) {
  const FigureCase cases[] = {
      {0.25, 1, {}, "0.3"},    // an exact half rounds up
      {-0.25, 1, {}, "-0.2"},  // halves toward plus infinity
      {1.65, 1, {}, "1.6"},    // held a little below 1.65
      {2.675, 2, {}, "2.67"},  // held a little below 2.675
      {-0.04, 1, {}, "0.0"},   // no "-0.0"
      {-0.04, 1, {.plus = true}, "+0.0"},
      {12.34, 1, {.plus = true}, "+12.3"},
      {-3.96, 1, {.plus = true}, "-4.0"},
      {5.25, 1, {.width = 5, .zeros = true}, "005.3"},
      {-2.5, 1, {.width = 6, .zeros = true}, "-002.5"},
      {9.96, 1, {.width = 4}, "10.0"},
      {0.5, 1, {.width = 4}, " 0.5"},
      {1.0005, 3, {}, "1.000"},
      {7, 0, {}, "7"},
      {0.0049, 2, {}, "0.00"},
  };
  for (const FigureCase& c : cases)
    EXPECT_EQ(fixed_text(c.x, c.decimals, c.style), c.expected) << c.x << " to " << c.decimals;
}

TEST(Figures, NonFiniteValuesDoNotFail) {
  EXPECT_EQ(fixed_text(std::numeric_limits<double>::infinity(), 1), "inf");
  EXPECT_EQ(fixed_text(-std::numeric_limits<double>::infinity(), 1, {.width = 5}), " -inf");
  EXPECT_EQ(fixed_text(std::numeric_limits<double>::quiet_NaN(), 1), "nan");
}

TEST(Figures, MinutesOfArcAndHours) {
  EXPECT_EQ(arcmin_text(-15.84), "15.8'");
  EXPECT_EQ(signed_arcmin_text(-0.04), "+0.0'");
  EXPECT_EQ(signed_arcmin_text(-0.36), "-0.4'");
  EXPECT_EQ(hours_text(11.975), "11:58");  // 718.4999... minutes: held below the half
  EXPECT_EQ(hours_text(11.9999), "12:00");
  EXPECT_EQ(hours_text(23.995), "24:00");  // the day's last half minute is its end
  EXPECT_EQ(hours_text(23.99), "23:59");   // 23:59:24
  EXPECT_EQ(hours_text(24.5), "00:30");    // past the day's end the hours wrap
  EXPECT_EQ(hours_text(0.125), "00:08");   // 7.5 minutes exactly: the half rounds up
}

}  // namespace
}  // namespace karvelo
