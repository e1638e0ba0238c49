/*
 * Turns the typed values of a sight into numbers, for options and sight book cells alike: the
 * caller passes the name to show, such as --hs or hs. Each parser either returns a value within
 * its range or throws a UsageError that quotes the text and gives an example. Angles, eye heights
 * and weather are read by shared parsers, and the functions here add the range checks and the
 * wording.
 */
#include "cli/sight_args.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "altitude/eye_height.h"
#include "altitude/weather.h"
#include "cli/angle_arg.h"
#include "cli/fields.h"
#include "text/characters.h"

namespace karvelo::cli {
namespace {

// The 180 is the upper end that the refusal below also names; the lower end of -90 is tested
// separately in parse_sextant_reading.
constexpr AngleKind kSextantReading{"a sextant reading", 180, "", true, "45:12.3"};

// Never returns, so a caller may end on it without a return value. For --limb 'side' the message
// reads: --limb 'side': not a limb; expected lower, upper or center, e.g. --limb lower.
[[noreturn]] void refuse(std::string_view argument, std::string_view text, const std::string& why,
                         const char* example) {
  throw UsageError(std::string(argument) + " '" + std::string(text) + "': " + why + ", e.g. " +
                   std::string(argument) + " " + example);
}

// A plain decimal number, blanks around it allowed.
std::optional<double> plain_number(std::string_view typed) {
  // The view below points into this string, so it must stay alive until the parsing is done.
  const std::string kept = trim(typed);
  std::string_view text = kept;
  // from_chars does not accept a leading plus sign, so it is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing end with the end of the text refuses trailing characters, as in 12abc. The finite
  // test is needed because from_chars reads inf and nan as numbers.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace

// Returns signed degrees. A value of 95 passes here, since this checks what can be typed as a
// reading and not whether a body could stand there.
double parse_sextant_reading(std::string_view text, std::string_view argument,
                             std::string_view local_degree) {
  const AngleArg a = parse_angle(text, kSextantReading, argument, local_degree);
  const double hs = a.negative ? -a.degrees : a.degrees;
  if (hs < -90) refuse(argument, text, "out of range; expected -90 to 180 degrees", "45:12.3");
  return hs;
}

Limb parse_limb(std::string_view text, std::string_view argument) {
  std::string word;
  // Blanks are dropped anywhere and case is ignored. The cast to unsigned char matters because
  // tolower is undefined for negative values, which bytes beyond ASCII can be.
  for (const char ch : text)
    if (ch != ' ') word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (word == "lower" || word == "l") return Limb::lower;
  if (word == "upper" || word == "u") return Limb::upper;
  if (word == "center" || word == "centre" || word == "c") return Limb::center;
  refuse(argument, text, "not a limb; expected lower, upper or center", "lower");
}

double parse_index_error(std::string_view text, std::string_view argument) {
  const double ie = parse_minutes(text, 60, true, argument, "-1.2");
  // Makes the bound exclusive on both sides: 59.9 is accepted, 60 and -60 are not.
  if (std::fabs(ie) >= 60)
    refuse(argument, text, "out of range; an index error is less than 60 minutes", "-1.2");
  return ie;
}

// The value keeps the sign it was typed with; turning a correction into an index error is left to
// the caller.
double parse_index_correction(std::string_view text, std::string_view argument) {
  const double ic = parse_minutes(text, 60, true, argument, "+1.2");
  if (std::fabs(ic) >= 60)
    refuse(argument, text, "out of range; an index correction is less than 60 minutes", "+1.2");
  return ic;
}

// The result is in metres, whatever unit was typed.
double parse_eye(std::string_view text, std::string_view argument) {
  const EyeHeight h = parse_eye_height(text);
  if (!h.ok()) refuse(argument, text, fault_message(h.fault), "3m");
  return h.metres;
}

// Both ends of the range are allowed: with low 0 and high 10, 10 passes and 10.1 is refused. The
// word in what serves both messages, so it must read well after "expected".
double parse_quantity(std::string_view text, std::string_view argument, double low, double high,
                      const char* what, const char* example) {
  const std::optional<double> x = plain_number(text);
  if (!x) refuse(argument, text, std::string("not a number; expected ") + what, example);
  if (*x < low || *x > high)
    refuse(argument, text,
           "out of range; expected " + std::string(what) + " from " + number(low) + " to " +
               number(high),
           example);
  return *x;
}

// The unit may be typed with the number, and callers store the result as Celsius: 50F stands for
// 10.
double parse_temperature(std::string_view text, std::string_view argument) {
  const WeatherValue t = parse_temperature_text(text);
  if (!t.ok()) refuse(argument, text, temperature_fault_message(t.fault), "50F");
  return t.value;
}

// Callers store the result as hectopascals: 29.92inHg is about 1013.2.
double parse_pressure(std::string_view text, std::string_view argument) {
  const WeatherValue p = parse_pressure_text(text);
  if (!p.ok()) refuse(argument, text, pressure_fault_message(p.fault), "29.92inHg");
  return p.value;
}

}  // namespace karvelo::cli
