/*
 * Splits a typed range at its dash, reads each end as plain digits and checks the result against
 * the limits of its kind. The checks run from form to bounds to order to size, and the first that
 * fails throws through refuse, whose message also states what would be accepted.
 */
#include "cli/degree_range.h"

#include <charconv>
#include <string>

#include "cli/angle_arg.h"

namespace karvelo::cli {
namespace {

// Never returns, so code after a call may rely on the check having passed.
[[noreturn]] void refuse(std::string_view text, const RangeKind& kind, std::string_view argument,
                         const std::string& why) {
  throw UsageError(std::string(argument) + " '" + std::string(text) + "': " + why +
                   "; expected up to " + std::to_string(kind.most) + " " + kind.what +
                   " as whole degrees from 0 to " + std::to_string(kind.max) + ", e.g. " +
                   std::string(argument) + " " + kind.example);
}

// Whole degrees: digits alone.
bool whole_degrees(std::string_view text, int& value) {
  // Three digits are enough for 360 and keep the value far from overflow. Leading zeros pass:
  // "007" is 7.
  if (text.empty() || text.size() > 3) return false;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

DegreeRange parse_degree_range(std::string_view text, const RangeKind& kind,
                               std::string_view argument) {
  // The search starts at the second character, so a leading minus stays in the first part and
  // fails the digit test: "-5" is refused, not read as a range with an empty start.
  const std::size_t dash = text.find('-', 1);
  const std::string_view first = text.substr(0, dash);
  // A lone degree serves as both ends, giving a count of 1. In "30-" the last part is empty and is
  // refused below.
  const std::string_view last = dash == std::string_view::npos ? first : text.substr(dash + 1);
  DegreeRange r;
  if (!whole_degrees(first, r.first) || !whole_degrees(last, r.last)) {
    refuse(text, kind, argument, "not a range of whole degrees");
  }
  if (r.first > kind.max || r.last > kind.max) {
    refuse(text, kind, argument, "beyond " + std::to_string(kind.max) + " degrees");
  }
  // Must come before the count, which would be zero or negative for a descending range and so pass
  // the size limit.
  if (r.last < r.first) refuse(text, kind, argument, "a descending range");
  // Both ends count: 30-37 is 8 latitudes and passes, 30-38 is 9 and does not.
  if (r.count() > kind.most) {
    refuse(text, kind, argument, std::to_string(r.count()) + " " + kind.what);
  }
  return r;
}

}  // namespace karvelo::cli
