#include "core/alt_az.h"

#include <gtest/gtest.h>

namespace karvelo {
namespace {

// Positions where the spherical triangle has a known answer: a body on the
// meridian stands at 90 - |lat - dec| due south or north; one on the
// equator six hours from the meridian of an observer on the equator is on
// the horizon due west or east; from a pole the altitude is the
// declination (north positive) or its negative.
TEST(AltAz, KnownTriangles) {
  struct Case {
    GeoPoint observer;
    double gha, dec;
    double hc, zn;
  };
  const Case cases[] = {
      {{40, -70}, 70, 20, 70, 180},     // upper meridian, south of the zenith
      {{40, -70}, 70, 50, 80, 0},       // upper meridian, north of the zenith
      {{-33, 151}, 209, -60, 63, 180},  // southern observer, body toward the pole
      {{0, 0}, 90, 0, 0, 270},          // six hours west: setting due west
      {{0, 10}, 260, 0, 0, 90},         // LHA 270: rising due east
  };
  for (const Case& c : cases) {
    const AltAz aa = altitude_azimuth(c.observer, c.gha, c.dec);
    EXPECT_NEAR(aa.hc, c.hc, 1e-12) << c.observer.lat << " " << c.gha << " " << c.dec;
    EXPECT_NEAR(aa.zn, c.zn, 1e-9) << c.observer.lat << " " << c.gha << " " << c.dec;
  }
}

TEST(AltAz, FromAPoleTheAltitudeIsTheDeclination) {
  EXPECT_NEAR(altitude_azimuth({90, 0}, 123, 23.5).hc, 23.5, 1e-12);
  EXPECT_NEAR(altitude_azimuth({-90, 40}, 10, 23.5).hc, -23.5, 1e-12);
}

TEST(AltAz, AzimuthStaysWithin0To360) {
  // Just east of north: a negative angle from the formula comes back as
  // a bearing below 360, never 360 itself or below 0.
  const AltAz aa = altitude_azimuth({10, 0}, 359.9999999, 60);
  EXPECT_GE(aa.zn, 0);
  EXPECT_LT(aa.zn, 360);
  EXPECT_LT(aa.zn, 1);
}

}  // namespace
}  // namespace karvelo
