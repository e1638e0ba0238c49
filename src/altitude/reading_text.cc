/*
 * Splits text by letting from_chars consume the number and taking what is left, trimmed and
 * lower-cased, as the unit. Whether that unit means anything is left to the caller.
 */
#include "altitude/reading_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace karvelo {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<ReadingText> split_reading(std::string_view text) {
  std::string_view number = trimmed(text);
  // from_chars takes no leading "+".
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  ReadingText r;
  // In fixed format an exponent is not consumed: "1e3m" stops at the "e".
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), r.number,
                                            std::chars_format::fixed);
  // from_chars accepts "nan" and "inf" as numbers, hence the isfinite test.
  if (error != std::errc{} || end == number.data() || !std::isfinite(r.number)) return std::nullopt;
  r.unit = trimmed(number.substr(static_cast<std::size_t>(end - number.data())));
  for (char& c : r.unit)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

}  // namespace karvelo
