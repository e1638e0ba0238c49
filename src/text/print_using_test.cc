#include "text/print_using.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace karvelo {
namespace {

struct UsingCase {
  const char* tmpl;
  double x;
  const char* expected;
};

void expect_all(std::initializer_list<UsingCase> cases) {
  for (const UsingCase& c : cases) {
    // A failed case does not stop the rest. The message carries the template and the value because
    // every failure is reported from this one shared line.
    EXPECT_EQ(format_using(c.tmpl, c.x), c.expected)
        << "template \"" << c.tmpl << "\", x = " << c.x;
  }
}

// A value below 1 gets a zero before the point while there is room: 0.104642 in "###.##" becomes
// the digits "10", then two blanks, "0" and ".10".
TEST(PrintUsing, RightAlignsWholeNumbersInTheField) {
  expect_all({
      {"##", 0, " 0"},
      {"##", 7, " 7"},
      {"##", 31, "31"},
      {"###", 7, "  7"},
      {"###", 41, " 41"},
      {"###", 319, "319"},
      {"###.#", 0, "  0.0"},
      {"###.#", 103.62553, "103.6"},
      {"##.#", 10, "10.0"},
      {"##.#", 29.9, "29.9"},
      {"###.##", 10.963333, " 10.96"},
      {"###.##", 0.104642, "  0.10"},
      {"#.##", 0, "0.00"},
      {"#.##", 0.5, "0.50"},
      {"####.#", 9.3, "   9.3"},
  });
}

// The leading "0" belongs to the text before the field, so "0#" has a field one digit wide: 5
// gives "0" and "5", while 10 would give "0%10".
TEST(PrintUsing, WritesLiteralTextAroundTheField) {
  expect_all({
      {" ##", 0, "  0"},
      {" ##", 5, "  5"},
      {" ##", 15, " 15"},
      {"### ", 49, " 49 "},
      {"### ", 0, "  0 "},
      {"### ", -12, "-12 "},
      {"0#", 0, "00"},
      {"0#", 5, "05"},
      {"0#", 9, "09"},
      {"0#.#", 0, "00.0"},
      {"0#.#", 0.3, "00.3"},
      {"0#.#", 5.25, "05.3"},
      {"0#.#", 9.9, "09.9"},
      {"  ###.#", 103.6, "  103.6"},
      {"  ###.#", 0, "    0.0"},
      {" #.##", 0.3, " 0.30"},
      {" #.##", 1.25, " 1.25"},
      // A point not followed by a digit position is literal text.
      {"##.", 7, " 7."},
      {"no field", 7, "no field"},
  });
}

// Rounding goes half away from zero, decided on the 16-digit decimal form,
// so values stored a hair below a half still round up.
TEST(PrintUsing, RoundsHalvesAwayFromZeroOnSixteenDigits) {
  // 2.675 is stored slightly low, but its 16-digit form is 2.675000000000000, so it rounds up to
  // 2.68. For 0.05 no digit is kept at one decimal, and the 5 behind carries into an empty string,
  // which must become "1".
  expect_all({
      {"##", 0.5, " 1"},
      {"##", 2.5, " 3"},
      {"##.#", 45.25, "45.3"},
      {"##.#", 59.96, "60.0"},
      {"###.#", 0.04, "  0.0"},
      {"###.#", 0.05, "  0.1"},
      {"###.#", 0.15, "  0.2"},
      {"###.#", -12.35, "-12.4"},
      {"###.##", 41.625, " 41.63"},
      {"###.##", 2.675, "  2.68"},
      {"#.##", 0.125, "0.13"},
      {"####.#", 999.95, "1000.0"},
      // Just below 0.15: the 16-digit form 0.1500000000000000 rounds up,
      // 0.1499999999999999 does not.
      {"###.#", 0.14999999999999997, "  0.2"},
      {"###.#", 0.14999999999999994, "  0.1"},
      // The double nearest 9.95 lies below it and shows 16 digits 9.949999...
      {"##.#", 9.95, " 9.9"},
  });
}

TEST(PrintUsing, TheFieldReadFromTheBinaryValueIsTheSixteenDigitsOwn) {
  // format_using takes a short way to the rounded field wherever the value
  // stands clear of a half: the same text as the 16 digits worked in full,
  // over values of every size in every template, and on the halves
  // themselves and a few units in the last place either side, where the
  // short way must step aside.
  const char* templates[] = {"##", "0#", "###.#", "0#.#", "##.##", "#.###", "####.#", "#######"};
  std::uint64_t state = 88172645463325252ULL;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 20000; ++i) {
    const double unit = std::pow(10.0, static_cast<int>(next() % 30) - 14);
    const double x = (static_cast<double>(next() % 2000001) - 1e6) / 1e6 * unit;
    const int k = static_cast<int>(next() % 100000);
    const double scale = std::pow(10.0, static_cast<int>(next() % 4));
    double half = (k + 0.5) / scale;
    for (int step = 0; step < 3; ++step)
      half = std::nextafter(half, (next() & 1) ? 0.0 : 1e9);
    for (const char* t : templates) {
      for (const double v : {x, half, -half, (k + 0.5) / scale}) {
        ASSERT_EQ(format_using(t, v), format_using_by_digits(t, v))
            << "template \"" << t << "\", x = " << std::hexfloat << v;
      }
    }
  }
}

