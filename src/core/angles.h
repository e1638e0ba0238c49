// Angles: the degree-radian conversions, the minute of arc (and so the
// nautical mile) per degree, and every way the program brings an angle into
// a range. Angles are degrees unless a name says radians; longitudes and
// hour angles follow the program's signs (east positive for a longitude,
// westward from the meridian for an hour angle).
#ifndef KARVELO_CORE_ANGLES_H_
#define KARVELO_CORE_ANGLES_H_

#include <cmath>

#include "core/extended.h"

namespace karvelo {

inline constexpr double kPi = 3.1415926535897931;

// Degrees per radian in double. The table solver and the intercept divide
// by it (an extended operand over this double), as their printed figures
// were always computed; keep that form where a screen depends on the bits.
inline constexpr double kDegPerRad = 360 / (2 * kPi);

// Radians per degree in extended precision, for the formulas carried in
// Ext (the altitude corrections, the fix, the track).
inline constexpr Ext kRadPerDeg = Ext(kPi) / 180;

// Minutes of arc in a degree; a nautical mile is one minute of latitude, so
// it is also the nautical miles in a degree of a great circle.
inline constexpr double kMinutesPerDegree = 60;
inline constexpr double kNmPerDegree = kMinutesPerDegree;

// The sine and cosine of an angle in degrees, extended.
inline Ext sin_deg(Ext x) {
  return std::sin(x * kRadPerDeg);
}
inline Ext cos_deg(Ext x) {
  return std::cos(x * kRadPerDeg);
}

// Degrees to radians and back in double, for the ephemerides (ERFA works in
// double radians) and the drawings. kPi / 180 is ERFA's own ERFA_DD2R.
inline constexpr double kRadPerDegDouble = kPi / 180;
inline constexpr double radians(double degrees) {
  return degrees * kRadPerDegDouble;
}
inline constexpr double degrees(double radians) {
  return radians / kRadPerDegDouble;
}

// Given: an angle in degrees, any number of turns from 0 (a GHA, an SHA, a
//   bearing or a course as a theory or a sum gives it).
// Returned: the angle in [0, 360); a value a rounding below 0 gives 0, not
//   360.
double normalized_degrees(double degrees);

// Given: an angle in degrees, any number of turns from 0 (a longitude, or
//   a difference of two longitudes or hour angles).
// Returned: the angle in (-180, 180]: 180 stays 180, -180 becomes 180.
// Notes: computed in extended precision and rounded once.
double signed_degrees(double degrees);

// Given: a direction of a line (an azimuth, an axis), degrees, any turns.
// Returned: the same line's direction in [0, 180): a line and its
//   reciprocal are one.
Ext folded_half_turn(Ext degrees);

// Given: the directions of two lines, degrees.
// Returned: the angle at which they cross, 0..90.
Ext crossing_angle(Ext z1, Ext z2);

// The screens' own reductions: each brings its value back once by 360, in
// the arithmetic the printed figures were computed in, and leaves the ends
// of its range as they are.
//
// reduce_lha. Given: an LHA within 360 of 0..360 (a GHA plus a longitude).
//   Returned: the LHA brought back once when past 360 or below 0; exactly
//   360 stays.
// reduce_lon. Given: a longitude within 540 of 0, east positive.
//   Returned: the longitude brought back once when past 180 either way;
//   -180 and 180 stay (the screen shows -180 as "-180°00.0'W").
// Notes: every view that names a longitude takes it through reduce_lon;
//   positions the fix computes, and differences of longitude, go through
//   signed_degrees, which takes any number of turns and makes -180 180.
double reduce_lha(double lha);
double reduce_lon(double lon);

// Given: a longitude and a reference longitude, degrees.
// Returned: `lon` plus whole turns, within 180 of `ref` (by reduce_lon), so
//   that a chart centred on `ref` draws it beside it.
double unwrapped_lon(double lon, double ref);

// Given: a Greenwich hour angle and a longitude (east positive), degrees,
//   the GHA in 0..360 and the longitude within 360 of 0.
// Returned: the local hour angle as the screens compute it: GHA + longitude
//   in extended precision, stored, then reduce_lha (exactly 360 stays).
double local_hour_angle(double gha, double lon);

}  // namespace karvelo

#endif  // KARVELO_CORE_ANGLES_H_
