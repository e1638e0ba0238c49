// A range of whole degrees as the command line takes it: "30-37", or one
// degree alone ("30"), ascending, within limits and of at most a given
// number of degrees.
#ifndef KARVELO_CLI_DEGREE_RANGE_H_
#define KARVELO_CLI_DEGREE_RANGE_H_

#include <string_view>

namespace karvelo::cli {

struct DegreeRange {
  int first = 0;
  int last = 0;
  int count() const { return last - first + 1; }
};

// What a range argument may hold.
struct RangeKind {
  const char* what;  // "latitudes", for the messages
  int max;           // the degrees run 0..max
  int most;          // the most degrees in one range
  const char* example;
};

inline constexpr RangeKind kVolumeLatitudes{"latitudes", 90, 8, "30-37"};
inline constexpr RangeKind kVolumeHourAngles{"hour angles", 360, 361, "30-40"};

// Given: the text and the argument it came from ("LATS").
// Returned: the range. Throws UsageError (one line naming the argument) for
//   a fraction, a descending range, a degree beyond 0..max or more than
//   `most` degrees.
DegreeRange parse_degree_range(std::string_view text, const RangeKind& kind,
                               std::string_view argument);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_DEGREE_RANGE_H_
