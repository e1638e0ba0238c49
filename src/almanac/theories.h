// Inside the ephemeris: the theories the bodies' geometric places come from,
// turned to the J2000 equator: ELP 2000-82B for the Moon and VSOP87 for the
// planets, both through libnova.
#ifndef KARVELO_ALMANAC_THEORIES_H_
#define KARVELO_ALMANAC_THEORIES_H_

#include <functional>

#include "almanac/bodies.h"

namespace karvelo::almanac::detail {

// Given: a TT Julian date.
// Returned: the Moon's geocentric position from ELP 2000-82B, equator and
//   equinox J2000 (GCRS axes), km, as the light now arriving at the Earth
//   left it (one mean light time back).
void moon_vector(double jd, double out[3]);

// Given: a TT Julian date in two parts.
// Returned: moon_vector's value read from Chebyshev series of it on fixed
//   8-day segments of TT (18 nodes each, kept per thread a few at a time):
//   its direction within 1e-8 degrees of the theory's, 1900 to 2100. For
//   the many moments of a search (the times of a day, or of many days).
void moon_vector_series(double tt1, double tt2, double out[3]);

// Given: a planet and a TT Julian date.
// Returned: its heliocentric position from VSOP87, equator and equinox
//   J2000, au.
void planet_vector(Planet planet, double jd, double out[3]);

// Where a planet's heliocentric position comes from: planet_vector, or an
// interpolation of it.
using HelioFunction = std::function<void(double jd, double out[3])>;

}  // namespace karvelo::almanac::detail

#endif  // KARVELO_ALMANAC_THEORIES_H_
