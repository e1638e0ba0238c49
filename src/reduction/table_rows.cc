/*
 * Solves and prints a table page one whole degree of declination at a time, turning the page to
 * same name when the solver's altitude reaches the crossing. The worksheet is both input and
 * running state: each pass replaces the declination, and a crossing replaces the latitude and
 * meridian angle for the rows that follow. Titles and rows are printed separately and line up only
 * while they use matching columns.
 */
#include "reduction/table_rows.h"

#include <cmath>
#include <optional>

#include "console/angle_format.h"
#include "console/input.h"
#include "reduction/extended.h"
#include "reduction/table_review.h"

namespace karvelo {
namespace {

// A latitude or declination of exactly 0 or 90 is used as these
// single-precision values (0.001' and 89.99998 degrees), keeping the
// solver's formulas clear of their poles.
constexpr double kAngleZero = 1.6666666851961054e-05;
constexpr double kAngleNinety = 89.999984741210938;

// |interp_mid - hc_mid|: how far a straight-line interpolation at 30' of
// declination is off, in degrees.
long double interpolation_error(const TableEntry& entry) {
  return std::fabs(Ext(entry.interp_mid) - entry.hc_mid);
}

}  // namespace

// The comparison is exact and knows no negative values, so the sign of a contrary latitude has to
// be applied after this call. An angle such as 89.5 passes unchanged.
double clamp_pole(double angle) {
  if (angle == 0) return kAngleZero;
  if (angle == 90) return kAngleNinety;
  return angle;
}

void print_column_headers(Screen& screen, const Worksheet& ws) {
  const bool dsd_columns = ws.show_dsd_error == kOn;
  screen.print_text(" Dec    Hc       d       Z");
  if (dsd_columns) {
    // Column 31 is also where print_table_row puts its bar; move both together.
    screen.tab_to(31);
    screen.print_text("|    dsd   cor30  err30");
  }
  screen.end_line();

  const std::string degree(1, kDegreeSign);
  screen.tab_to(3);
  screen.print_text(degree);
  screen.tab_to(8);
  screen.print_text(degree + "  '");
  screen.tab_to(18);
  screen.print_text("'");
  screen.tab_to(26);
  screen.print_text(degree);
  if (dsd_columns) {
    screen.tab_to(31);
    screen.print_text("|");
    screen.tab_to(37);
    screen.print_text("'");
    screen.tab_to(43);
    screen.print_text("'");
    screen.tab_to(50);
    screen.print_text("'");
  }
  screen.end_line();
}

void print_table_row(Screen& screen, const Worksheet& ws, const TableEntry& entry) {
  screen.print_using(" ##", ws.dec);
  screen.tab_to(5);
  print_hc_cell(screen, entry.hc);
  screen.print_text("  ");
  // d is rounded to 0.001 degree before the minute format rounds it again.
  print_minutes_signed(screen, stored(std::floor(Ext(entry.d) * 1000 + 0.5L) / 1000));
  if (entry.nonlinear_flag == 1) screen.print_text("*");
  screen.tab_to(22);
  screen.print_using("  ###.#", std::fabs(entry.z));
  if (ws.show_dsd_error == kOn) {
    screen.tab_to(31);
    screen.print_text("|  ");
    screen.print_using("###.##", entry.dsd);
    const long double error = interpolation_error(entry);
    // Below 0.05' of error both cells stay blank: 0.0005 degrees is 0.03' and prints nothing,
    // while 0.005 degrees prints 0.30 as the error.
    if (error >= kHorizonBand) {
      screen.print_text("   ");
      screen.print_using("#.##", entry.cor30);
      screen.print_text("  ");
      screen.print_using(" #.##", stored(error * 60));
    }
  }
  screen.end_line();
}

void cross_to_same_name(Screen& screen, Worksheet& ws) {
  // With sin Hc = sin lat sin dec + cos lat cos dec cos t, negating the latitude and taking 180 -
  // t reverses the sign of Hc. At t = 41 the page goes on with 139, and an altitude of -0.4
  // becomes 0.4.
  ws.t_angle = 180 - ws.t_angle;
  ws.lat = -ws.lat;
  ws.lat_name = "N";
  ws.name_relation = "S";
  screen.print_line("----- USE SAME NAME BELOW -----");
  screen.beep();

  // The row position is kept because the status line is printed in another viewport; the next
  // table row must continue below the crossing line.
  const int column = screen.cursor_column();
  const int row = screen.cursor_row();
  screen.set_viewport(24, 25);
  screen.print_text(" LAT =");
  print_dm_whole(screen, ws.lat);
  screen.print_text(",  LHA =");
  print_dm3_whole(screen, ws.t_angle);
  screen.print_text(",");
  print_dm3_whole(screen, 360 - ws.t_angle);
  screen.print_text(", ");
  screen.print_line(ws.lat >= 0 ? "SAME NAME" : "CONTRARY NAME");
  screen.set_viewport(4, 23);
  screen.locate(row, column);
}

void run_declination_rows(Console& console, Worksheet& ws) {
  Screen& screen = console.screen();
  begin_table_page(screen);
  for (int d = 0; d <= 90; ++d) {
    ws.dec = clamp_pole(d);
    TableEntry entry = solve_table_entry(ws);
    HorizonCase horizon = classify_horizon(entry.hc, ws.lat);
    // The same declination is solved again after the turn, so its row is judged by the new
    // altitude instead of being lost.
    while (horizon == HorizonCase::crossing) {
      cross_to_same_name(screen, ws);
      entry = solve_table_entry(ws);
      horizon = classify_horizon(entry.hc, ws.lat);
    }
    // A skipped declination also passes over the pause and the key check, so hidden rows take no
    // pacing time.
    if (horizon == HorizonCase::skip_row) continue;
    print_table_row(screen, ws, entry);
    pause_short(console);
    const std::optional<Key> key = console.read_key();
    // Escape ends the rows but not the page: the closing steps below still run. Other keys read
    // here are dropped.
    if (key && key->kind == Key::Kind::escape) break;
  }
  end_table_page(console, ws);
  screen.set_viewport_whole();
  screen.clear_viewport();
}

}  // namespace karvelo
