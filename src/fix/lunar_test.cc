// Lunar distances: the geocentric distance against the sphere's own
// formula, the clearing's inverse of the prediction's forward way (a closed
// loop through the program's two computations), and the faults.
#include "fix/lunar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "almanac/ephemeris.h"
#include "altitude/body_sight.h"

namespace karvelo {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180;

almanac::Moment at(const char* iso) {
  return almanac::moment_from_utc(almanac::parse_time(iso).utc);
}

TEST(Lunar, GeocentricDistanceIsTheArcBetweenTheAlmanacsPlaces) {
  const almanac::Moment m = at("2024-06-10T06:00:00Z");
  const almanac::Position moon = almanac::moon_position(m), sun = almanac::sun_position(m);
  const double c =
      std::sin(moon.dec * kRad) * std::sin(sun.dec * kRad) +
      std::cos(moon.dec * kRad) * std::cos(sun.dec * kRad) * std::cos((moon.gha - sun.gha) * kRad);
  EXPECT_NEAR(geocentric_lunar_distance({almanac::BodyClass::sun}, m), std::acos(c) / kRad, 1e-9);
}

// The closed loop: the forward way's distance and altitudes at a moment,
// read as a sextant would give them, clear back to that moment.
TEST(Lunar, ClearingUndoesThePrediction) {
  struct Case {
    const char* time;
    almanac::Body body;
    GeoPoint dr;
    LunarLimb limb;
  };
  const almanac::Body sun{almanac::BodyClass::sun};
  const almanac::Body jupiter{almanac::BodyClass::planet, almanac::Planet::jupiter, 0};
  const Case cases[] = {
      {"2024-06-10T22:00:00Z", sun, {41.5, -70.2}, LunarLimb::near},
      {"2024-03-16T05:00:00Z", sun, {-33.9, 151.2}, LunarLimb::near},
      {"2024-06-10T09:00:00Z", jupiter, {10.0, 100.0}, LunarLimb::far},
  };
  for (const Case& c : cases) {
    const almanac::Moment truth = at(c.time);
    const std::vector<PredictedLunar> all = predict_lunars(truth, c.dr);
    AltitudeRequest conditions;
    conditions.eye_height_m = 0;
    const ApparentLunar a = apparent_lunar(c.body, truth, c.dr, conditions);
    LunarRequest q;
    q.body = c.body;
    q.limb = c.limb;
    q.dr = c.dr;
    q.distance_hs = c.limb == LunarLimb::near ? a.near : a.far;
    // The sextant altitudes: the lower limbs' true topocentric altitudes,
    // raised by the corrections' refraction (no dip, no index error).
    const almanac::Position moon = almanac::moon_position(truth);
    const almanac::Position other = almanac::body_position(c.body, truth);
    AltitudeRequest star;
    star.body = CorrectionClass::star;
    q.moon = for_body(conditions, CorrectionClass::moon, moon);
    q.moon.hs = sextant_altitude_for(star, a.moon_h - a.moon_sd).steps.hs;
    q.other = for_body(conditions, *correction_class(c.body), other);
    q.other.hs = sextant_altitude_for(star, a.body_h - a.body_sd).steps.hs;
    q.watch = almanac::later(truth, 600);  // a watch 10 minutes fast
    const LunarResult r = clear_lunar(q);
    ASSERT_TRUE(r.ok()) << c.time;
    const double off =
        almanac::tt_seconds_from_j2000(r.time) - almanac::tt_seconds_from_j2000(truth);
    EXPECT_NEAR(off, 0, 1) << c.time << " " << almanac::body_name(c.body);
    EXPECT_NEAR(r.watch_error, 600, 2);
    EXPECT_GT(r.seconds_per_tenth, 5);
    EXPECT_LT(r.seconds_per_tenth, 40);
    // With the altitudes computed, the same.
    q.computed_altitudes = true;
    const LunarResult computed = clear_lunar(q);
    ASSERT_TRUE(computed.ok());
    EXPECT_NEAR(
        almanac::tt_seconds_from_j2000(computed.time) - almanac::tt_seconds_from_j2000(truth), 0,
        2);
  }
}

TEST(Lunar, TheMoonIsNoLunarBody) {
  LunarRequest q;
  q.body = {almanac::BodyClass::moon};
  EXPECT_EQ(clear_lunar(q).fault, LunarFault::not_a_lunar_body);
}

}  // namespace
}  // namespace karvelo
