// Small rules the procedures apply to the answers they read.
#ifndef KARVELO_CORE_ANSWERS_H_
#define KARVELO_CORE_ANSWERS_H_

#include <cmath>
#include <string>

namespace karvelo {

// An angle typed as degrees and minutes, in degrees: |degrees + minutes /
// 60|, the sum formed first, so -30 and 33 give 29 degrees 27 minutes.
inline double angle_magnitude(double degrees, double minutes) {
  return std::fabs(static_cast<double>(static_cast<long double>(minutes) / 60 + degrees));
}

// Upper-cases the one-letter answer a prompt expects ("n" to "N"); any other
// text stays as typed.
inline void upper_letter(std::string& text, const char* lower, const char* upper) {
  if (text == lower) text = upper;
}

}  // namespace karvelo

#endif  // KARVELO_CORE_ANSWERS_H_
