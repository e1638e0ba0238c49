// A fix against another position: the distance and bearing worked here on
// the plane about the fix, and inside or outside an ellipse laid east-west
// and one laid on 045.
#include "fix/compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace karvelo {
namespace {

constexpr double kRad = std::numbers::pi / 180;

// A point `north` and `east` miles from `p`.
GeoPoint offset(GeoPoint p, double north, double east) {
  return {p.lat + north / 60, p.lon + east / 60 / std::cos(p.lat * kRad)};
}

TEST(CompareWithFix, DistanceBearingAndTheEllipse) {
  FixResult fix;
  fix.position = {40, -70};
  fix.ellipse = ErrorEllipse{2, 1, 90};  // 2 NM east and west, 1 NM north and south
  const struct {
    double north, east;
    bool inside;
  } cases[] = {{0, 1.9, true},    {0, -1.9, true},  {1.1, 0, false}, {0.9, 0, true},
               {0.8, 1.5, false}, {0.5, 1.5, true}, {0, 2.1, false}};
  for (const auto& c : cases) {
    const FixComparison r = compare_with_fix(fix, offset(fix.position, c.north, c.east));
    EXPECT_NEAR(r.distance_nm, std::hypot(c.north, c.east), 1e-3) << c.north << " " << c.east;
    EXPECT_NEAR(r.bearing, std::fmod(std::atan2(c.east, c.north) / kRad + 360, 360), 0.05);
    ASSERT_TRUE(r.inside_ellipse.has_value());
    EXPECT_EQ(*r.inside_ellipse, c.inside) << c.north << " " << c.east;
  }
  // Laid on 045: a point 1.9 NM along it is inside, across it outside.
  fix.ellipse = ErrorEllipse{2, 1, 45};
  const double s = 1.9 / std::sqrt(2.0);
  EXPECT_TRUE(*compare_with_fix(fix, offset(fix.position, s, s)).inside_ellipse);
  EXPECT_FALSE(*compare_with_fix(fix, offset(fix.position, -s, s)).inside_ellipse);
  // No ellipse: nothing said of it.
  fix.ellipse.reset();
  EXPECT_FALSE(compare_with_fix(fix, offset(fix.position, 1, 1)).inside_ellipse.has_value());
}

}  // namespace
}  // namespace karvelo
