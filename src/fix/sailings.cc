#include "fix/sailings.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/vec3.h"
#include "fix/track.h"

namespace karvelo {
namespace {

using Ld = long double;

constexpr Ld kNmPerRadian = Ld(kNmPerDegree) * 180 / Ld(kPi);
constexpr double kMetresPerNm = 1852;

using Vec = Vec3;

Vec vec_of(GeoPoint p) {
  const Ld phi = p.lat * kRadPerDeg, lam = p.lon * kRadPerDeg;
  return {std::cos(phi) * std::cos(lam), std::cos(phi) * std::sin(lam), std::sin(phi)};
}

GeoPoint point_of(Vec v) {
  const Ld lat = std::atan2(v.z, std::hypot(v.x, v.y)) / kRadPerDeg;
  const Ld lon = std::atan2(v.y, v.x) / kRadPerDeg;
  return {static_cast<double>(lat), signed_degrees(static_cast<double>(lon))};
}

// The angle between two unit vectors, radians, well conditioned everywhere.
Ld angle(Vec a, Vec b) {
  return std::atan2(norm(cross(a, b)), dot(a, b));
}

// The initial great-circle course from `a` toward `b`.
// Whether a position is a pole, where every direction is south (north).
bool at_pole(GeoPoint p) {
  return std::fabs(p.lat) >= 90;
}

// The course from a pole: down the meridian, whatever its longitude.
double course_from_pole(GeoPoint pole) {
  return pole.lat > 0 ? 180 : 0;
}

double course_from(GeoPoint a, GeoPoint b) {
  if (at_pole(a)) return course_from_pole(a);
  const Ld p1 = a.lat * kRadPerDeg, p2 = b.lat * kRadPerDeg;
  const Ld dl = (Ld(b.lon) - a.lon) * kRadPerDeg;
  const Ld y = std::sin(dl) * std::cos(p2);
  const Ld x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  if (x == 0 && y == 0) return 0;
  return normalized_degrees(static_cast<double>(std::atan2(y, x) / kRadPerDeg));
}

// One part of a route: a great circle from `a` to `b`, or a parallel from
// `a` to `b` (the longitude running the way `east` says).
struct Part {
  bool parallel = false;
  GeoPoint a, b;
  bool east = true;

