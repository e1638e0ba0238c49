/*
 * Turns composed lines into the text that leaves the program, and checks or cleans text that comes
 * in. The functions keep no state and go through the text byte by byte; shown_text chains trim_end
 * and to_utf8, and to_utf8 is with_degree with the UTF-8 sign.
 */
#include "text/characters.h"

namespace karvelo {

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

std::string control_escaped(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the < 0x20 test, so
    // UTF-8 letters would be escaped.
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      // The high then the low four bits: 0x1b gives "1" and "b".
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// The lead byte sets how many bytes follow and the range of the second. A composed line holding
// kDegreeSign fails, since 0xF8 is neither a lead nor a continuation byte.
bool valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    unsigned low = 0x80, high = 0xBF;  // the second byte's range
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      if (b == 0xE0) low = 0xA0;   // no overlong form
      if (b == 0xED) high = 0x9F;  // no surrogate
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      if (b == 0xF0) low = 0x90;   // no overlong form
      if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      if (i + k >= text.size()) return false;
      const auto c = static_cast<unsigned char>(text[i + k]);
      const unsigned lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
      if (c < lo || c > hi) return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string trim(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  // Empty or all blanks; past this point a last non-blank is sure to exist.
  if (first == std::string_view::npos) return {};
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
