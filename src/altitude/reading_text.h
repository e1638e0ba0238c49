// A figure typed with its unit, as the height of eye and the weather are
// ("3m", "12 ft", "50F", "29.92inHg"): the number and the unit's text.
#ifndef KARVELO_ALTITUDE_READING_TEXT_H_
#define KARVELO_ALTITUDE_READING_TEXT_H_

#include <optional>
#include <string>
#include <string_view>

namespace karvelo {

struct ReadingText {
  double number = 0;
  std::string unit;  // lower case (ASCII letters), blanks around it passed over; may be empty
};

// Given: text such as " +29.92 inHg ".
// Returned: its number and the rest as its unit; empty when the text does
//   not begin (after blanks and a "+") with a finite decimal number in
//   fixed notation.
std::optional<ReadingText> split_reading(std::string_view text);

}  // namespace karvelo

#endif  // KARVELO_ALTITUDE_READING_TEXT_H_
