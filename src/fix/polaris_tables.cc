/*
 * Fills a year's tables by calling polaris_terms once per cell and keeping just the term that
 * table needs. One mean place serves a0, a1 and the azimuth, while a2 sets each month's place
 * against it.
 */
#include "fix/polaris_tables.h"

#include "almanac/year_sky.h"
#include "core/alt_az.h"
#include "core/angles.h"
#include "fix/polaris.h"

namespace karvelo {

double polaris_column_lha(int column) {
  return column * 10 + 5;
}

PolarisTables compute_polaris_tables(int year) {
  PolarisTables t;
  t.year = year;
  t.mean_place = almanac::star_position(0, polaris_mean_moment(year));
  const almanac::Position& mean = t.mean_place;
  const double sha0 = mean.sha.value_or(0);
  // a0 and a1 stand on the mean place alone: its declination and LHA.
  for (int lha = 0; lha < 360; ++lha)
    t.a0[lha] = polaris_terms(mean, lha, mean.dec, lha + sha0, kPolarisA1Latitudes[0]).a0;
  // Worked once here, since a month's place is the same in all 36 columns.
  std::array<almanac::Position, 12> months;
  for (int m = 0; m < 12; ++m)
    months[m] = almanac::star_position(0, almanac::mid_month(year, m + 1));
  for (int c = 0; c < kPolarisColumns; ++c) {
    const double lha = polaris_column_lha(c);
    // At latitude 50 the tangents cancel, so a1 is 0.6' in every column.
    for (std::size_t i = 0; i < kPolarisA1Latitudes.size(); ++i)
      t.a1[c][i] = polaris_terms(mean, lha, mean.dec, lha + sha0, kPolarisA1Latitudes[i]).a1;
    for (int m = 0; m < 12; ++m) {
      const almanac::Position& p = months[m];
      // The latitude doesn't enter a2, so 0 will do; a month whose place equalled the mean would
      // give 0.6'.
      t.a2[c][m] = polaris_terms(mean, lha, p.dec, lha + p.sha.value_or(0), 0).a2;
    }
    // At longitude 0 the local hour angle can be passed as the GHA.
    for (std::size_t i = 0; i < kPolarisAzimuthLatitudes.size(); ++i)
      t.azimuth[c][i] = altitude_azimuth({kPolarisAzimuthLatitudes[i], 0},
                                         normalized_degrees(lha + sha0), mean.dec)
                            .zn;
  }
  return t;
}

}  // namespace karvelo
