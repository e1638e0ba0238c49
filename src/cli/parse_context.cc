/*
 * Settles which local degree sign the angle parser takes, and turns a parsed angle into a signed
 * value with its name letter.
 */
#include "cli/parse_context.h"

namespace karvelo::cli {

// The view points into `style`, which must outlive it.
std::string_view typed_degree(const TextStyle& style) {
  return style.degree == "o" ? std::string_view() : std::string_view(style.degree);
}

NamedAngle named_angle(const ParseContext& context, std::string_view text, const AngleKind& kind,
                       std::string_view argument) {
  const AngleArg a = context.angle(text, kind, argument);
  const std::string name(1, kind.letters[a.negative ? 1 : 0]);
  // The sign goes on the degrees; minutes pass through as parsed.
  return {a.negative ? -a.degrees : a.degrees, a.minutes, name};
}

}  // namespace karvelo::cli
