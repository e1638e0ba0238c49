/*
 * Keeps a grid of character cells with a cursor, and moves the viewport's rows up when a line ends
 * on its bottom row. Printed text runs through put, which wraps by calling end_line, which in turn
 * may call scroll_up. After construction, code that writes cells also raises the row's version
 * through touch; a new way of writing cells has to do the same, or a backend misses the change.
 */
#include "ui/screen.h"

#include <algorithm>

#include "text/print_using.h"

namespace karvelo {

Screen::Screen() {
  for (auto& r : cells_)
    r.fill(' ');
}

void Screen::put(char ch) {
  // The wrap waits for the next character, so 80 characters followed by end_line move the cursor
  // down one row, not two.
  if (column_ > kColumns) end_line();
  char& cell = cells_[row_ - 1][column_ - 1];
  if (cell != ch) {
    cell = ch;
    touch(row_);
  }
  ++column_;
}

void Screen::print_text(std::string_view text) {
  for (char ch : text)
    put(ch);
}

void Screen::print_line(std::string_view text) {
  print_text(text);
  end_line();
}

void Screen::end_line() {
  column_ = 1;
  // On the last row, below the viewport, neither branch applies: the cursor returns to column 1
  // and nothing scrolls.
  if (row_ == bottom_) {
    scroll_up();
  } else if (row_ < kRows) {
    ++row_;
  }
}

void Screen::scroll_up() {
  // The top row has to be copied out before the loop below overwrites it.
  if (kept_.top == top_ && kept_.bottom == bottom_) {
    if (scrolled_.size() == kScrolledLinesKept) scrolled_.pop_front();
    scrolled_.push_back(cells_[top_ - 1]);
  }
  for (int r = top_; r < bottom_; ++r) {
    cells_[r - 1] = cells_[r];
    touch(r);
  }
  cells_[bottom_ - 1].fill(' ');
  touch(bottom_);
  scroll_log_[scrolls_ % kScrollLog] = {top_, bottom_};
  ++scrolls_;
}

void Screen::tab_to(int column) {
  // Column 85 becomes (85 - 1) % 80 + 1 = 5; 0 and below become 1.
  const int target = (std::max(column, 1) - 1) % kColumns + 1;
  if (column_ > target) end_line();
  while (column_ < target)
    put(' ');
}

void Screen::print_using(std::string_view tmpl, double x) {
  print_text(format_using(tmpl, x));
}

void Screen::set_viewport(int top, int bottom) {
  top_ = std::clamp(top, 1, kRows);
  bottom_ = std::clamp(bottom, top_, kRows);
  row_ = top_;
  column_ = 1;
}

void Screen::clear_viewport() {
  for (int r = top_; r <= bottom_; ++r) {
    cells_[r - 1].fill(' ');
    touch(r);
  }
  row_ = top_;
  column_ = 1;
}

void Screen::locate(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
}

void Screen::set_cursor(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns + 1);
}

void Screen::set_cells(int r, const Cells& cells) {
  if (cells_[r - 1] == cells) return;
  cells_[r - 1] = cells;
  touch(r);
}

void Screen::keep_scrolled_lines() {
  kept_ = {top_, bottom_};
  scrolled_.clear();
}

void Screen::stop_keeping_lines() {
  kept_ = {0, 0};
  scrolled_.clear();
}

void Screen::rub_out() {
  if (column_ > 1) {
    --column_;
  } else if (row_ > top_) {
    --row_;
    column_ = kColumns;
  } else {
    return;
  }
  cells_[row_ - 1][column_ - 1] = ' ';
  touch(row_);
}

std::string Screen::text_of(const Cells& cells) {
  int end = kColumns;
  while (end > 0 && cells[end - 1] == ' ')
    --end;
  return to_utf8(std::string_view(cells.data(), static_cast<std::size_t>(end)));
}

std::string Screen::to_string() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    out += row(r);
    out += '\n';
  }
  return out;
}

void show_line(Screen& screen, std::string_view line) {
  // A '\n' at the very end leaves an empty rest, which still prints one empty line.
  for (;;) {
    const std::size_t end = line.find('\n');
    screen.print_line(line.substr(0, end));
    if (end == std::string_view::npos) return;
    line.remove_prefix(end + 1);
  }
}

}  // namespace karvelo
