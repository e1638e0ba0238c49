// Angles in degrees and minutes, and minutes alone, in the fixed layouts of
// the screens: a sign position, the whole degrees right-aligned in two or
// three positions, the degree sign, the minutes in two positions (whole, or
// to tenths) and the minute mark. Each is a text (the degree sign as the
// screen's kDegreeSign byte) and a print_ form that writes it at the cursor
// without ending the line. Values are decimal degrees.
#ifndef KARVELO_CONSOLE_ANGLE_FORMAT_H_
#define KARVELO_CONSOLE_ANGLE_FORMAT_H_

#include <string>

#include "console/screen.h"

namespace karvelo {

std::string hc_cell(double value);
std::string dm_tenths(double value);
std::string dm3_tenths(double value);
std::string dm_tenths_unsigned(double value);
std::string dm_whole(double value);
std::string dm3_whole(double value);
std::string minutes_signed(double value);
std::string minutes_text(double value);

// Table Hc cell, "  49 31.7": sign, "### " degrees, minutes to tenths.
void print_hc_cell(Screen& screen, double value);
// " 49°58.0'": sign, "##" degrees, minutes to tenths.
void print_dm_tenths(Screen& screen, double value);
// " 110°11.0'": sign, "###" degrees, minutes to tenths.
void print_dm3_tenths(Screen& screen, double value);
// "30°00.0'": print_dm_tenths without the sign position.
void print_dm_tenths_unsigned(Screen& screen, double value);
// " 30°33'": sign, "##" degrees, whole minutes.
void print_dm_whole(Screen& screen, double value);
// " 319°27'": sign, "###" degrees, whole minutes.
void print_dm3_whole(Screen& screen, double value);
// "+28.6": "+" or "-", then the minutes of the value unrounded, 60 from one
// degree on.
void print_minutes_signed(Screen& screen, double value);
// "23.0": print_minutes_signed without the sign.
void print_minutes(Screen& screen, double value);

}  // namespace karvelo

#endif  // KARVELO_CONSOLE_ANGLE_FORMAT_H_
