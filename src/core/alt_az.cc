/*
 * Two solutions of one spherical triangle, in double and in Ext, each clamping the sine of the
 * altitude before asin.
 */
#include "core/alt_az.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace karvelo {

double altitude_of(GeoPoint observer, double gha, double dec) {
  constexpr double kRad = kPi / 180;
  const double lat = observer.lat * kRad, d = dec * kRad, lha = (gha + observer.lon) * kRad;
  const double sin_h = std::sin(lat) * std::sin(d) + std::cos(lat) * std::cos(d) * std::cos(lha);
  // With the body overhead, rounding can lift the sine past 1, where asin gives NaN.
  return std::asin(std::clamp(sin_h, -1.0, 1.0)) / kRad;
}

AltAz altitude_azimuth(GeoPoint observer, double gha, double dec) {
  const Ext lat = observer.lat;
  const Ext lha = Ext(gha) + observer.lon;
  const Ext sin_h = sin_deg(lat) * sin_deg(dec) + cos_deg(lat) * cos_deg(dec) * cos_deg(lha);
  const Ext hc = std::asin(std::clamp(sin_h, -1.0L, 1.0L)) / kRadPerDeg;
  // East over north component: for LHA 90 on the equator, about atan2(-1, 0) gives -90, normalized
  // to 270.
  const Ext zn =
      std::atan2(-cos_deg(dec) * sin_deg(lha),
                 cos_deg(lat) * sin_deg(dec) - sin_deg(lat) * cos_deg(dec) * cos_deg(lha)) /
      kRadPerDeg;
  return {stored(hc), normalized_degrees(stored(zn))};
}

}  // namespace karvelo
