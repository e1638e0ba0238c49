// The intercept screen's lines, composed once from the computed result; the
// screen (menu item 3) and the command line show the same text.
#ifndef KARVELO_TEXT_INTERCEPT_LINES_H_
#define KARVELO_TEXT_INTERCEPT_LINES_H_

#include <string>
#include <vector>

#include "core/intercept.h"

namespace karvelo {

// The screen's lines from row 2 (the position block) to row 20 (the
// verification), the empty rows between included.
std::vector<std::string> intercept_lines(const InterceptResult& r);

}  // namespace karvelo

#endif  // KARVELO_TEXT_INTERCEPT_LINES_H_
