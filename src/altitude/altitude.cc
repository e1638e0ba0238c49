// The altitude corrections, step by step, in the order of the almanac's
// sight form. Each formula is carried in long double and kept as a double.
#include "altitude/altitude.h"

#include <algorithm>
#include <cmath>

#include "almanac/constants.h"
#include "altitude/weather.h"
#include "core/angles.h"

namespace karvelo {
namespace {

using Ld = long double;

// The almanac's dip coefficient, minutes of arc per square root of a metre.
constexpr Ld kDipMinutesPerRootMetre = 1.76L;
// The almanac's refraction formula and its weather factor.
constexpr Ld kRefractionScaleDeg = 0.0167L;
constexpr Ld kRefractionA = 7.32L;
constexpr Ld kRefractionB = 4.32L;
constexpr Ld kKelvinOffset = 273;
// The inverse stops when Ho is this close, degrees.
constexpr double kInverseTolerance = 1e-10;
constexpr int kInverseSteps = 60;
// The step of the numerical derivative, degrees.
constexpr double kDerivativeStep = 1e-6;

// The dip for a height of eye in metres, degrees, negative.
double dip_for(double eye_height_m) {
  return static_cast<double>(-kDipMinutesPerRootMetre * std::sqrt(Ld(eye_height_m)) /
                             kMinutesPerDegree);
}

Ld asin_deg(Ld x) {
  return std::asin(std::clamp(x, -1.0L, 1.0L)) / kRadPerDeg;
}

// +1 for the lower limb, -1 for the upper, 0 for the centre.
int limb_sign(Limb limb) {
  switch (limb) {
    case Limb::lower:
      return 1;
    case Limb::upper:
      return -1;
    case Limb::center:
      return 0;
  }
  return 0;
}

// The Moon's semi-diameter seen from the surface: `sd` (geocentric) scaled
// by the ratio of its geocentric to its topocentric distance, for a
// topocentric altitude `h` of its centre and a horizontal parallax `hp`.
// With the Earth's radius as the unit and the Moon at 1 / sin hp, the
// topocentric distance rho solves r^2 = rho^2 + 1 + 2 rho sin h.
Ld augmented_sd(Ld sd, Ld hp, Ld h) {
  const Ld s = sin_deg(hp);
  const Ld c = cos_deg(h);
  const Ld rho_over_r = -s * sin_deg(h) + std::sqrt(1 - s * s * c * c);
  return asin_deg(sin_deg(sd) / rho_over_r);
}

// The parallax in altitude of a body at topocentric altitude `h`.
Ld parallax_in_altitude(Ld hp, Ld h) {
  return asin_deg(sin_deg(hp) * cos_deg(h));
}

AltitudeFault check_request(const AltitudeRequest& q) {
  if (q.eye_height_m < 0) return AltitudeFault::negative_eye_height;
  if (q.artificial_horizon && (q.hs < 0 || q.hs > 180)) {
    return AltitudeFault::artificial_horizon_reading;
  }
  if (q.pressure_hpa &&
      !(*q.pressure_hpa >= kLowestPressureHpa && *q.pressure_hpa <= kHighestPressureHpa))
    return AltitudeFault::bad_pressure;
  if (q.temperature_c &&
      !(*q.temperature_c >= kLowestTemperatureC && *q.temperature_c <= kHighestTemperatureC))
    return AltitudeFault::bad_temperature;
  const bool limb = limb_sign(q.limb) != 0;
  switch (q.body) {
    case CorrectionClass::sun:
      if (limb && !q.sd) return AltitudeFault::missing_sd;
      break;
    case CorrectionClass::moon:
      if (limb && !q.sd) return AltitudeFault::missing_sd;
      if (!q.hp) return AltitudeFault::missing_hp;
      break;
    case CorrectionClass::venus:
    case CorrectionClass::mars:
      if (!q.hp) return AltitudeFault::missing_hp;
      break;
    case CorrectionClass::other_planet:
    case CorrectionClass::star:
      break;
  }
  return AltitudeFault::none;
}

// The weather factor f, when the weather was given: the density of the air
// against the standard atmosphere's, (P / 1010) (283 / (T + 273)), which
// is 1 there, as the standard refraction R0 is that atmosphere's. The
// almanac's rounded 0.28 P / (T + 273) is 0.07 % less (0.99929 in the
// standard air itself).
std::optional<double> weather_factor(const AltitudeRequest& q) {
  if (!q.temperature_c && !q.pressure_hpa) return std::nullopt;
  const Ld t = q.temperature_c.value_or(kStandardTemperatureC);
  const Ld p = q.pressure_hpa.value_or(kStandardPressureHpa);
  return static_cast<double>(p / kStandardPressureHpa * (kStandardTemperatureC + kKelvinOffset) /
                             (t + kKelvinOffset));
}

// The semi-diameter, parallax and additional correction, from the
// altitude `h` after refraction.
void body_steps(const AltitudeRequest& q, double h, AltitudeSteps& s) {
  const int sign = limb_sign(q.limb);
  switch (q.body) {
    case CorrectionClass::sun: {
      Ld centre = h;
      if (sign != 0) {
        s.sd = sign * *q.sd;
        centre += *s.sd;
      }
      s.parallax =
          static_cast<double>(parallax_in_altitude(q.hp.value_or(almanac::kSunHpAt1Au), centre));
      break;
    }
    case CorrectionClass::moon: {
      const Ld hp = *q.hp;
      Ld centre = h;
      if (sign != 0) {
        // The augmentation depends on the centre's altitude, which depends
        // on the augmented semi-diameter: two rounds settle it.
        Ld sd = *q.sd;
        for (int round = 0; round < 2; ++round)
          sd = augmented_sd(*q.sd, hp, h + sign * sd);
        s.sd = static_cast<double>(sign * sd);
        s.sd_augmentation = static_cast<double>(sign * (sd - *q.sd));
        centre += *s.sd;
      }
      s.parallax = static_cast<double>(parallax_in_altitude(hp, centre));
      break;
    }
    case CorrectionClass::venus:
    case CorrectionClass::mars:
      s.additional = static_cast<double>(parallax_in_altitude(*q.hp, h));
      break;
    case CorrectionClass::other_planet:
    case CorrectionClass::star:
      break;
  }
}

// The corrections without the zenith's bound, which the inverse's search
// may pass on its way.
AltitudeResult corrected(const AltitudeRequest& q) {
  AltitudeResult r;
  r.fault = check_request(q);
  if (!r.ok()) return r;
  AltitudeSteps& s = r.steps;
  s.hs = q.hs;
  s.ic = static_cast<double>(-Ld(q.index_error) / kMinutesPerDegree);
  if (q.artificial_horizon) {
    s.ha = static_cast<double>((Ld(q.hs) + s.ic) / 2);
  } else {
    s.dip = dip_for(q.eye_height_m);
    s.ha = static_cast<double>(Ld(q.hs) + s.ic + *s.dip);
  }
  if (!(s.ha >= kLowestApparentAltitude)) {
    r.fault = AltitudeFault::below_refraction_range;
    return r;
  }
  const Ld ha = s.ha;
  // Refraction only ever lifts the body: within a few minutes of the
  // zenith the formula's argument passes 90 degrees and would turn it
  // over, so it stops at 0 there.
  s.refraction_standard = static_cast<double>(std::min(
      0.0L,
      -kRefractionScaleDeg / std::tan((ha + kRefractionA / (ha + kRefractionB)) * kRadPerDeg)));
  s.refraction_factor = weather_factor(q);
  s.refraction = static_cast<double>(Ld(s.refraction_standard) * s.refraction_factor.value_or(1));
  const double h = static_cast<double>(ha + s.refraction);
  body_steps(q, h, s);
  s.total = static_cast<double>(Ld(s.refraction) + s.sd.value_or(0) + s.parallax.value_or(0) +
                                s.additional.value_or(0));
  s.ho = static_cast<double>(ha + s.total);
  return r;
}

AltitudeResult within_zenith(AltitudeResult r) {
  if (r.ok() && !(r.steps.ho <= 90)) return {AltitudeFault::above_zenith, {}};
  return r;
}

}  // namespace

AltitudeResult correct_altitude(const AltitudeRequest& q) {
  // The inverse's search may pass 90 on its way; a reading may not.
  if (!q.artificial_horizon && q.hs > 90 && check_request(q) == AltitudeFault::none)
    return {AltitudeFault::sea_horizon_reading, {}};
  return within_zenith(corrected(q));
}

AltitudeResult sextant_altitude_for(const AltitudeRequest& request, double ho) {
  AltitudeRequest q = request;
  const AltitudeFault fault = check_request(q);
  if (fault != AltitudeFault::none && fault != AltitudeFault::artificial_horizon_reading) {
    return {fault, {}};
  }
  if (!(ho <= 90)) return {AltitudeFault::above_zenith, {}};
  // The lowest reading whose apparent altitude the formulas take; Ho grows
  // with Hs (refraction falls as the altitude rises), so no lower Hs can
  // give a lower Ho.
  const double ic = -request.index_error / kMinutesPerDegree;
  const double dip = q.artificial_horizon ? 0 : dip_for(q.eye_height_m);
  const double scale = q.artificial_horizon ? 2 : 1;
  double low = q.artificial_horizon ? std::max(0.0, scale * kLowestApparentAltitude - ic)
                                    : kLowestApparentAltitude - ic - dip;
  const double high = q.artificial_horizon ? 180 : 1e300;
  q.hs = low;
  const AltitudeResult at_low = corrected(q);
  if (!at_low.ok()) return at_low;
  if (ho < at_low.steps.ho) return {AltitudeFault::below_refraction_range, {}};
  double hs = std::clamp(scale * ho, low, high);
  for (int step = 0; step < kInverseSteps; ++step) {
    q.hs = hs;
    const AltitudeResult r = corrected(q);
    if (!r.ok()) return r;
    const double miss = ho - r.steps.ho;
    if (std::fabs(miss) < kInverseTolerance) return within_zenith(r);
    q.hs = hs + kDerivativeStep;
    const AltitudeResult ahead = corrected(q);
    const double slope = ahead.ok() ? (ahead.steps.ho - r.steps.ho) / kDerivativeStep : 1 / scale;
    double next = hs + miss / (slope > 0 ? slope : 1 / scale);
    if (next < low) next = (hs + low) / 2;
    if (next > high) next = (hs + high) / 2;
    hs = next;
  }
  return {AltitudeFault::no_convergence, {}};
}

std::string fault_message(AltitudeFault fault) {
  switch (fault) {
    case AltitudeFault::none:
      return "";
    case AltitudeFault::below_refraction_range:
      return "the apparent altitude is below -1 degree, where refraction is not defined";
    case AltitudeFault::artificial_horizon_reading:
      return "an artificial-horizon reading lies between 0 and 180 degrees";
    case AltitudeFault::sea_horizon_reading:
      return "above 90 degrees; a reading off the sea horizon is 90 or less, one off an "
             "artificial horizon needs --artificial-horizon";
    case AltitudeFault::negative_eye_height:
      return "the height of eye is negative";
    case AltitudeFault::bad_temperature:
      return temperature_fault_message(WeatherFault::out_of_range);
    case AltitudeFault::bad_pressure:
      return pressure_fault_message(WeatherFault::out_of_range);
    case AltitudeFault::missing_sd:
      return "a limb of the Sun or the Moon needs its semi-diameter";
    case AltitudeFault::missing_hp:
      return "the Moon, Venus and Mars need their horizontal parallax";
    case AltitudeFault::no_convergence:
      return "no sextant altitude gives this observed altitude";
    case AltitudeFault::above_zenith:
      return "the observed altitude would pass 90 degrees, beyond the zenith, where no body "
             "stands: check the reading, the index error and the limb";
  }
  return "";
}

}  // namespace karvelo
