// Angles in degrees and minutes, and minutes alone, in the fixed layouts of
// the screens: a sign position, the whole degrees right-aligned in two or
// three positions, the degree sign, the minutes in two positions (whole, or
// to tenths) and the minute mark. Each is a text, the degree sign as the
// kDegreeSign byte; every view (screen, command line, drawing, log) takes
// its angles from these. Values are decimal degrees. The minutes are
// rounded half up (round_half_up_count) and a rounded 60 is carried into the
// degrees; the sign is that of the value before rounding, so a value just
// below zero shows "-" before 0°00.0'.
#ifndef KARVELO_TEXT_ANGLE_FORMAT_H_
#define KARVELO_TEXT_ANGLE_FORMAT_H_

#include <string>
#include <string_view>

#include "text/characters.h"

namespace karvelo {

// Table Hc cell, "  49 31.7": sign, "### " degrees, minutes to tenths.
std::string hc_cell(double value);
// " 49°58.0'": sign, "##" degrees, minutes to tenths.
std::string dm_tenths(double value);
// " 110°11.0'": sign, "###" degrees, minutes to tenths.
std::string dm3_tenths(double value);
// "30°00.0'": dm_tenths without the sign position.
std::string dm_tenths_unsigned(double value);
// " 30°33'": sign, "##" degrees, whole minutes.
std::string dm_whole(double value);
// " 319°27'": sign, "###" degrees, whole minutes.
std::string dm3_whole(double value);
// "+28.6": "+" or "-", then the minutes of the value unrounded, 60 from one
// degree on.
std::string minutes_signed(double value);
// "23.0": minutes_signed without the sign.
std::string minutes_text(double value);

// A position's parts as the screens name them, without leading blanks:
// "30°53.0'N" (the latitude's magnitude to tenths, then `name`) and
// "150°36.1'W" (the longitude through reduce_lon, its magnitude, then
// `name`). With no name given, the name follows the sign: N or E when not
// negative, else S or W. Every view that names a position (the intercept
// screen's values, the drawing's labels) takes these.
std::string latitude_named(double lat, std::string_view name = {});
std::string longitude_named(double lon, std::string_view name = {});

}  // namespace karvelo

#endif  // KARVELO_TEXT_ANGLE_FORMAT_H_
