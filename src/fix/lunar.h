// Lunar distances: the Moon's angular distance from the Sun, a planet or a
// star, predicted for a moment and cleared from a sextant's measure to the
// Greenwich time it gives.
//
// The geocentric distance of the centres comes from the almanac's apparent
// geocentric places (the difference of GHA is that of right ascension, so
// it depends on TT alone, not on the Earth's rotation): it is the clock the
// Moon keeps.
//
// Seen from the deck the distance is topocentric and refracted. Both ways
// are worked on the sphere, with the Earth's flattening (WGS 84), not from
// a table of corrections:
//   - Forward (the prediction at a DR): each body's geocentric vector less
//     the observer's, in the local horizon frame (the geodetic vertical);
//     the Moon's semi-diameter for its topocentric distance (augmented);
//     the limb point on the unrefracted sky toward (near) or away from
//     (far) the other body, the Sun's toward the Moon; each point raised by
//     the refraction of the altitude corrections; the arc between them.
//   - Inverse (the clearing): the observed distance less the index error;
//     the altitudes through the altitude corrections (the limb observed to
//     the centre: apparent and true topocentric altitudes); the
//     semi-diameters added or taken off along the line between the bodies,
//     each contracted by the refraction's gradient there; the difference of
//     azimuth from the apparent distance and altitudes (refraction moves
//     neither azimuth); each body's topocentric vector at its true altitude
//     and azimuth (the Moon's from the almanac for the orientation),
//     lengthened to the body's geocentric distance from the geocentre; the
//     arc between the geocentric vectors.
//   - The time: the moment at which the almanac's geocentric distance
//     equals the cleared one, by Newton's method on the almanac itself;
//     the clearing repeated at that moment (the Moon's parallax and the
//     azimuths come from it) until the time moves less than 1 ms.
//
// Angles in degrees (latitude north positive, longitude east positive).
#ifndef KARVELO_FIX_LUNAR_H_
#define KARVELO_FIX_LUNAR_H_

#include <optional>
#include <string>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/time.h"
#include "altitude/altitude.h"
#include "core/geo_point.h"

