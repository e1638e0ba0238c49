// The options of a sextant sight, for every command that corrects one:
// --limb, --ie or --ic, --eye, --temp, --pressure and --artificial-horizon,
// defined
// on a command with one call and read into the altitude request the
// corrections take.
#ifndef KARVELO_CLI_SIGHT_OPTIONS_H_
#define KARVELO_CLI_SIGHT_OPTIONS_H_

#include <CLI/CLI.hpp>
#include <string>

#include "altitude/altitude.h"
#include "cli/parse_context.h"

namespace karvelo::cli {

// A check for an option's value: given, it is not empty (an empty --eye ''
// is refused naming the option, never taken for the default).
extern const CLI::Validator kNotEmpty;

// Which of the options a command takes, and what they apply to in the help
// ("" or " for the sextant sights").
struct SightOptionSet {
  bool limb = true;
  bool artificial_horizon = true;
  const char* whose = "";
};

// The options as typed.
struct SightOptions {
  std::string limb, ie, ic, eye, temp, pressure;
  bool artificial_horizon = false;

  // Adds the options of `set` to the command, in the order above.
  void define(CLI::App& app, const SightOptionSet& set = {});
  // Given: the parse context. Returned: an altitude request holding the
  //   options (the defaults where one was not given: the lower limb, no
  //   index error, eye at the water, the standard atmosphere, the sea
  //   horizon); the reading and the body are the caller's. Throws
  //   UsageError naming the option; --ie and --ic together are refused.
  AltitudeRequest request(const ParseContext& context) const;
};

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_SIGHT_OPTIONS_H_