  Ld length_nm() const {
    if (!parallel) return angle(vec_of(a), vec_of(b)) * kNmPerRadian;
    return std::fabs(lon_run()) * kNmPerDegree * std::cos(a.lat * kRadPerDeg);
  }
  // The longitude run from a to b, signed the way the part goes.
  Ld lon_run() const {
    Ld d = signed_degrees(b.lon - a.lon);
    if (east && d < 0) d += 360;
    if (!east && d > 0) d -= 360;
    return d;
  }
  // The point at `nm` from a.
  GeoPoint at(Ld nm) const {
    if (parallel) {
      const Ld f = nm / length_nm();
      return {a.lat, signed_degrees(static_cast<double>(a.lon + f * lon_run()))};
    }
    const Vec p = vec_of(a), q = vec_of(b);
    const Ld sigma = angle(p, q), s = nm / kNmPerRadian;
    return point_of(
        unit((std::sin(sigma - s) / std::sin(sigma)) * p + (std::sin(s) / std::sin(sigma)) * q));
  }
  // The course at a point of the part.
  double course_at(GeoPoint p) const {
    if (parallel) return east ? 90 : 270;
    return course_from(p, b);
  }
  // The point of the part at longitude `lon` (which it crosses).
  GeoPoint at_lon(Ld lon) const {
    if (parallel) return {a.lat, signed_degrees(static_cast<double>(lon))};
    const Vec n = unit(cross(vec_of(a), vec_of(b)));
    const Ld l = lon * kRadPerDeg;
    // On the circle n . p = 0: tan(lat) = -(nx cos(lon) + ny sin(lon)) / nz.
    const Ld side = n.z < 0 ? -1 : 1;
    const Ld lat =
        std::atan2(-side * (n.x * std::cos(l) + n.y * std::sin(l)), std::fabs(n.z)) / kRadPerDeg;
    return {static_cast<double>(lat), signed_degrees(static_cast<double>(lon))};
  }
  // The distance from a to a point of the part.
  Ld distance_to(GeoPoint p) const {
    if (!parallel) return angle(vec_of(a), vec_of(p)) * kNmPerRadian;
    Part sub = *this;
    sub.b = p;
    return sub.length_nm();
  }
};

// The waypoints along the parts, the ends of the route left out.
std::vector<Waypoint> waypoints(const std::vector<Part>& parts, const WaypointSpacing& every) {
  std::vector<Waypoint> out;
  Ld done = 0;
  Ld total = 0;
  for (const Part& part : parts)
    total += part.length_nm();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Part& part = parts[i];
    const Ld length = part.length_nm();
    if (every.nm) {
      for (Ld d = std::ceil(done / *every.nm) * *every.nm; d < done + length; d += *every.nm) {
        if (d <= 0 || d >= total - 1e-6 || out.size() >= kMostWaypoints) continue;
        const GeoPoint p = part.at(d - done);
        out.push_back({p, part.course_at(p), static_cast<double>(d)});
      }
    } else if (every.degrees) {
      const Ld step = *every.degrees;
      const Ld run = part.parallel ? part.lon_run() : signed_degrees(part.b.lon - part.a.lon);
      const Ld from = part.a.lon, to = from + run;
      const Ld lo = std::min(from, to), hi = std::max(from, to);
      std::vector<Ld> lons;
      for (Ld m = std::floor(lo / step) * step; m <= hi && lons.size() < kMostWaypoints; m += step)
        if (m > lo && m < hi) lons.push_back(m);
      if (run < 0) std::reverse(lons.begin(), lons.end());
      for (const Ld lon : lons) {
        const GeoPoint p = part.at_lon(lon);
        out.push_back({p, part.course_at(p), static_cast<double>(done + part.distance_to(p))});
      }
    }
    // The meeting of two parts is a waypoint of its own.
    done += length;
    if (i + 1 < parts.size() && out.size() < kMostWaypoints)
      out.push_back({part.b, parts[i + 1].course_at(part.b), static_cast<double>(done)});
  }
  return out;
}

// The great circle from a to b, of the plane whose pole is n, sigma
// radians long: its courses, its vertex and its waypoints.
GreatCircle great_circle_of(GeoPoint a, GeoPoint b, const Vec& n, Ld sigma,
                            const WaypointSpacing& every) {
  const Vec p1 = vec_of(a), p2 = vec_of(b);
  GreatCircle gc;
  gc.distance_nm = static_cast<double>(sigma * kNmPerRadian);
  gc.initial_course = course_from(a, b);
  gc.final_course = normalized_degrees(course_from(b, a) + 180);
  // The vertex: the point of the circle nearest the pole, on the side of
  // the equator where the route's middle lies.
  Vec v = Vec{0, 0, 1} + (-n.z) * n;
  const Vec middle = unit(p1 + p2);
  if (std::fabs(n.z) < 1e-12L) {
    // A meridian (every great circle through a pole is one): its vertex is
    // the pole on the middle's side, on the route's meridian.
    const GeoPoint on = at_pole(a) ? b : a;
    gc.vertex = {middle.z < 0 ? -90.0 : 90.0, on.lon};
    gc.vertex_on_route =
        at_pole(a) || at_pole(b) ||
        std::fabs(angle(p1, vec_of(gc.vertex)) + angle(vec_of(gc.vertex), p2) - sigma) < 1e-9L;
    gc.waypoints = waypoints({Part{false, a, b, true}}, every);
    return gc;
  }
  if (norm(v) < 1e-15L) {
    v = p1;  // the equator: every point is a vertex
  } else {
    v = unit(v);
    if (middle.z < 0) v = -1 * v;
  }
  gc.vertex = point_of(v);
  gc.vertex_on_route = std::fabs(angle(p1, v) + angle(v, p2) - sigma) < 1e-9L;
  gc.waypoints = waypoints({Part{false, a, b, true}}, every);
  return gc;
}

// The geodesic and the rhumb line on the WGS 84 ellipsoid (GeographicLib).
Ellipsoid ellipsoid_of(GeoPoint a, GeoPoint b) {
  Ellipsoid e;
  const GeographicLib::Geodesic& geodesic = GeographicLib::Geodesic::WGS84();
  double s12 = 0, azi1 = 0, azi2 = 0;
  geodesic.Inverse(a.lat, a.lon, b.lat, b.lon, s12, azi1, azi2);
  e.geodesic_nm = s12 / kMetresPerNm;
  e.geodesic_initial = normalized_degrees(azi1);
  e.geodesic_final = normalized_degrees(azi2);
  const GeographicLib::Rhumb& rhumb = GeographicLib::Rhumb::WGS84();
  double r12 = 0, razi = 0;
  rhumb.Inverse(a.lat, a.lon, b.lat, b.lon, r12, razi);
  e.rhumb_nm = r12 / kMetresPerNm;
  e.rhumb_course = normalized_degrees(razi);
  // At a pole GeographicLib takes the azimuth as the limit along the
  // meridian of the longitude given; a course there is down (up) the
  // meridian, as on the sphere.
  if (at_pole(a)) e.geodesic_initial = e.rhumb_course = course_from_pole(a);
  if (at_pole(b)) e.geodesic_final = e.rhumb_course = normalized_degrees(course_from_pole(b) + 180);
  return e;
}

// Whether the great circle (pole n, sigma radians from a to b) passes the
// limit between its ends: its vertex on the limit's side lies on the route
// and beyond the parallel.
bool passes_limit(GeoPoint a, GeoPoint b, const Vec& n, Ld sigma, Ld limit) {
  const bool north = limit > 0;
  Vec w = Vec{0, 0, north ? 1.0L : -1.0L} + (-(north ? n.z : -n.z)) * n;
  if (norm(w) <= 1e-15L) return false;
  w = unit(w);
  const GeoPoint wp = point_of(w);
  const bool on_route = std::fabs(angle(vec_of(a), w) + angle(w, vec_of(b)) - sigma) < 1e-9L;
  return on_route && (north ? wp.lat > limit : wp.lat < limit);
}

// The composite sailing: the great circles from each end that touch the
// parallel of the limit, their vertices at the limit (cos dlon = tan(lat)
// / tan(L)), and the parallel between.
Composite composite_of(GeoPoint a, GeoPoint b, Ld limit, double initial_course,
                       const WaypointSpacing& every) {
  const Ld L = limit * kRadPerDeg;
  const bool east = std::sin(initial_course * kRadPerDeg) >= 0;
  const auto touch = [&](GeoPoint e) {
    const Ld phi = e.lat * kRadPerDeg;
    return std::acos(std::clamp(std::tan(phi) / std::tan(L), -1.0L, 1.0L)) / kRadPerDeg;
  };
  const Ld dlon_a = touch(a), dlon_b = touch(b);
  const Ld s = east ? 1 : -1;
  Composite c;
  c.first_vertex = {static_cast<double>(limit),
                    signed_degrees(static_cast<double>(a.lon + s * dlon_a))};
  c.second_vertex = {static_cast<double>(limit),
                     signed_degrees(static_cast<double>(b.lon - s * dlon_b))};
  const std::vector<Part> parts = {Part{false, a, c.first_vertex, east},
                                   Part{true, c.first_vertex, c.second_vertex, east},
                                   Part{false, c.second_vertex, b, east}};
  c.parallel_nm = static_cast<double>(parts[1].length_nm());
  c.distance_nm =
      static_cast<double>(parts[0].length_nm() + parts[1].length_nm() + parts[2].length_nm());
  // The first and second vertices are always waypoints.
  c.waypoints = waypoints(parts, every);
  return c;
}

}  // namespace

