// Inputs for the drawings taken from the program itself: an intercept
// screen read back into a LopPlotInput, the text of a table page, an
// almanac page and the plotting sheet of a fix as the command line draws
// it.
#ifndef KARVELO_TESTS_DRAW_SAMPLES_H_
#define KARVELO_TESTS_DRAW_SAMPLES_H_

#include <string>
#include <vector>

#include "almanac/daily_page.h"
#include "core/intercept.h"
#include "draw/lop_plot.h"
#include "draw/page_plot.h"
#include "draw/surface.h"
#include "draw/volume_sheet.h"
#include "ui/screen.h"

namespace karvelo::testing {

// The intercept screen after answering the fourteen prompts of menu item 3
// in order (DR latitude deg, min, name; declination deg, min, name; Ho deg,
// min, sign; GHA deg, min; DR longitude deg, min, name). An empty or
// missing answer keeps the default.
Screen intercept_screen(const std::vector<std::string>& answers);

// The sight the command line builds from the same fourteen answers, all
// given: the same values the screen computes from.
InterceptRequest intercept_request(const std::vector<std::string>& answers);

// The fourteen answers of the default intercept, written out.
const std::vector<std::string>& default_intercept_answers();

// The numbers of an intercept screen as the drawing takes them.
LopPlotInput lop_input_from_screen(const Screen& screen);

// The default intercept, from its computed result.
LopPlotInput default_lop_input();

// Menu item 1's answers: latitude deg and min, "S" or "C", LHA deg and min,
// rounding; empty keeps the default.
struct PageAnswers {
  std::string lat_deg, lat_min, relation, lha_deg, lha_min, round;
};

// The page as the screen prints it: the header, the two title rows, then
// every line of the body (rows, and the crossing and status lines where
// the page turns to same name). `dsd_columns` switches menu item 8 on
// first.
std::vector<std::string> page_text(const PageAnswers& answers, bool dsd_columns);

// The default page: latitude 31, LHA 41/319, same name, from its computed
// result.
PagePlotInput default_page_input();

// The volume page of latitudes 30 to 37 for LHA 41/319, contrary name, with
// its stepped line, from the latitudes' computed pages.
VolumePlotInput default_volume_input();

// The almanac's daily page of 2024-06-02, as `karvelo almanac --day
// 2024-06-02` works it.
almanac::DailyPage sample_daily_page();

// `karvelo fix doc/examples/three-stars.csv --dr 40:25N 70:55W --course 060
// --speed 12 --plot PATH`: the README's three-star sight book; the
// command's message as the error when it fails.
DrawingResult write_sample_fix_sheet(const std::string& path);

// `karvelo plan --dr 40:25N 70:55W --twilight evening --date 2024-06-14
// --eye 4m --zone -04:00 --plot PATH`: the sky chart of an evening with the
// Moon near its first quarter.
DrawingResult write_sample_sky_chart(const std::string& path);

}  // namespace karvelo::testing

#endif  // KARVELO_TESTS_DRAW_SAMPLES_H_
