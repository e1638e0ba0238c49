// From the sextant reading Hs to the observed altitude Ho: the index
// correction, the dip of the horizon, refraction, the semi-diameter of the
// limb observed, the parallax in altitude and the additional correction of
// Venus and Mars, each kept as a step so that a view can show the sight form
// line by line, and the inverse, from Ho back to the Hs that gives it.
//
// The formulas are those the Nautical Almanac states for its correction
// tables:
//   dip         D  = 1.76' sqrt(h), h the height of eye in metres
//   refraction  R0 = 0.0167 deg / tan(Ha + 7.32 / (Ha + 4.32)), Ha in degrees
//               R  = f R0, f = (P / 1010) (283 / (T + 273)), P in hPa, T in
//               deg C (the almanac's 0.28 P / (T + 273) without the rounding
//               of its coefficient, so that f is 1 in the standard air)
//   parallax    sin PA = sin HP cos H, H the topocentric altitude of the
//               body's centre (Ha - R, plus or minus the semi-diameter)
//   Moon's SD   augmented for altitude by the ratio of the Moon's geocentric
//               to its topocentric distance, about 1 + sin HP sin H
// The caller passes what the almanac gives for the moment of the sight: the
// semi-diameter and horizontal parallax of the Sun or the Moon, the
// horizontal parallax of Venus or Mars. Nothing here reads the almanac.
#ifndef KARVELO_ALTITUDE_ALTITUDE_H_
#define KARVELO_ALTITUDE_ALTITUDE_H_

#include <optional>
#include <string>

namespace karvelo {

// What the corrections need to know of the body.
enum class CorrectionClass { sun, moon, venus, mars, other_planet, star };

// The limb brought to the horizon. A star or a planet is observed at its
// centre; a limb other than center there counts as center.
enum class Limb { lower, upper, center };

// The standard atmosphere of the almanac's tables, at which f is 1.
inline constexpr double kStandardTemperatureC = 10;
inline constexpr double kStandardPressureHpa = 1010;

// The lowest apparent altitude the refraction formula is used at, degrees.
inline constexpr double kLowestApparentAltitude = -1;

struct AltitudeRequest {
  CorrectionClass body = CorrectionClass::star;
  double hs = 0;  // sextant reading, degrees
  Limb limb = Limb::lower;
  // Index error in minutes of arc as read off the sextant with the index
  // at zero: positive "on the arc" (the sextant reads too high). The index
  // correction applied is the almanac's IC = -IE.
  double index_error = 0;
  double eye_height_m = 0;  // metres above the water; ignored with an artificial horizon
  // The weather: given either, the other takes its standard value and
  // refraction is scaled by f; given neither, f is exactly 1.
  std::optional<double> temperature_c;
  std::optional<double> pressure_hpa;
  // The reading is twice the altitude and there is no dip.
  bool artificial_horizon = false;
  // From the almanac for the moment of the sight, degrees. sd: the
  // geocentric semi-diameter of the Sun or the Moon (needed for a limb of
  // either). hp: the horizontal parallax of the Moon, Venus or Mars
  // (needed), of the Sun (almanac/constants.h's kSunHpAt1Au when not given). Ignored for the other
  // bodies.
  std::optional<double> sd;
  std::optional<double> hp;
};

// Why a sight cannot be corrected. Minutes of 60 or more, a missing unit of
// the height of eye and the like are the caller's parsing (see
// eye_height.h).
enum class AltitudeFault {
  none,
  below_refraction_range,      // Ha below kLowestApparentAltitude
  artificial_horizon_reading,  // more than 180 degrees (or negative)
  sea_horizon_reading,         // more than 90 degrees off the sea horizon
  negative_eye_height,
  bad_temperature,  // outside kLowestTemperatureC..kHighestTemperatureC (weather.h)
  bad_pressure,     // outside kLowestPressureHpa..kHighestPressureHpa
  missing_sd,       // a limb of the Sun or the Moon without sd
  missing_hp,       // the Moon, Venus or Mars without hp
  no_convergence,   // the inverse found no Hs for the Ho asked
  above_zenith,     // the corrections would carry Ho past 90 degrees
};

// The sight form, every angle in degrees, every correction with the sign it
// is applied with (dip and refraction negative). A step that does not apply
// to the body is left empty.
struct AltitudeSteps {
  double hs = 0;
  double ic = 0;                            // -index_error / 60
  std::optional<double> dip;                // empty with an artificial horizon
  double ha = 0;                            // apparent altitude: hs + ic + dip, or (hs + ic) / 2
  double refraction_standard = 0;           // -R0
  std::optional<double> refraction_factor;  // f, when the weather was given
  double refraction = 0;                    // the refraction applied: -f R0, or -R0
  std::optional<double> sd;                 // Sun and Moon off the centre: +SD lower, -SD upper
  std::optional<double> sd_augmentation;    // Moon: the part of sd due to its altitude
  std::optional<double> parallax;           // Sun and Moon
  std::optional<double> additional;         // Venus and Mars: their parallax in altitude
  double total = 0;  // ho - ha: the almanac's correction to the apparent altitude
  double ho = 0;
};

struct AltitudeResult {
  AltitudeFault fault = AltitudeFault::none;
  AltitudeSteps steps;  // meaningful only without a fault
  bool ok() const { return fault == AltitudeFault::none; }
};

// Corrects a sextant altitude.
// Given: the request (see AltitudeRequest); hs any angle in degrees.
// Returned: every step of the form, or the fault that stops it: a negative
//   height of eye, an artificial-horizon reading outside 0..180, a reading
//   off the sea horizon above 90 (the sextant's arc reads no more), weather
//   outside the refraction formula's range (weather.h), missing almanac
//   values, an apparent altitude below kLowestApparentAltitude, or an Ho
//   above 90 degrees (no body stands past the zenith: the reading, the
//   index error or the limb is wrong). Ho is therefore always within
//   -90..90.
// Notes: the parallax is taken at the altitude of the body's centre after
//   refraction; the Moon's semi-diameter is first augmented at the same
//   altitude (the two depend on each other weakly, and one refinement
//   settles them far below 0.01'). Venus's and Mars's parallax is the
//   almanac's additional correction, left out of its phase part.
AltitudeResult correct_altitude(const AltitudeRequest& request);

// A short English sentence for a fault, without the argument's name, e.g.
// "the apparent altitude is below -1 degree, where refraction is not
// defined".
std::string fault_message(AltitudeFault fault);

// The inverse: the sextant reading that corrects to `ho`.
// Given: the request (its hs ignored) and the observed altitude, degrees.
// Returned: the result of correcting the Hs found, whose steps.ho equals
//   `ho` within 1e-9 degree; or a fault: those of correct_altitude for the
//   Hs found, above_zenith for an Ho above 90, or no_convergence.
// Notes: solved by Newton steps on correct_altitude itself, so the two
//   never disagree on a formula.
AltitudeResult sextant_altitude_for(const AltitudeRequest& request, double ho);

}  // namespace karvelo

#endif  // KARVELO_ALTITUDE_ALTITUDE_H_
