// The passage as the log abstract writes it: the DR and EP at a moment with
// the course and distance made good, the fixes with the set and drift each
// shows, their mean, a run between two moments and the noon-to-noon days.
// Composed with the kDegreeSign byte, like the screens' lines.
#ifndef KARVELO_TEXT_PASSAGE_LINES_H_
#define KARVELO_TEXT_PASSAGE_LINES_H_

#include <optional>
#include <string>
#include <vector>

#include "fix/passage.h"

namespace karvelo {

// "110.0° 0.80 kn": a current's set to tenths and drift to hundredths.
std::string current_text(double set, double drift);

// What the abstract names: the times as the caller shows them.
struct PassageNames {
  std::size_t rows = 0;
  std::string first, last;  // the log's first and last times
  std::string at;           // the moment of the DR
  std::string last_fix;     // the fix the DR runs from
  std::vector<std::string> fix_times;
  bool current_from_fixes = false;
  std::optional<SetDrift> ep_current;  // the current the EP took, if any
  std::optional<PassageRun> run;
  std::string run_from, run_to;
  std::optional<std::vector<PassageRun>> days;
  std::vector<std::string> day_from, day_to;  // each day's noons
  std::string zone;                           // "ZD +2"
};

// Given: a worked passage, its state at the moment, and the names.
// Returned: the abstract's lines.
std::vector<std::string> passage_lines(const Passage& p, const PassageState& s,
                                       const PassageNames& names);

}  // namespace karvelo

#endif  // KARVELO_TEXT_PASSAGE_LINES_H_
