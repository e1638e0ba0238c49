// Menu item 4 on the screen: the three prompts, then the lines of the
// computed corrections (correction.h).
#include "app/hc_correction.h"

#include <cmath>

#include "core/correction.h"
#include "text/correction_lines.h"
#include "text/text_line.h"
#include "ui/input.h"
#include "ui/result_log.h"

namespace karvelo {
namespace {

// Each question follows an empty line.
void ask(Console& console, const char* question, double& field) {
  console.screen().print_line();
  ask_number(console, question, field);
}

}  // namespace

void run_hc_correction(Console& console, Worksheet& ws, int item) {
  Screen& screen = console.screen();
  ask(console, "ENTER MINUTE PART OF DECLINATION (0-60 MIN) ", ws.corr_dec_min);
  ask(console, "ENTER d DIFFERENCE (MIN) ", ws.corr_d);
  ask(console, "ENTER dsd DIFFERENCE (MIN) ", ws.corr_dsd);
  screen.print_line();
  // The minutes and dsd are taken without sign; d keeps its sign: it is
  // negative when Hc falls as the declination grows.
  const CorrectionRequest request{std::fabs(ws.corr_dec_min), ws.corr_d, std::fabs(ws.corr_dsd)};

  const CorrectionResult result = compute_correction(request);
  for (const std::string& line : correction_lines(result))
    show_line(screen, line);

  screen.print_line();
  record_screen(console, item);
  wait_enter(console);
  screen.clear_viewport();
  // The next time, the answers are offered as they were used.
  ws.corr_dec_min = request.dec_min;
  ws.corr_dsd = request.dsd;
}

}  // namespace karvelo
