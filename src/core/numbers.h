// The constants and the rounding rule the computations share.
#ifndef KARVELO_CORE_NUMBERS_H_
#define KARVELO_CORE_NUMBERS_H_

#include <cmath>

#include "core/extended.h"

namespace karvelo {

// 0.099 as single precision holds it, in double: the threshold below which
// the table solver drops the declination's second difference (0.099') and
// the intercept a change of Z (0.099 degrees). The tables were computed
// with this value, not with 0.099 itself.
inline constexpr double kSingle0099 = 0.098999999463558197;

// The one rounding rule of the program: to the nearest part of a unit,
// halves upward, in extended precision from the exact value the double
// holds. Every rounding of a value to tenths, minutes or whole degrees goes
// through these two: the screens' angles, the command line's angle texts
// (text/angle_format.h) and its figures (text/figures.h) alike.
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

}  // namespace karvelo

#endif  // KARVELO_CORE_NUMBERS_H_