namespace karvelo {

// The distances a lunar is taken at: the bodies farther from the Moon are
// measured with too much error in the altitudes' corrections, the nearer
// are lost in its glare.
inline constexpr double kLunarNearest = 20;
inline constexpr double kLunarFarthest = 120;
// The stars suited to lunars: within this ecliptic latitude, near the
// Moon's path.
inline constexpr double kLunarStarLatitude = 15;

// Given: a body (not the Moon, not Aries) and a moment.
// Returned: the geocentric distance of the Moon's centre from the body's,
//   degrees.
double geocentric_lunar_distance(const almanac::Body& body, const almanac::Moment& m);

// The Sun, the four planets and the stars within kLunarStarLatitude of the
// ecliptic, at a moment (the stars' places move too little to matter).
std::vector<almanac::Body> lunar_bodies(const almanac::Moment& m);

// A distance as a navigator presets it at a DR.
struct ApparentLunar {
  double near = 0;       // between the near limbs (the Sun's limb toward the Moon)
  double far = 0;        // the Moon's far limb (the Sun's near limb, a point's centre)
  bool near_lit = true;  // the Moon's limb toward the body is the lit one
  double moon_hc = 0;    // geocentric altitudes at the DR
  double body_hc = 0;
  double moon_ha = 0;  // apparent (topocentric, refracted) altitudes of the centres
  double body_ha = 0;
  double moon_h = 0;  // true topocentric altitudes of the centres (no refraction)
  double body_h = 0;
  double moon_sd = 0;  // the Moon's topocentric (augmented) semi-diameter
  double body_sd = 0;  // the Sun's; 0 for a planet or a star
  // The sextant readings to preset: the lower limbs (a planet's or star's
  // centre) for the eye and index error asked, as `plan` presets them;
  // empty where the corrections have none (a body at or below the horizon).
  std::optional<double> moon_hs, body_hs;
};

struct PredictedLunar {
  almanac::Body body;
  std::string name;
  double distance = 0;  // geocentric, degrees
  double rate = 0;      // degrees an hour, + growing
  std::optional<ApparentLunar> apparent;
};

// Given: a moment, and a DR with the sight's conditions (the weather for
//   the refraction, the eye and index error for the presets).
// Returned: each of lunar_bodies at kLunarNearest..kLunarFarthest from the
//   Moon, in lunar_bodies order; with a DR the apparent distances and
//   altitudes.
std::vector<PredictedLunar> predict_lunars(const almanac::Moment& m,
                                           const std::optional<GeoPoint>& dr,
                                           const AltitudeRequest& weather = {});

// The apparent limb distance at a DR for one body (see ApparentLunar).
ApparentLunar apparent_lunar(const almanac::Body& body, const almanac::Moment& m, GeoPoint dr,
                             const AltitudeRequest& weather);

enum class LunarLimb { near, far };

// The body whose observed altitude gives the longitude at the time found,
// as a time sight: none, the Moon or the other body.
enum class LongitudeFrom { none, moon, body };

struct LunarRequest {
  almanac::Body body;
  double distance_hs = 0;            // the sextant's distance between the limbs, degrees
  LunarLimb limb = LunarLimb::near;  // the Moon's limb measured from
  // The two altitudes as read, with the conditions (index error, eye,
  // weather); the Moon's limb and the body's (the Sun's) in each.
  AltitudeRequest moon;
  AltitudeRequest other;
  bool computed_altitudes = false;  // altitudes from the almanac at the DR
  almanac::Moment watch;            // the watch's moment, as read
  GeoPoint dr;
  LongitudeFrom longitude_from = LongitudeFrom::none;  // needs the altitudes observed
};

enum class LunarFault {
  none,
  not_a_lunar_body,  // the Moon itself or Aries
  moon_altitude,     // the corrections refused the Moon's altitude
  body_altitude,
  no_solution,    // no moment within a day of the watch has the distance
  below_horizon,  // with the altitudes computed, a body below the horizon at the DR
};

// The work form, every angle in degrees.
struct LunarSteps {
  double observed = 0;  // the sextant's distance less the index error
  double moon_sd = 0;   // the Moon's augmented SD, contracted along the line
  double body_sd = 0;   // the Sun's, contracted; 0 for a planet or a star
  double apparent = 0;  // between the centres, as seen
  double moon_ha = 0;   // apparent altitudes of the centres
  double body_ha = 0;
  double moon_h = 0;  // true topocentric altitudes (refraction removed)
  double body_h = 0;
  double azimuth_difference = 0;
  double moon_parallax = 0;  // the change of the Moon's altitude, topocentric to geocentric
  double cleared = 0;        // geocentric
};

struct LunarResult {
  LunarFault fault = LunarFault::none;
  AltitudeFault altitude_fault = AltitudeFault::none;
  LunarSteps steps;
  almanac::Moment time;          // the Greenwich moment of the cleared distance
  double watch_error = 0;        // the watch less that moment, seconds, fast positive
  double rate = 0;               // degrees an hour at that moment
  double seconds_per_tenth = 0;  // the time error 0.1' of distance makes
  int iterations = 0;
  // The time sight's longitude at the DR's latitude, where one was asked
  // and the altitude reaches that latitude's circle of the body.
  std::optional<double> longitude;
  bool ok() const { return fault == LunarFault::none; }
};

// Given: the request.
// Returned: the work form, the moment and the watch's error, and with
//   longitude_from the longitude (the meridian angle from the body's Ho,
//   declination and the DR's latitude, east or west as the body's bearing
//   at the DR says); or the fault.
LunarResult clear_lunar(const LunarRequest& request);

}  // namespace karvelo

#endif  // KARVELO_FIX_LUNAR_H_
