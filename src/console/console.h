// The console: the screen model together with the keyboard buffer and the
// clock of a terminal. Procedures print on screen() and read keys here.
//
// The break key and the loss of the keyboard end the session from wherever
// the program is waiting: the console throws SessionEnded, which the program
// entry catches to leave with its status.
#ifndef KARVELO_CONSOLE_CONSOLE_H_
#define KARVELO_CONSOLE_CONSOLE_H_

#include <chrono>
#include <deque>
#include <optional>

#include "console/line_editor.h"
#include "console/result_log.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace karvelo {

// Thrown by the console when the session must end at once.
struct SessionEnded {
  int status;
};

// Exit status after the break key.
inline constexpr int kBreakStatus = 130;

class Console {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // The next key typed, or nothing when there is none. Never waits.
  std::optional<Key> read_key();
  // The next key typed, waiting as long as it takes.
  Key wait_key();
  // Lets `duration` pass. Keys typed meanwhile stay in the buffer.
  void pause(std::chrono::nanoseconds duration);

  // Brings the terminal up to date with the screen.
  void show() { terminal_.show(screen_); }

  // The answer lines typed so far in the session.
  AnswerHistory& history() { return history_; }
  // Where finished results are logged; none unless set.
  ResultLog* result_log() const { return result_log_; }
  void set_result_log(ResultLog* log) { result_log_ = log; }

 private:
  // Takes every key the terminal delivers until `deadline`, into the buffer.
  // Returns as soon as one key has arrived when `one` is set.
  void collect(Clock::time_point deadline, bool one);
  [[noreturn]] void end_on_break();

  Terminal& terminal_;
  Screen screen_;
  std::deque<Key> keys_;
  AnswerHistory history_;
  ResultLog* result_log_ = nullptr;
};

}  // namespace karvelo

#endif  // KARVELO_CONSOLE_CONSOLE_H_
