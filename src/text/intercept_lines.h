// The intercept screen's lines, composed once from the computed result; the
// screen (menu item 3) and the command line show the same text.
#ifndef KARVELO_TEXT_INTERCEPT_LINES_H_
#define KARVELO_TEXT_INTERCEPT_LINES_H_

#include <string>
#include <vector>

#include "core/intercept.h"

namespace karvelo {

// The intercept as every view words it: the screen's line " Intercept =
// -30.7 NM Toward, Ho>Hc, ...", the drawing's caption and the command
// line's intercept_text.
struct InterceptPhrase {
  std::string miles;      // "####.#" of the intercept in minutes: " -30.7"
  const char* direction;  // "Toward" or "Away"
  const char* rule;       // "Ho>Hc" (toward) or "Ho<Hc" (away)
};
// Given: the intercept (hc_corrected - ho) in degrees, and whether it is
//   toward. Returned: its phrase.
InterceptPhrase intercept_phrase(double intercept, bool toward);

// The screen's lines from row 2 (the position block) to row 20 (the
// verification), the empty rows between included.
std::vector<std::string> intercept_lines(const InterceptResult& r);

}  // namespace karvelo

#endif  // KARVELO_TEXT_INTERCEPT_LINES_H_
