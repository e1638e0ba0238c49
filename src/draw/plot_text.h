// Angles and numbers for the drawings, as text in the layouts the screens
// print them in, so a figure on a drawing reads exactly as on the screen.
// Degree signs are UTF-8 ("°"); leading blanks of a field are dropped.
#ifndef KARVELO_DRAW_PLOT_TEXT_H_
#define KARVELO_DRAW_PLOT_TEXT_H_

#include <string>
#include <string_view>

namespace karvelo {

// "30°53.0'N": latitude_named (text/angle_format.h) in UTF-8: degrees and
// minutes to tenths, then `name`, or N (not negative) or S.
std::string latitude_text(double lat, std::string_view name = {});
// "150°36.1'W": longitude_named in UTF-8: the longitude through reduce_lon,
// then `name`, or E (not negative) or W.
std::string longitude_text(double lon, std::string_view name = {});
// "31°00'N", "0°30'S": whole minutes, for graticule labels.
std::string latitude_label(double lat);
// "151°00'W", "179°30'E"; the meridians 0 and 180 carry no letter.
std::string longitude_label(double lon);
// "49°29.3'": an altitude as the intercept screen shows it (dm_tenths), "-"
// and a blank before a value below zero.
std::string screen_altitude_text(double value);
// "110°11.0'": an hour angle, three degree positions, to tenths.
std::string hour_angle_text(double value);
// `x` through a print-using template, leading blanks dropped: "103.1".
std::string number_text(std::string_view tmpl, double x);

}  // namespace karvelo

#endif  // KARVELO_DRAW_PLOT_TEXT_H_
