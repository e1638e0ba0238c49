// The drawing of runs of sights: for each run its observed altitudes
// against time, the fitted curve through them, the outliers marked and the
// best sight, one panel a run down an A4 page.
#ifndef KARVELO_DRAW_RUN_SHEET_H_
#define KARVELO_DRAW_RUN_SHEET_H_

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

// Given: the runs (the first four are drawn) and the file.
// Returned: empty when the file was written, else why not.
DrawingResult write_run_sheet(const std::vector<RunPanel>& panels, const std::string& path);

}  // namespace karvelo

#endif  // KARVELO_DRAW_RUN_SHEET_H_
