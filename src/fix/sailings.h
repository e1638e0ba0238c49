// The sailings between two positions as a navigator works them: the great
// circle (its initial and final course, distance, vertex and waypoints),
// the rhumb line, and the composite sailing that keeps to a limiting
// latitude; all on the navigator's sphere, where 1' of a great circle is
// 1 NM, as the tables and the examinations reckon. Beside them the distance
// on the WGS 84 ellipsoid, the geodesic and the rhumb line, from
// GeographicLib (nothing of the ellipsoid is worked here).
//
// Positions are decimal degrees, north and east positive; every longitude
// handed out is within -180..180; courses are degrees true 0..360.
#ifndef KARVELO_FIX_SAILINGS_H_
#define KARVELO_FIX_SAILINGS_H_

#include <optional>
#include <vector>

#include "core/geo_point.h"

namespace karvelo {

// A point on a route, with the great-circle course from it onward.
struct Waypoint {
  GeoPoint position;
  double course = 0;
  double distance_nm = 0;  // from the start along the route
};

// How the waypoints are spaced: at each whole multiple of `degrees` of
// longitude crossed, or every `nm` along the route.
struct WaypointSpacing {
  std::optional<double> degrees;
  std::optional<double> nm;
};

struct GreatCircle {
  double initial_course = 0;
  double final_course = 0;
  double distance_nm = 0;
  GeoPoint vertex;               // the vertex on the side of the route's middle
  bool vertex_on_route = false;  // whether the route passes through it
  std::vector<Waypoint> waypoints;
};

struct RhumbLine {
  double course = 0;
  double distance_nm = 0;
};

// The composite sailing: the great circle from the start to the limiting
// latitude, along that parallel, and the great circle down to the end.
struct Composite {
  double distance_nm = 0;
  GeoPoint first_vertex, second_vertex;  // where the route meets and leaves the parallel
  double parallel_nm = 0;
  std::vector<Waypoint> waypoints;
};

struct Ellipsoid {
  double geodesic_nm = 0;                           // the shortest path on WGS 84
  double rhumb_nm = 0;                              // the rhumb line on WGS 84
  double geodesic_initial = 0, geodesic_final = 0;  // its courses
  double rhumb_course = 0;
};

enum class SailingFault {
  none,
  same_point,     // the two positions are one
  antipodal,      // no one great circle joins them
  limit_crossed,  // a limiting latitude nearer the pole than an end, or 0
};

struct SailingRequest {
  GeoPoint from, to;
  WaypointSpacing every;
  std::optional<double> limit;  // the limiting latitude, signed
};

struct SailingResult {
  SailingFault fault = SailingFault::none;
  GreatCircle great_circle;
  RhumbLine rhumb;
  std::optional<Composite> composite;  // with a limit the great circle passes
  bool limit_needed = false;           // whether the great circle goes beyond the limit
  Ellipsoid ellipsoid;
  bool ok() const { return fault == SailingFault::none; }
};

// The most waypoints a route is given: past this the spacing is refused
// by the caller (a degree of longitude on a route half round the world
// gives 180).
inline constexpr std::size_t kMostWaypoints = 10000;

// Given: two positions, the spacing of the waypoints (none: no waypoints)
//   and an optional limiting latitude.
// Returned: the great circle, the rhumb line, the composite where the great
//   circle goes beyond the limit, and the ellipsoid's figures; or a fault.
// Notes: the great circle's waypoints include neither end. The rhumb line
//   is Mercator sailing on the sphere, the shorter way round in longitude.
SailingResult work_sailings(const SailingRequest& q);

}  // namespace karvelo

#endif  // KARVELO_FIX_SAILINGS_H_
