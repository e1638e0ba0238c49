// The exact altitude and azimuth of a body from a position: the spherical
// triangle solved directly in extended precision, with no table and no
// rounding. The fix, the rising and setting search and the star finder
// take a body's place in the sky from here.
#ifndef KARVELO_CORE_ALT_AZ_H_
#define KARVELO_CORE_ALT_AZ_H_

#include "core/geo_point.h"

namespace karvelo {

struct AltAz {
  double hc = 0;  // altitude, degrees, -90..90
  double zn = 0;  // true azimuth, degrees from north through east, 0..360
};

// Given: the observer's position (degrees, latitude north positive,
//   longitude east positive), the body's GHA and declination (degrees, the
//   declination north positive), geocentric.
// Returned: the body's geocentric altitude above the observer's celestial
//   horizon and its true azimuth; the local hour angle is GHA + longitude.
// Notes: no refraction, parallax or semi-diameter. Where the azimuth has no
//   meaning (a body in the zenith, an observer at a pole) it is what the
//   formula's rounding gives; at a pole the altitude is still exact.
AltAz altitude_azimuth(GeoPoint observer, double gha, double dec);

// The altitude alone, by the same triangle in double precision, for the
// searches that ask for it thousands of times (the rising and setting
// search): within 1e-12 degree of altitude_azimuth's, at a tenth of the
// cost.
double altitude_of(GeoPoint observer, double gha, double dec);

}  // namespace karvelo

#endif  // KARVELO_CORE_ALT_AZ_H_
