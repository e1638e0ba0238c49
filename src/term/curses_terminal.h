// The real terminal: the screen model mirrored onto a terminal through
// ncursesw, and keys read from it in raw mode.
//
// Everything that knows about terminal modes, escape sequences and signals
// lives behind this class. The rest of the program sees only the Terminal
// interface: whole keys (see Key), the screen model and a clock.
#ifndef KARVELO_TERM_CURSES_TERMINAL_H_
#define KARVELO_TERM_CURSES_TERMINAL_H_

#include <memory>
#include <optional>
#include <string>

#include "ui/screen.h"
#include "ui/terminal.h"

namespace karvelo {

class CursesTerminal : public Terminal {
 public:
  // Takes over the terminal on standard input and output (raw mode, the
  // alternate screen where the terminal has one). Returns nothing and sets
  // `error` when the terminal cannot be used, for example when its type is
  // unknown or cannot address the cursor; the terminal is then left as it
  // was. Only one may exist at a time, since it owns the process's handlers
  // of SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT and SIGALRM.
  //
  // Once SIGTERM, SIGHUP or SIGINT has arrived the process ends within a
  // short deadline, even when output is blocked on a terminal that reads
  // nothing: the modes are then restored and the process exits from the
  // signal handler with the status the session would have ended with.
  static std::unique_ptr<CursesTerminal> open(std::string& error);

  // Gives the terminal back as it was found: normal screen, modes and signal
  // handlers.
  ~CursesTerminal() override;

  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // Mirrors the model at the top-left corner of the terminal. Scrolls of the
  // model are replayed as scrolls of the terminal, so a new line costs about
  // its own width in output. A terminal smaller than the model shows a
  // notice instead until it is large enough again.
  void show(const Screen& screen) override;

  // Keys as Key describes them, every byte read decoded by decode_key in
  // the locale's character set; the start of an escape sequence (a lone
  // Escape) is taken as it stands once its next byte is 25 ms overdue.
  // Ctrl+C and SIGINT give the break key; SIGTERM and SIGHUP give closed
  // with 128 + the signal number; the end of input (a hang-up, or a read
  // giving 0 or an error) gives closed with status 1. Resizes redraw once
  // per wake-up and keep waiting; while the size notice shows, keys are
  // dropped. Ctrl+Z and SIGTSTP suspend the program and redraw when it
  // continues.
  std::optional<Key> next_key(Clock::time_point deadline) override;

  Clock::time_point now() override { return Clock::now(); }

 private:
  struct State;
  explicit CursesTerminal(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace karvelo

#endif  // KARVELO_TERM_CURSES_TERMINAL_H_
