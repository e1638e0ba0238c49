// The keyboard, the clock and the display behind one small interface, so
// the whole program can run against the real terminal or against a scripted
// keyboard and a fake clock in tests.
#ifndef KARVELO_UI_TERMINAL_H_
#define KARVELO_UI_TERMINAL_H_

#include <chrono>
#include <optional>

namespace karvelo {

class Screen;

using Clock = std::chrono::steady_clock;

// What the keyboard delivers, decoded once by the terminal backend: nothing
// else in the program sees escape sequences or scan codes.
struct Key {
  enum class Kind {
    character,  // an ASCII character, printable or a control key (Ctrl+A is 1)
    enter,
    backspace,
    escape,
    up,
    down,
    left,
    right,
    home,
    end,
    page_up,
    page_down,
    del,
    other,   // any other function or special key
    brk,     // the break key, Ctrl+C
    closed,  // the keyboard is gone: end of input, hang-up or termination
  };
  Kind kind = Kind::other;
  // For character: the character.
  char ch = 0;
  // For closed: the exit status the program ends with.
  int status = 0;

  static Key of(Kind kind) { return {kind, 0, 0}; }
  static Key character(char ch) { return {Kind::character, ch, 0}; }
  static Key closing(int status) { return {Kind::closed, 0, status}; }

  // A character the screen can show and an answer line can hold.
  bool printable() const { return kind == Kind::character && ch >= ' ' && ch <= '~'; }
  bool is(char c) const { return kind == Kind::character && ch == c; }
  // Ctrl plus a letter, given in upper case: ctrl('A') for Ctrl+A.
  bool is_ctrl(char letter) const { return kind == Kind::character && ch == (letter & 0x1f); }
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Brings the display up to date with the screen model, ringing the bell
  // for every beep since the last call.
  virtual void show(const Screen& screen) = 0;

  // Waits until a key arrives or `deadline` has passed, without using the
  // processor meanwhile. Returns the key, or nothing at the deadline. A
  // deadline at or before now() only collects keys already typed.
  virtual std::optional<Key> next_key(Clock::time_point deadline) = 0;

  // A monotonic clock.
  virtual Clock::time_point now() = 0;
};

}  // namespace karvelo

#endif  // KARVELO_UI_TERMINAL_H_
