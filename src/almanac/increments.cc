/*
 * Each table row comes from the same single-value function a caller can use directly, so the two
 * agree exactly; products are formed in long double and narrowed to double once, unrounded.
 */
#include "almanac/increments.h"

#include "almanac/ephemeris.h"

namespace karvelo::almanac {

IncrementRow increment(int minute, int second) {
  // No range check here: 30 min 0 s gives 0.5, hence 7.5 degrees for the Sun.
  const long double hours = (minute * 60.0L + second) / 3600.0L;
  IncrementRow r;
  r.minute = minute;
  r.second = second;
  r.sun = static_cast<double>(hours * kSunHourlyRate);
  r.aries = static_cast<double>(hours * static_cast<long double>(kAriesHourlyRate));
  r.moon = static_cast<double>(hours * static_cast<long double>(kMoonHourlyRate));
  return r;
}

std::vector<IncrementRow> increments_table() {
  std::vector<IncrementRow> rows;
  rows.reserve(3600);
  // The order puts m min s s at index 60m + s: 12 min 34 s is row 754.
  for (int m = 0; m < 60; ++m) {
    for (int s = 0; s < 60; ++s)
      rows.push_back(increment(m, s));
  }
  return rows;
}

double v_correction(int minute, double v) {
  // For v = 12.0 at minute 30: 12 x 30.5 / 60 = 6.1'.
  return static_cast<double>(static_cast<long double>(v) * (minute + 0.5L) / 60.0L);
}

std::vector<CorrectionRow> corrections_table() {
  std::vector<CorrectionRow> rows;
  rows.reserve(60 * kCorrectionTenths);
  for (int m = 0; m < 60; ++m) {
    for (int tenths = 0; tenths < kCorrectionTenths; ++tenths) {
      // Dividing an integer keeps error from building up, as adding 0.1 repeatedly would.
      const double v = tenths / 10.0;
      rows.push_back({m, v, v_correction(m, v)});
    }
  }
  return rows;
}

double arc_seconds_of_time(double arc_degrees) {
  return static_cast<double>(static_cast<long double>(arc_degrees) * 240.0L);
}

std::vector<ArcTimeRow> arc_to_time_table() {
  std::vector<ArcTimeRow> rows;
  for (int d = 0; d < 360; ++d)
    rows.push_back({static_cast<double>(d), arc_seconds_of_time(d), true});
  for (int q = 0; q < 240; ++q) {
    // Quarter minutes to degrees: q = 239 is 59.75', about 0.99583 degrees, or 239 s.
    const double arc = q / 4.0 / 60.0;
    rows.push_back({arc, arc_seconds_of_time(arc), false});
  }
  return rows;
}

}  // namespace karvelo::almanac
