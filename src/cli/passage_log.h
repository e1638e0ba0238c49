// A log of the passage (see karvelo track) read into its worked passage:
// the one book reader's records made into the log's rows, each refused
// with its row and column where it cannot be, and the passage worked from
// them, refused naming the row at fault. Read by `karvelo track` and by
// every command that takes --log in place of a DR.
#ifndef KARVELO_CLI_PASSAGE_LOG_H_
#define KARVELO_CLI_PASSAGE_LOG_H_

#include <optional>
#include <string>
#include <vector>

#include "almanac/time.h"
#include "cli/parse_context.h"
#include "cli/time_args.h"
#include "fix/passage.h"

namespace karvelo::cli {

// The passage's time scale: TT seconds from J2000, real seconds whatever
// leap seconds UTC takes (the fix's scale too).
inline double seconds_of(const almanac::Moment& m) {
  return almanac::tt_seconds_from_j2000(m);
}

// The UT moments of the log, counted from its first row.
struct Clock {
  almanac::Moment reference;
  double reference_s = 0;

  almanac::Moment moment(double s) const { return almanac::later(reference, s - reference_s); }
  std::string text(double s) const { return almanac::iso_utc(moment(s)); }
};

struct PassageLog {
  Passage passage;
  std::vector<std::string> where;  // each row's place, "row 3" or "entry 2"
  almanac::Moment first;           // the first row's moment
  Clock clock() const { return {first, seconds_of(first)}; }
};

// The refusal of a DR that reaches a pole, with the moment it does.
std::string pole_text(const PoleReached& pole, const Clock& clock);

// Given: the log's path ("-" for standard input), the argument it came
//   from ("LOG", "--log"), how the times were kept, and the context.
// Returned: the worked log. Throws UsageError naming the log and the row:
//   a column of no log, a cell that does not read, no rows, a fault of the
//   passage.
PassageLog read_passage_log(const std::string& path, const std::string& argument,
                            const TimeKeeping& keeping, const ParseContext& context);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_PASSAGE_LOG_H_
