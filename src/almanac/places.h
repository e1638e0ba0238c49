// Inside the ephemeris: the apparent places of each body class from the
// astrometry of one moment, so that a daily page computes the Earth's
// orientation and motion once an hour for all its bodies.
#ifndef KARVELO_ALMANAC_PLACES_H_
#define KARVELO_ALMANAC_PLACES_H_

#include <erfa.h>
#include <erfam.h>

#include <functional>

#include "almanac/ephemeris.h"
#include "almanac/stars.h"

namespace karvelo::almanac::detail {

// The astrometry of one moment: ERFA's star-independent parameters
// (Earth's barycentric place and velocity, the bias-precession-nutation
// matrix to CIRS), the equation of the origins and the Earth rotation angle.
struct Sky {
  Moment moment;
  eraASTROM astrom{};
  double eo = 0;   // ERA - GAST, radians
  double era = 0;  // radians
};
Sky sky_at(const Moment& m);

// A place: GHA and Dec in degrees, geocentric distance in au, and for a
// planet its visual magnitude.
struct Place {
  double gha = 0;
  double dec = 0;
  double distance_au = 0;
  double magnitude = 0;
};

// The astrometry from its parts, as a daily page interpolates them between
// exact ones: Earth's barycentric and heliocentric positions (au) and its
// barycentric velocity (in units of c), the bias-precession-nutation matrix
// and the equation of the origins. The Earth rotation angle is the
// moment's own.
Sky sky_from_parts(const Moment& m, const double eb[3], const double eh[3], const double v[3],
                   const double bpn[3][3], double eo);

// The Moon's geocentric position from ELP 2000-82B, equator and equinox
// J2000, km, as the light now arriving at the Earth at TT Julian date `jd`
// left it.
void moon_vector(double jd, double out[3]);

// A planet's heliocentric position from VSOP87, equator and equinox J2000,
// au, at TT Julian date `jd`.
void planet_vector(Planet planet, double jd, double out[3]);

// Where a planet's heliocentric position comes from: planet_vector, or an
// interpolation of it.
using HelioFunction = std::function<void(double jd, double out[3])>;

double aries_gha(const Sky& sky);
Place sun_place(const Sky& sky);
Place moon_place(const Sky& sky);
Place moon_place(const Sky& sky, const double moon[3]);
Place planet_place(Planet planet, const Sky& sky);
Place planet_place(Planet planet, const Sky& sky, const HelioFunction& helio);

// A star's apparent place, with its SHA in degrees.
struct StarPlace {
  Place place;
  double sha = 0;
};
StarPlace star_place(const CatalogueStar& star, const Sky& sky);

// Positions from the places at a moment and one hour later.
Position sun_from(const Place& now, const Place& next);
Position moon_from(const Place& now, const Place& next);
Position planet_from(Planet planet, const Place& now, const Place& next);

}  // namespace karvelo::almanac::detail

#endif  // KARVELO_ALMANAC_PLACES_H_
