// The almanac's Polaris tables for a year, from the same terms the polaris
// command's table method works (polaris_terms): a0 by LHA Aries, a1 by LHA
// Aries and latitude, a2 by LHA Aries and month, and Polaris's azimuth by
// LHA Aries and latitude. Latitude = Ho - 1 deg + a0 + a1 + a2.
#ifndef KARVELO_FIX_POLARIS_TABLES_H_
#define KARVELO_FIX_POLARIS_TABLES_H_

#include <array>

#include "almanac/ephemeris.h"

namespace karvelo {

// The columns of a1, a2 and the azimuth: LHA Aries 0-9, 10-19, ...,
// 350-359 degrees, each worked at its middle (5, 15, ..., 355).
inline constexpr int kPolarisColumns = 36;
inline constexpr std::array<double, 13> kPolarisA1Latitudes = {0,  10, 20, 30, 40, 45, 50,
                                                               55, 60, 62, 64, 66, 68};
inline constexpr std::array<double, 7> kPolarisAzimuthLatitudes = {0, 20, 40, 50, 55, 60, 65};

struct PolarisTables {
  int year = 0;
  almanac::Position mean_place;  // at polaris_mean_moment(year)
  std::array<double, 360> a0{};  // minutes, by whole degree of LHA Aries
  std::array<std::array<double, kPolarisA1Latitudes.size()>, kPolarisColumns> a1{};  // minutes
  std::array<std::array<double, 12>, kPolarisColumns> a2{};  // minutes, by month (1..12 at 0..11)
  std::array<std::array<double, kPolarisAzimuthLatitudes.size()>, kPolarisColumns>
      azimuth{};  // degrees, true, 0..360
};

// The LHA Aries a column is worked at, degrees.
double polaris_column_lha(int column);

// Given: a year within the span.
// Returned: its tables.
// Notes: a2's month is Polaris's place at the 15th, 00:00 UT
//   (almanac::mid_month); the azimuth is that of the mean place.
PolarisTables compute_polaris_tables(int year);

}  // namespace karvelo

#endif  // KARVELO_FIX_POLARIS_TABLES_H_
