#include "core/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/numbers.h"

namespace karvelo {
namespace {

// Extended units in the last place between two values of the same sign.
long double ulps(long double a, long double b) {
  if (a == b) return 0;
  const long double unit =
      std::nextafter(std::fabs(a), std::numeric_limits<long double>::max()) - std::fabs(a);
  return std::fabs(a - b) / unit;
}

TEST(ExtendedSinCos, WithinOneUlpOfTheLibraryOverTheTablesAngles) {
  // Degrees from -400 to 400 in steps that are not round, as the formulas
  // form them, and every quadrant.
  for (long double deg = -400; deg <= 400; deg += 0.0137L) {
    const long double x = deg / 57.29577951308232L;
    const SinCos got = sin_cos_rad(x);
    ASSERT_LE(ulps(sinl(x), got.sin), 1) << static_cast<double>(deg);
    ASSERT_LE(ulps(cosl(x), got.cos), 1) << static_cast<double>(deg);
  }
}

TEST(ExtendedSinCos, ExactQuadrantsAndTheEdgesOfTheFastPath) {
  const long double pi = 3.141592653589793238462643383279502884L;
  for (long double x : {pi / 2, pi, 3 * pi / 2, 2 * pi, -pi / 2, pi / 4, 1023.9L, 1024.0L, 1e6L}) {
    const SinCos got = sin_cos_rad(x);
    EXPECT_LE(ulps(sinl(x), got.sin), 1) << static_cast<double>(x);
    EXPECT_LE(ulps(cosl(x), got.cos), 1) << static_cast<double>(x);
  }
}

TEST(ExtendedSinCos, NonFiniteArgumentsGiveNotANumber) {
  for (long double x :
       {std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN()}) {
    const SinCos got = sin_cos_rad(x);
    EXPECT_TRUE(std::isnan(got.sin));
    EXPECT_TRUE(std::isnan(got.cos));
  }
}

// The rule rounds the exact value a double holds: a decimal half held a
// little below (1.65 is 1.649999999999999911..., 45.1025 degrees is
// 27061.4999... tenths of a minute) rounds down, one held a little above
// (-0.05 is -0.0500000000000000027...) rounds down too, and halves held
// exactly round up.
TEST(RoundHalfUp, RoundsTheExactValueOfTheDouble) {
  struct Case {
    double x;
    double per_unit;
    double count;
  };
  const Case cases[] = {
      {0.25, 10, 3},         {2.5, 1, 3},     {-2.5, 1, -2},    {1.65, 10, 16},
      {45.1025, 600, 27061}, {-0.05, 10, -1}, {59.94, 10, 599}, {0.49999999999999994, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(static_cast<double>(round_half_up_count(c.x, c.per_unit)), c.count);
  }
}

}  // namespace
}  // namespace karvelo
