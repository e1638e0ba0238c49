// The star finder: the navigational bodies above the horizon at one moment
// and one position, with what a navigator needs to find each in a still
// bright sky (its altitude, its bearing, how fast it climbs or sinks, the
// sextant reading to preset), and a selection for the sights made the way
// the printed sight reduction tables for air navigation select their seven
// stars: spread round the horizon, the three best for a fix among them.
//
// The selection rule, in full:
//   - Eligible: a body between kLowAltitude and kHighAltitude and, but for
//     the Sun itself, at least kLeastSunDistance from the Sun (the marked
//     ones are listed but not chosen). While the Sun is up only the Sun,
//     the Moon and the planets are eligible: no star is seen in daylight.
//   - Penalties, in degrees: 1 for each degree of altitude outside
//     kPreferredLowest..kPreferredHighest, and kMagnitudePenalty for each
//     magnitude fainter than 0 (anything brighter is found as easily).
//   - The best three: of every three eligible bodies, those whose azimuths
//     come nearest to 120 degrees apart (the largest difference of the
//     three gaps round the horizon from 120), plus their penalties, is the
//     least. With two eligible bodies, those two; with one, that one.
//   - The seven: the best three, then one at a time the eligible body
//     farthest in azimuth from every one chosen, less its penalties, until
//     there are seven or none left.
//   - Ties go to the body listed first (the plan lists them by azimuth).
//
// Angles in degrees (latitude and declination north positive, longitude
// east positive, azimuths true, 0..360); rates in minutes of arc a minute.
#ifndef KARVELO_FIX_STAR_FINDER_H_
#define KARVELO_FIX_STAR_FINDER_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/time.h"
#include "altitude/altitude.h"
#include "fix/track.h"

namespace karvelo {

// Below kLowAltitude a body is marked low (refraction uncertain, the horizon
// in haze); above kHighAltitude high (its bearing swings too fast to swing
// the arc on). Within the preferred band a body carries no altitude penalty.
inline constexpr double kLowAltitude = 10;
inline constexpr double kHighAltitude = 75;
inline constexpr double kPreferredLowest = 15;
inline constexpr double kPreferredHighest = 70;
inline constexpr double kMagnitudePenalty = 5;
// Nearer the Sun than this (degrees of arc) a planet, a star or the Moon
// is lost in its glare: the almanac's planets "too close to the Sun for
// observation", the Moon a day from new.
inline constexpr double kLeastSunDistance = 15;

enum class SkyMark { none, low, high, near_sun };

// The mark for an altitude (see kLowAltitude).
SkyMark mark_for(double hc);

// A body as the selection weighs it.
struct SkyBody {
  almanac::Body body;
  std::string name;
  double mag = 0;
  double hc = 0;
  double zn = 0;
  double sun_distance = 180;  // its angle from the Sun, degrees (0 for the Sun)
};

// The mark of a body: near_sun within kLeastSunDistance of the Sun (the Sun
// itself never), else its altitude's.
SkyMark mark_of(const SkyBody& body);

// Two of the best three: the difference of their azimuths (0..180) and the
// angle at which their lines of position cross (0..90).
struct Crossing {
  std::size_t first = 0;  // indices into the sky
  std::size_t second = 0;
  double azimuth_difference = 0;
  double angle = 0;
};

struct Selection {
  std::vector<std::size_t> selected;  // up to seven, in the sky's order
  std::vector<std::size_t> best;      // up to three, in the sky's order
  std::vector<Crossing> crossings;    // each pair of the best
};

// Given: the bodies up, in any order, and whether the Sun is up.
// Returned: the selection (see the rule above), as indices into `sky`.
Selection select_bodies(std::span<const SkyBody> sky, bool daylight);

// The Moon's phase as the plan shows it: the share of the disc lit
// (0..1), the phase angle (Sun-Moon-Earth, 0 at full moon) and whether it
// waxes (its age under half a synodic month).
struct MoonPhase {
  double illuminated = 0;
  double phase_angle = 0;
  bool waxing = false;
};

// One body in the plan.
struct PlanBody {
  SkyBody sky;
  double gha = 0;
  double dec = 0;
  double rate = 0;  // dHc/dt as seen from the moving vessel, minutes of arc a minute
  // The sextant reading that corrects to Hc (lower limb of the Sun and the
  // Moon); empty where the corrections have none (a body at the horizon
  // whose apparent altitude would fall below the refraction formula).
  std::optional<double> hs;
  SkyMark mark = SkyMark::none;
  bool selected = false;
  bool best = false;
};

struct PlanRequest {
  almanac::Moment moment;
  Track track;  // its time in almanac::tt_seconds_from_j2000; speed 0 at rest
  // The height of eye and the index error the Hs are for; the body, the
  // limb, the semi-diameter and the parallax are filled in per body.
  AltitudeRequest conditions;
};

struct StarPlan {
  almanac::Moment moment;
  GeoPoint dr;        // the track at the moment
  double sun_hc = 0;  // the Sun's altitude, up or not
  double sun_zn = 0;
  double lha_aries = 0;  // the GHA of Aries at the moment + the DR's longitude, 0..360
  MoonPhase moon;
  std::vector<PlanBody> bodies;  // every body with Hc above 0, by Zn
  Selection selection;           // indices into bodies
};

// Given: the moment, the track and the sight conditions.
// Returned: the plan.
// Notes: Hc and Zn are the exact sight reduction of the almanac's
//   geocentric GHA and declination at the DR (the Moon's parallax is in the
//   Hs, as the sextant sees it). The rate is the central difference over a
//   minute either side, the DR moving on the track.
StarPlan plan_sights(const PlanRequest& request);

}  // namespace karvelo

#endif  // KARVELO_FIX_STAR_FINDER_H_
