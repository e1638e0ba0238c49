#include "term/display.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <string>

#include "text/characters.h"

namespace karvelo {
namespace {

// Scrolls of the model further behind than this are not replayed; the rows
// are simply written again. Beyond one screenful no line survives a scroll.
constexpr std::uint64_t kMaxReplay =
    std::min<std::uint64_t>(Screen::kScrollLog, static_cast<std::uint64_t>(Screen::kRows));

// Whether the terminal can draw the degree sign of its alternate character
// set: terminfo's acsc pairs list it as 'f'.
bool acs_has_degree() {
  const char* acsc = tigetstr("acsc");
  if (acsc == nullptr || acsc == reinterpret_cast<char*>(-1)) return false;
  const std::size_t length = std::strlen(acsc);
  for (std::size_t i = 0; i + 1 < length; i += 2) {
    if (acsc[i] == 'f') return true;
  }
  return false;
}

// Whether the locale's character set has the degree sign U+00B0.
bool locale_has_degree() {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, L'\u00B0', &state) != static_cast<std::size_t>(-1);
}

cchar_t make_glyph(wchar_t ch, attr_t attributes) {
  const wchar_t text[2] = {ch, L'\0'};
  cchar_t glyph{};
  setcchar(&glyph, text, attributes, 0, nullptr);
  return glyph;
}

}  // namespace

void CursesDisplay::choose_glyphs() {
  for (int b = 0; b < 256; ++b) {
    const wchar_t ch = b >= 32 && b <= 126 ? static_cast<wchar_t>(b) : L'?';
    glyphs_[static_cast<std::size_t>(b)] = make_glyph(ch, A_NORMAL);
  }
  cchar_t& degree = glyphs_[static_cast<unsigned char>(kDegreeSign)];
  if (locale_has_degree()) {
    degree = make_glyph(L'\u00B0', A_NORMAL);
  } else if (acs_has_degree()) {
    degree = make_glyph(L'f', A_ALTCHARSET);
  } else {
    degree = make_glyph(L'o', A_NORMAL);
  }
}

void CursesDisplay::show(const Screen& screen) {
  // A new model starts its count again.
  if (screen.bells() < bells_) bells_ = 0;
  // One bell however many beeps came since the last update: a paste into a
  // full answer line would otherwise ring once for every key refused.
  if (screen.bells() > bells_) {
    beep();
    bells_ = screen.bells();
  }
  paint(screen);
  shown_ = screen;
}

void CursesDisplay::redraw() {
  in_sync_ = false;
  if (shown_) {
    paint(*shown_);
  } else if (too_small()) {
    paint_notice();
  }
}

void CursesDisplay::paint(const Screen& screen) {
  if (too_small()) {
    paint_notice();
    return;
  }
  bool full = !in_sync_ || !shown_ || screen.scroll_count() < shown_->scroll_count() ||
              screen.scroll_count() - shown_->scroll_count() > kMaxReplay;
  if (full) {
    werase(stdscr);
  } else {
    replay_scrolls(screen);
  }
  for (int r = 1; r <= Screen::kRows; ++r) {
    if (full || screen.row_version(r) != shown_->row_version(r)) write_row(screen, r);
  }
  // A full line leaves the model's cursor in column 81; it is shown on the
  // last column.
  wmove(stdscr, screen.cursor_row() - 1, std::min(screen.cursor_column(), Screen::kColumns) - 1);
  wnoutrefresh(stdscr);
  doupdate();
  in_sync_ = true;
}

void CursesDisplay::paint_notice() {
  werase(stdscr);
  const std::string notice = "Karvelo needs a terminal of at least " +
                             std::to_string(Screen::kColumns) + " x " +
                             std::to_string(Screen::kRows) + " (now " + std::to_string(COLS) +
                             " x " + std::to_string(LINES) + ").";
  mvwaddnstr(stdscr, 0, 0, notice.c_str(), static_cast<int>(notice.size()));
  wnoutrefresh(stdscr);
  doupdate();
  in_sync_ = false;
}

void CursesDisplay::write_row(const Screen& screen, int r) {
  std::array<cchar_t, Screen::kColumns> line;
  for (int c = 1; c <= Screen::kColumns; ++c) {
    line[static_cast<std::size_t>(c - 1)] = glyphs_[static_cast<unsigned char>(screen.cell(r, c))];
  }
  // Writes the cells without moving the cursor or wrapping, so the
  // bottom-right cell is written like any other.
  mvwadd_wchnstr(stdscr, r - 1, 0, line.data(), Screen::kColumns);
}

void CursesDisplay::replay_scrolls(const Screen& screen) {
  std::uint64_t n = shown_->scroll_count();
  const std::uint64_t end = screen.scroll_count();
  if (n == end) return;
  scrollok(stdscr, TRUE);
  while (n < end) {
    const Screen::Scroll scroll = screen.scroll_at(n);
    int lines = 0;
    // Consecutive scrolls of the same rows become one.
    while (n < end && screen.scroll_at(n).top == scroll.top &&
           screen.scroll_at(n).bottom == scroll.bottom) {
      ++lines;
      ++n;
    }
    wsetscrreg(stdscr, scroll.top - 1, scroll.bottom - 1);
    wscrl(stdscr, lines);
  }
  wsetscrreg(stdscr, 0, LINES - 1);
  scrollok(stdscr, FALSE);
}

}  // namespace karvelo
