// The text screen: 25 rows by 80 columns of character cells, a cursor and a
// scrolling text viewport. Every procedure of the program writes here; a
// terminal backend mirrors the model onto a real terminal, and tests read it
// back row by row.
//
// Cells hold code page 437 bytes. The program itself writes printable ASCII
// and the degree sign (kDegreeSign, code 248) only. Rows and columns are
// counted from 1.
#ifndef KARVELO_UI_SCREEN_H_
#define KARVELO_UI_SCREEN_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "text/characters.h"

namespace karvelo {

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = kLineColumns;

  // The raw cells of one row.
  using Cells = std::array<char, kColumns>;

  // One scroll of the rows top..bottom by one line upward.
  struct Scroll {
    int top;
    int bottom;
  };

  Screen();

  // Writes the text at the cursor, each character in the next column. A
  // character that would go past column 80 first ends the line, so a long
  // typed answer continues on the next row.
  void print_text(std::string_view text);
  // Writes the text, then ends the line.
  void print_line(std::string_view text = {});
  // Moves the cursor to column 1 of the next row, scrolling the viewport
  // when the cursor is on its bottom row.
  void end_line();
  // Moves to `column` by writing blanks; ends the line first when the cursor
  // already stands beyond it.
  void tab_to(int column);
  // Writes `x` through a print-using template (see print_using.h).
  void print_using(std::string_view tmpl, double x);

  // Makes rows top..bottom the viewport; the cursor goes to column 1 of top.
  void set_viewport(int top, int bottom);
  void set_viewport_whole() { set_viewport(1, kRows); }
  // Blanks the viewport's rows; the cursor goes to column 1 of its top row.
  void clear_viewport();
  void locate(int row, int column);
  // Places the cursor like locate, but column 81 is allowed: the cursor then
  // stands behind a full row, as after writing its 80th character, and the
  // next character goes to the next row.
  void set_cursor(int row, int column);
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  int viewport_top() const { return top_; }
  int viewport_bottom() const { return bottom_; }

  // Sounds the bell: nothing changes on the screen, the count goes up and
  // the backend rings the terminal's bell.
  void beep() { ++bells_; }
  std::uint64_t bells() const { return bells_; }

  // Blanks the cell before the cursor and moves the cursor onto it; used to
  // rub out the last character of a typed answer, which may have wrapped.
  void rub_out();

  // The raw code page 437 cell.
  char cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  // The row as UTF-8 (the degree sign as U+00B0), trailing blanks removed.
  std::string row(int r) const { return text_of(cells_[r - 1]); }
  // The raw cells of row r, and writing them back; neither moves the cursor.
  const Cells& cells(int r) const { return cells_[r - 1]; }
  void set_cells(int r, const Cells& cells);
  // Cells as UTF-8 text, trailing blanks removed.
  static std::string text_of(const Cells& cells);

  // Lines scrolled off a viewport, kept so that a finished page can be read
  // again. keep_scrolled_lines() starts keeping the rows that scroll off the
  // top of the current viewport (only scrolls of exactly its rows count),
  // forgetting what was kept before; at most kScrolledLinesKept are kept,
  // the oldest going first. stop_keeping_lines() stops and forgets.
  static constexpr std::size_t kScrolledLinesKept = 1000;
  void keep_scrolled_lines();
  void stop_keeping_lines();
  const std::deque<Cells>& scrolled_lines() const { return scrolled_; }
  // All 25 rows joined with newlines, trailing blanks removed per row.
  std::string to_string() const;

  // Change tracking for a backend that mirrors the model: each row carries a
  // version that grows whenever a cell of it changes, and every scroll is
  // numbered, so a backend can replay scrolls it has not seen yet.
  std::uint64_t row_version(int r) const { return versions_[r - 1]; }
  std::uint64_t scroll_count() const { return scrolls_; }
  // The scroll numbered n (counted from 0). Only the latest kScrollLog are
  // kept; a backend that is further behind redraws instead.
  static constexpr int kScrollLog = 64;
  Scroll scroll_at(std::uint64_t n) const { return scroll_log_[n % kScrollLog]; }

 private:
  void put(char ch);
  void scroll_up();
  void touch(int r) { ++versions_[r - 1]; }

  std::array<Cells, kRows> cells_;
  std::array<std::uint64_t, kRows> versions_{};
  std::array<Scroll, kScrollLog> scroll_log_{};
  std::uint64_t scrolls_ = 0;
  std::uint64_t bells_ = 0;
  int row_ = 1;
  int column_ = 1;  // 81 after a character in column 80: the line is full
  int top_ = 1;
  int bottom_ = kRows;
  // The viewport whose scrolled-off rows go to scrolled_, if any.
  Scroll kept_{0, 0};
  std::deque<Cells> scrolled_;
};

// Writes a composed line (see text/text_line.h) at the cursor, which stands
// in column 1, and ends the line; each '\n' in it ends a line too.
void show_line(Screen& screen, std::string_view line);

}  // namespace karvelo

#endif  // KARVELO_UI_SCREEN_H_
