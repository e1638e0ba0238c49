// Inside the ephemeris: the astrometry of one moment (the Earth's place and
// motion, precession-nutation, the Earth's rotation) and the rotation of a
// direction in the GCRS to Greenwich hour angle and declination of date.
// One Sky serves every body at that moment. The frame (all but the Earth
// rotation angle) is read from Chebyshev series on fixed 8-day segments of
// TT, shared by every moment of a run and the same however a moment is
// reached; the Earth rotation angle is each moment's own, from UT1.
#ifndef KARVELO_ALMANAC_SKY_H_
#define KARVELO_ALMANAC_SKY_H_

#include <erfa.h>
#include <erfam.h>

#include <cstddef>

#include "almanac/time.h"

namespace karvelo::almanac::detail {

// The astronomical unit in km (ERFA's ERFA_DAU).
inline constexpr double kAuKm = ERFA_DAU / 1000;

// The astrometry of one moment: ERFA's star-independent parameters
// (Earth's barycentric place and velocity, the bias-precession-nutation
// matrix to CIRS), the equation of the origins and the Earth rotation angle.
struct Sky {
  Moment moment;
  eraASTROM astrom{};
  double eo = 0;   // ERA - GAST, radians
  double era = 0;  // radians
};

// Given: a moment.
// Returned: its astrometry and Earth rotation angle (eraEra00, from UT1).
// Notes: the frame comes from the shared series of exact_sky_at's (11
//   nodes in each 8 days of TT): its directions stay within 1e-9 degrees of
//   the exact frame's (the equation of the origins within 3e-10 degrees,
//   1900 to 2100). The series' segments are kept per thread, a few at a
//   time.
Sky sky_at(const Moment& m);

// Given: a moment. Returned: its astrometry computed in full (ERFA's
//   eraApci13, IAU 2006/2000A) and Earth rotation angle.
Sky exact_sky_at(const Moment& m);

// The frame's parts in the order the series keeps them: the Earth's
// barycentric position (au), heliocentric position (au, not unit), its
// barycentric velocity (c), the bias-precession-nutation matrix by rows,
// and the equation of the origins (radians).
inline constexpr std::size_t kFrameParts = 19;

// Given: a TT Julian date in two parts.
// Returned: out[0 .. kFrameParts) of the exact frame then.
void exact_frame_parts(double tt1, double tt2, double out[kFrameParts]);

// The astrometry from its parts, as a daily page interpolates them between
// exact ones: Earth's barycentric and heliocentric positions (au) and its
// barycentric velocity (in units of c), the bias-precession-nutation matrix
// and the equation of the origins. The Earth rotation angle is the
// moment's own.
Sky sky_from_parts(const Moment& m, const double eb[3], const double eh[3], const double v[3],
                   const double bpn[3][3], double eo);

// A place: GHA in degrees 0..360, Dec in degrees north positive, both of
// date (true equator, apparent), the geocentric distance in au, and for a
// planet its visual magnitude.
struct Place {
  double gha = 0;
  double dec = 0;
  double distance_au = 0;
  double magnitude = 0;
};

// Given: the sky, a direction in the GCRS (any length) and the distance to
//   keep with it.
// Returned: the direction's GHA and Dec of date: rotated to the CIRS by the
//   bias-precession-nutation matrix, the hour angle counted from the Earth
//   rotation angle.
Place place_of(const Sky& sky, double gcrs[3], double distance_au);

// Given: the sky of a moment.
// Returned: GHA Aries in degrees 0..360: Greenwich apparent sidereal time,
//   ERA - EO, the hour angle of the true equinox of date.
double aries_gha(const Sky& sky);

// The moment's TT as one Julian date, for the theories.
double tt_jd(const Moment& m);

}  // namespace karvelo::almanac::detail

#endif  // KARVELO_ALMANAC_SKY_H_
