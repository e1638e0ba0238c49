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

constexpr AngleKind kSextantReading{"a sextant reading", 180, "", true, "45:12.3"};

[[noreturn]] void refuse(std::string_view argument, std::string_view text, const std::string& why,
                         const char* example) {
  throw UsageError(std::string(argument) + " '" + std::string(text) + "': " + why + ", e.g. " +
                   std::string(argument) + " " + example);
}

// A plain decimal number, blanks around it allowed.
std::optional<double> plain_number(std::string_view typed) {
  const std::string kept = trim(typed);
  std::string_view text = kept;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace

double parse_sextant_reading(std::string_view text, std::string_view argument,
                             std::string_view local_degree) {
  const AngleArg a = parse_angle(text, kSextantReading, argument, local_degree);
  const double hs = a.negative ? -a.degrees : a.degrees;
  if (hs < -90) refuse(argument, text, "out of range; expected -90 to 180 degrees", "45:12.3");
  return hs;
}

Limb parse_limb(std::string_view text, std::string_view argument) {
  std::string word;
  for (const char ch : text)
    if (ch != ' ') word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (word == "lower" || word == "l") return Limb::lower;
  if (word == "upper" || word == "u") return Limb::upper;
  if (word == "center" || word == "centre" || word == "c") return Limb::center;
  refuse(argument, text, "not a limb; expected lower, upper or center", "lower");
}

double parse_index_error(std::string_view text, std::string_view argument) {
  const double ie = parse_minutes(text, 60, true, argument, "-1.2");
  if (std::fabs(ie) >= 60)
    refuse(argument, text, "out of range; an index error is less than 60 minutes", "-1.2");
  return ie;
}

double parse_index_correction(std::string_view text, std::string_view argument) {
  const double ic = parse_minutes(text, 60, true, argument, "+1.2");
  if (std::fabs(ic) >= 60)
    refuse(argument, text, "out of range; an index correction is less than 60 minutes", "+1.2");
  return ic;
}

double parse_eye(std::string_view text, std::string_view argument) {
  const EyeHeight h = parse_eye_height(text);
  if (!h.ok()) refuse(argument, text, fault_message(h.fault), "3m");
  return h.metres;
}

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

double parse_temperature(std::string_view text, std::string_view argument) {
  const WeatherValue t = parse_temperature_text(text);
  if (!t.ok()) refuse(argument, text, temperature_fault_message(t.fault), "50F");
  return t.value;
}

double parse_pressure(std::string_view text, std::string_view argument) {
  const WeatherValue p = parse_pressure_text(text);
  if (!p.ok()) refuse(argument, text, pressure_fault_message(p.fault), "29.92inHg");
  return p.value;
}

void define_conditions(CLI::App& app, ConditionArgs& a, const char* whose) {
  app.add_option("--ie", a.ie,
                 std::string("index error in minutes as read") + whose +
                     ": positive on the arc (the sextant reads too high), negative off it; the "
                     "index correction is IC = -IE (default 0)")
      ->option_text("MINUTES");
  app.add_option("--ic", a.ic,
                 std::string("index correction in minutes") + whose +
                     ", the sign to apply as sight forms record it: --ic +1.2 is --ie -1.2 "
                     "(not with --ie)")
      ->option_text("MINUTES");
  app.add_option(
         "--eye", a.eye,
         std::string("height of eye") + whose + " with its unit: 3m, 2.5 m, 12ft, 12' (default 0m)")
      ->option_text("HEIGHT");
  app.add_option("--temp", a.temp,
                 "air temperature, degrees C, or F with its unit: 10, 10C, 50F; -50 to 50 C "
                 "(default 10)")
      ->option_text("TEMP");
  app.add_option("--pressure", a.pressure,
                 "air pressure, hPa, or with its unit: 1013, 1013mb, 29.92inHg, 29.92\"; 800 to "
                 "1100 hPa (default 1010)")
      ->option_text("PRESSURE");
}

AltitudeRequest conditions_of(const ConditionArgs& a) {
  AltitudeRequest q;
  if (!a.ie.empty() && !a.ic.empty())
    throw UsageError("--ic '" + a.ic + "': given with --ie '" + a.ie +
                     "'; expected one of them (IC = -IE), e.g. --ic +1.2 or --ie -1.2");
  if (!a.ie.empty()) q.index_error = parse_index_error(a.ie, "--ie");
  if (!a.ic.empty()) {
    const double ic = parse_index_correction(a.ic, "--ic");
    q.index_error = ic == 0 ? 0 : -ic;
  }
  if (!a.eye.empty()) q.eye_height_m = parse_eye(a.eye, "--eye");
  if (!a.temp.empty()) q.temperature_c = parse_temperature(a.temp, "--temp");
  if (!a.pressure.empty()) q.pressure_hpa = parse_pressure(a.pressure, "--pressure");
  return q;
}

std::string_view typed_degree(const TextStyle& style) {
  return style.degree == "o" ? std::string_view() : std::string_view(style.degree);
}

}  // namespace karvelo::cli
