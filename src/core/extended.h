// Extended precision, the arithmetic every formula of the sight reduction
// is carried in: the x87 80-bit type on x86-64 (64-bit significand, round
// to nearest). A formula converts its first operand to Ext, so the whole
// expression is evaluated in extended precision, and rounds to double with
// stored() only where its result is kept as a named value. The printed
// tables depend on this to the last digit.
#ifndef KARVELO_CORE_EXTENDED_H_
#define KARVELO_CORE_EXTENDED_H_

namespace karvelo {

using Ext = long double;

// An extended result rounded to the double it is kept as.
inline double stored(Ext x) {
  return static_cast<double>(x);
}

// Sine and cosine of one angle, extended.
struct SinCos {
  Ext sin = 0;
  Ext cos = 0;
};

// Given: x, an angle in radians, extended; any value, NaN and infinities
//   included.
// Returned: the sine and cosine of x: the bits of sinl(x) and cosl(x) in the
//   great majority of cases and otherwise one extended unit in the last
//   place away.
// Notes: the library's extended sine and cosine are quick only for
//   |x| <= pi/4; this reduces the angles the tables use (up to 1024 radians)
//   itself first, which makes a table solve several times faster.
SinCos sin_cos_rad(Ext x);

}  // namespace karvelo

#endif  // KARVELO_CORE_EXTENDED_H_
