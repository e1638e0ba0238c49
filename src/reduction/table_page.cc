/*
 * Runs two prompt-driven screens: a page of altitudes by declination for one latitude and meridian
 * angle, and the altitude and azimuth of a single sight. Both fill the worksheet from shared
 * prompts and print a header, then either hand over to the row loop or solve once. The worksheet
 * carries the values between the steps, so order counts: the latitude stays unsigned until the
 * header is printed, and printing it gives a contrary latitude the negative sign the solver
 * expects.
 */
#include "reduction/table_page.h"

#include <cmath>
#include <string>

#include "console/angle_format.h"
#include "console/input.h"
#include "console/result_log.h"
#include "reduction/answers.h"
#include "reduction/extended.h"
#include "reduction/solver.h"
#include "reduction/table_rows.h"

namespace karvelo {
namespace {

enum class Page { table, single_sight };

// The two members of an LHA pair: the meridian angle (at most 180) and its
// complement to 360; a table page serves both.
struct LhaPair {
  double low = 0;
  double high = 0;
};

// Halves go up: 40.5 gives 41 and 40.4 gives 40. The sum is carried in extended precision and
// becomes a double at the end.
double round_whole(double x) {
  return stored(std::floor(Ext(x) + 0.5L));
}

// Repeats the menu until the answer, with lower case accepted, is exactly S or C. The table page
// has no declination name to compare, so the relation has to be asked for.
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

void ask_names_and_declination(Console& console, Worksheet& ws) {
  Screen& screen = console.screen();
  ask_text(console, "ENTER LATITUDE NAME (N/S) ", ws.lat_name);
  upper_letter(ws.lat_name, "n", "N");
  upper_letter(ws.lat_name, "s", "S");
  screen.print_line();
  ask_number(console, "ENTER DECLINATION (DEG) ", ws.dec_deg);
  ask_number(console, "ENTER DECLINATION (MIN) ", ws.dec_min);
  ask_text(console, "ENTER DECLINATION NAME (N/S) ", ws.dec_name);
  ws.dec = clamp_pole(angle_magnitude(ws.dec_deg, ws.dec_min));
  upper_letter(ws.dec_name, "n", "N");
  upper_letter(ws.dec_name, "s", "S");
}

// An LHA of 319 gives low 41, high 319 and side E; an LHA of 41 gives the same pair with side W.
// Exactly 180 counts as west, with both members 180.
LhaPair fold_lha(Worksheet& ws) {
  LhaPair pair;
  if (ws.lha > 180) {
    pair.high = ws.lha;
    pair.low = 360 - ws.lha;
    ws.t_side = "E";
  } else {
    pair.low = ws.lha;
    pair.high = 360 - ws.lha;
    ws.t_side = "W";
  }
  ws.t_angle = pair.low;
  return pair;
}

void ask_rounding(Console& console, Worksheet& ws, LhaPair& pair) {
  Screen& screen = console.screen();
  screen.print_line();
  screen.print_line(" TO MATCH HO-229 TABLES, USE WHOLE DEGREES");
  screen.print_line();
  screen.print_text("ROUND LAT AND LHA TO NEAREST WHOLE DEGREE (Y/N)");
  input_text(console, ws.round_answer);
  upper_letter(ws.round_answer, "n", "N");
  upper_letter(ws.round_answer, "y", "Y");
  // Any answer other than Y, an empty one included, leaves the angles as entered.
  if (ws.round_answer != "Y") return;
  ws.lat = round_whole(ws.lat);
  // The solver works from t_angle while the header prints the pair, so both copies are rounded;
  // otherwise the page would be titled with angles it was not computed for.
  ws.t_angle = round_whole(ws.t_angle);
  ws.lha = round_whole(ws.lha);
  pair.low = round_whole(pair.low);
  pair.high = round_whole(pair.high);
}

// The prompts both items share, with each item's own questions between
// them; leaves lat, dec (single sight), lha, t_angle and t_side set.
LhaPair read_inputs(Console& console, Worksheet& ws, Page page) {
  Screen& screen = console.screen();
  screen.print_line();
  ask_number(console, "ENTER LATITUDE (DEG) ", ws.lat_deg);
  ask_number(console, "ENTER LATITUDE (MIN) ", ws.lat_min);
  ws.lat = clamp_pole(angle_magnitude(ws.lat_deg, ws.lat_min));
  if (page == Page::table) {
    ask_name_relation(console, ws);
  } else {
    ask_names_and_declination(console, ws);
  }
  screen.print_line();
  ask_number(console, "ENTER LHA (DEG) ", ws.lha_deg);
  ask_number(console, "ENTER LHA (MIN) ", ws.lha_min);
  ws.lha = angle_magnitude(ws.lha_deg, ws.lha_min);
  // Folding comes before the rounding question because rounding changes t_angle and the pair,
  // which are set here.
  LhaPair pair = fold_lha(ws);
  if (page == Page::table) ask_rounding(console, ws, pair);
  return pair;
}

// The header line in row 1. The latitude is shown without sign and negated
// afterwards for contrary name.
void print_page_header(Screen& screen, Worksheet& ws, const LhaPair& pair, Page page) {
  screen.print_text(" LAT =");
  print_dm_whole(screen, ws.lat);
  if (page == Page::single_sight) {
    screen.print_text(" " + ws.lat_name + ",  DEC =");
    print_dm_whole(screen, ws.dec);
    screen.print_text(" " + ws.dec_name);
  }
  screen.print_text(",  LHA =");
  if (page == Page::table) {
    print_dm3_whole(screen, pair.low);
    screen.print_text(",");
    print_dm3_whole(screen, pair.high);
  } else {
    print_dm3_whole(screen, ws.lha);
  }
  screen.print_text(",  ");
  const bool contrary = page == Page::table ? ws.name_relation == "C" : ws.lat_name != ws.dec_name;
  // The solver reads name_relation for a single sight too, so the relation found from the two
  // names is stored: N with S is contrary, N with N is same.
  if (page == Page::single_sight) ws.name_relation = contrary ? "C" : "S";
  // A contrary latitude of 31 is printed as 31 and solved as -31. Printing the header twice for
  // the same worksheet would turn the sign back.
  if (contrary) ws.lat = -ws.lat;
  screen.print_line(contrary ? "CONTRARY NAME" : "SAME NAME");
}

void start_page(Screen& screen, Worksheet& ws, const LhaPair& pair, Page page) {
  // Clearing comes before the viewport is narrowed, so it acts on the area the caller had set and
  // not just on the header rows.
  screen.clear_viewport();
  screen.set_viewport(1, 4);
  print_page_header(screen, ws, pair, page);
}

// Hc, Z and Zn of a single sight, from row 4.
void show_sight_result(Screen& screen, const Worksheet& ws, const TableEntry& entry) {
  const std::string degree(1, kDegreeSign);
  screen.print_text(" Hc = ");
  print_dm_tenths(screen, entry.hc);
  screen.end_line();
  screen.print_text(" Z  =" + ws.lat_name);
  screen.print_using("###.#", std::fabs(entry.z));
  screen.print_line(degree + ws.t_side);
  screen.print_text(" Zn = ");
  // The entry holds a true azimuth for each side of the meridian. An LHA of 319 was solved with a
  // meridian angle of 41, so its azimuth is the one for 360 - 41.
  screen.print_using("###.#", std::fabs(ws.lha > 180 ? entry.zn_if_east : entry.zn_if_west));
  screen.print_line(degree);
}

}  // namespace

void run_table_page(Console& console, Worksheet& ws) {
  const LhaPair pair = read_inputs(console, ws, Page::table);
  Screen& screen = console.screen();
  start_page(screen, ws, pair, Page::table);
  print_column_headers(screen, ws);
  // The header and titles stay above this viewport while the rows scroll inside it. The row loop
  // clears the whole screen when it ends, so nothing is left to do here.
  screen.set_viewport(4, 23);
  run_declination_rows(console, ws);
}

void run_single_sight(Console& console, Worksheet& ws) {
  const LhaPair pair = read_inputs(console, ws, Page::single_sight);
  Screen& screen = console.screen();
  start_page(screen, ws, pair, Page::single_sight);
  screen.set_viewport(4, 23);
  // The solve must follow start_page, which has by now set the sign of the latitude and the name
  // relation.
  show_sight_result(screen, ws, solve_table_entry(ws));
  screen.print_line();
  record_screen(console, 2);
  wait_yes_key(console);
  screen.set_viewport_whole();
  screen.clear_viewport();
}

}  // namespace karvelo
