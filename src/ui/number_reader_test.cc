/*
 * Checks read_number against tables of texts and expected doubles: decimal forms, skipped blanks,
 * stopping points, precision, range limits and the "&" notations. The ReadCase tables go through
 * expect_all, which compares with plain equality and no tolerance, so an expected literal has to
 * be the very double the reader returns. Zero results from text without digits have a test of
 * their own, because equality cannot tell -0 from +0.
 */
#include "ui/number_reader.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace karvelo {
namespace {

struct ReadCase {
  std::string text;
  double expected;
};

void expect_all(std::initializer_list<ReadCase> cases) {
  for (const ReadCase& c : cases) {
    EXPECT_EQ(read_number(c.text), c.expected) << "text \"" << c.text << "\"";
  }
}

TEST(NumberReader, ReadsDecimalNumbers) {
  expect_all({
      {"12.5", 12.5},
      {"  -3", -3},
      {"+7", 7},
      {".5", 0.5},
      {"-.25", -0.25},
      {"00012", 12},
      {"0.1", 0.1},
      {"2E3", 2000},
      {"2d3", 2000},
      {"1.5D+2", 150},
      {"25e-3", 0.025},
  });
}

TEST(NumberReader, IgnoresBlanksInsideTheNumber) {
  expect_all({
      {"30 33", 3033},
      {"\t\n 12", 12},
      {"1 2\t3\r4\n5", 12345},
      {"- 3", -3},
      {"2 E - 3", 0.002},
  });
}

// The vertical tab in the last row is not among the skipped characters, so it ends the reading
// before any digit and gives 0.
TEST(NumberReader, StopsAtTheFirstCharacterThatCannotContinue) {
  expect_all({
      {"1.5.3", 1.5},
      {"3RD", 3},
      {"1-2", 1},
      {"4E", 4},
      {"4E-", 4},
      {"4E+x7", 4},
      {"12%", 12},
      {"12&5", 12},
      {"12#", 12},
      {"12!", 12},
      {"\v12", 0},
  });
}

TEST(NumberReader, TextWithoutDigitsIsPositiveZero) {
  for (const char* text : {"", "N", "-", "+", ".", "-.", "E5", "-0", "-0.000"}) {
    const double value = read_number(text);
    EXPECT_EQ(value, 0) << "text \"" << text << "\"";
    EXPECT_FALSE(std::signbit(value)) << "text \"" << text << "\"";
  }
}

// Only the first 18 significant digits are used; the rest count as places.
TEST(NumberReader, UsesEighteenSignificantDigits) {
  expect_all({
      // In full this lies above the midpoint between 1 and the next double.
      {"1.0000000000000001111", 1.0},
      {"1234567890123456789012", 123456789012345678e4},
      {"0.000000000000000000001234567890123456789", 123456789012345678e-38},
      {"000000000000000000001.5", 1.5},
  });
}

TEST(NumberReader, HoldsOutOfRangeValuesAtTheLargestDouble) {
  expect_all({
      {"1E400", DBL_MAX},
      {"-1E400", -DBL_MAX},
      {"1E99999999999999999999", DBL_MAX},
      {"99999999999999999999999999999999999999E300", DBL_MAX},
      {"1E-400", 0},
      {"1E-99999999999999999999", 0},
      {"4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
  });
  // Of the 5000 digits 18 are kept and 4982 count as places, so the second check ends at the
  // exponent 4982 - 4990 = -8.
  const std::string long_integer(5000, '7');
  EXPECT_EQ(read_number(long_integer), DBL_MAX);
  EXPECT_EQ(read_number(long_integer + "E-4990"), 777777777777777777e-8);
}

// A 1 and 21 sevens in octal make 1 + 63 = 64 one bits, the same value as 16 F digits. 300 F
// digits need 1200 bits, beyond the range of a double.
TEST(NumberReader, ReadsHexadecimalAndOctalWholeNumbers) {
  expect_all({
      {"&H1F", 31},
      {"&h1f", 31},
      {"  &HFFFF", 65535},
      {"&O17", 15},
      {"&o17", 15},
      {"&17", 15},
      {"&O78", 7},
      {"&H1G", 1},
      {"&HFFFFFFFFFFFFFFFF", 18446744073709551615.0},
      {"&1777777777777777777777", 18446744073709551615.0},
      {"&H" + std::string(300, 'F'), DBL_MAX},
  });
}

// Blanks are not skipped behind the "&", so "&H 10" has no digits.
TEST(NumberReader, NotationWithoutDigitsIsZero) {
  expect_all({
      {"&", 0},
      {"&H", 0},
      {"&O", 0},
      {"&8", 0},
      {"&H 10", 0},
      {"&HG", 0},
  });
}

}  // namespace
}  // namespace karvelo
