#include "fix/track.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace karvelo {
namespace {

using Ld = long double;

constexpr Ld kSecondsPerHour = 3600;
// Below this difference of Mercator latitude (radians) a rhumb line counts
// as running east-west.
constexpr Ld kEastWest = 1e-12L;

// The Mercator (isometric) latitude, radians.
Ld mercator(Ld lat_deg) {
  return std::log(std::tan(Ld(kPi) / 4 + lat_deg * kRadPerDeg / 2));
}

// The ratio of the latitude difference to the Mercator latitude
// difference between two latitudes: the cosine of the latitude on an
// east-west line.
Ld stretch(Ld lat1, Ld lat2) {
  const Ld dpsi = mercator(lat2) - mercator(lat1);
  if (std::fabs(dpsi) < kEastWest) return std::cos(lat1 * kRadPerDeg);
  return (lat2 - lat1) * kRadPerDeg / dpsi;
}

double course_of(Ld north, Ld east) {
  if (north == 0 && east == 0) return 0;
  return normalized_degrees(static_cast<double>(std::atan2(east, north) / kRadPerDeg));
}

}  // namespace

GeoPoint rhumb_sail(GeoPoint from, double course, double distance_nm) {
  const Ld c = course * kRadPerDeg;
  const Ld arc = Ld(distance_nm) / kNmPerDegree;  // degrees
  const Ld reached = from.lat + arc * std::cos(c);
  if (distance_nm != 0 && std::fabs(reached) >= 90) {
    // Along the rhumb line, the pole lies its distance in latitude over
    // the cosine of the course (none on a course along the parallel).
    const bool north = reached > 0;
    const Ld to_pole = std::fabs(((north ? 90 : -90) - Ld(from.lat)) / std::cos(c));
    throw PoleReached(
        north, static_cast<double>(std::min(to_pole * kNmPerDegree, std::fabs(Ld(distance_nm)))));
  }
  const Ld lat2 = reached;
  const Ld q = stretch(from.lat, lat2);
  const Ld dlon = q == 0 ? 0 : arc * std::sin(c) / q;
  return {static_cast<double>(lat2), signed_degrees(static_cast<double>(from.lon + dlon))};
}

CourseDistance rhumb_between(GeoPoint from, GeoPoint to) {
  const Ld dlat = Ld(to.lat) - from.lat;
  const Ld dlon = signed_degrees(static_cast<double>(Ld(to.lon) - from.lon));
  // A rhumb line from or to a pole is its meridian: no departure.
  const bool pole = std::fabs(from.lat) >= 90 || std::fabs(to.lat) >= 90;
  const Ld q = pole ? 0 : stretch(from.lat, to.lat);
  const Ld east = q * dlon;  // degrees of arc along the rhumb line's departure
  return {course_of(dlat, east), static_cast<double>(std::hypot(dlat, east) * kNmPerDegree)};
}

CourseDistance made_good(const Track& t) {
  const Ld north = t.speed * std::cos(t.course * kRadPerDeg) +
                   t.current_drift * std::cos(t.current_set * kRadPerDeg);
  const Ld east = t.speed * std::sin(t.course * kRadPerDeg) +
                  t.current_drift * std::sin(t.current_set * kRadPerDeg);
  return {course_of(north, east), static_cast<double>(std::hypot(north, east))};
}

GeoPoint moved_with(const Track& track, GeoPoint point, double from_time, double to_time) {
  if (track.along) return track.along->moved(point, from_time, to_time);
  const CourseDistance cmg = made_good(track);
  const double distance =
      static_cast<double>(Ld(cmg.distance_nm) * (Ld(to_time) - from_time) / kSecondsPerHour);
  if (distance == 0) return point;
  try {
    return rhumb_sail(point, cmg.course, distance);
  } catch (const PoleReached& e) {
    const Ld way = to_time < from_time ? -1 : 1;
    throw PoleReached(e.north, e.distance_nm,
                      static_cast<double>(from_time + way * Ld(e.distance_nm) / cmg.distance_nm *
                                                          kSecondsPerHour));
  }
}

GeoPoint position_at(const Track& track, double time) {
  try {
    if (track.along) return track.along->dr_at(time);
    return moved_with(track, track.dr, track.time, time);
  } catch (PoleReached& e) {
    e.dr = true;
    throw;
  }
}

}  // namespace karvelo
