// The unknown body: a sextant altitude and a rough bearing, taken through a
// gap in the clouds, named. The altitude and bearing give a point on the
// sky at the DR (its declination and hour angle); every navigational body
// is placed at the DR at the moment and ranked by how far it lies from that
// point, the bearing's error weighing more than the altitude's.
//
// The ranking, in full:
//   - Each body's Hc and Zn are the exact reduction of its geocentric GHA
//     and declination at the DR; the reading is corrected as that body
//     (a star; a planet's centre with its parallax; the Moon's limb with
//     its semi-diameter and parallax), so that a Moon sight meets the Moon.
//   - Its offset: the bearing's (observed Zn - Zn, -180..180) in units of
//     the bearing's error, and the altitude's (Ho - Hc) in units of the
//     altitude's (the DR's error, kIdentifyAltitudeError by default); the
//     score is the length of the two together. A score of 1 or less lies
//     within the errors.
//   - The first is named when it lies within the errors and the second is
//     at least kClearBy farther: a second within half an error of it makes
//     the sight ambiguous, and none is named.
//   - The distance given is the arc on the sky between the point the sight
//     gives (as that body) and the body, degrees.
//
// Angles in degrees (latitude and declination north positive, longitude
// east positive, azimuths true).
#ifndef KARVELO_FIX_IDENTIFY_H_
#define KARVELO_FIX_IDENTIFY_H_

#include <optional>
#include <string>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/time.h"
#include "altitude/altitude.h"
#include "core/geo_point.h"

namespace karvelo {

// The altitude's error a DR within 60 nautical miles allows, and the
// default bearing's error of a hand-bearing compass, degrees.
inline constexpr double kIdentifyAltitudeError = 1;
inline constexpr double kIdentifyBearingError = 3;
// How much farther, in units of the errors, the second must lie.
inline constexpr double kClearBy = 0.5;

struct IdentifyRequest {
  almanac::Moment moment;
  GeoPoint dr;
  // The reading and its conditions (the limb for the Sun and the Moon);
  // its body, sd and hp are filled in for each body tried.
  AltitudeRequest sextant;
  double zn = 0;  // the bearing observed, true, 0..360
  double zn_error = kIdentifyBearingError;
  double altitude_error = kIdentifyAltitudeError;
};

struct IdentifyCandidate {
  almanac::Body body;
  std::string name;
  double hc = 0;  // at the DR
  double zn = 0;
  double ho = 0;        // the reading corrected as this body
  double d_alt = 0;     // ho - hc
  double d_zn = 0;      // observed zn - zn, -180..180
  double distance = 0;  // on the sky, degrees
  double score = 0;     // in units of the errors; within them at 1 or less
};

struct IdentifyResult {
  AltitudeResult altitude;  // the reading corrected as a star
  // The point the altitude (as a star) and the bearing give at the DR.
  double dec = 0;
  double lha = 0;  // 0..360, westward
  double gha = 0;
  double sha = 0;  // 360 - its right ascension: where the star list has it
  std::vector<IdentifyCandidate> candidates;  // every body but the Sun, best first
  std::optional<std::size_t> named;           // 0 when the first is named
  double clearance = 0;                       // the second's score less the first's
  bool ok() const { return altitude.ok(); }
};

// Given: the request (zn_error and altitude_error above 0).
// Returned: the point, the bodies ranked and the one named, if any; or the
//   altitude's fault when the reading cannot be corrected as a star.
IdentifyResult identify_body(const IdentifyRequest& request);

}  // namespace karvelo

#endif  // KARVELO_FIX_IDENTIFY_H_
