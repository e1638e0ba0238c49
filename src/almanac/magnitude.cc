/*
 * Reduces a planet's two vectors to a distance term and a phase angle, then adds the planet's own
 * constant and phase terms; Saturn's phase term gives way to two angles measured against its ring
 * plane.
 */
#include "almanac/magnitude.h"

#include <erfa.h>

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace karvelo::almanac::detail {

double planet_magnitude(Planet planet, const double helio[3], const double geo[3]) {
  const double r = std::sqrt(helio[0] * helio[0] + helio[1] * helio[1] + helio[2] * helio[2]);
  const double delta = std::sqrt(geo[0] * geo[0] + geo[1] * geo[1] + geo[2] * geo[2]);
  const double cos_i = (helio[0] * geo[0] + helio[1] * geo[1] + helio[2] * geo[2]) / (r * delta);
  // Rounding can carry the cosine just past 1 when the vectors are nearly parallel, and acos would
  // then return NaN.
  const double i = degrees(std::acos(std::clamp(cos_i, -1.0, 1.0)));
  const double distances = 5 * std::log10(r * delta);
  switch (planet) {
    case Planet::venus:
      return -4.40 + distances + i * (0.0009 + i * (0.000239 - i * 0.00000065));
    case Planet::mars:
      return -1.52 + distances + 0.016 * i;
    case Planet::jupiter:
      return -9.40 + distances + 0.005 * i;
    case Planet::saturn: {
      // The ring plane's pole (IAU): B is the Earth's elevation above the
      // rings, dU the angle in their plane between the Sun and the Earth.
      const double ra = radians(40.589), dec = radians(83.537);
      double pole[3] = {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
      double to_earth[3], to_sun[3];
      for (int k = 0; k < 3; ++k) {
        to_earth[k] = -geo[k] / delta;
        to_sun[k] = -helio[k] / r;
      }
      const double sin_b = eraPdp(pole, to_earth);
      const double sun_up = eraPdp(pole, to_sun);
      double e[3], s[3];
      for (int k = 0; k < 3; ++k) {
        // Taking away the part along the pole leaves the direction within the ring plane; eraSepp
        // accepts the shortened vectors as they are.
        e[k] = to_earth[k] - sin_b * pole[k];
        s[k] = to_sun[k] - sun_up * pole[k];
      }
      const double du = degrees(eraSepp(e, s));
      // Either face of the rings counts alike: at B = 16.442 or -16.442 degrees b is 0.283, and
      // the ring terms add -0.736 + 0.100 = -0.636, which is brighter.
      const double b = std::fabs(sin_b);
      return -8.88 + distances + 0.044 * du - 2.60 * b + 1.25 * b * b;
    }
  }
  return 0;
}

}  // namespace karvelo::almanac::detail
