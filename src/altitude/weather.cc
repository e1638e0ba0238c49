#include "altitude/weather.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace karvelo {
namespace {

struct Unit {
  const char* name;  // lower case
  double zero, per;  // value = (number - zero) / per
};

constexpr std::array kTemperatureUnits = {Unit{"c", 0, 1}, Unit{"\u00b0c", 0, 1},
                                          Unit{"f", 32, 1.8}, Unit{"\u00b0f", 32, 1.8}};
constexpr std::array kPressureUnits = {Unit{"hpa", 0, 1},
                                       Unit{"mb", 0, 1},
                                       Unit{"mbar", 0, 1},
                                       Unit{"inhg", 0, 1 / kHpaPerInchOfMercury},
                                       Unit{"in", 0, 1 / kHpaPerInchOfMercury},
                                       Unit{"\"", 0, 1 / kHpaPerInchOfMercury}};

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

template <std::size_t N>
WeatherValue read(std::string_view text, const std::array<Unit, N>& units, double low,
                  double high) {
  text = trimmed(text);
  std::string_view number = text;
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double x = 0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), x, std::chars_format::fixed);
  if (error != std::errc{} || end == number.data() || !std::isfinite(x))
    return {WeatherFault::not_a_number, 0};
  const std::string unit =
      lower(trimmed(number.substr(static_cast<std::size_t>(end - number.data()))));
  double value = x;
  if (!unit.empty()) {
    const Unit* found = nullptr;
    for (const Unit& u : units)
      if (unit == u.name) found = &u;
    if (!found) return {WeatherFault::unknown_unit, 0};
    value = (x - found->zero) / found->per;
  }
  if (!(value >= low && value <= high)) return {WeatherFault::out_of_range, 0};
  return {WeatherFault::none, value};
}

}  // namespace

WeatherValue parse_temperature_text(std::string_view text) {
  return read(text, kTemperatureUnits, kLowestTemperatureC, kHighestTemperatureC);
}

WeatherValue parse_pressure_text(std::string_view text) {
  return read(text, kPressureUnits, kLowestPressureHpa, kHighestPressureHpa);
}

std::string temperature_fault_message(WeatherFault fault) {
  switch (fault) {
    case WeatherFault::none:
      return "";
    case WeatherFault::not_a_number:
      return "not a temperature; expected degrees, C by default or with C or F (10, 50F)";
    case WeatherFault::unknown_unit:
      return "the temperature takes the unit C or F (10C, 50F)";
    case WeatherFault::out_of_range:
      return "out of range; the temperature lies within -50 to 50 C (-58 to 122 F), the "
             "weather the refraction formula is meant for";
  }
  return "";
}

std::string pressure_fault_message(WeatherFault fault) {
  switch (fault) {
    case WeatherFault::none:
      return "";
    case WeatherFault::not_a_number:
      return "not a pressure; expected hPa by default, or with hPa, mb or inHg (1013, 29.92inHg)";
    case WeatherFault::unknown_unit:
      return "the pressure takes the unit hPa, mb or inHg (1013mb, 29.92inHg)";
    case WeatherFault::out_of_range:
      return "out of range; the pressure lies within 800 to 1100 hPa (23.62 to 32.48 inHg), the "
             "weather the refraction formula is meant for";
  }
  return "";
}

}  // namespace karvelo
