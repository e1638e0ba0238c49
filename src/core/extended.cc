#include "core/extended.h"

#include <cmath>

namespace karvelo {
namespace {

// pi/2 in three parts. The first two are doubles (53 significant bits), so n
// times either is exact in extended precision for |n| < 2^11; the third
// carries the next 64 bits. Their sum is pi/2 to about 2^-177.
constexpr Ext kHalfPiHigh = 0x1.921fb54442d18p0L;
constexpr Ext kHalfPiMid = 0x1.1a62633145c07p-54L;
constexpr Ext kHalfPiLow = -0xf.8cbb5bf6c7ddd66p-113L;
constexpr Ext kTwoOverPi = 0xa.2f9836e4e44152ap-4L;
// At or below pi/4 sincosl needs no reduction.
constexpr Ext kQuarterPi = 0xc.90fdaa22168c235p-4L;
// |x| reduced here stays below this, so |n| <= 652, well inside the exact
// range of the first two parts.
constexpr Ext kReductionLimit = 1024;

}  // namespace

// x = n * pi/2 + r with |r| <= pi/4 (Cody and Waite: x - n * high is exact,
// and so is n * mid). r is kept as a head and a tail (the rounding error of
// the subtraction, less n * low); the library takes the head and the tail is
// added to first order: sin(h + t) = sin h + t cos h, cos(h + t) = cos h -
// t sin h. n mod 4 then picks the quadrant. Small, large and non-finite x go
// to sincosl as they are (a NaN fails both comparisons).
SinCos sin_cos_rad(Ext x) {
  SinCos out;
  if (!(fabsl(x) > kQuarterPi && fabsl(x) < kReductionLimit)) {
    sincosl(x, &out.sin, &out.cos);
    return out;
  }
  // Nearest multiple of pi/2.
  const long quadrant = std::lrint(x * kTwoOverPi);
  const Ext n = static_cast<Ext>(quadrant);
  // head + tail = x - n * pi/2; the tail is Knuth's two-sum error of a - b.
  const Ext a = x - n * kHalfPiHigh;
  const Ext b = n * kHalfPiMid;
  const Ext head = a - b;
  const Ext b_part = head - a;
  const Ext tail = ((a - (head - b_part)) - (b + b_part)) - n * kHalfPiLow;
  Ext s = 0;
  Ext c = 0;
  sincosl(head, &s, &c);
  const Ext sin_r = s + c * tail;
  const Ext cos_r = c - s * tail;
  switch (quadrant & 3) {
    case 0:
      return {sin_r, cos_r};
    case 1:
      return {cos_r, -sin_r};
    case 2:
      return {-sin_r, -cos_r};
    default:
      return {-cos_r, sin_r};
  }
}

}  // namespace karvelo
