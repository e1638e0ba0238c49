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

std::string trim(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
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
