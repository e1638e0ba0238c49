// Figures in fixed decimals as text: semi-diameters, parallaxes, v and d,
// corrections, distances, crossing angles, magnitudes, the equation of
// time. Every one is rounded by the one rule of core/numbers.h
// (round_half_up_count, in extended precision from the exact value), never
// by printf's own rounding, so a figure reads the same in every command.
#ifndef KARVELO_TEXT_FIGURES_H_
#define KARVELO_TEXT_FIGURES_H_

#include <string>

namespace karvelo {

struct FigureStyle {
  int width = 0;       // right-aligned in this many characters, sign included
  bool zeros = false;  // pad with leading zeros after the sign, not blanks
  bool plus = false;   // "+" in front of a value that is not below zero
};

// Given: a value, the decimals to show (0 to 6) and the layout.
// Returned: the value rounded half up (halves toward plus infinity) to that
//   many decimals; "-" in front only when the rounded value is below zero,
//   so nothing reads "-0.0". Infinities and NaN read "inf", "-inf", "nan".
std::string fixed_text(double x, int decimals, FigureStyle style = {});

// "15.8'": minutes of arc to tenths with the minute mark, unsigned.
std::string arcmin_text(double minutes);
// "+12.3'" or "-0.4'": minutes of arc to tenths with the mark, signed.
std::string signed_arcmin_text(double minutes);
// "11:58": hours of a day as hours and minutes, rounded half up to the
// minute. A time in the day's last half minute reads "24:00", the day's
// end, not the "00:00" that starts it; later hours wrap to the next day's.
std::string hours_text(double hours);

}  // namespace karvelo

#endif  // KARVELO_TEXT_FIGURES_H_
