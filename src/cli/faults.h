// The faults of a sight the computing layers return, each mapped once to
// the argument it is due to and the message the command line prints, for
// every command that corrects or names a body's sight.
#ifndef KARVELO_CLI_FAULTS_H_
#define KARVELO_CLI_FAULTS_H_

#include <optional>
#include <string>

#include "altitude/altitude.h"
#include "altitude/body_sight.h"

namespace karvelo::cli {

struct SightOptions;
struct SightRecord;

// An argument as the command took it: its name as the command names it (an
// option, "--hs", or a sight book's column, "hs") and its text as typed
// (empty where it was not given).
struct GivenArgument {
  std::string name;
  std::optional<std::string> text;
};

// The arguments of one sight a fault can be due to.
struct SightArguments {
  GivenArgument body{"--body", {}}, time{"--time", {}}, hs{"--hs", {}}, limb{"--limb", {}},
      ie{"--ie", {}}, eye{"--eye", {}}, temp{"--temp", {}}, pressure{"--pressure", {}};
};

// Given: the sextant options of the command line.
// Returned: the arguments named as options, with the texts given (the
//   index error as --ic where that was the one given).
SightArguments option_arguments(const SightOptions& options);

// Given: a sight book's row and the command line's options.
// Returned: the row's arguments, named by its own columns where it gives
//   them (body, time, hs, limb, ie or ic, eye, temp, pressure), else by the
//   options.
SightArguments row_arguments(const SightRecord& row, const SightArguments& options);

// Given: a sight's fault (not none), the corrections' fault where the
//   sight's is BodySightFault::altitude, the body's name ("Moon") and the
//   sight's arguments.
// Returned: one line naming the argument the fault is due to, e.g.
//   "--hs '95': above 90 degrees; ...".
std::string sight_fault_text(BodySightFault fault, AltitudeFault altitude,
                             const std::string& body_name, const SightArguments& given);

// The same for a refused body sight.
std::string sight_fault_text(const BodySightResult& result, const std::string& body_name,
                             const SightArguments& given);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_FAULTS_H_
