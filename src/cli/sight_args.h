// The values of a sextant sight as a navigator types them, on the command
// line or in a sight book: the reading, the limb, the index error, the
// height of eye and the weather. Each parse throws UsageError naming the
// argument ("--ie", or a sight book's column), what was expected and an
// example.
#ifndef KARVELO_CLI_SIGHT_ARGS_H_
#define KARVELO_CLI_SIGHT_ARGS_H_

#include <string>
#include <string_view>

#include "altitude/altitude.h"

namespace karvelo::cli {

// A sextant reading in degrees: -90 to 180 (an artificial horizon reads up
// to twice the altitude), in any form parse_angle takes.
double parse_sextant_reading(std::string_view text, std::string_view argument,
                             std::string_view local_degree = {});

// "lower", "upper" or "center" (also "centre"), any case.
Limb parse_limb(std::string_view text, std::string_view argument);

// The index error in minutes of arc, signed, below 60 in magnitude:
// positive when the sextant reads too high ("on the arc"), which the index
// correction IC = -IE takes off.
double parse_index_error(std::string_view text, std::string_view argument);

// A height of eye with its unit (see eye_height.h), in metres.
double parse_eye(std::string_view text, std::string_view argument);

// A plain decimal number within low..high, "what" it is for the message
// ("a speed in knots").
double parse_quantity(std::string_view text, std::string_view argument, double low, double high,
                      const char* what, const char* example);

// The air temperature in degrees Celsius, given in C or F (see weather.h).
double parse_temperature(std::string_view text, std::string_view argument);

// The air pressure in hectopascals, given in hPa, mb or inHg (weather.h).
double parse_pressure(std::string_view text, std::string_view argument);

// The index correction in minutes, as the sight forms record it: the sign
// to apply (IC = -IE), below 60 in magnitude.
double parse_index_correction(std::string_view text, std::string_view argument);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_SIGHT_ARGS_H_
