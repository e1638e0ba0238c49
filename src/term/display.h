// The screen model drawn on the terminal through ncursesw: the cells as
// glyphs (the degree sign as well as the terminal can), only the rows that
// changed since the last show, scrolls of the model replayed as scrolls of
// the terminal, the bell, and a notice while the terminal is smaller than
// the model. Used by CursesTerminal once ncurses has started.
#ifndef KARVELO_TERM_DISPLAY_H_
#define KARVELO_TERM_DISPLAY_H_

#include <array>
#include <cstdint>
#include <optional>

#include "ui/screen.h"

// ncursesw, with its wide-character interface (cchar_t).
#include "term/curses_library.h"

namespace karvelo {

class CursesDisplay {
 public:
  // Chooses the glyphs for the terminal ncurses has just started on.
  void choose_glyphs();

  // Mirrors the model at the top-left corner, ringing the bell once if the
  // model beeped since the last show.
  void show(const Screen& screen);
  // Draws the last model shown again in full (after a resize or a stop,
  // when what the terminal shows is not known).
  void redraw();

  bool too_small() const { return LINES < Screen::kRows || COLS < Screen::kColumns; }

 private:
  void paint(const Screen& screen);
  void paint_notice();
  void write_row(const Screen& screen, int r);
  void replay_scrolls(const Screen& screen);

  // How each code page 437 cell byte is drawn: printable ASCII as itself,
  // the degree sign as well as the terminal can, anything else as '?'.
  std::array<cchar_t, 256> glyphs_{};
  // The model as of the last show(), kept for redrawing after a resize.
  std::optional<Screen> shown_;
  // Whether the terminal shows `shown_` exactly, so that only what changed
  // since needs drawing.
  bool in_sync_ = false;
  std::uint64_t bells_ = 0;
};

}  // namespace karvelo

#endif  // KARVELO_TERM_DISPLAY_H_
