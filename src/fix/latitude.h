// Latitude from one altitude: the latitude, on a given meridian, at which a
// body of known place stands at the altitude observed. The meridian sight,
// its reduction off the meridian and Polaris all end here.
#ifndef KARVELO_FIX_LATITUDE_H_
#define KARVELO_FIX_LATITUDE_H_

#include <optional>

namespace karvelo {

// Given: the observed altitude, the body's declination (north positive) and
//   its local hour angle, degrees, and a latitude near the answer (the DR's).
// Returned: the latitude, -90..90 north positive, at which the body's
//   altitude is `ho`: of the (usually) two such latitudes on the meridian,
//   the one nearer `near`; none where no latitude gives that altitude.
// Notes: exact spherical trigonometry, sin ho = sin L sin D + cos L cos D
//   cos LHA solved as R cos(L - a) with R cos a = cos D cos LHA and
//   R sin a = sin D.
std::optional<double> latitude_at_altitude(double ho, double dec, double lha, double near);

// Latitude from a meridian altitude: dec plus the zenith distance when the
// body bears south (the observer north of it), minus when north; at a lower
// passage, the polar distance added to the altitude toward the elevated
// pole.
// Given: Ho, the declination, degrees; whether the body bears north (upper
//   passage) or which pole is elevated (lower passage: north when true).
// Returned: the latitude, north positive.
double latitude_from_meridian_altitude(double ho, double dec, bool bears_north, bool lower);

}  // namespace karvelo

#endif  // KARVELO_FIX_LATITUDE_H_
