// Angles in degrees and minutes as text: one composition, angle_text, for
// every layout the program shows, on the one rounding rule of
// core/numbers.h. The whole degrees are right-aligned in a given number of
// places, the minutes are two digits (whole, or to tenths) rounded half up
// in extended precision from the exact value, and a rounded 60 is carried
// into the degrees. Texts are composed with the degree sign as the one byte
// kDegreeSign; each view swaps it once for its own (text/characters.h).
// Values are decimal degrees.
//
// The screens' layouts (hc_cell to dm3_whole) take the sign of the value
// before rounding, so a value just below zero shows "-" before 0°00.0'.
// The command line's and the almanac's forms (gha_text, dec_text,
// altitude_text, latitude_named, longitude_named) take it
// from the rounded value: no "-0°00.0'", no "S 0°00.0'", no 360.0°.
#ifndef KARVELO_TEXT_ANGLE_FORMAT_H_
#define KARVELO_TEXT_ANGLE_FORMAT_H_

#include <string>
#include <string_view>

#include "text/characters.h"

namespace karvelo {

// Where the sign of an angle goes.
enum class AngleSign {
  none,            // the magnitude alone
  blank_or_minus,  // a position in front: "-" below zero before rounding, else a blank
  minus,           // "-" in front when the rounded value is below zero, else nothing
  letter_before,   // letters[0] in front, or letters[1] when the rounded value is below zero
  letter_after,    // the same letter after the minute mark
};

struct AngleStyle {
  int width = 0;  // places for the whole degrees, right-aligned; 0: as many as they take
  AngleSign sign = AngleSign::none;
  std::string_view letters = "NS";  // for the letter signs: the positive name first
  bool tenths = true;               // minutes to tenths, else whole minutes
  bool marks = true;                // the degree sign and the minute mark, else a blank between
  bool full_turn = false;  // a value that rounds to 360° reads 0° (hour angles, bearings)
};

// Given: an angle in degrees and its layout.
// Returned: the angle as text. Degrees too wide for `width` are shown
//   behind a "%" as print-using shows them; infinities and NaN do not fail.
std::string angle_text(double degrees, const AngleStyle& style);

// The screens' layouts.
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
// "+28.6": "+" or "-", then the minutes of the value in degrees, unrounded
// (the template rounds them), 60 from one degree on.
std::string minutes_signed(double value);
// "23.0": minutes_signed without the sign.
std::string minutes_text(double value);

// The command line's and the almanac's forms.
// "17°18.8'", " 17°18.8'" with `width` 3: an hour angle (GHA, SHA) to
// tenths; a value that rounds to 360° reads 0°00.0'.
std::string gha_text(double degrees, int width = 0);
// "S11°17.4'", "N 2°05.0'" with `width` 2; N for north or a value that
// rounds to zero.
std::string dec_text(double degrees, int width = 0);
// "45°12.3'", "-0°30.0'": an altitude to tenths, a minus sign only when the
// rounded value is not zero.
std::string altitude_text(double degrees);
// A position's parts, without leading blanks: "30°53.0'N" (the latitude's
// magnitude to tenths, then `name`) and "150°36.1'W" (the longitude through
// reduce_lon, its magnitude, then `name`). With no name given, the name
// follows the sign of the rounded value: N or E, else S or W. Every view
// that names a position (the fix, the drawing's labels) takes these.
std::string latitude_named(double lat, std::string_view name = {});
std::string longitude_named(double lon, std::string_view name = {});

}  // namespace karvelo

#endif  // KARVELO_TEXT_ANGLE_FORMAT_H_
