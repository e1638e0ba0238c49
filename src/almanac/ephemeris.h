// The apparent geocentric places of the navigational bodies at a moment, as
// a nautical almanac tabulates them: Greenwich hour angle and declination,
// and where the almanac gives them the sidereal hour angle, semi-diameter,
// horizontal parallax, the hourly changes v and d, and the magnitude.
//
// The reductions are ERFA's (IAU 2006/2000A precession-nutation, the CIO
// based Earth rotation angle, aberration and light deflection); the Earth
// and the Sun come from ERFA's eraEpv00, the planets from VSOP87 and the Moon
// from ELP 2000-82B (both through libnova), the stars from the Hipparcos
// catalogue moved to the date.
//
// Not for several threads at once: libnova keeps the last result of each
// theory in static storage.
#ifndef KARVELO_ALMANAC_EPHEMERIS_H_
#define KARVELO_ALMANAC_EPHEMERIS_H_

#include <optional>
#include <string>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/time.h"

namespace karvelo::almanac {

// The almanac's adopted hourly rates of GHA, degrees: the Sun's and the
// planets' (whose excess is v) and the Moon's.
inline constexpr double kSunHourlyRate = 15.0;
inline constexpr double kMoonHourlyRate = 14.0 + 19.0 / 60;

// A body's place. Angles in degrees: gha 0 <= gha < 360, dec -90..90 north
// positive, sha 0 <= sha < 360, sd and hp positive. v and d in minutes of arc
// per hour: v the excess of the hour's change of GHA over the adopted rate
// (kMoonHourlyRate for the Moon, kSunHourlyRate for a planet), d the hour's
// change of declination, north positive (the almanac prints d unsigned; its
// sign here says which way). Both are the change from the moment to one
// hour later, as the almanac's hourly v and d of the Moon are.
struct Position {
  double gha = 0;
  double dec = 0;
  std::optional<double> sha;  // stars
  std::optional<double> sd;   // Sun and Moon
  std::optional<double> hp;   // Sun, Moon, Venus and Mars
  std::optional<double> v;    // Moon and planets
  std::optional<double> d;    // Sun, Moon and planets
  std::optional<double> mag;  // planets and stars
  double distance_au = 0;     // geocentric distance, 0 for Aries and the stars
};

// Given: a moment.
// Returned: the Sun's place with SD, HP and d.
// Notes: SD for a solar radius of 959.63" at 1 au, HP for 8.794" at 1 au.
Position sun_position(const Moment& m);

// Given: a moment.
// Returned: the Moon's geocentric place with SD, HP, v and d.
// Notes: light-time is applied; annual aberration is not (the Moon moves
//   with the Earth). HP = asin(a / r) for the Earth's equatorial radius a;
//   SD = asin(k sin HP), k = 0.2725.
Position moon_position(const Moment& m);

// Given: a planet and a moment.
// Returned: its place with v, d and magnitude, and HP for Venus and Mars.
Position planet_position(Planet planet, const Moment& m);

// Given: a moment.
// Returned: GHA Aries (Greenwich apparent sidereal time) and dec 0.
Position aries_position(const Moment& m);

// Given: an almanac star number 0 (Polaris) to 57 and a moment.
// Returned: its apparent place with SHA and magnitude; gha and dec 0 and
//   no sha for any other number.
// Notes: SHA = 360 - the apparent right ascension on the true equinox of
//   date; GHA = GHA Aries + SHA.
Position star_position(int number, const Moment& m);

// The 58 stars at one moment, in navigational_stars() order, the
// astrometry computed once for all.
struct StarPosition {
  int number = 0;
  std::string name;
  Position position;
};
std::vector<StarPosition> star_positions(const Moment& m);

// Given: a body and a moment.
// Returned: the place the function for its class returns.
Position body_position(const Body& body, const Moment& m);

// Given: a body and a moment.
// Returned: its place as body_position gives it but without v and d (one
//   place worked where body_position works two), the Moon's theory read
//   from the shared series of it (moon_vector_series, within 1e-8 degrees):
//   for the many moments of a search (the times of a day, a twilight).
Position body_place(const Body& body, const Moment& m);

// Given: a moment.
// Returned: the Moon's place as body_place gives it, but from its theory at
//   that moment (body_position's place, without v and d): for a few
//   moments far apart, where the series would work a segment of the theory
//   for each.
Position moon_place_from_theory(const Moment& m);

// A body's places at a moment and a few seconds either side of it, for the
// rate of its altitude then.
struct PlacesAround {
  Position before;
  Position now;
  Position after;
};

// Given: a body, a moment and a step of seconds (a few minutes at most).
// Returned: its places at the moment less the step, at the moment and at
//   the moment plus the step, each as body_place gives it (no v and d), but
//   for the Moon, taken from its theory at each of the three (one place
//   each where the series would work a segment of them), and for a
//   planet, whose theory is worked at the moment as body_place works it
//   and once more a step before its light left it: either side it is read
//   from the quadratic through those three values of its heliocentric
//   vector (within 1e-10 degrees of the theory a minute either side).
// Notes: the place now is body_place's to the bit for all but the Moon,
//   and for the Moon the place its theory gives (body_position's place,
//   without v and d).
PlacesAround body_places_around(const Body& body, const Moment& m, double step);

}  // namespace karvelo::almanac

#endif  // KARVELO_ALMANAC_EPHEMERIS_H_
