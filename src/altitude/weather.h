// The weather of a sight as a navigator writes it down: the air temperature
// in degrees Celsius or Fahrenheit, the pressure in hectopascals (millibars)
// or inches of mercury, and the range of weather the refraction formula is
// meant for.
#ifndef KARVELO_ALTITUDE_WEATHER_H_
#define KARVELO_ALTITUDE_WEATHER_H_

#include <string>
#include <string_view>

namespace karvelo {

// The weather the almanac's refraction formula is used in: the air at the
// sea's surface (and a shore's artificial horizon up to about 2,000 m).
// Outside it the factor f = (P / 1010) (283 / (T + 273)) is no longer the refraction
// of any real atmosphere.
inline constexpr double kLowestTemperatureC = -50;
inline constexpr double kHighestTemperatureC = 50;
inline constexpr double kLowestPressureHpa = 800;
inline constexpr double kHighestPressureHpa = 1100;

// Hectopascals in one inch of mercury (at 0 C and standard gravity).
inline constexpr double kHpaPerInchOfMercury = 33.8638866667;

enum class WeatherFault { none, not_a_number, unknown_unit, out_of_range };

struct WeatherValue {
  WeatherFault fault = WeatherFault::none;
  double value = 0;  // degrees C or hPa; meaningful only without a fault
  bool ok() const { return fault == WeatherFault::none; }
};

// Reads an air temperature.
// Given: a number, then optionally its unit: "C" (the default), "F", with or
//   without a degree sign ("50F", "50 °F", "10C", "-3.5"); blanks around
//   and between are allowed, case is ignored.
// Returned: degrees Celsius, or the fault: no finite number at the start,
//   another unit, or outside kLowestTemperatureC..kHighestTemperatureC.
WeatherValue parse_temperature_text(std::string_view text);

// Reads an air pressure.
// Given: a number, then optionally its unit: "hPa" (the default), "mb",
//   "mbar", "inHg", "in" or '"' (inches of mercury): "1013", "1013mb",
//   "29.92inHg", "29.92\"".
// Returned: hectopascals, or the fault as for the temperature, the range
//   kLowestPressureHpa..kHighestPressureHpa.
WeatherValue parse_pressure_text(std::string_view text);

// A short English sentence for a fault of a temperature or a pressure,
// e.g. "the temperature lies within -50 to 50 C (-58 to 122 F), the weather
// the refraction formula is meant for".
std::string temperature_fault_message(WeatherFault fault);
std::string pressure_fault_message(WeatherFault fault);

}  // namespace karvelo

#endif  // KARVELO_ALTITUDE_WEATHER_H_
