// What every command reads its arguments with: the degree sign of the
// user's locale (so that every angle takes it), how its text shows the
// degree sign, and where standard input comes from.
#ifndef KARVELO_CLI_PARSE_CONTEXT_H_
#define KARVELO_CLI_PARSE_CONTEXT_H_

#include <functional>
#include <string>
#include <string_view>

#include "cli/angle_arg.h"
#include "cli/output.h"

namespace karvelo::cli {

// The degree sign the user may type besides the UTF-8 one: the locale's
// own, where it has one (see parse_angle); empty where it has none.
std::string_view typed_degree(const TextStyle& style);

struct ParseContext {
  TextStyle style;
  // The whole of standard input; called at most once, and only by a command
  // told to read it ("-").
  std::function<std::string()> read_stdin;

  // The locale's degree sign as typed_degree gives it.
  std::string_view local_degree() const { return typed_degree(style); }

  // An angle argument, taking the locale's degree sign (see parse_angle).
  AngleArg angle(std::string_view text, const AngleKind& kind, std::string_view argument) const {
    return parse_angle(text, kind, argument, local_degree());
  }
  // The same, signed: negative for a minus sign or the second name letter.
  double signed_angle(std::string_view text, const AngleKind& kind,
                      std::string_view argument) const {
    const AngleArg a = angle(text, kind, argument);
    return a.negative ? -a.degrees : a.degrees;
  }
};

// A signed angle with its name: "S" or "W" for the second letter or a minus
// sign, else "N" or "E".
struct NamedAngle {
  double value = 0;  // signed
  double minutes = 0;
  std::string name;
};

// Given: the text, a kind with name letters and the argument it came from.
// Returned: the angle with its name. Throws UsageError.
NamedAngle named_angle(const ParseContext& context, std::string_view text, const AngleKind& kind,
                       std::string_view argument);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_PARSE_CONTEXT_H_
