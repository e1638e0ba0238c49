// The sailings against GeographicLib's Python package (the table that
// scripts/make-sailings-reference writes: great circles on the navigator's
// sphere and geodesics on WGS 84), and the vertex, the waypoints by
// longitude, the rhumb line and the composite sailing against the textbook
// formulas worked in this test's own code (Napier's rules, Mercator
// sailing).
#include "fix/sailings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reckoning.h"

namespace karvelo {
namespace {

using testing::kRadian;

struct Route {
  GeoPoint from, to;
  double sphere_nm, sphere_initial, sphere_final;
  double wgs84_nm, wgs84_initial, wgs84_final;
};

struct ReferencePoint {
  std::size_t route;
  double distance_nm, lat, lon, course;
};

struct Reference {
  std::vector<Route> routes;
  std::vector<ReferencePoint> waypoints;
};

Reference read_reference() {
  Reference ref;
  std::ifstream in(std::string(KARVELO_TEST_DATA_DIR) + "/sailings_geographiclib.csv");
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, ',');)
      cells.push_back(cell);
    const auto d = [&](std::size_t i) { return std::stod(cells.at(i)); };
    if (cells[0] == "route")
      ref.routes.push_back({{d(1), d(2)}, {d(3), d(4)}, d(5), d(6), d(7), d(8), d(9), d(10)});
    else
      ref.waypoints.push_back({static_cast<std::size_t>(d(1)), d(2), d(3), d(4), d(5)});
  }
  return ref;
}

double course_difference(double a, double b) {
  return std::fabs(std::remainder(a - b, 360.0));
}

// The distance between two points, NM, good at any distance.
double nm_between(GeoPoint a, GeoPoint b) {
  const double dlat = (b.lat - a.lat) * kRadian, dlon = (b.lon - a.lon) * kRadian;
  const double h = std::sin(dlat / 2) * std::sin(dlat / 2) +
                   std::cos(a.lat * kRadian) * std::cos(b.lat * kRadian) * std::sin(dlon / 2) *
                       std::sin(dlon / 2);
  return 2 * std::asin(std::sqrt(h)) / kRadian * 60;
}

TEST(Sailings, GreatCircleAndGeodesicAgreeWithGeographicLib) {
  const Reference ref = read_reference();
  ASSERT_GE(ref.routes.size(), 8u);
  for (const Route& r : ref.routes) {
    const SailingResult s = work_sailings({r.from, r.to, {}, {}});
    ASSERT_TRUE(s.ok());
    const std::string what = std::to_string(r.from.lat) + "," + std::to_string(r.from.lon) +
                             " to " + std::to_string(r.to.lat) + "," + std::to_string(r.to.lon);
    EXPECT_NEAR(s.great_circle.distance_nm, r.sphere_nm, 1e-6) << what;
    EXPECT_LT(course_difference(s.great_circle.initial_course, r.sphere_initial), 1e-7) << what;
    EXPECT_LT(course_difference(s.great_circle.final_course, r.sphere_final), 1e-7) << what;
    EXPECT_NEAR(s.ellipsoid.geodesic_nm, r.wgs84_nm, 1e-6) << what;
    EXPECT_LT(course_difference(s.ellipsoid.geodesic_initial, r.wgs84_initial), 1e-7) << what;
    EXPECT_LT(course_difference(s.ellipsoid.geodesic_final, r.wgs84_final), 1e-7) << what;
    // The rhumb line is never the shorter, on either figure.
    EXPECT_GE(s.rhumb.distance_nm, s.great_circle.distance_nm - 1e-9) << what;
    EXPECT_GE(s.ellipsoid.rhumb_nm, s.ellipsoid.geodesic_nm - 1e-6) << what;
  }
}

TEST(Sailings, WaypointsAlongTheRouteAgreeWithGeographicLib) {
  const Reference ref = read_reference();
  for (std::size_t i = 0; i < ref.routes.size(); ++i) {
    const Route& r = ref.routes[i];
    WaypointSpacing every;
    every.nm = 300;
    const SailingResult s = work_sailings({r.from, r.to, every, {}});
    std::vector<ReferencePoint> want;
    for (const ReferencePoint& p : ref.waypoints)
      if (p.route == i) want.push_back(p);
    ASSERT_EQ(s.great_circle.waypoints.size(), want.size()) << "route " << i;
    for (std::size_t k = 0; k < want.size(); ++k) {
      const Waypoint& w = s.great_circle.waypoints[k];
      EXPECT_NEAR(w.distance_nm, want[k].distance_nm, 1e-9);
      EXPECT_LT(nm_between(w.position, {want[k].lat, want[k].lon}), 1e-6) << "route " << i;
      EXPECT_LT(course_difference(w.course, want[k].course), 1e-6) << "route " << i;
    }
  }
}

