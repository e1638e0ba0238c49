/*
 * Brings angles into range in two ways: fmod takes off any number of turns, while the reduce
 * functions shift by 360 at most once.
 */
#include "core/angles.h"

#include <algorithm>

namespace karvelo {

double normalized_degrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360;
  // A tiny negative such as -1e-17 plus 360 rounds to 360 itself, which must become 0.
  return d >= 360 ? 0 : d;
}

double signed_degrees(double degrees) {
  Ext x = std::fmod(Ext(degrees), 360.0L);
  if (x > 180) x -= 360;
  if (x <= -180) x += 360;
  return stored(x);
}

Ext folded_half_turn(Ext degrees) {
  Ext d = std::fmod(degrees, 180.0L);
  if (d < 0) d += 180;
  return d >= 180 ? 0 : d;
}

Ext crossing_angle(Ext z1, Ext z2) {
  const Ext d = folded_half_turn(z1 - z2);
  return std::min(d, 180 - d);
}

double reduce_lha(double lha) {
  if (lha > 360) lha = stored(Ext(lha) - 360);
  if (lha < 0) lha = stored(Ext(lha) + 360);
  return lha;
}

double reduce_lon(double lon) {
  if (lon > 180) lon = stored(Ext(lon) - 360);
  if (lon < -180) lon = stored(Ext(lon) + 360);
  return lon;
}

double unwrapped_lon(double lon, double ref) {
  // For lon -179.5 and ref 179.5 the difference -359 reduces to 1, giving 180.5.
  return stored(Ext(ref) + reduce_lon(stored(Ext(lon) - ref)));
}

double local_hour_angle(double gha, double lon) {
  return reduce_lha(stored(Ext(gha) + lon));
}

}  // namespace karvelo
