#include "almanac/theories.h"

#include <erfa.h>
#include <erfam.h>
#include <libnova/jupiter.h>
#include <libnova/lunar.h>
#include <libnova/mars.h>
#include <libnova/saturn.h>
#include <libnova/venus.h>

#include <cmath>

#include "almanac/constants.h"
#include "almanac/series.h"
#include "core/angles.h"

namespace karvelo::almanac::detail {
namespace {

// The obliquity of J2000, radians.
constexpr double kObliquityJ2000 = kObliquityJ2000Arcsec * ERFA_DAS2R;

// Ecliptic J2000 rectangular to equatorial J2000.
void ecliptic_to_equator(const double ecl[3], double equ[3]) {
  const double c = std::cos(kObliquityJ2000), s = std::sin(kObliquityJ2000);
  equ[0] = ecl[0];
  equ[1] = c * ecl[1] - s * ecl[2];
  equ[2] = s * ecl[1] + c * ecl[2];
}

}  // namespace

// libnova gives VSOP87 on the ecliptic and equinox of J2000 (FK5); turned
// here to the J2000 equator, rectangular.
void planet_vector(Planet planet, double jd, double out[3]) {
  ln_helio_posn h{};
  switch (planet) {
    case Planet::venus:
      ln_get_venus_helio_coords(jd, &h);
      break;
    case Planet::mars:
      ln_get_mars_helio_coords(jd, &h);
      break;
    case Planet::jupiter:
      ln_get_jupiter_helio_coords(jd, &h);
      break;
    case Planet::saturn:
      ln_get_saturn_helio_coords(jd, &h);
      break;
  }
  const double l = radians(h.L), b = radians(h.B);
  const double ecl[3] = {h.R * std::cos(b) * std::cos(l), h.R * std::cos(b) * std::sin(l),
                         h.R * std::sin(b)};
  ecliptic_to_equator(ecl, out);
}

void moon_vector(double jd, double out[3]) {
  // ELP 2000-82B, geocentric, ecliptic and equinox J2000, km, one light
  // time back at the mean distance: the distance's swing moves the place by
  // under 0.05". The series is cut at terms of 1e-7 rad (and 1e-7 km), which
  // moves the place by under 0.5".
  constexpr double kMeanLightTime = 384400.0 / (ERFA_CMPS / 1000) / ERFA_DAYSEC;
  constexpr double kPrecision = 1e-7;
  ln_rect_posn r{};
  ln_get_lunar_geo_posn(jd - kMeanLightTime, &r, kPrecision);
  const double ecl[3] = {r.X, r.Y, r.Z};
  ecliptic_to_equator(ecl, out);
}

void moon_vector_series(double tt1, double tt2, double out[3]) {
  constexpr double kSpan = 8;
  constexpr std::size_t kNodes = 18;
  thread_local SegmentedSeries series(
      3, kSpan, kNodes,
      [](double epoch, double days, double* value) { moon_vector(epoch + days, value); });
  series.at((tt1 - kSeriesEpoch) + tt2, out);
}

}  // namespace karvelo::almanac::detail