// From or to a pole every great circle is a meridian: the vertex is the
// pole on the route's meridian, and the course at the pole is down (or up)
// the meridian, whatever longitude the pole is given at. The distances,
// the course at the other end and the waypoints are GeographicLib's
// (Python package, a sphere of 10800/pi NM radius); its azimuth at the
// pole itself follows the longitude given (250 deg from 90N 0E), which no
// compass shows.
TEST(Sailings, FromOrToAPoleTheRouteIsAMeridian) {
  struct Case {
    GeoPoint from, to;
    double initial, final_course;
    GeoPoint vertex;
  };
  const Case cases[] = {
      {{90, 0}, {40, -70}, 180, 180, {90, -70}},
      {{40, -70}, {90, 0}, 0, 0, {90, -70}},
      {{-90, 10}, {-40, -70}, 0, 0, {-90, -70}},
      {{10, 10}, {60, 10}, 0, 0, {90, 10}},
  };
  for (const Case& c : cases) {
    WaypointSpacing every;
    every.nm = 1000;
    const SailingResult s = work_sailings({c.from, c.to, every, {}});
    ASSERT_TRUE(s.ok());
    EXPECT_NEAR(s.great_circle.distance_nm, 3000, 1e-6);
    EXPECT_LT(course_difference(s.great_circle.initial_course, c.initial), 1e-9) << c.from.lat;
    EXPECT_LT(course_difference(s.great_circle.final_course, c.final_course), 1e-9) << c.from.lat;
    EXPECT_EQ(s.great_circle.vertex.lat, c.vertex.lat) << c.from.lat;
    EXPECT_EQ(s.great_circle.vertex.lon, c.vertex.lon) << c.from.lat;
    // The rhumb line from a pole is the same meridian.
    EXPECT_NEAR(s.rhumb.distance_nm, 3000, 1e-6) << c.from.lat;
    EXPECT_LT(course_difference(s.rhumb.course, c.initial), 1e-9) << c.from.lat;
    EXPECT_LT(course_difference(s.ellipsoid.geodesic_initial, c.initial), 1e-9) << c.from.lat;
  }
  WaypointSpacing every;
  every.nm = 1000;
  const SailingResult s = work_sailings({{90, 0}, {40, -70}, every, {}});
  ASSERT_EQ(s.great_circle.waypoints.size(), 2u);
  const GeoPoint want[] = {{73.33333333333334, -70}, {56.66666666666667, -70}};
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_LT(nm_between(s.great_circle.waypoints[k].position, want[k]), 1e-6) << k;
    EXPECT_LT(course_difference(s.great_circle.waypoints[k].course, 180), 1e-6) << k;
  }
}

TEST(Sailings, VertexAndWaypointsByLongitudeByNapiersRules) {
  // From 38N 30W to 40:30N 73:50W: cos(lat v) = sin(C) cos(lat 1), and
  // along the circle tan(lat) = tan(lat v) cos(lon - lon v).
  const GeoPoint from{38, -30}, to{40.5, -73 - 50.0 / 60};
  WaypointSpacing every;
  every.degrees = 5;
  const SailingResult s = work_sailings({from, to, every, {}});
  ASSERT_TRUE(s.ok());
  const GreatCircle& gc = s.great_circle;
  const double c = gc.initial_course * kRadian;
  const double vertex_lat =
      std::acos(std::fabs(std::sin(c)) * std::cos(from.lat * kRadian)) / kRadian;
  EXPECT_NEAR(gc.vertex.lat, vertex_lat, 1e-9);
  // sin(dlon v) = cos(C) / sin(lat v), measured from the start.
  const double dlon = std::asin(std::cos(c) / std::sin(vertex_lat * kRadian)) / kRadian;
  EXPECT_NEAR(gc.vertex.lon, from.lon - dlon, 1e-9);
  EXPECT_TRUE(gc.vertex_on_route);
  ASSERT_EQ(gc.waypoints.size(), 8u);  // 35W, 40W, ... 70W
  for (std::size_t k = 0; k < gc.waypoints.size(); ++k) {
    const Waypoint& w = gc.waypoints[k];
    EXPECT_DOUBLE_EQ(w.position.lon, -35.0 - 5.0 * static_cast<double>(k));
    const double want = std::atan(std::tan(vertex_lat * kRadian) *
                                  std::cos((w.position.lon - gc.vertex.lon) * kRadian)) /
                        kRadian;
    EXPECT_NEAR(w.position.lat, want, 1e-9);
    EXPECT_NEAR(w.distance_nm, nm_between(from, w.position), 1e-6);
  }
}

