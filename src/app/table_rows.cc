#include "app/table_rows.h"

#include <optional>

#include "app/table_review.h"
#include "text/page_lines.h"
#include "text/text_line.h"
#include "ui/input.h"

namespace karvelo {
namespace {

// Below the crossing the page is same name: the next prompts offer it.
void take_same_name(Worksheet& ws) {
  ws.lat_name = "N";
  ws.name_relation = "S";
}

// The crossing line with the bell, and the status line left standing in
// row 24; the rows go on below the crossing line.
void show_crossing(Screen& screen, const PageCrossing& crossing) {
  screen.print_line(crossing_line());
  screen.beep();
  const int column = screen.cursor_column();
  const int row = screen.cursor_row();
  screen.set_viewport(24, 25);
  show_line(screen, crossing_status_line(crossing));
  screen.set_viewport(4, 23);
  screen.locate(row, column);
}

}  // namespace

void print_column_headers(Screen& screen, bool dsd_columns) {
  show_line(screen, column_titles_line(dsd_columns));
  show_line(screen, column_units_line(dsd_columns));
}

void run_declination_rows(Console& console, Worksheet& ws, const PageResult& page) {
  Screen& screen = console.screen();
  begin_table_page(screen);
  const bool dsd_columns = ws.show_dsd_error;
  bool stopped = false;  // by Escape, before the last row
  for (int d = 0; d < kPageRows; ++d) {
    const PageRow& row = page.rows[d];
    if (page.crossing && page.crossing->row == d) {
      take_same_name(ws);
      show_crossing(screen, *page.crossing);
    }
    if (row.skipped) continue;
    show_line(screen, table_row_line(row, dsd_columns));
    pause_short(console);
    const std::optional<Key> key = console.read_key();
    if (key && key->kind == Key::Kind::escape) {
      stopped = d < kPageRows - 1;
      break;
    }
  }
  end_table_page(console, stopped);
  screen.set_viewport_whole();
  screen.clear_viewport();
}

}  // namespace karvelo
