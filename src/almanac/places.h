// Inside the ephemeris: the apparent geocentric place of each body class
// from the astrometry of one moment, and the positions (with SD, HP, v and
// d) made from the places at a moment and an hour later. All places are
// of date: GHA in degrees 0..360 from the Greenwich meridian westward, Dec
// in degrees north positive, on the true equator of date (the CIRS turned
// by the Earth rotation angle).
#ifndef KARVELO_ALMANAC_PLACES_H_
#define KARVELO_ALMANAC_PLACES_H_

#include "almanac/ephemeris.h"
#include "almanac/sky.h"
#include "almanac/stars.h"
#include "almanac/theories.h"

namespace karvelo::almanac::detail {

// Given: the sky of a moment.
// Returned: the Sun's apparent place and its distance in au: the direction
//   from the Earth's centre to the Sun's (ERFA's heliocentric Earth vector
//   reversed) with the annual aberration of the Earth's barycentric
//   velocity; the light time is left in that direction, as ERFA's
//   astrometry carries it.
Place sun_place(const Sky& sky);

// Given: the sky of a moment, and (in the second form) the Moon's
//   geocentric vector in km as moon_vector gives it.
// Returned: the Moon's apparent place and its distance in au: light time
//   applied (moon_vector's), no annual aberration (the Moon moves with the
//   Earth).
Place moon_place(const Sky& sky);
Place moon_place(const Sky& sky, const double moon[3]);

// Given: a planet, the sky of a moment, and (in the second form) where its
//   heliocentric vector comes from.
// Returned: its apparent place, its geocentric distance in au and its
//   visual magnitude: the planet where it was when the light now arriving
//   left it (two iterations of the light time), seen from the Earth now,
//   with the Sun's light deflection and the annual aberration.
Place planet_place(Planet planet, const Sky& sky);
Place planet_place(Planet planet, const Sky& sky, const HelioFunction& helio);

// A star's apparent place, with its SHA in degrees 0..360 (360 less its
// apparent right ascension on the true equinox of date).
struct StarPlace {
  Place place;
  double sha = 0;
};

// Given: a catalogue star and the sky of a moment.
// Returned: its apparent place: space motion, parallax, light deflection
//   and aberration (ERFA's eraAtciq), then to GHA and Dec of date.
StarPlace star_place(const CatalogueStar& star, const Sky& sky);

// Given: a body's places at a moment and one hour later.
// Returned: its position at the moment with the hourly v and d in minutes
//   of arc, and SD and HP where the almanac gives them: the Sun's for its
//   adopted radius and parallax at 1 au (almanac/constants.h), the Moon's
//   HP = asin(a / r) and SD = asin(k sin HP), Venus's and Mars's HP.
Position sun_from(const Place& now, const Place& next);
Position moon_from(const Place& now, const Place& next);
Position planet_from(Planet planet, const Place& now, const Place& next);

}  // namespace karvelo::almanac::detail

#endif  // KARVELO_ALMANAC_PLACES_H_