TEST(Sailings, RhumbLineByMercatorSailing) {
  struct Case {
    GeoPoint from, to;
  };
  const Case cases[] = {{{38, -30}, {40.5, -73.8}},
                        {{-10, -170}, {5, 160}},
                        {{60, -5}, {60, -45}},
                        {{20, 30}, {50, 30}}};
  for (const Case& k : cases) {
    const SailingResult s = work_sailings({k.from, k.to, {}, {}});
    const auto psi = [](double lat) { return std::log(std::tan(M_PI / 4 + lat * kRadian / 2)); };
    const double dpsi = psi(k.to.lat) - psi(k.from.lat);
    const double dlon = std::remainder(k.to.lon - k.from.lon, 360.0) * kRadian;
    const double course = std::fmod(std::atan2(dlon, dpsi) / kRadian + 360, 360);
    const double dlat = k.to.lat - k.from.lat;
    const double nm = std::fabs(dlat) < 1e-12
                          ? std::fabs(dlon / kRadian) * 60 * std::cos(k.from.lat * kRadian)
                          : dlat * 60 / std::cos(course * kRadian);
    EXPECT_NEAR(s.rhumb.course, course, 1e-9);
    EXPECT_NEAR(s.rhumb.distance_nm, nm, 1e-6);
  }
}

TEST(Sailings, CompositeKeepsToTheLimit) {
  // The great circle from 38N 30W to 40:30N 73:50W tops out at 41:34N;
  // limited to 40:50N it runs along the parallel between the great circles
  // from each end whose vertices lie on it.
  const GeoPoint from{38, -30}, to{40.5, -73 - 50.0 / 60};
  const double limit = 40 + 50.0 / 60;
  WaypointSpacing every;
  every.degrees = 5;
  SailingRequest q{from, to, every, limit};
  const SailingResult s = work_sailings(q);
  ASSERT_TRUE(s.ok());
  ASSERT_TRUE(s.composite.has_value());
  EXPECT_TRUE(s.limit_needed);
  const double L = limit * kRadian;
  const auto leg = [&](GeoPoint e, double& dlon) {
    dlon = std::acos(std::tan(e.lat * kRadian) / std::tan(L)) / kRadian;
    return std::acos(std::sin(e.lat * kRadian) / std::sin(L)) / kRadian * 60;
  };
  double dlon_a = 0, dlon_b = 0;
  const double d_a = leg(from, dlon_a), d_b = leg(to, dlon_b);
  const double parallel = ((from.lon - dlon_a) - (to.lon + dlon_b)) * 60 * std::cos(L);
  EXPECT_NEAR(s.composite->first_vertex.lon, from.lon - dlon_a, 1e-9);
  EXPECT_NEAR(s.composite->second_vertex.lon, to.lon + dlon_b, 1e-9);
  EXPECT_NEAR(s.composite->parallel_nm, parallel, 1e-6);
  EXPECT_NEAR(s.composite->distance_nm, d_a + parallel + d_b, 1e-6);
  EXPECT_GT(s.composite->distance_nm, s.great_circle.distance_nm);
  for (const Waypoint& w : s.composite->waypoints)
    EXPECT_LE(w.position.lat, limit + 1e-9);

  // A limit the great circle keeps within: no composite.
  q.limit = 45;
  const SailingResult within = work_sailings(q);
  EXPECT_TRUE(within.ok());
  EXPECT_FALSE(within.composite.has_value());
  // A limit an end lies beyond: refused.
  q.limit = 39;
  EXPECT_EQ(work_sailings(q).fault, SailingFault::limit_crossed);
}

TEST(Sailings, RefusesWhatHasNoSailing) {
  EXPECT_EQ(work_sailings({{10, 20}, {10, 20}, {}, {}}).fault, SailingFault::same_point);
  EXPECT_EQ(work_sailings({{10, 20}, {-10, -160}, {}, {}}).fault, SailingFault::antipodal);
}

}  // namespace
}  // namespace karvelo
