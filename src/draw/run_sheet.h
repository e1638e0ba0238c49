// The drawing of runs of sights: for each run its observed altitudes
// against UT, the fitted curve through them, each sight numbered as the
// text numbers it, the outliers ringed and labelled as the text labels
// them, and the best sight; one panel a run, the panels filling an A4
// page, the axes ticked at round clock times and round minutes of arc.
#ifndef KARVELO_DRAW_RUN_SHEET_H_
#define KARVELO_DRAW_RUN_SHEET_H_

#include <optional>
#include <string>
#include <vector>

#include "draw/surface.h"
#include "fix/sight_run.h"

namespace karvelo {

// One run as the sheet draws it: the computed run, its body and the time
// of its first sight (the panel's time axis counts from it).
struct RunPanel {
  std::string body;
  std::string first_time;  // "13:30:00"
  RunResult run;
};

// Ticks at round values over [lo, hi]: every multiple of one of `steps`
// (the smallest that gives no more than `most` ticks; the largest where
// none does) that lies in the range.
struct AxisTicks {
  double step = 0;
  std::vector<double> at;
};
AxisTicks round_ticks(double lo, double hi, const std::vector<double>& steps, int most);

// The steps of the time axis, seconds, and of the altitude axis, minutes
// of arc.
extern const std::vector<double> kTimeTickSteps;
extern const std::vector<double> kAltitudeTickSteps;

// Given: the runs (the first four are drawn), the file, and the time
//   scales' note past the end of the leap-second table (set at the page's
//   foot).
// Returned: empty when the file was written, else why not.
DrawingResult write_run_sheet(const std::vector<RunPanel>& panels, const std::string& path,
                              const std::optional<std::string>& scale_note = std::nullopt);

}  // namespace karvelo

#endif  // KARVELO_DRAW_RUN_SHEET_H_