// -0.04 keeps its sign although it rounds to zero, while -0.0 does not compare below zero and gets
// none. In "#.##" the sign of -0.5 uses up the only integer position, so the zero before the point
// is dropped.
TEST(PrintUsing, MinusSignTakesAnIntegerPosition) {
  expect_all({
      {"##", -5, "-5"},
      {"###", -45, "-45"},
      {"###.#", -1.3, " -1.3"},
      {"###.#", -0.04, " -0.0"},
      {"###.#", -0.0, "  0.0"},
      {"###.##", -20, "-20.00"},
      {"####.#", -30.7, " -30.7"},
      {"####.#", -999.9, "-999.9"},
      {"#.##", -0.5, "-.50"},
  });
}

// Width is judged after rounding: 99.96 fits "##.#" until it becomes 100.0. The sign counts too,
// so -12345 needs six positions, four more than "##" has.
TEST(PrintUsing, MarksAFieldOverflowWithPercent) {
  expect_all({
      {" ##", 100, " %100"},
      {"##", 100, "%100"},
      {"###", 1000, "%1000"},
      {"##.#", 99.96, "%100.0"},
      {"###.#", -123.4, "%-123.4"},
      {"###.#", 999.96, "%1000.0"},
      {"###.##", 5000, "%5000.00"},
      {"#.##", 9.999, "%10.00"},
      {"#.##", -1.25, "%-1.25"},
      {"####.#", -1813.9, "%-1813.9"},
      // Four positions over is the widest plain overflow.
      {"##", 123456, "%123456"},
      {"##", -12345, "%-12345"},
  });
}

// The mantissa has as many digits as the template has positions: two for "##", four for "###.#".
// 9.96e20 cut to two digits rounds 9.9 up to 10, so the mantissa restarts at 1.0 and the exponent
// rises to 21.
TEST(PrintUsing, UsesExponentFormBeyondFourPositionsOver) {
  expect_all({
      {"##", 1234567, "%1.2D+06"},
      {"##", -1234567, "%-1.2D+06"},
      {"##", 9.96e20, "%1.0D+21"},
      {"###.#", 1e20, "%1.000D+20"},
      {"0#.#", 1.25e9, "0%1.3D+09"},
      {"###.#", DBL_MAX, "%1.798D+308"},
  });
}

// The literal text around the field stays: the "0" in front and the blank behind.
TEST(PrintUsing, ShowsNonFiniteValuesInPlaceOfTheField) {
  const double inf = std::numeric_limits<double>::infinity();
  expect_all({
      {"0#.#", inf, "0%INF"},
      {"### ", -inf, "%-INF "},
      {"##", std::numeric_limits<double>::quiet_NaN(), "%NAN"},
  });
}

struct FreeCase {
  double x;
  const char* expected;
};

void expect_free(std::initializer_list<FreeCase> cases) {
  for (const FreeCase& c : cases) {
    EXPECT_EQ(format_free_number(c.x), c.expected) << "x = " << c.x;
  }
}

TEST(FreeNumber, WritesSignPositionDigitsAndABlank) {
  expect_free({
      {30, " 30 "},
      {29.9, " 29.9 "},
      {0.5, " .5 "},
      {-12.25, "-12.25 "},
      {0, " 0 "},
      {-0.0, " 0 "},
      {0.001, " .001 "},
      {-0.00001, "-.00001 "},
      {0.123457, " .123457 "},
      {0.1, " .1 "},
      {123456789012345.6, " 123456789012345.6 "},
      // No rounding to six decimals here; that belongs to the prompt.
      {29.899999618530273, " 29.89999961853027 "},
  });
}

// Both the power of ten of the last digit and the count of digits before the point are limited to
// 16. 1e15 has 16 whole digits and stays plain; 1e16 has 17. 1e-16 stays plain too, but the last
// digit of 1.5e-16 stands at 10^-17.
TEST(FreeNumber, SwitchesToExponentFormBeyondSixteenPlaces) {
  expect_free({
      {1e15, " 1000000000000000 "},
      {1e16, " 1D+16 "},
      {-1e16, "-1D+16 "},
      {12345678901234567.0, " 1.234567890123457D+16 "},
      {1e-16, " .0000000000000001 "},
      {1.5e-16, " 1.5D-16 "},
      {2.5e-100, " 2.5D-100 "},
      {DBL_MAX, " 1.797693134862316D+308 "},
  });
}

// Exact ties at the 17th digit round up, not to even.
TEST(FreeNumber, RoundsAnExactSeventeenthDigitFiveUp) {
  // Both values have exactly 17 significant digits ending in 5, so only the full expansion shows
  // that they are true ties. Rounding to even would leave the final digits 0 and 2 in place of 1
  // and 3.
  expect_free({
      {1000000000000000.5, " 1000000000000001 "},
      {std::ldexp(1.0, -24), " 5.960464477539063D-08 "},  // 5.9604644775390625e-8
  });
}

// Infinity keeps the sign position; NaN has a blank there.
TEST(FreeNumber, ShowsNonFiniteValuesAsWords) {
  const double inf = std::numeric_limits<double>::infinity();
  expect_free({
      {inf, " INF "},
      {-inf, "-INF "},
      {std::numeric_limits<double>::quiet_NaN(), " NAN "},
  });
}

}  // namespace
}  // namespace karvelo
