// A sight's altitude corrections as the almanac's sight form writes them,
// one step a line: Hs, the index correction, the dip, the apparent altitude
// Ha, refraction, the semi-diameter, the parallax or the additional
// correction, the total correction and Ho. Altitudes in degrees and minutes
// to tenths ("45°12.3'", angle_format's altitude_text), corrections in
// signed minutes ("-3.0'"), composed with the degree sign as kDegreeSign.
#ifndef KARVELO_TEXT_ALTITUDE_LINES_H_
#define KARVELO_TEXT_ALTITUDE_LINES_H_

#include <string>
#include <vector>

#include "altitude/altitude.h"

namespace karvelo {

// "+1.2'", "-3.0'": a correction in degrees, shown in minutes to tenths.
std::string correction_text(double degrees);

// What the heading line of the form names: the body, the limb observed
// (empty for a star or a planet) and the time (may be empty).
struct SightTitle {
  std::string body;
  std::string limb;
  std::string time;
};

// Given: the title, the steps of a corrected sight and the height of eye.
// Returned: the heading line, then one line per step that applies, each a
//   label and its value right-aligned in one column; refraction with its
//   standard value and the weather factor beside when the weather was
//   given, the Moon's semi-diameter with its augmentation, the height of
//   eye beside the dip.
std::vector<std::string> altitude_lines(const SightTitle& title, const AltitudeSteps& steps,
                                        double eye_height_m);

}  // namespace karvelo

#endif  // KARVELO_TEXT_ALTITUDE_LINES_H_
