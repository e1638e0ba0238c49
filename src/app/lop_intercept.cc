// Menu item 3 on the screen: the fourteen prompts, then the intercept
// screen composed from the computed result (intercept.h).
#include "app/lop_intercept.h"

#include <cmath>
#include <string>

#include "app/prompts.h"
#include "core/intercept.h"
#include "text/intercept_lines.h"
#include "text/text_line.h"
#include "ui/input.h"
#include "ui/result_log.h"

namespace karvelo {
namespace {

// The fourteen prompts: five angle groups, four of them with a name or sign.
constexpr AngleQuestion kDrLatitude{.quantity = "DR LATITUDE",
                                    .deg = &Worksheet::lat_deg,
                                    .min = &Worksheet::lat_min,
                                    .name = &Worksheet::lat_name,
                                    .name_question = "NAME (N/S)",
                                    .letters = "NS",
                                    .negative = "S"};
// The minutes serve twice: as part of the angle and, in read_sight, on their own as the minutes
// the table entry is corrected for.
constexpr AngleQuestion kDeclination{.quantity = "DECLINATION",
                                     .deg = &Worksheet::dec_deg,
                                     .min = &Worksheet::dec_min,
                                     .name = &Worksheet::dec_name,
                                     .name_question = "NAME (N/S)",
                                     .letters = "NS",
                                     .negative = "S"};
// Only "-" makes the altitude negative; another text such as "x" counts as positive and is shown
// as typed.
constexpr AngleQuestion kHo{.quantity = "Ho",
                            .deg = &Worksheet::ho_deg,
                            .min = &Worksheet::ho_min,
                            .name = &Worksheet::ho_sign,
                            .name_question = "SIGN (+/-)",
                            .negative = "-"};
// Without a name this group asks two questions, not three, which makes 3 + 3 + 3 + 2 + 3 = 14. LHA
// is GHA plus the signed longitude, so with longitude 0 the two are equal.
constexpr AngleQuestion kGha{.quantity = "GHA",
                             .notice = " (IF DR LONGITUDE IS 0, THEN LHA CAN BE ENTERED)",
                             .deg = &Worksheet::gha_deg,
                             .min = &Worksheet::gha_min};
// West is negative, so GHA 110°11' with 150°44' W gives -40°33', an LHA of 319°27'.
constexpr AngleQuestion kDrLongitude{.quantity = "DR LONGITUDE",
                                     .deg = &Worksheet::dr_lon_deg,
                                     .min = &Worksheet::dr_lon_min,
                                     .name = &Worksheet::dr_lon_name,
                                     .name_question = "NAME (W/E)",
                                     .letters = "WE",
                                     .negative = "W"};

// The array order is the order of the questions on the screen.
const PromptBlock kPrompts[] = {kDrLatitude, kDeclination, kHo, kGha, kDrLongitude};

// The answers land in the worksheet, so the request can be built only after the prompts have run.
InterceptRequest read_sight(Console& console, Worksheet& ws) {
  ask_prompts(console, ws, kPrompts);
  InterceptOptions options;
  // Both switches come from the worksheet, not from a prompt here, and each drops only its own
  // correction.
  options.z_correction = ws.z_correction;
  options.dsd_correction = ws.dsd_correction;
  // Names travel beside their angles because the result shows them and compares them: latitude
  // name X against declination N counts as contrary.
  return intercept_request({angle_value(ws, kDrLatitude), ws.lat_name},
                           {angle_value(ws, kDrLongitude), ws.dr_lon_name},
                           {angle_value(ws, kDeclination), ws.dec_name}, ws.dec_min,
                           {angle_value(ws, kHo), ws.ho_sign}, angle_value(ws, kGha), options);
}

}  // namespace

void run_lop_by_intercept(Console& console, Worksheet& ws, int item) {
  Screen& screen = console.screen();
  // The prompts run inside this argument, so the questions are finished before the screen is
  // cleared for the result.
  const InterceptResult result = compute_intercept(read_sight(console, ws));
  screen.clear_viewport();
  screen.print_line();
  for (const std::string& line : intercept_lines(result))
    show_line(screen, line);
  screen.print_line();
  // Must come while the result is still on the screen, before the wait adds its own line and the
  // clearing below removes everything.
  record_screen(console, item);
  wait_yes_key(console);
  // The viewport is widened first so that the clearing reaches every row, as the menu expects.
  screen.set_viewport_whole();
  screen.clear_viewport();
  // The table was entered same or contrary name by the two names: the next
  // table page offers that answer.
  ws.name_relation = result.ap.contrary ? "C" : "S";
}

}  // namespace karvelo
