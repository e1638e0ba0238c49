// The console: the screen model together with the keyboard buffer and the
// clock of a terminal. Procedures print on screen() and read keys here.
//
// The break key and the loss of the keyboard end the session from wherever
// the program is waiting: the console throws SessionEnded, which the program
// entry catches to leave with its status.
#ifndef KARVELO_UI_CONSOLE_H_
#define KARVELO_UI_CONSOLE_H_

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>

#include "ui/line_editor.h"
#include "ui/result_log.h"
#include "ui/screen.h"
#include "ui/terminal.h"

namespace karvelo {

// Thrown by the console when the session must end at once.
struct SessionEnded {
  int status;
};

// Exit status after the break key.
inline constexpr int kBreakStatus = 130;

// Keys kept in the keyboard buffer at most. A table page reads one key
// between each two of its 91 rows and every prompt empties the buffer
// first, so no part of the program ever reads more than 91 keys typed
// ahead; 256 leaves room above that. While the program prints or pauses,
// keys beyond the bound are dropped (a paste during a page would otherwise
// grow the buffer without end); a key that a wait takes is never dropped.
inline constexpr std::size_t kMaxTypeAhead = 256;
static_assert(kMaxTypeAhead > 91, "a page must find every key it can read");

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

  // Keys typed ahead and not yet read.
  std::size_t buffered_keys() const { return keys_.size(); }
  // The answer lines typed so far in the session.
  AnswerHistory& history() { return history_; }
  // Where finished results are logged; none unless set.
  ResultLog* result_log() const { return result_log_; }
  void set_result_log(ResultLog* log) { result_log_ = log; }

 private:
  // Takes every key the terminal delivers until `deadline`, into the buffer
  // (up to kMaxTypeAhead; the rest are dropped). When `one` is set, returns
  // as soon as a key has arrived, together with the keys typed with it.
  void collect(Clock::time_point deadline, bool one);
  // Puts a delivered key into the buffer, or ends the session on the break
  // key or a lost keyboard.
  void take(const Key& key);
  [[noreturn]] void end_on_break();

  Terminal& terminal_;
  Screen screen_;
  std::deque<Key> keys_;
  AnswerHistory history_;
  ResultLog* result_log_ = nullptr;
};

}  // namespace karvelo

#endif  // KARVELO_UI_CONSOLE_H_
