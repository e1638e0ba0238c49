// A fix against another position of the vessel (the GPS's, or one given):
// how far and which way it lies from the fix, and whether it lies inside
// the fix's 95 % error ellipse.
#ifndef KARVELO_FIX_COMPARE_H_
#define KARVELO_FIX_COMPARE_H_

#include <optional>

#include "core/geo_point.h"
#include "fix/fix.h"

namespace karvelo {

struct FixComparison {
  GeoPoint other;
  double distance_nm = 0;  // from the fix to the other position
  double bearing = 0;      // degrees true from the fix, 0..360 (0 for the same point)
  // Whether it lies inside the 95 % ellipse (on its edge counts); none
  // where the fix has no ellipse.
  std::optional<bool> inside_ellipse;
};

// Given: a worked fix and the other position.
// Returned: the rhumb line from the fix to it, and where it lies against
//   the ellipse, both on the plane of the sheet about the fix (1' of
//   latitude = 1 NM, a minute of longitude shortened by the cosine of the
//   fix's latitude), as the ellipse itself is.
FixComparison compare_with_fix(const FixResult& fix, GeoPoint other);

}  // namespace karvelo

#endif  // KARVELO_FIX_COMPARE_H_
