// A sight's altitude corrections as the almanac's sight form writes them,
// one step a line: Hs, the index correction, the dip, the apparent altitude
// Ha, refraction, the semi-diameter, the parallax or the additional
// correction, the total correction and Ho. Altitudes in degrees and minutes
// to tenths ("45°12.3'"), corrections in signed minutes ("-3.0'"), with the
// degree sign the caller gives.
#ifndef KARVELO_TEXT_ALTITUDE_LINES_H_
#define KARVELO_TEXT_ALTITUDE_LINES_H_

#include <string>
#include <string_view>
#include <vector>

#include "altitude/altitude.h"

namespace karvelo::text {

// "45°12.3'", "-0°30.0'": an altitude to tenths of a minute, a minus sign
// only when the rounded value is not zero.
std::string altitude_text(double degrees, std::string_view degree);

// "+1.2'", "-3.0'": a correction in degrees, shown in minutes to tenths.
std::string correction_text(double degrees);

// What the heading line of the form names: the body, the limb observed
// (empty for a star or a planet) and the time (may be empty).
struct SightTitle {
  std::string body;
  std::string limb;
  std::string time;
};

// Given: the title, the steps of a corrected sight and the degree sign.
// Returned: the heading line, then one line per step that applies, each a
//   label and its value right-aligned in one column; refraction with its
//   standard value and the weather factor beside when the weather was
//   given, the Moon's semi-diameter with its augmentation, the height of
//   eye beside the dip.
std::vector<std::string> altitude_lines(const SightTitle& title, const AltitudeSteps& steps,
                                        double eye_height_m, std::string_view degree);

}  // namespace karvelo::text

#endif  // KARVELO_TEXT_ALTITUDE_LINES_H_
