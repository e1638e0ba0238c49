/*
 * Turns a moment into Earth's astrometric frame, and directions into hour angle and declination.
 * ERFA's full frame is flattened into 19 doubles, sampled by a Chebyshev series, then rebuilt into
 * an eraASTROM; the packing and unpacking offsets must agree. Earth rotation bypasses the series,
 * coming from each moment's own UT1.
 */
#include "almanac/sky.h"

#include <cmath>

#include "almanac/series.h"
#include "core/angles.h"

namespace karvelo::almanac::detail {
namespace {

// The frame's series: 8-day segments of 11 nodes each.
constexpr double kFrameSpan = 8;
constexpr std::size_t kFrameNodes = 11;

void fill_frame(double epoch, double days, double* out) {
  exact_frame_parts(epoch, days, out);
}

SegmentedSeries& frame_series() {
  // Reading the series changes its segment cache, hence one instance per thread.
  thread_local SegmentedSeries series(kFrameParts, kFrameSpan, kFrameNodes, fill_frame);
  return series;
}

}  // namespace

void exact_frame_parts(double tt1, double tt2, double out[kFrameParts]) {
  eraASTROM a;
  double eo = 0;
  eraApci13(tt1, tt2, &a, &eo);
  for (int i = 0; i < 3; ++i) {
    out[i] = a.eb[i];
    // Scaling the unit vector by the distance gives one smooth vector to interpolate;
    // sky_from_parts splits it again.
    out[3 + i] = a.eh[i] * a.em;
    out[6 + i] = a.v[i];
    for (int j = 0; j < 3; ++j)
      out[9 + 3 * i + j] = a.bpn[i][j];
  }
  out[18] = eo;
}

Sky exact_sky_at(const Moment& m) {
  Sky sky;
  sky.moment = m;
  eraApci13(m.tt1, m.tt2, &sky.astrom, &sky.eo);
  sky.era = eraEra00(m.ut1_1, m.ut1_2);
  return sky;
}

Sky sky_at(const Moment& m) {
  double parts[kFrameParts];
  // Subtracting the epoch before adding tt2 keeps the small part's digits.
  frame_series().at((m.tt1 - kSeriesEpoch) + m.tt2, parts);
  double bpn[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      bpn[i][j] = parts[9 + 3 * i + j];
  return sky_from_parts(m, parts, parts + 3, parts + 6, bpn, parts[18]);
}

Sky sky_from_parts(const Moment& m, const double eb[3], const double eh[3], const double v[3],
                   const double bpn[3][3], double eo) {
  Sky sky;
  sky.moment = m;
  eraASTROM& a = sky.astrom;
  // Proper motion time interval (Julian years of TT from J2000), as
  // eraApci13 sets it for the stars' space motion.
  a.pmt = ((m.tt1 - ERFA_DJ00) + m.tt2) / ERFA_DJY;
  for (int i = 0; i < 3; ++i) {
    a.eb[i] = eb[i];
    a.v[i] = v[i];
    for (int j = 0; j < 3; ++j)
      a.bpn[i][j] = bpn[i][j];
  }
  // eraPn and eraPm take non-const arrays, hence the copies.
  double eh_copy[3] = {eh[0], eh[1], eh[2]};
  eraPn(eh_copy, &a.em, a.eh);
  double v_copy[3] = {v[0], v[1], v[2]};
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
  // Right ascension runs east and hour angle west: ERA 10 less 30 gives -20, normalized to 340.
  return {normalized_degrees(degrees(sky.era - ri)), degrees(di), distance_au};
}

double aries_gha(const Sky& sky) {
  return normalized_degrees(degrees(sky.era - sky.eo));
}

// One double near 2.45 million resolves only about 40 microseconds.
double tt_jd(const Moment& m) {
  return m.tt1 + m.tt2;
}

}  // namespace karvelo::almanac::detail
