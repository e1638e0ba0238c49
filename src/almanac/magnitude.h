// Inside the ephemeris: the planets' visual magnitudes.
#ifndef KARVELO_ALMANAC_MAGNITUDE_H_
#define KARVELO_ALMANAC_MAGNITUDE_H_

#include "almanac/bodies.h"

namespace karvelo::almanac::detail {

// Given: a planet, its heliocentric and geocentric vectors (au, equator
//   J2000).
// Returned: its visual magnitude from its distances to the Sun and the
//   Earth and its phase angle (Meeus, Astronomical Algorithms, chapter 41,
//   after Harris), Saturn's with its rings seen from the Earth and lit by
//   the Sun.
double planet_magnitude(Planet planet, const double helio[3], const double geo[3]);

}  // namespace karvelo::almanac::detail

#endif  // KARVELO_ALMANAC_MAGNITUDE_H_
