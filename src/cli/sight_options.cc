/*
 * Registers the options of a sextant sight on a CLI11 command and, after the parse, turns what was
 * typed into an altitude request. define() binds each option to a member of the same SightOptions,
 * so that object has to outlive the parse. An empty string member stands for an option not given,
 * which holds because kNotEmpty refuses a blank value during the parse.
 */
#include "cli/sight_options.h"

#include "cli/sight_args.h"
#include "cli/usage_error.h"

namespace karvelo::cli {

// CLI11 takes an empty string from a validator as a pass and other text as the refusal. Blanks and
// tabs alone count as empty.
const CLI::Validator kNotEmpty(
    [](std::string& value) -> std::string {
      if (value.find_first_not_of(" \t") != std::string::npos) return "";
      return "'" + value + "': empty; expected a value (leave the option out for its default)";
    },
    "", "not empty");

void SightOptions::define(CLI::App& app, const SightOptionSet& set) {
  const std::string whose = set.whose;
  if (set.limb) {
    app.add_option("--limb", limb, "the Sun's or Moon's limb: lower (default), upper or center")
        ->option_text("LIMB")
        ->check(kNotEmpty);
  }
  app.add_option("--ie", ie,
                 "index error in minutes as read" + whose +
                     ": positive on the arc (the sextant reads too high), negative off it; the "
                     "index correction is IC = -IE (default 0)")
      ->option_text("MINUTES")
      ->check(kNotEmpty);
  app.add_option("--ic", ic,
                 "index correction in minutes" + whose +
                     ", the sign to apply as sight forms record it: --ic +1.2 is --ie -1.2 "
                     "(not with --ie)")
      ->option_text("MINUTES")
      ->check(kNotEmpty);
  app.add_option("--eye", eye,
                 "height of eye" + whose + " with its unit: 3m, 2.5 m, 12ft, 12' (default 0m)")
      ->option_text("HEIGHT")
      ->check(kNotEmpty);
  app.add_option("--temp", temp,
                 "air temperature, degrees C, or F with its unit: 10, 10C, 50F; -50 to 50 C "
                 "(default 10)")
      ->option_text("TEMP")
      ->check(kNotEmpty);
  app.add_option("--pressure", pressure,
                 "air pressure, hPa, or with its unit: 1013, 1013mb, 29.92inHg, 29.92\"; 800 to "
                 "1100 hPa (default 1010)")
      ->option_text("PRESSURE")
      ->check(kNotEmpty);
  if (set.artificial_horizon) {
    app.add_flag("--artificial-horizon", artificial_horizon,
                 "the reading is twice the altitude and there is no dip");
  }
}

AltitudeRequest SightOptions::request(const ParseContext&) const {
  // A field whose option is empty is not touched, so its default is the one AltitudeRequest starts
  // with.
  AltitudeRequest q;
  if (!limb.empty()) q.limb = parse_limb(limb, "--limb");
  // Refused before either is parsed, even when the two agree, as --ie -1.2 and --ic +1.2 do.
  if (!ie.empty() && !ic.empty())
    throw UsageError("--ic '" + ic + "': given with --ie '" + ie +
                     "'; expected one of them (IC = -IE), e.g. --ic +1.2 or --ie -1.2");
  if (!ie.empty()) q.index_error = parse_index_error(ie, "--ie");
  if (!ic.empty()) {
    const double correction = parse_index_correction(ic, "--ic");
    // --ic +1.2 gives an index error of -1.2; zero is set apart because negating it would give
    // -0.0.
    q.index_error = correction == 0 ? 0 : -correction;
  }
  if (!eye.empty()) q.eye_height_m = parse_eye(eye, "--eye");
  if (!temp.empty()) q.temperature_c = parse_temperature(temp, "--temp");
  if (!pressure.empty()) q.pressure_hpa = parse_pressure(pressure, "--pressure");
  q.artificial_horizon = artificial_horizon;
  return q;
}

}  // namespace karvelo::cli
