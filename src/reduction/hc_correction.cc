// Menu item 4: the corrections a tabulated Hc needs for the minutes of
// declination, in minutes of arc.
//
// The d correction is the minutes' share of d; the DSD correction is the
// solver's formula for the declination minutes, here on |dsd| and kept
// unrounded and without the solver's 0.099' threshold, since the user adds
// it to the printed Hc by hand. Nothing is rounded here: the template shows
// hundredths.
#include "reduction/hc_correction.h"

#include <cmath>

#include "console/input.h"
#include "console/result_log.h"
#include "reduction/extended.h"
#include "reduction/solver.h"

namespace karvelo {
namespace {

// Wide enough for any d of the tables; larger values show the "%" marker.
constexpr const char* kMinutesTemplate = "###.##";

// The labels are padded so the three numbers stand in one column.
void print_result(Screen& screen, const char* label, double minutes, const char* unit) {
  screen.print_text(label);
  screen.print_using(kMinutesTemplate, minutes);
  screen.print_line(unit);
}

// Each question follows an empty line.
void ask(Console& console, const char* question, double& field) {
  console.screen().print_line();
  ask_number(console, question, field);
}

}  // namespace

void run_hc_correction(Console& console, Worksheet& ws) {
  Screen& screen = console.screen();
  ask(console, "ENTER MINUTE PART OF DECLINATION (0-60 MIN) ", ws.corr_dec_min);
  ws.corr_dec_min = std::fabs(ws.corr_dec_min);
  // d keeps its sign: it is negative when Hc falls as the declination grows.
  ask(console, "ENTER d DIFFERENCE (MIN) ", ws.corr_d);
  ask(console, "ENTER dsd DIFFERENCE (MIN) ", ws.corr_dsd);
  ws.corr_dsd = std::fabs(ws.corr_dsd);
  screen.print_line();

  // Divided first, then multiplied.
  const double d_term = stored(Ext(ws.corr_dec_min) / 60 * ws.corr_d);
  const double dsd_term = dsd_correction_minutes(ws.corr_dec_min, ws.corr_dsd);
  const double total = stored(Ext(d_term) + dsd_term);
  print_result(screen, "d CORRECTION     = ", d_term, " MINUTES");
  print_result(screen, "dsd CORRECTION   = ", dsd_term, " MINUTES");
  print_result(screen, "TOTAL CORRECTION = ", total, " MINUTES TO Hc");

  screen.print_line();
  record_screen(console, 4);
  wait_enter(console);
  screen.clear_viewport();
}

}  // namespace karvelo