SailingResult work_sailings(const SailingRequest& q) {
  SailingResult r;
  const GeoPoint a{q.from.lat, signed_degrees(q.from.lon)};
  const GeoPoint b{q.to.lat, signed_degrees(q.to.lon)};
  const Vec p1 = vec_of(a), p2 = vec_of(b);
  const Ld sigma = angle(p1, p2);
  if (sigma < 1e-12L) {
    r.fault = SailingFault::same_point;
    return r;
  }
  if (norm(cross(p1, p2)) < 1e-12L) {
    r.fault = SailingFault::antipodal;
    return r;
  }
  const Vec n = unit(cross(p1, p2));
  r.great_circle = great_circle_of(a, b, n, sigma, q.every);
  const CourseDistance rl = rhumb_between(a, b);
  r.rhumb = {rl.course, rl.distance_nm};
  r.ellipsoid = ellipsoid_of(a, b);
  if (q.limit) {
    const Ld limit = *q.limit;
    const bool north = limit > 0;
    if (limit == 0 || (north ? std::max(a.lat, b.lat) > limit : std::min(a.lat, b.lat) < limit)) {
      r.fault = SailingFault::limit_crossed;
      return r;
    }
    r.limit_needed = passes_limit(a, b, n, sigma, limit);
    if (r.limit_needed)
      r.composite = composite_of(a, b, limit, r.great_circle.initial_course, q.every);
  }
  return r;
}

}  // namespace karvelo
