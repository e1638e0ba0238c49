#include "app/table_rows.h"

#include <optional>

#include "app/table_review.h"
#include "text/text_line.h"
#include "ui/input.h"

namespace karvelo {
namespace {

// The crossing line with the bell; the rows go on below it.
void show_crossing(Screen& screen, const PageLine& line) {
  screen.print_line(line.text);
  screen.beep();
}

// The status line, left standing in row 24 below the rows.
void show_status(Screen& screen, const PageLine& line) {
  const int column = screen.cursor_column();
  const int row = screen.cursor_row();
  screen.set_viewport(24, 25);
  show_line(screen, line.text);
  screen.set_viewport(4, 23);
  screen.locate(row, column);
}

// The lines above the body: the header and the column titles.
constexpr std::size_t kHeadLines = 3;

}  // namespace

std::size_t run_declination_rows(Console& console, std::span<const PageLine> lines, int item) {
  Screen& screen = console.screen();
  begin_table_page(screen);
  std::size_t shown = kHeadLines;
  bool stopped = false;  // by Escape, before the last row
  while (shown < lines.size()) {
    const PageLine& line = lines[shown++];
    if (line.kind == PageLineKind::crossing) {
      show_crossing(screen, line);
      continue;
    }
    if (line.kind == PageLineKind::status) {
      show_status(screen, line);
      continue;
    }
    show_line(screen, line.text);
    pause_short(console);
    const std::optional<Key> key = console.read_key();
    if (key && key->kind == Key::Kind::escape) {
      stopped = line.dec < kPageRows - 1;
      break;
    }
  }
  end_table_page(console, item, stopped, page_text_lines(lines.first(shown)));
  screen.set_viewport_whole();
  screen.clear_viewport();
  return shown;
}

}  // namespace karvelo
