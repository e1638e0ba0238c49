// The characters of a composed line and how they leave the program. Lines
// are composed in the screen's own code (code page 437): printable ASCII and
// the degree sign as the single byte kDegreeSign, so that every character is
// one column wide. Each view turns that byte into its own degree sign here,
// and nowhere else.
#ifndef KARVELO_TEXT_CHARACTERS_H_
#define KARVELO_TEXT_CHARACTERS_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace karvelo {

// The degree sign, code 248 of code page 437.
inline constexpr char kDegreeSign = '\xF8';
// The degree sign as a text, to compose with.
inline const std::string kDegreeText(1, kDegreeSign);
// The width of a screen line, in columns (characters).
inline constexpr int kLineColumns = 80;
// The degree sign in UTF-8, U+00B0.
inline constexpr std::string_view kUtf8Degree = "\u00B0";

// Given: a composed line, and the text that stands for the degree sign.
// Returned: the line with every kDegreeSign byte replaced by `degree`; all
//   other bytes as they are.
std::string with_degree(std::string_view line, std::string_view degree);

// Given: a composed line.
// Returned: the line in UTF-8 (the degree sign as U+00B0).
std::string to_utf8(std::string_view line);

// Given: a text, and the characters that count as blanks (spaces only, unless
//   given: a file's cells take " \t\r\n").
// Returned: the text without its leading and trailing blanks; trim_end
//   drops only the trailing spaces.
std::string trim(std::string_view text, std::string_view blanks = " ");
std::string trim_end(std::string_view text);

// Given: a text from outside the program (a sight book's label, an
//   argument).
// Returned: the text with every control character shown as an escape
//   ("\n", "\t", "\x1b"; the C1 controls and the marks that reorder
//   text right to left as "\u009b", "\u202e", and a byte 80 to 9F that
//   is no part of a UTF-8 character, a C1 control to an 8-bit terminal,
//   as "\x9b"), so that it can neither break a line nor drive or turn
//   around the terminal; every other byte as it is (a Latin-1 argument
//   stays as typed).
std::string control_escaped(std::string_view text);

// Given: a text in UTF-8.
// Returned: the columns a terminal gives it: one a character, none for a
//   combining mark, two for the wide characters of the East Asian scripts;
//   a byte that is not UTF-8 counts one. Tables pad labels by this.
std::size_t display_columns(std::string_view text);

// Whether a text is well-formed UTF-8 (no stray continuation byte, no
// overlong form, no surrogate, nothing past U+10FFFF).
bool valid_utf8(std::string_view text);

// Given: a composed line.
// Returned: the line as it reads off the screen: in UTF-8, without its
//   trailing blanks. The session log and the drawings take lines this way.
std::string shown_text(std::string_view line);

}  // namespace karvelo

#endif  // KARVELO_TEXT_CHARACTERS_H_
