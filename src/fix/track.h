// The vessel's track: one dead-reckoning position at one time, a course and
// a speed through the water and an optional current, giving the DR at any
// time; and the rhumb-line sailing it runs on.
//
// Positions are decimal degrees, latitude north positive, longitude east
// positive and kept within -180..180 (the date line is crossed by bringing
// the longitude back by 360). Distances are nautical miles of one minute of
// latitude, on a sphere. Times are seconds on any one scale the caller
// chooses (seconds since 1970-01-01 UT, say): only differences count.
#ifndef KARVELO_FIX_TRACK_H_
#define KARVELO_FIX_TRACK_H_

#include <memory>
#include <optional>
#include <stdexcept>

#include "core/geo_point.h"

namespace karvelo {

// A vessel's motion over legs of its own, as a log of the passage gives it
// (see fix/passage.h): the DR at any time, and a point moved as the vessel
// moved from one time to another.
class Reckoning {
 public:
  virtual ~Reckoning() = default;
  virtual GeoPoint dr_at(double time) const = 0;
  virtual GeoPoint moved(GeoPoint point, double from_time, double to_time) const = 0;
};

struct Track {
  GeoPoint dr;               // the DR position at `time`
  double time = 0;           // seconds
  double course = 0;         // true course through the water, degrees
  double speed = 0;          // knots
  double current_set = 0;    // the direction the current flows toward, degrees true
  double current_drift = 0;  // knots
  // Where set, the legs the vessel sails: position_at and moved_with go
  // along them, at every time, and the fields above stand only for the leg
  // about `time` (what a command shows as the vessel's course and speed).
  std::shared_ptr<const Reckoning> along = {};
};

struct CourseDistance {
  double course = 0;       // degrees true, 0..360
  double distance_nm = 0;  // never negative
};

// The rhumb line from `from` on `course` for `distance_nm`.
// Given: degrees, nautical miles (a negative distance sails the reciprocal).
// Returned: the end point, longitude within -180..180.
// Notes: Mercator sailing on the sphere; on an east-west course it is
//   parallel sailing. A rhumb line winds into a pole and cannot be sailed
//   across it: a sailing that reaches a pole throws PoleReached.
GeoPoint rhumb_sail(GeoPoint from, double course, double distance_nm);

// A sailing that would reach a pole, with how far from its start the pole
// lies along it and, where the sailing is a vessel's track, the moment (on
// the track's time scale) the DR, or a point moved with the vessel (a line
// of position advanced), reaches the pole.
struct PoleReached : std::runtime_error {
  PoleReached(bool north_pole, double nm, std::optional<double> when = std::nullopt)
      : std::runtime_error(north_pole ? "the track reaches the North Pole"
                                      : "the track reaches the South Pole"),
        north(north_pole),
        distance_nm(nm),
        time(when) {}
  bool north = true;
  bool dr = false;             // the DR itself, not another point moved with it
  double distance_nm = 0;      // from the sailing's start to the pole
  std::optional<double> time;  // the moment the DR reaches the pole
};

// The rhumb line from `from` to `to`, the shorter way round in longitude.
// Returned: course 0..360 (0 for two equal points) and distance.
CourseDistance rhumb_between(GeoPoint from, GeoPoint to);

// The course and speed made good: the course and speed through the water
// with the current added as vectors. Returned: course 0..360 and knots.
CourseDistance made_good(const Track& track);

// The DR at `time`, on the track's course and speed made good (earlier
// times run it backwards); along the track's legs where it has them.
// Throws PoleReached, with its time, where the DR would reach a pole.
GeoPoint position_at(const Track& track, double time);

// Any point moved as the vessel moves from `from_time` to `to_time`: the
// course and speed made good over that interval, from the point. This
// advances (or, to an earlier time, retires) a line of position. Along the
// track's legs where it has them.
GeoPoint moved_with(const Track& track, GeoPoint point, double from_time, double to_time);

}  // namespace karvelo

#endif  // KARVELO_FIX_TRACK_H_
