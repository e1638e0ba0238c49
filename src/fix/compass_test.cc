// The compass check: the errors' names and signs, and the amplitude against
// the exact azimuth at the moment the body's centre is on the horizon.
#include "fix/compass.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fix/fix.h"

namespace karvelo {
namespace {

almanac::Moment at(const char* text) {
  const almanac::TimeParse t = almanac::parse_time(text);
  EXPECT_EQ(t.error, "") << text;
  return almanac::moment_from_utc(t.utc);
}

almanac::Body named(const char* name) {
  return *almanac::find_body(name).body;
}

double true_altitude(const almanac::Body& body, GeoPoint where, const almanac::Moment& m) {
  const almanac::Position p = almanac::body_position(body, m);
  return altitude_azimuth(where, p.gha, p.dec).hc;
}

// The moment within [from, from + hours] at which the body's true altitude
// crosses 0, by bisection (the altitude changing sign once there).
almanac::Moment on_the_horizon(const almanac::Body& body, GeoPoint where,
                               const almanac::Moment& from, double hours) {
  double lo = 0, hi = hours * 3600;
  const bool rising = true_altitude(body, where, from) < 0;
  for (int i = 0; i < 50; ++i) {
    const double mid = (lo + hi) / 2;
    const bool above = true_altitude(body, where, almanac::later(from, mid)) > 0;
    (above == rising ? hi : lo) = mid;
  }
  return almanac::later(from, lo);
}

TEST(Compass, ErrorAndDeviationNamedEastAndWest) {
  // The Sun high in the south-east at 41 N 70 W on a June morning; the
  // compass reads a bearing a few degrees either side of its Zn.
  CompassRequest q;
  q.body = named("Sun");
  q.moment = at("2024-06-02T14:00Z");
  q.position = {41, -70};
  const double zn = compute_compass(q).zn;
  struct Case {
    double compass_off;  // compass - Zn
    double variation;
    double error, deviation;
  };
  const Case cases[] = {
      {-2, -3, 2, 5},       // reads low: error E; variation W: deviation 5 E
      {+4, 1.5, -4, -5.5},  // reads high: error W
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    q.compass = zn + c.compass_off;
    q.variation = c.variation;
    const CompassResult r = compute_compass(q);
    ASSERT_TRUE(r.ok());
    EXPECT_NEAR(*r.error, c.error, 1e-9);
    EXPECT_NEAR(*r.deviation, c.deviation, 1e-9);
  }
  // Across north: a true bearing of 359 deg read as 003 deg is a 4 deg W
  // error, not 356 E.
  q.body = named("Polaris");
  q.moment = at("2024-06-02T03:00Z");
  const double north = compute_compass(q).zn;
  q.compass = north + 4;
  q.variation.reset();
  const CompassResult r = compute_compass(q);
  EXPECT_NEAR(*r.error, -4, 1e-9);
  EXPECT_FALSE(r.deviation);
}

TEST(Compass, AmplitudeIsTheAzimuthAtTheHorizon) {
  // Bodies rising and setting in both hemispheres and in high latitude; the
  // bearing's --time some minutes from the moment its centre is on the
  // celestial horizon (the Moon's declination moving meanwhile).
  struct Case {
    const char* body;
    const char* near;  // the search for the horizon starts here
    double hours;
    GeoPoint where;
  };
  const Case cases[] = {
      {"Sun", "2024-06-02T08:00Z", 3, {41, -70}},       // rising, N of E
      {"Sun", "2024-06-02T23:00Z", 3, {41, -70}},       // setting, N of W
      {"Sun", "2024-12-10T04:00Z", 6, {-33.9, 151.2}},  // rising (19 UT the day before)
      {"Sun", "2024-11-20T12:00Z", 4, {62, 10}},        // setting, S of W
      {"Moon", "2024-06-18T12:00Z", 12, {-20, 60}},
      {"Sirius", "2024-01-15T12:00Z", 12, {30, -15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.body) + " " + c.near);
    const almanac::Body body = named(c.body);
    const almanac::Moment horizon = on_the_horizon(body, c.where, at(c.near), c.hours);
    ASSERT_NEAR(true_altitude(body, c.where, horizon), 0, 1e-6);
    const almanac::Position p = almanac::body_position(body, horizon);
    const double exact_zn = altitude_azimuth(c.where, p.gha, p.dec).zn;
    for (const double minutes : {-12.0, 0.0, 12.0}) {
      CompassRequest q;
      q.body = body;
      q.moment = almanac::later(horizon, minutes * 60);
      q.position = c.where;
      q.amplitude = true;
      q.conditions.eye_height_m = 3;
      const CompassResult r = compute_compass(q);
      ASSERT_TRUE(r.ok());
      ASSERT_TRUE(r.amplitude);
      EXPECT_NEAR(r.amplitude->zn, exact_zn, c.body == std::string("Moon") ? 0.1 : 0.01);
      EXPECT_EQ(r.amplitude->rising, exact_zn < 180);
      EXPECT_EQ(r.amplitude->north, exact_zn < 90 || exact_zn > 270);
    }
  }
}

TEST(Compass, WhereTheSunStandsAtItsAmplitude) {
  // Refraction lifts the centre from the celestial horizon to an apparent
  // 29' (34' is the refraction at an apparent 0) and the dip of 3' at 3 m
  // adds to it: the lower limb stands 18', a little over half a diameter,
  // above the visible horizon; two-thirds from a bridge at 10 m.
  CompassRequest q;
  q.body = named("Sun");
  q.moment = at("2024-06-02T09:10Z");
  q.position = {41, -70};
  q.amplitude = true;
  q.conditions.eye_height_m = 3;
  const CompassResult r = compute_compass(q);
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(*r.amplitude->centre_above_visible * 60, 29 + 3.0, 2);
  EXPECT_NEAR(*r.amplitude->lower_limb_diameters, 0.57, 0.05);
  q.conditions.eye_height_m = 10;
  EXPECT_NEAR(*compute_compass(q).amplitude->lower_limb_diameters, 0.67, 0.05);
  // A star's centre only.
  q.body = named("Sirius");
  const CompassResult star = compute_compass(q);
  ASSERT_TRUE(star.ok());
  EXPECT_FALSE(star.amplitude->lower_limb_diameters);
}

TEST(Compass, Refusals) {
  CompassRequest q;
  q.body = named("Sun");
  q.moment = at("2024-06-02T04:00Z");  // night at 41 N 70 W
  q.position = {41, -70};
  EXPECT_EQ(compute_compass(q).fault, CompassFault::below_horizon);
  q.amplitude = true;
  EXPECT_TRUE(compute_compass(q).ok());
  // The midnight sun neither rises nor sets.
  q.position = {75, 20};
  q.moment = at("2024-06-21T12:00Z");
  EXPECT_EQ(compute_compass(q).fault, CompassFault::no_amplitude);
  q.body = named("Aries");
  EXPECT_EQ(compute_compass(q).fault, CompassFault::not_observable);
}

}  // namespace
}  // namespace karvelo
