/*
 * Measures another position from the fix by rhumb line, then turns its north and east offsets onto
 * the ellipse's axes to tell whether it lies inside.
 */
#include "fix/compare.h"

#include <cmath>

#include "core/angles.h"
#include "fix/track.h"

namespace karvelo {

FixComparison compare_with_fix(const FixResult& fix, GeoPoint other) {
  using Ld = long double;
  FixComparison c;
  c.other = other;
  const CourseDistance run = rhumb_between(fix.position, other);
  c.distance_nm = run.distance_nm;
  c.bearing = run.course;
  if (fix.ellipse) {
    const ErrorEllipse& e = *fix.ellipse;
    const Ld north = (Ld(other.lat) - fix.position.lat) * kNmPerDegree;
    // The difference is wrapped so that a pair astride 180 degrees stays close: from 179.9 to
    // -179.9 is 0.2, not -359.8.
    const Ld east = Ld(signed_degrees(other.lon - fix.position.lon)) * kNmPerDegree *
                    std::cos(fix.position.lat * kRadPerDeg);
    const Ld t = e.orientation * kRadPerDeg;
    const Ld along = north * std::cos(t) + east * std::sin(t);
    const Ld across = -north * std::sin(t) + east * std::cos(t);
    // A zero axis cannot be divided by, so here only a point with no offset at all counts as
    // inside.
    if (e.major_nm <= 0 || e.minor_nm <= 0) {
      c.inside_ellipse = along == 0 && across == 0;
    } else {
      // With axes 2 and 1 laid on 090, a point 1.9 NM east has along = 1.9 and across = 0, so q =
      // 0.9025, inside.
      const Ld q = (along / e.major_nm) * (along / e.major_nm) +
                   (across / e.minor_nm) * (across / e.minor_nm);
      c.inside_ellipse = q <= 1;
    }
  }
  return c;
}

}  // namespace karvelo
