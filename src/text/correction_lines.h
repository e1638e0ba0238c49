// The lines of a computed correction (menu item 4), composed once; the
// screen and the command line show the same text.
#ifndef KARVELO_TEXT_CORRECTION_LINES_H_
#define KARVELO_TEXT_CORRECTION_LINES_H_

#include <string>
#include <vector>

#include "core/correction.h"

namespace karvelo {

// The three result lines: "d CORRECTION     =  10.96 MINUTES" and so on.
std::vector<std::string> correction_lines(const CorrectionResult& result);

// "CORRECTED Hc     =  49°29.3'", in the column of the three results.
std::string corrected_hc_line(double corrected);

}  // namespace karvelo

#endif  // KARVELO_TEXT_CORRECTION_LINES_H_
