// The line every result past the end of the leap-second table carries: the
// Delta T and UT1 - UTC it was computed with, their uncertainty, and what
// that makes in GHA and in the Moon's place.
#ifndef KARVELO_TEXT_TIME_SCALE_TEXT_H_
#define KARVELO_TEXT_TIME_SCALE_TEXT_H_

#include <optional>
#include <string>

#include "almanac/time.h"

namespace karvelo {

// Given: a moment. Returned: past the table's end one line saying so, with
//   Delta T, UT1 - UTC and their uncertainty, and what that uncertainty
//   makes in GHA (15.04" a second) and in the Moon's place among the stars
//   (0.55" a second, where a leap second not yet announced would land);
//   nothing before the table's end.
std::optional<std::string> time_scale_line(const almanac::Moment& m);

}  // namespace karvelo

#endif  // KARVELO_TEXT_TIME_SCALE_TEXT_H_
