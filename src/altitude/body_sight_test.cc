// A Sun sight takes the semi-diameter and the horizontal parallax of its own
// day, not of the mean distance: at the perihelion of 2024 January 3 00:39
// UT the Sun stood 147,100,632 km away (0.983307 au), at the aphelion of July
// 5 05:06 UT 152,100,533 km (1.016729 au), as the almanac offices published
// them; the parallax at 1 au is 8.794" and the semi-diameter 959.63".
#include "altitude/body_sight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace karvelo {
namespace {

constexpr double kRad = std::numbers::pi / 180;

TEST(BodySight, TheSunsParallaxAndSemiDiameterAreTheDays) {
  struct Case {
    const char* time;
    double distance_au;
  };
  const Case cases[] = {{"2024-01-03T00:39:00Z", 0.983307}, {"2024-07-05T05:06:00Z", 1.016729}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const almanac::TimeParse t = almanac::parse_time(c.time);
    ASSERT_EQ(t.error, "");
    BodySightRequest q;
    q.body = {almanac::BodyClass::sun};
    q.moment = almanac::moment_from_utc(t.utc);
    q.altitude.hs = 10;
    q.altitude.limb = Limb::lower;
    const BodySightResult r = correct_body_sight(q);
    ASSERT_TRUE(r.ok());
    const AltitudeSteps& s = r.altitude.steps;
    // The parallax in altitude at about 10 degrees, seconds of arc: 8.81"
    // in January, 8.52" in July, 0.15" either side of the mean distance's.
    EXPECT_NEAR(*s.parallax * 3600, 8.794 / c.distance_au * std::cos(s.ho * kRad), 0.002);
    EXPECT_NEAR(*s.sd * 3600, 959.63 / c.distance_au, 0.05);
  }
}

}  // namespace
}  // namespace karvelo
