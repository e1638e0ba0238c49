// The track's sailings against a rhumb line integrated in small steps of
// plane sailing, and the course and speed made good against their vector
// sum worked by hand.
#include "fix/track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/angles.h"

namespace karvelo {
namespace {

constexpr double kRad = std::numbers::pi / 180;

// The rhumb line as a navigator would sail it in many short legs, each by
// plane sailing at its own middle latitude.
GeoPoint sailed_in_legs(GeoPoint p, double course, double distance_nm) {
  const int legs = 20000;
  const double leg = distance_nm / legs;
  double lat = p.lat, lon = p.lon;
  for (int i = 0; i < legs; ++i) {
    const double dlat = leg * std::cos(course * kRad) / 60;
    const double mid = lat + dlat / 2;
    lon += leg * std::sin(course * kRad) / 60 / std::cos(mid * kRad);
    lat += dlat;
  }
  while (lon > 180)
    lon -= 360;
  while (lon <= -180)
    lon += 360;
  return {lat, lon};
}

struct SailCase {
  const char* what;
  GeoPoint from;
  double course;
  double distance_nm;
};

const SailCase kSailings[] = {
    {"north-east in mid latitudes", {40, -30}, 45, 300},
    {"south-west across the equator", {2, 10}, 225, 500},
    {"east across the date line", {-35, 179.2}, 80, 200},
    {"west across Greenwich", {51, 0.3}, 275, 40},
    {"due east at 70 degrees", {70, 20}, 90, 120},
    {"due south", {60, -5}, 180, 600},
    {"high latitude, north-west", {72, -160}, 315, 250},
};

TEST(RhumbSail, AgreesWithShortLegsOfPlaneSailing) {
  for (const SailCase& c : kSailings) {
    const GeoPoint got = rhumb_sail(c.from, c.course, c.distance_nm);
    const GeoPoint want = sailed_in_legs(c.from, c.course, c.distance_nm);
    EXPECT_NEAR(got.lat, want.lat, 0.01 / 60) << c.what;
    EXPECT_NEAR(got.lon * std::cos(want.lat * kRad), want.lon * std::cos(want.lat * kRad),
                0.01 / 60)
        << c.what;
    const CourseDistance back = rhumb_between(c.from, got);
    EXPECT_NEAR(back.course, c.course, 1e-7) << c.what;
    EXPECT_NEAR(back.distance_nm, c.distance_nm, 1e-6) << c.what;
  }
}

TEST(RhumbSail, PlainCases) {
  const GeoPoint east = rhumb_sail({0, 0}, 90, 60);
  EXPECT_NEAR(east.lat, 0, 1e-12);
  EXPECT_NEAR(east.lon, 1, 1e-12);
  const GeoPoint west_of_180 = rhumb_sail({60, -179.9}, 270, 12);  // 0.4 deg of longitude
  EXPECT_NEAR(west_of_180.lon, 179.7, 1e-9);
  EXPECT_EQ(rhumb_between({10, 20}, {10, 20}).distance_nm, 0);
  EXPECT_NEAR(rhumb_between({0, 179.5}, {0, -179.5}).distance_nm, 60, 1e-9);
  EXPECT_NEAR(rhumb_between({0, 179.5}, {0, -179.5}).course, 90, 1e-9);
}

TEST(Track, CourseAndSpeedMadeGoodAddTheCurrent) {
  // 10 kn on 000 with 2 kn setting 090: 10.198 kn on 011.31.
  Track t;
  t.course = 0;
  t.speed = 10;
  t.current_set = 90;
  t.current_drift = 2;
  const CourseDistance cmg = made_good(t);
  EXPECT_NEAR(cmg.course, 11.309932, 1e-6);
  EXPECT_NEAR(cmg.distance_nm, 10.198039, 1e-6);
}

TEST(Track, RunsForwardAndBackFromTheDr) {
  Track t;
  t.dr = {45, -10};
  t.time = 3600;
  t.course = 120;
  t.speed = 6;
  const GeoPoint later = position_at(t, 3 * 3600);  // two hours: 12 NM
  const CourseDistance run = rhumb_between(t.dr, later);
  EXPECT_NEAR(run.distance_nm, 12, 1e-9);
  EXPECT_NEAR(run.course, 120, 1e-9);
  const GeoPoint earlier = position_at(t, 0);
  EXPECT_NEAR(rhumb_between(earlier, t.dr).distance_nm, 6, 1e-9);
  EXPECT_NEAR(rhumb_between(earlier, t.dr).course, 120, 1e-9);
  // At rest every time is the DR.
  t.speed = 0;
  EXPECT_EQ(position_at(t, 1e6).lat, 45);
  EXPECT_EQ(position_at(t, 1e6).lon, -10);
}

// A rhumb line meets a pole after its distance in latitude over the cosine
// of its course: the sailing refuses to go on past it, and a track names
// the moment its DR gets there (38N on 045 at 6 kn: 52 deg of latitude,
// 4412.3 NM, 735.39 h; south of 60S on 200 backwards, which is 020).
TEST(Track, ADrThatReachesAPoleIsRefusedWithTheMoment) {
  struct Case {
    const char* what;
    GeoPoint dr;
    double course, speed, hours;
    bool north;
    double want_hours;
  };
  const Case cases[] = {
      {"north-east into the North Pole",
       {38, -30},
       45,
       6,
       24 * 1461,
       true,
       52 * 60 / std::cos(45 * kRad) / 6},
      {"due south into the South Pole", {-89.5, 10}, 180, 10, 4, false, 3},
      {"run backwards into the South Pole",
       {-60, 0},
       20,
       12,
       -200,
       false,
       -30 * 60 / std::cos(20 * kRad) / 12},
      {"from the pole on over it", {90, 0}, 0, 5, 1, true, 0},
  };
  for (const Case& c : cases) {
    Track t;
    t.dr = c.dr;
    t.time = 1000;
    t.course = c.course;
    t.speed = c.speed;
    try {
      position_at(t, 1000 + c.hours * 3600);
      ADD_FAILURE() << c.what << ": sailed on past the pole";
    } catch (const PoleReached& e) {
      EXPECT_EQ(e.north, c.north) << c.what;
      EXPECT_TRUE(e.dr) << c.what;
      ASSERT_TRUE(e.time) << c.what;
      EXPECT_NEAR(*e.time, 1000 + c.want_hours * 3600, 1e-3) << c.what;
    }
  }
  // Short of the pole, and away from it, the DR is sailed as ever.
  Track t;
  t.dr = {90, 0};
  t.course = 180;
  t.speed = 6;
  EXPECT_NEAR(position_at(t, 3600).lat, 89.9, 1e-12);
  t.dr = {89.5, 0};
  t.course = 0;
  EXPECT_NEAR(position_at(t, 4 * 3600).lat, 89.9, 1e-12);
  EXPECT_THROW(rhumb_sail({89.5, 0}, 0, 30), PoleReached);  // to the pole itself
}

TEST(Track, LongitudesStayWithinTheCircle) {
  EXPECT_EQ(signed_degrees(180), 180);
  EXPECT_EQ(signed_degrees(-180), 180);
  EXPECT_NEAR(signed_degrees(190.5), -169.5, 1e-12);
  EXPECT_NEAR(signed_degrees(-541), 179, 1e-12);
}

}  // namespace
}  // namespace karvelo
