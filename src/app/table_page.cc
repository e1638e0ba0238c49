/*
 * Asks for the angles at the prompts, computes either a whole table page or one sight from them,
 * and shows the result under a fixed header. The answers live in the Worksheet, which outlasts
 * each item and supplies the defaults of later prompts, so the request builders must run after the
 * prompts. Results flow back too: a sight, or a page that showed its crossing, sets the name
 * relation offered next.
 */
#include "app/table_page.h"

#include <span>
#include <string>
#include <vector>

#include "app/prompts.h"
#include "app/table_rows.h"
#include "core/answers.h"
#include "core/page.h"
#include "text/page_lines.h"
#include "text/text_line.h"
#include "ui/input.h"
#include "ui/result_log.h"

namespace karvelo {
namespace {

// Asks again, with the full choice text, until the answer is S or C; small letters count. A
// rejected answer stays in the worksheet and becomes the next default: after "X" the prompt offers
// [ X ].
void ask_name_relation(Console& console, Worksheet& ws) {
  Screen& screen = console.screen();
  for (;;) {
    screen.print_line();
    screen.print_line(" S = LATITUDE AND DECLINATION ARE SAME NAME");
    screen.print_line(" C = LATITUDE AND DECLINATION ARE CONTRARY NAMED");
    screen.print_line();
    ask_text(console, "ENTER CHOICE (S/C) ", ws.name_relation);
    upper_letter(ws.name_relation, "s", "S");
    upper_letter(ws.name_relation, "c", "C");
    if (ws.name_relation == "S" || ws.name_relation == "C") return;
  }
}

// Unlike the name question this one takes any answer without asking again; page_request rounds
// only for "Y".
void ask_rounding(Console& console, Worksheet& ws) {
  Screen& screen = console.screen();
  screen.print_line();
  screen.print_line(" TO MATCH HO-229 TABLES, USE WHOLE DEGREES");
  screen.print_line();
  screen.print_text("ROUND LAT AND LHA TO NEAREST WHOLE DEGREE (Y/N)");
  input_text(console, ws.round_answer);
  upper_letter(ws.round_answer, "n", "N");
  upper_letter(ws.round_answer, "y", "Y");
}

// The angle groups the two items ask. The latitude and the LHA are taken
// as magnitudes: a table page has no names, and the single sight takes its
// names apart.
constexpr AngleQuestion kLatitude{
    .quantity = "LATITUDE", .deg = &Worksheet::lat_deg, .min = &Worksheet::lat_min};
// Uses the same degree and minute fields as kLatitude, so a latitude typed in one item is the
// default in the other.
constexpr AngleQuestion kNamedLatitude{.quantity = "LATITUDE",
                                       .deg = &Worksheet::lat_deg,
                                       .min = &Worksheet::lat_min,
                                       .name = &Worksheet::lat_name,
                                       .name_question = "NAME (N/S)",
                                       .letters = "NS"};
constexpr AngleQuestion kDeclination{.quantity = "DECLINATION",
                                     .deg = &Worksheet::dec_deg,
                                     .min = &Worksheet::dec_min,
                                     .name = &Worksheet::dec_name,
                                     .name_question = "NAME (N/S)",
                                     .letters = "NS"};
constexpr AngleQuestion kLha{
    .quantity = "LHA", .deg = &Worksheet::lha_deg, .min = &Worksheet::lha_min};

// Item 1's prompts, and item 2's.
const PromptBlock kTablePagePrompts[] = {kLatitude, ask_name_relation, kLha, ask_rounding};
const PromptBlock kSingleSightPrompts[] = {kNamedLatitude, kDeclination, kLha};

double entered_lat(const Worksheet& ws) {
  return angle_value(ws, kLatitude);
}

double entered_lha(const Worksheet& ws) {
  return angle_value(ws, kLha);
}

// Item 1 asks for neither the declination minutes nor the two names. They come from the worksheet
// as the defaults or item 2 left them, and so affect the page.
PageRequest page_request(const Worksheet& ws) {
  const bool contrary = ws.name_relation == "C";
  return {entered_lat(ws),        entered_lha(ws), contrary,
          ws.round_answer == "Y", ws.dec_min,      zn_rule_for(ws.lat_name, ws.dec_name, contrary)};
}

SightRequest sight_request(const Worksheet& ws) {
  return {entered_lat(ws), ws.lat_name,     angle_value(ws, kDeclination),
          ws.dec_name,     entered_lha(ws), ws.dec_min};
}

// Once the page has shown its turn to same name, the next prompts offer
// the page below it: latitude "N" and same name.
void remember_page_answers(Worksheet& ws, std::span<const PageLine> shown) {
  // `shown` ends where the page stopped. A crossing that Escape kept off the screen is not in it,
  // and the answers then stay as typed.
  for (const PageLine& line : shown) {
    if (line.kind != PageLineKind::crossing) continue;
    ws.lat_name = "N";
    ws.name_relation = "S";
  }
}

// The header line in row 1, on a cleared screen.
void start_page(Screen& screen, const std::string& header) {
  // The clearing comes first, while the viewport is still the whole screen; after set_viewport it
  // would reach the top rows only.
  screen.clear_viewport();
  screen.set_viewport(1, 4);
  show_line(screen, header);
}

}  // namespace

void run_table_page(Console& console, Worksheet& ws, int item) {
  ask_prompts(console, ws, kTablePagePrompts);
  const PageResult page = compute_page(page_request(ws));
  const std::vector<PageLine> lines = page_text(page, {ws.show_dsd_error, false});
  Screen& screen = console.screen();
  start_page(screen, lines[0].text);
  show_line(screen, lines[1].text);
  show_line(screen, lines[2].text);
  // From here only rows 4 to 23 scroll, so the three header lines stay in place above the
  // declinations.
  screen.set_viewport(4, 23);
  const std::size_t shown = run_declination_rows(console, lines, item);
  // The count is taken from the start of `lines` and must not exceed its size, as first()
  // requires.
  remember_page_answers(ws, std::span(lines).first(shown));
}

void run_single_sight(Console& console, Worksheet& ws, int item) {
  ask_prompts(console, ws, kSingleSightPrompts);
  const SightResult sight = compute_sight(sight_request(ws));
  Screen& screen = console.screen();
  start_page(screen, sight_header_line(sight));
  screen.set_viewport(4, 23);
  for (const std::string& line : sight_result_lines(sight))
    show_line(screen, line);
  screen.print_line();
  // Logged before wait_yes_key prints its prompt, so that the entry holds the result alone.
  record_screen(console, item);
  wait_yes_key(console);
  // The viewport must be whole again before the clearing, or the header in row 1 would stay on the
  // screen.
  screen.set_viewport_whole();
  screen.clear_viewport();
  // The names as typed decide the relation the next table page offers.
  ws.name_relation = sight.contrary ? "C" : "S";
}

}  // namespace karvelo
