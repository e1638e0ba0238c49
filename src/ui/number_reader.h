// The number read from a typed answer.
#ifndef KARVELO_UI_NUMBER_READER_H_
#define KARVELO_UI_NUMBER_READER_H_

#include <string_view>

namespace karvelo {

// Reads a number the way the prompts accept it: leading blanks skipped;
// "&H" hexadecimal and "&O" (or bare "&") octal whole numbers; otherwise a
// decimal number with an optional sign, blanks anywhere inside it ignored,
// at most 18 significant digits, and an optional "E" or "D" exponent.
// Reading stops at the first character that cannot continue the number;
// text without digits gives 0. Hexadecimal and octal numbers are unsigned
// and of any length. The result is always a finite double and a zero is
// always +0: values beyond the range of a double are held at the largest
// double of their sign, values below its smallest denormal become 0.
double read_number(std::string_view text);

}  // namespace karvelo

#endif  // KARVELO_UI_NUMBER_READER_H_
