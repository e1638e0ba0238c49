// The constants and the rounding rule the computations share.
#ifndef KARVELO_CORE_NUMBERS_H_
#define KARVELO_CORE_NUMBERS_H_

#include <cmath>

#include "core/extended.h"

namespace karvelo {

inline constexpr double kPi = 3.1415926535897931;
inline constexpr double kDegPerRad = 360 / (2 * kPi);

// Degrees to radians in extended precision, and the sine and cosine of an
// angle in degrees, for the formulas of the almanac's corrections and the
// fix.
inline constexpr Ext kRadPerDeg = Ext(kPi) / 180;
inline Ext sin_deg(Ext x) {
  return std::sin(x * kRadPerDeg);
}
inline Ext cos_deg(Ext x) {
  return std::cos(x * kRadPerDeg);
}

// The one rounding rule of the program: to the nearest part of a unit,
// halves upward, in extended precision. Every rounding of a value to
// tenths, minutes or whole degrees goes through these two.
//
// Given: x, and the parts of a unit to round to (1000 for thousandths).
// Returned: round_half_up_count: the whole number of parts nearest x,
//   floor(x * per_unit + 0.5); round_half_up: that many parts,
//   floor(x * per_unit + 0.5) / per_unit.
// Notes: the caller rounds the result to double with stored() where it keeps
//   it, so the rounding happens exactly where the formula always had it.
inline Ext round_half_up_count(Ext x, Ext per_unit) {
  return std::floor(x * per_unit + 0.5L);
}
inline Ext round_half_up(Ext x, Ext per_unit) {
  return round_half_up_count(x, per_unit) / per_unit;
}

// The same rule in double precision, as the almanac's, the sight form's and
// the fix's texts round. The product x * per_unit is rounded to double
// before the half is added, so a decimal half that the double holds a
// little below (1.65, 45.1025 degrees to tenths of minutes) rounds up here
// and down in round_half_up; the two are not interchangeable.
//
// Given: x, and the parts of a unit to round to.
// Returned: round_half_up_count_in_double: floor(x * per_unit + 0.5) in
//   double; round_half_up_in_double: that divided by per_unit.
inline double round_half_up_count_in_double(double x, double per_unit) {
  return std::floor(x * per_unit + 0.5);
}
inline double round_half_up_in_double(double x, double per_unit) {
  return round_half_up_count_in_double(x, per_unit) / per_unit;
}

}  // namespace karvelo

#endif  // KARVELO_CORE_NUMBERS_H_
