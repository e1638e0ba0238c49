// A star plan as text: a heading with the moment and the DR, the table of
// every body up in order of azimuth (name, magnitude, Hc, Zn, the rate of
// altitude, the sextant preset Hs, whether it is chosen and whether it is
// very low or very high), then the best three with the crossings that made
// them best. Composed with the kDegreeSign byte, like the screens' lines.
#ifndef KARVELO_TEXT_PLAN_LINES_H_
#define KARVELO_TEXT_PLAN_LINES_H_

#include <string>
#include <vector>

#include "fix/star_finder.h"

namespace karvelo {

// What the heading says of the moment beside the plan: the UT
// ("2024-06-03T01:14:00Z"), the zone time where one was asked for
// ("zone time 2024-06-02 21:14 (-04:00)", else empty), and the twilight it
// is ("evening twilight", else empty).
struct PlanHeading {
  std::string time;
  std::string zone;
  std::string twilight;
  std::string window;  // "Twilight  civil 00:32Z  nautical 01:47Z", or empty
};

// "+6.8", "-12.0": a rate of altitude, minutes of arc a minute, to tenths.
std::string rate_text(double rate);
// "low", "high" or "".
std::string mark_word(SkyMark mark);
// "best" for the best three, "chosen" for the others of the seven, "".
std::string choice_word(const PlanBody& body);

// Given: the plan, the heading, and the height of eye (metres) and index
//   error (minutes) the presets are for.
// Returned: the lines.
std::vector<std::string> plan_lines(const StarPlan& plan, const PlanHeading& heading,
                                    double eye_height_m, double index_error);

}  // namespace karvelo

#endif  // KARVELO_TEXT_PLAN_LINES_H_
