// A fix from several sights as text: the sight table (each sight's body,
// time, Ho, GHA and Dec, then its AP, Hc, Zn, intercept and residual), the
// fix block (the position and its time, the DR and the run from it, the RMS
// residual and the error ellipse), and the warnings, each a sentence.
// Composed with the kDegreeSign byte, like the screens' lines.
#ifndef KARVELO_TEXT_FIX_LINES_H_
#define KARVELO_TEXT_FIX_LINES_H_

#include <functional>
#include <string>
#include <vector>

#include "fix/fix.h"

namespace karvelo {

// The times as the caller names them (ISO 8601 UTC): one per sight, in
// the order of the result's sights, and the fix's.
struct FixTimes {
  std::vector<std::string> sights;
  std::string fix;
};

// "38°05.2'N 70°00.1'W": a position to tenths of a minute.
std::string position_text(GeoPoint p);
// "073.2°": a direction in degrees true to tenths.
std::string bearing_text(double degrees);
// "2.3": nautical miles to tenths (a minus sign when asked for and due).
std::string nm_text(double nm, bool with_sign = false);

// Given: a fix worked without a fault, and the times.
// Returned: the two halves of the sight table, each under a title row,
//   an empty line, then the fix block.
std::vector<std::string> fix_lines(const FixResult& fix, const FixTimes& times);
// The same lines, each handed to `line` in turn as it is composed.
void each_fix_line(const FixResult& fix, const FixTimes& times,
                   const std::function<void(const std::string&)>& line);

// Given: a worked fix. Returned: each warning as a sentence naming the
//   sight(s) by number and body.
std::vector<std::string> fix_warning_lines(const FixResult& fix);

}  // namespace karvelo

#endif  // KARVELO_TEXT_FIX_LINES_H_
