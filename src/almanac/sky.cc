/*
 * Builds a Sky through ERFA or from a caller's parts; place_of and aries_gha then read its matrix
 * and angles alike, whichever route filled them.
 */
#include "almanac/sky.h"

#include <cmath>

#include "core/angles.h"

namespace karvelo::almanac::detail {

Sky sky_at(const Moment& m) {
  Sky sky;
  sky.moment = m;
  eraApci13(m.tt1, m.tt2, &sky.astrom, &sky.eo);
  sky.era = eraEra00(m.ut1_1, m.ut1_2);
  return sky;
}

Sky sky_from_parts(const Moment& m, const double eb[3], const double eh[3], const double v[3],
                   const double bpn[3][3], double eo) {
  Sky sky;
  sky.moment = m;
  eraASTROM& a = sky.astrom;
  for (int i = 0; i < 3; ++i) {
    a.eb[i] = eb[i];
    a.v[i] = v[i];
    for (int j = 0; j < 3; ++j)
      a.bpn[i][j] = bpn[i][j];
  }
  double eh_copy[3] = {eh[0], eh[1], eh[2]};
  // Splits the heliocentric vector into its length, em, and the unit direction a.eh.
  eraPn(eh_copy, &a.em, a.eh);
  double v_copy[3] = {v[0], v[1], v[2]};
  // The reciprocal Lorentz factor, which holds only for v in units of c.
  a.bm1 = std::sqrt(1 - eraPm(v_copy) * eraPm(v_copy));
  sky.eo = eo;
  sky.era = eraEra00(m.ut1_1, m.ut1_2);
  return sky;
}

Place place_of(const Sky& sky, double gcrs[3], double distance_au) {
  double cirs[3];
  double bpn[3][3];
  eraCr(const_cast<double(*)[3]>(sky.astrom.bpn), bpn);
  eraRxp(bpn, gcrs, cirs);
  double ri = 0, di = 0;
  eraC2s(cirs, &ri, &di);
  // With era at 10 and ri at 350 degrees, the difference of -340 normalizes to 20.
  return {normalized_degrees(degrees(sky.era - ri)), degrees(di), distance_au};
}

double aries_gha(const Sky& sky) {
  return normalized_degrees(degrees(sky.era - sky.eo));
}

double tt_jd(const Moment& m) {
  // Near 2.45 million days, one double resolves about 40 microseconds.
  return m.tt1 + m.tt2;
}

}  // namespace karvelo::almanac::detail
