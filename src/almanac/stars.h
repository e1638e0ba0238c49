// The navigational stars: the 57 selected stars of the nautical almanacs in
// their own order (numbers 1 to 57) and Polaris (number 0), with their
// Hipparcos astrometry. The table is made at build time from
// data/navstars.csv.
#ifndef KARVELO_ALMANAC_STARS_H_
#define KARVELO_ALMANAC_STARS_H_

#include <span>

namespace karvelo::almanac {

// A star's catalogue entry: ICRS place at epoch J2000.0 (TT) and its space
// motion.
struct CatalogueStar {
  int number;              // the almanac's number, 0 for Polaris
  const char* name;        // as the almanac spells it ("Rigil Kentaurus")
  const char* bayer;       // "alf Cen" (ASCII)
  double ra_deg;           // right ascension, degrees
  double dec_deg;          // declination, degrees, north positive
  double pm_ra_cosdec;     // proper motion in RA times cos(dec), mas per Julian year
  double pm_dec;           // proper motion in Dec, mas per Julian year
  double parallax_mas;     // mas
  double radial_velocity;  // km/s, positive receding
  double vmag;             // visual magnitude
};

// The 58 stars: numbers 1 to 57 in order, then Polaris.
std::span<const CatalogueStar> navigational_stars();

// Given: an almanac number 0 to 57.
// Returned: its entry, or nullptr for any other number.
const CatalogueStar* star_by_number(int number);

}  // namespace karvelo::almanac

#endif  // KARVELO_ALMANAC_STARS_H_
