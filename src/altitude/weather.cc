/*
 * Reads temperatures and pressures through one shared routine, read, which is given a unit table
 * and limits for each quantity. The number is converted to the base unit, degrees C or hPa, before
 * the limits are applied. Both quantities share WeatherFault, so each has its own function to word
 * the faults.
 */
#include "altitude/weather.h"

#include <array>
#include <optional>

#include "altitude/reading_text.h"

namespace karvelo {
namespace {

struct Unit {
  const char* name;  // lower case
  // For 50F: (50 - 32) / 1.8 = 10 C.
  double zero, per;  // value = (number - zero) / per
};

constexpr std::array kTemperatureUnits = {Unit{"c", 0, 1}, Unit{"\u00b0c", 0, 1},
                                          Unit{"f", 32, 1.8}, Unit{"\u00b0f", 32, 1.8}};
// Since read divides by per, the reciprocal here multiplies inches by kHpaPerInchOfMercury.
constexpr std::array kPressureUnits = {Unit{"hpa", 0, 1},
                                       Unit{"mb", 0, 1},
                                       Unit{"mbar", 0, 1},
                                       Unit{"inhg", 0, 1 / kHpaPerInchOfMercury},
                                       Unit{"in", 0, 1 / kHpaPerInchOfMercury},
                                       Unit{"\"", 0, 1 / kHpaPerInchOfMercury}};

template <std::size_t N>
WeatherValue read(std::string_view text, const std::array<Unit, N>& units, double low,
                  double high) {
  const std::optional<ReadingText> reading = split_reading(text);
  if (!reading) return {WeatherFault::not_a_number, 0};
  double value = reading->number;
  // A bare number is taken as already in the base unit, so "29.92" given as a pressure means 29.92
  // hPa and falls out of range.
  if (!reading->unit.empty()) {
    const Unit* found = nullptr;
    // Names must be lower case to match, because split_reading lowers the unit. The loop runs to
    // the end, so a repeated name would take the last entry.
    for (const Unit& u : units)
      if (reading->unit == u.name) found = &u;
    if (!found) return {WeatherFault::unknown_unit, 0};
    value = (reading->number - found->zero) / found->per;
  }
  // Both limits are included. Written as a negation, the test also refuses a NaN, which fails
  // every comparison.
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
  // Reached only by a value outside the enumerators.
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
