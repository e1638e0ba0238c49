// Angles and minutes as the command line takes them: decimal degrees
// ("41.5", "-12.25") or whole degrees and minutes ("41°20.5'", "41d20.5m",
// "41:20.5", "41 20.5"), with a name letter before or after where the
// quantity has one ("N41°20'", "41°20'N", "65°50'W"). A minus sign and a
// name letter together are refused, and so is anything out of range.
#ifndef KARVELO_CLI_ANGLE_ARG_H_
#define KARVELO_CLI_ANGLE_ARG_H_

#include <string>
#include <string_view>

#include "cli/usage_error.h"

namespace karvelo::cli {

// What an angle argument stands for: its range, its name letters (none, N/S
// or E/W) and whether it may carry a sign.
struct AngleKind {
  const char* what;     // "a latitude", for the messages
  double max;           // the magnitude runs 0..max, or -max..max when signed
  const char* letters;  // positive then negative letter ("NS", "EW"), or ""
  bool signed_value;    // a minus sign (or the second letter) is allowed
  const char* example;
};

inline constexpr AngleKind kLatitude{"a latitude", 90, "NS", true, "41:20.5N"};
inline constexpr AngleKind kPageLatitude{"a latitude without sign or name (see --contrary)", 90, "",
                                         false, "41:20.5"};
inline constexpr AngleKind kDeclination{"a declination", 90, "NS", true, "15:22N"};
inline constexpr AngleKind kLongitude{"a longitude", 180, "EW", true, "65:50W"};
inline constexpr AngleKind kHourAngle{"an hour angle", 360, "", false, "319:27"};
inline constexpr AngleKind kAltitude{"an altitude", 90, "", true, "50:00 or -0:30"};

struct AngleArg {
  double degrees = 0;     // the magnitude, as |degrees + minutes / 60|
  double minutes = 0;     // the minutes as typed, or those of a decimal value
  bool negative = false;  // a minus sign, or the second name letter
  std::string letter;     // the name letter as an upper-case text, or empty
};

// Given: the text, the option or argument it came from ("--lat"), and the
//   degree sign as the user's locale encodes it, where that is not UTF-8
//   (byte B0 in Latin-1; empty for none).
// Returned: the angle. Throws UsageError for anything else.
// Notes: the UTF-8 degree sign is taken in every locale.
AngleArg parse_angle(std::string_view text, const AngleKind& kind, std::string_view argument,
                     std::string_view local_degree = {});

// A plain number of minutes within -max..max (0..max when not signed).
double parse_minutes(std::string_view text, double max, bool signed_value,
                     std::string_view argument, const char* example);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_ANGLE_ARG_H_
