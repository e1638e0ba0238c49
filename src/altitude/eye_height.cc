#include "altitude/eye_height.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace karvelo {
namespace {

constexpr double kMetresPerFoot = 0.3048;  // the international foot

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

bool is_unit(std::string_view unit, std::string_view lower_name) {
  if (unit.size() != lower_name.size()) return false;
  for (std::size_t i = 0; i < unit.size(); ++i) {
    const char c =
        unit[i] >= 'A' && unit[i] <= 'Z' ? static_cast<char>(unit[i] - 'A' + 'a') : unit[i];
    if (c != lower_name[i]) return false;
  }
  return true;
}

}  // namespace

EyeHeight parse_eye_height(std::string_view text) {
  text = trimmed(text);
  // from_chars takes no leading "+".
  std::string_view number = text;
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                            std::chars_format::fixed);
  if (error != std::errc{} || end == number.data() || !std::isfinite(value))
    return {EyeHeightFault::not_a_number, 0};
  const std::string_view unit =
      trimmed(number.substr(static_cast<std::size_t>(end - number.data())));
  double metres = 0;
  if (unit.empty()) return {EyeHeightFault::missing_unit, 0};
  if (is_unit(unit, "m")) {
    metres = value;
  } else if (is_unit(unit, "ft") || unit == "'") {
    metres = value * kMetresPerFoot;
  } else {
    return {EyeHeightFault::unknown_unit, 0};
  }
  if (metres < 0) return {EyeHeightFault::negative, 0};
  if (metres > kHighestEyeM) return {EyeHeightFault::too_high, 0};
  return {EyeHeightFault::none, metres};
}

std::string fault_message(EyeHeightFault fault) {
  switch (fault) {
    case EyeHeightFault::none:
      return "";
    case EyeHeightFault::not_a_number:
      return "the height of eye is not a number (3m, 12ft)";
    case EyeHeightFault::missing_unit:
      return "the height of eye needs a unit: m or ft (3m, 12ft)";
    case EyeHeightFault::unknown_unit:
      return "the height of eye takes the unit m or ft (3m, 12ft)";
    case EyeHeightFault::negative:
      return "the height of eye is negative";
    case EyeHeightFault::too_high:
      return "the height of eye is above 1000 m (3281 ft), beyond the dip formula's range";
  }
  return "";
}

}  // namespace karvelo
