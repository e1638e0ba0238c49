// Inside the ephemeris: the apparent places of each body class from the
// astrometry of one moment, so that a daily page computes the Earth's
// orientation and motion once an hour for all its bodies.
#ifndef KARVELO_ALMANAC_PLACES_H_
#define KARVELO_ALMANAC_PLACES_H_

#include <erfa.h>
#include <erfam.h>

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

// A place: GHA and Dec in degrees, geocentric distance in au.
struct Place {
  double gha = 0;
  double dec = 0;
  double distance_au = 0;
};

double aries_gha(const Sky& sky);
Place sun_place(const Sky& sky);
Place moon_place(const Sky& sky);
Place planet_place(Planet planet, const Sky& sky);

// A star's apparent place, with its SHA in degrees.
struct StarPlace {
  Place place;
  double sha = 0;
};
StarPlace star_place(const CatalogueStar& star, const Sky& sky);

// Positions from the places at a moment and one hour later.
Position sun_from(const Place& now, const Place& next);
Position moon_from(const Place& now, const Place& next);
Position planet_from(Planet planet, const Place& now, const Place& next, const Moment& m);

}  // namespace karvelo::almanac::detail

#endif  // KARVELO_ALMANAC_PLACES_H_
