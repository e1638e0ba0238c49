/*
 * Finds latitude from one altitude, by choosing between two roots at a general hour angle or by
 * simple sums on the meridian.
 */
#include "fix/latitude.h"

#include <cmath>

#include "core/angles.h"

namespace karvelo {

std::optional<double> latitude_at_altitude(double ho, double dec, double lha, double near) {
  const Ext a = std::atan2(sin_deg(dec), cos_deg(dec) * cos_deg(lha));
  const Ext r = std::hypot(sin_deg(dec), cos_deg(dec) * cos_deg(lha));
  const Ext c = sin_deg(ho) / r;
  // Negated so that a NaN ratio is refused too.
  if (!(std::fabs(c) <= 1)) return std::nullopt;
  const Ext half = std::acos(c);
  std::optional<double> best;
  for (const Ext l : {a + half, a - half}) {
    const double lat = static_cast<double>(l / kRadPerDeg);
    // Dec 60, lha 0, ho 40 gives 110 and 10, and 110 is dropped; the slack spares a root merely
    // rounded past 90.
    if (lat < -90 - 1e-9 || lat > 90 + 1e-9) continue;
    if (!best || std::fabs(lat - near) < std::fabs(*best - near)) best = lat;
  }
  if (best) best = std::fmax(-90.0, std::fmin(90.0, *best));
  return best;
}

double latitude_from_meridian_altitude(double ho, double dec, bool bears_north, bool lower) {
  if (lower) {
    const double polar_distance = 90 - std::fabs(dec);
    // Ho 30 and dec -70 give 50, returned as -50 when bears_north is false.
    const double lat = ho + polar_distance;
    return bears_north ? lat : -lat;
  }
  const double zenith_distance = 90 - ho;
  return bears_north ? dec - zenith_distance : dec + zenith_distance;
}

}  // namespace karvelo
