/*
 * Checks the screens' angle layouts character by character. Each case pairs a routine with a value
 * in degrees and the text it must give; expect_all passes it through printed, which turns the
 * one-byte degree sign into UTF-8 so that the expected literals can be written as they read. The
 * values sit where the text can change: at a carry into the degrees, around zero, at the
 * leading-zero threshold, past the width of the degrees and at infinities and NaN. The tests share
 * no state, so their order does not matter.
 */
#include "text/angle_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace karvelo {
namespace {

using Routine = std::string (*)(double);

struct AngleCase {
  Routine routine;
  const char* name;
  double value;
  const char* expected;
};

// Gives two initializers, the function and its spelling, to fill the leading routine and name
// fields of AngleCase and Row; the spelling lets a failure say which routine it came from.
#define ROUTINE(f) f, #f

// The text a routine composes, blanks included, the degree sign as "°".
std::string printed(Routine routine, double value) {
  std::string text;
  for (const char ch : routine(value))
    text += ch == kDegreeSign ? std::string("°") : std::string(1, ch);
  return text;
}

void expect_all(std::initializer_list<AngleCase> cases) {
  // EXPECT_EQ rather than ASSERT_EQ, so the cases after a failing one still run. One side is a
  // std::string, so the texts are compared by content, not by pointer.
  for (const AngleCase& c : cases) {
    EXPECT_EQ(printed(c.routine, c.value), c.expected) << c.name << "(" << c.value << ")";
  }
}

TEST(AngleFormat, PrintsTheWorkedExamples) {
  expect_all({
      {ROUTINE(hc_cell), 49.52916, "  49 31.7"},
      {ROUTINE(hc_cell), -0.908177, "-  0 54.5"},
      {ROUTINE(hc_cell), 30.126932, "  30 07.6"},
      {ROUTINE(dm_tenths), 49.966045, " 49°58.0'"},
      {ROUTINE(dm_tenths), -5.091667, "- 5°05.5'"},
      {ROUTINE(dm3_tenths), 110.183333, " 110°11.0'"},
      {ROUTINE(dm3_tenths), -150.733333, "-150°44.0'"},
      {ROUTINE(dm_tenths_unsigned), -30, "30°00.0'"},
      {ROUTINE(dm_whole), 30.55, " 30°33'"},
      {ROUTINE(dm_whole), 15.366667, " 15°22'"},
      {ROUTINE(dm3_whole), 319.45, " 319°27'"},
      {ROUTINE(dm3_whole), 40.55, "  40°33'"},
      {ROUTINE(minutes_signed), 0.476, "+28.6"},
      {ROUTINE(minutes_signed), -0.756, "-45.4"},
      {ROUTINE(minutes_signed), 0.1 / 60, "+00.1"},
      {ROUTINE(minutes_text), 0.383333, "23.0"},
  });
}

TEST(AngleFormat, CarriesRoundedSixtyMinutesIntoTheDegrees) {
  // 59.96' is 599.6 tenths, rounds to 600 and carries; 59.94' rounds to 599 and stays 59.9'.
  // 359.995 carries to 360 and keeps it, because the dm3_whole layout does not set full_turn.
  expect_all({
      {ROUTINE(dm_tenths), 12 + 59.96 / 60, " 13°00.0'"},
      {ROUTINE(hc_cell), 12 + 59.96 / 60, "  13 00.0"},
      {ROUTINE(dm_tenths), 12 + 59.94 / 60, " 12°59.9'"},
      {ROUTINE(dm_whole), 12 + 59.6 / 60, " 13°00'"},
      {ROUTINE(dm_whole), 12 + 59.4 / 60, " 12°59'"},
      {ROUTINE(dm_whole), 9.9999, " 10°00'"},
      {ROUTINE(dm3_whole), 359.995, " 360°00'"},
      {ROUTINE(dm_whole), 89.999984741210938, " 90°00'"},
  });
}

// The carry adds one to the whole degrees. Adding it to the value instead
// shows a degree too many where the sum rounds up to the next whole number:
// 1.9999999999999998 + 1 is 3 in double precision.
TEST(AngleFormat, CarriesIntoTheWholeDegreesJustBelowAWholeDegree) {
  struct Row {
    Routine routine;
    const char* name;
    // The value a hair below 1, 2 and 4 degrees, half a minute below 2
    // degrees, and exactly 2 degrees.
    const char* below_1;
    const char* below_2;
    const char* below_4;
    // The tenths layouts show this as 59.5'; the whole-minute ones round the half up to 60 and
    // carry, hence 2°00' in their rows.
    const char* half_minute_below_2;
    const char* exactly_2;
  };
  const Row rows[] = {
      {ROUTINE(hc_cell), "   1 00.0", "   2 00.0", "   4 00.0", "   1 59.5", "   2 00.0"},
      {ROUTINE(dm_tenths), "  1°00.0'", "  2°00.0'", "  4°00.0'", "  1°59.5'", "  2°00.0'"},
      {ROUTINE(dm3_tenths), "   1°00.0'", "   2°00.0'", "   4°00.0'", "   1°59.5'", "   2°00.0'"},
      {ROUTINE(dm_tenths_unsigned), " 1°00.0'", " 2°00.0'", " 4°00.0'", " 1°59.5'", " 2°00.0'"},
      {ROUTINE(dm_whole), "  1°00'", "  2°00'", "  4°00'", "  2°00'", "  2°00'"},
      {ROUTINE(dm3_whole), "   1°00'", "   2°00'", "   4°00'", "   2°00'", "   2°00'"},
  };
  ASSERT_EQ(std::nextafter(2.0, 0.0), 1.9999999999999998);
  // The sum lies midway between two doubles, which are twice as far apart above 2 as below it, and
  // the tie goes to 3. Without this premise the below_2 cases would prove nothing.
  ASSERT_EQ(std::nextafter(2.0, 0.0) + 1, 3.0);
  for (const Row& r : rows) {
    expect_all({
        {r.routine, r.name, std::nextafter(1.0, 0.0), r.below_1},
        {r.routine, r.name, std::nextafter(2.0, 0.0), r.below_2},
        {r.routine, r.name, std::nextafter(4.0, 0.0), r.below_4},
        {r.routine, r.name, 2 - 0.5 / 60, r.half_minute_below_2},
        {r.routine, r.name, 2, r.exactly_2},
    });
  }
  // The magnitude is split before the sign is placed, so a negative value must carry away from
  // zero, to -2 and not to -1.
  expect_all({
      {ROUTINE(dm_tenths), -std::nextafter(2.0, 0.0), "- 2°00.0'"},
      {ROUTINE(hc_cell), -std::nextafter(2.0, 0.0), "-  2 00.0"},
  });
}

TEST(AngleFormat, PrintsWholeDegreesWithZeroMinutes) {
  expect_all({
      {ROUTINE(dm_tenths), 12, " 12°00.0'"},
      {ROUTINE(dm_whole), 12, " 12°00'"},
      {ROUTINE(dm_tenths), 0, "  0°00.0'"},
      {ROUTINE(hc_cell), 0, "   0 00.0"},
      {ROUTINE(dm3_whole), 0, "   0°00'"},
      {ROUTINE(dm_whole), 1.6666666851961054e-05, "  0°00'"},
  });
}

TEST(AngleFormat, TakesTheSignFromTheValueBeforeRounding) {
  // -0.0004° is 0.024', which rounds to zero yet keeps its minus. Negative zero does not compare
  // below zero, so it reads as positive.
  expect_all({
      {ROUTINE(dm_tenths), -0.0004, "- 0°00.0'"},
      {ROUTINE(hc_cell), -0.0004, "-  0 00.0"},
      {ROUTINE(dm_tenths), -0.0, "  0°00.0'"},
      {ROUTINE(minutes_signed), -0.0, "+00.0"},
      {ROUTINE(dm_tenths_unsigned), -12.5, "12°30.0'"},
  });
}

TEST(AngleFormat, GivesMinutesBelowTenALeadingZero) {
  expect_all({
      {ROUTINE(dm_tenths), 9 + 9.94 / 60, "  9°09.9'"},
      {ROUTINE(dm_tenths), 9 + 9.96 / 60, "  9°10.0'"},
      {ROUTINE(dm_whole), 9 + 9.0 / 60, "  9°09'"},
      {ROUTINE(dm_whole), 9 + 10.0 / 60, "  9°10'"},
      {ROUTINE(dm3_tenths), 5 + 0.3 / 60, "   5°00.3'"},
  });
}

// The minutes are rounded in extended precision: the double nearest a
// quarter or a half minute lies just below it, and rounds down.
TEST(AngleFormat, RoundsMinutesInExtendedPrecision) {
  // These stand for 0.25', 0.5' and 4.5'. A product rounded to double before the minutes are
  // rounded could land on the half itself and show 0.3', 1' and 5'.
  expect_all({
      {ROUTINE(dm_tenths), 0.0041666666666666666, "  0°00.2'"},
      {ROUTINE(dm_whole), 0.0083333333333333332, "  0°00'"},
      {ROUTINE(dm_whole), 0.074999999999999997, "  0°04'"},
  });
}

TEST(AngleFormat, MinuteRoutinesShowSixtyFromOneDegreeWithoutCarry) {
  // 59.96' reaches 60.0 through the template's own rounding, while values from one degree on are
  // set to 60 outright, so 47.25° shows the same text as 1°.
  expect_all({
      {ROUTINE(minutes_signed), 59.96 / 60, "+60.0"},
      {ROUTINE(minutes_signed), 1, "+60.0"},
      {ROUTINE(minutes_signed), 47.25, "+60.0"},
      {ROUTINE(minutes_signed), -1, "-60.0"},
      {ROUTINE(minutes_signed), 0, "+00.0"},
      {ROUTINE(minutes_text), 1, "60.0"},
      {ROUTINE(minutes_text), -0.05, "03.0"},
  });
}

// The minute routines compare unrounded minutes with the single-precision
// 9.95, so minutes from there up to the double nearest 9.95 print " 9.9".
TEST(AngleFormat, MinuteRoutinesCompareUnroundedMinutesWithTheThreshold) {
  expect_all({
      {ROUTINE(minutes_text), 0.16583333333333333, " 9.9"},  // minutes: double nearest 9.95
      {ROUTINE(minutes_text), 0.16583333333333336, "10.0"},  // minutes: next double up
      {ROUTINE(minutes_text), 0.16583333015441895, " 9.9"},  // minutes: the threshold
      {ROUTINE(minutes_text), 0.16583333015441892, "09.9"},  // minutes: just below it
      {ROUTINE(minutes_signed), -0.16583333333333333, "- 9.9"},
  });
}

TEST(AngleFormat, ShowsOverflowingDegreesAsTheTemplateDoes) {
  // The "%" comes after the sign position and pushes the rest of the text to the right; no digit
  // of the degrees is lost and the minutes are unaffected.
  expect_all({
      {ROUTINE(dm_tenths), 100.5, " %100°30.0'"},
      {ROUTINE(dm_whole), -123.75, "-%123°45'"},
  });
}

TEST(AngleFormat, PrintsNonFiniteValuesWithoutFailing) {
  // Infinity less its whole part is NaN, so the minutes are NaN too. NaN fails every >= test: no
  // carry happens, and the template with the literal leading zero is chosen, which puts the "0"
  // before "%NAN".
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(printed(dm_tenths, inf), " %INF°0%NAN'");
  EXPECT_EQ(printed(hc_cell, -inf), "-%INF 0%NAN");
  EXPECT_EQ(printed(minutes_signed, std::numeric_limits<double>::quiet_NaN()), "+0%NAN");
}

}  // namespace
}  // namespace karvelo
