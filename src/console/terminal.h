// The keyboard, the clock and the display behind one small interface, so
// the whole program can run against the real terminal or against a scripted
// keyboard and a fake clock in tests.
#ifndef KARVELO_CONSOLE_TERMINAL_H_
#define KARVELO_CONSOLE_TERMINAL_H_

#include <chrono>
#include <optional>
#include <string>

namespace karvelo {

class Screen;

using Clock = std::chrono::steady_clock;

// What the keyboard delivers.
struct Key {
  enum class Kind {
    text,    // an ordinary key (one character) or a special key (two)
    brk,     // the break key, Ctrl+C
    closed,  // the keyboard is gone: end of input, hang-up or termination
  };
  Kind kind = Kind::text;
  // For text: the character, or for a function or cursor key two characters
  // (a NUL and a code), which nothing in the program ever matches.
  std::string text;
  // For closed: the exit status the program ends with.
  int status = 0;

  static Key of(std::string text) { return {Kind::text, std::move(text), 0}; }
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

#endif  // KARVELO_CONSOLE_TERMINAL_H_
