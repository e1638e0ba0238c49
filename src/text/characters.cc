/*
 * Carries text between the program's one-byte composed lines and UTF-8. Composed lines go out
 * through with_degree, which swaps the degree byte. Text from outside is walked by utf8_character,
 * the one decoder behind control_escaped, display_columns and valid_utf8. It reports a malformed
 * byte as length 0, and each of the three decides what that means: an escape or a plain copy, one
 * column, or a refusal.
 */
#include "text/characters.h"

namespace karvelo {

// F8 occurs in no well-formed UTF-8, so a line already converted to UTF-8 passes through to_utf8
// unchanged.
std::string with_degree(std::string_view line, std::string_view degree) {
  std::string out;
  out.reserve(line.size() + 8);
  for (char ch : line) {
    if (ch == kDegreeSign) {
      out += degree;
    } else {
      out += ch;
    }
  }
  return out;
}

std::string to_utf8(std::string_view line) {
  return with_degree(line, kUtf8Degree);
}

namespace {

// The length of the UTF-8 character at `at` and its code point, or 0 where
// the bytes there are no well-formed character.
std::size_t utf8_character(std::string_view text, std::size_t at, char32_t& code) {
  // `at` must lie inside the text. A lead byte of 80 to C1, or F5 and above, can start no
  // character and ends in the final else.
  const auto b = static_cast<unsigned char>(text[at]);
  std::size_t extra = 0;
  unsigned low = 0x80, high = 0xBF;  // the second byte's range
  if (b < 0x80) {
    code = b;
    return 1;
  } else if (b >= 0xC2 && b <= 0xDF) {
    extra = 1;
    code = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    extra = 2;
    code = b & 0x0F;
    if (b == 0xE0) low = 0xA0;   // no overlong form
    if (b == 0xED) high = 0x9F;  // no surrogate
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3;
    code = b & 0x07;
    if (b == 0xF0) low = 0x90;   // no overlong form
    if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    // A character cut off by the end of the text counts as malformed.
    if (at + k >= text.size()) return 0;
    const auto c = static_cast<unsigned char>(text[at + k]);
    const unsigned lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
    if (c < lo || c > hi) return 0;
    // Each further byte adds six bits: for C2 B0 the code starts as 02, and 02 << 6 | 30 gives B0,
    // the degree sign.
    code = (code << 6) | (c & 0x3F);
  }
  return extra + 1;
}

// The C1 controls, and the embeddings, overrides and isolates that reorder
// the text around them.
bool escaped_character(char32_t code) {
  return (code >= 0x80 && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

bool combining(char32_t code) {
  // The zero-width characters 200B to 200F and the variation selectors FE00 to FE0F count here
  // too, since they take no column either.
  return (code >= 0x0300 && code <= 0x036F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
         (code >= 0x1DC0 && code <= 0x1DFF) || (code >= 0x200B && code <= 0x200F) ||
         (code >= 0x20D0 && code <= 0x20FF) || (code >= 0xFE00 && code <= 0xFE0F) ||
         (code >= 0xFE20 && code <= 0xFE2F);
}

bool wide(char32_t code) {
  return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0x303E) ||
         (code >= 0x3041 && code <= 0x33FF) || (code >= 0x3400 && code <= 0x4DBF) ||
         (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xA000 && code <= 0xA4CF) ||
         (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
         (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
         (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x1F300 && code <= 0x1F64F) ||
         (code >= 0x1F900 && code <= 0x1F9FF) || (code >= 0x20000 && code <= 0x3FFFD);
}

}  // namespace

std::string control_escaped(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const char ch = text[at];
    const auto byte = static_cast<unsigned char>(ch);
    char32_t code = 0;
    // ASCII skips the decoder and leaves code at 0, so the tests below judge it by its byte alone.
    const std::size_t length = byte < 0x80 ? 1 : utf8_character(text, at, code);
    if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte == 0x7f || (length == 0 && byte <= 0x9f)) {
      // A lone byte 9B comes here and reads "\x9b"; the well-formed pair C2 9B decodes to U+009B
      // and goes to the next branch.
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else if (escaped_character(code)) {
      out += "\\u";
      // Four digits are enough, because escaped_character accepts nothing above 2069.
      for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(code >> shift) & 15];
    } else {
      out.append(text.substr(at, length == 0 ? 1 : length));
    }
    // A malformed byte moves on by one only, so a good character right after it is still decoded.
    at += length == 0 ? 1 : length;
  }
  return out;
}

std::size_t display_columns(std::string_view text) {
  std::size_t columns = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t code = 0;
    const std::size_t length = utf8_character(text, at, code);
    if (length == 0) {
      ++columns;
      ++at;
      continue;
    }
    // A letter followed by U+0301 takes one column in all, U+4E2D takes two.
    if (!combining(code)) columns += wide(code) ? 2 : 1;
    at += length;
  }
  return columns;
}

bool valid_utf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t code = 0;
    const std::size_t length = utf8_character(text, at, code);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string trim(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  // A character that is no blank was found above, so the search from the end succeeds too.
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::string trim_end(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string shown_text(std::string_view line) {
  return to_utf8(trim_end(line));
}

}  // namespace karvelo
