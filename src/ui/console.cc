#include "ui/console.h"

namespace karvelo {

void Console::collect(Clock::time_point deadline, bool one) {
  // The display is brought up to date before any real wait, so what the user
  // sees is always what the program has written.
  if (deadline > terminal_.now()) show();
  while (auto key = terminal_.next_key(deadline)) {
    take(*key);
    if (one) {
      // The keys that came with it (the rest of a paste) are taken too, so
      // that the display is brought up to date once for all of them rather
      // than once a key. They are left with the terminal once the buffer is
      // full, and come with a later wait.
      while (keys_.size() < kMaxTypeAhead) {
        auto more = terminal_.next_key(terminal_.now());
        if (!more) break;
        take(*more);
      }
      return;
    }
  }
}

void Console::take(const Key& key) {
  switch (key.kind) {
    case Key::Kind::brk:
      end_on_break();
    case Key::Kind::closed:
      throw SessionEnded{key.status};
    default:
      if (keys_.size() < kMaxTypeAhead) keys_.push_back(key);
      break;
  }
}

void Console::end_on_break() {
  keys_.clear();
  if (screen_.cursor_column() != 1) screen_.end_line();
  screen_.print_text("*Break*");
  show();
  throw SessionEnded{kBreakStatus};
}

std::optional<Key> Console::read_key() {
  collect(terminal_.now(), false);
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

Key Console::wait_key() {
  while (keys_.empty())
    collect(Clock::time_point::max(), true);
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void Console::pause(std::chrono::nanoseconds duration) {
  const Clock::time_point deadline = terminal_.now() + duration;
  while (terminal_.now() < deadline)
    collect(deadline, false);
}

}  // namespace karvelo
