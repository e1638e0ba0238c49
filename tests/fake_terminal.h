// A scripted keyboard and a fake clock behind the Terminal interface, so a
// test can run the whole program and read every screen it shows.
//
// Keys come in two kinds. Keys given to type() are what the user types in
// answer when the program next waits for a key for as long as it takes (a
// prompt or a "PRESS" stop); a short pause or a poll does not see them.
// Keys given to type_at() are typed at a moment of the fake clock, whatever
// the program is doing then, and land in the keyboard buffer. The clock
// moves only when the program waits.
#ifndef KARVELO_TESTS_FAKE_TERMINAL_H_
#define KARVELO_TESTS_FAKE_TERMINAL_H_

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/key_decoder.h"
#include "ui/screen.h"
#include "ui/terminal.h"

namespace karvelo::testing {

// The status a session ends with when the script has run out while the
// program waits for a key.
inline constexpr int kScriptEnded = 99;

class FakeTerminal : public Terminal {
 public:
  // The keys a script stands for, decoded as the terminal decodes what it
  // reads (ui/key_decoder.h): "\r" and "\n" are Enter, "\b" and "\x7f"
  // Backspace, "\x1b" alone Escape, "\x1b[A" Up, "\x03" the break key;
  // any other character is itself.
  static std::vector<Key> keys_for(std::string_view bytes) {
    std::vector<Key> keys;
    while (auto decoded = decode_key(bytes, false)) {
      keys.push_back(decoded->key);
      bytes.remove_prefix(decoded->length);
    }
    return keys;
  }

  // Keys typed in answer at the next waits.
  FakeTerminal& type(std::string_view bytes) {
    for (const Key& key : keys_for(bytes))
      script_.push_back({std::nullopt, key});
    return *this;
  }
  // A key of its own kind, such as a cursor key.
  FakeTerminal& press(Key::Kind kind) {
    script_.push_back({std::nullopt, Key::of(kind)});
    return *this;
  }
  // Keeps a copy of the screen as the program shows it when it next waits
  // for an answer, before the keys scripted after this are typed.
  FakeTerminal& look() {
    script_.push_back({std::nullopt, Key{}, true});
    return *this;
  }
  FakeTerminal& press_break() {
    script_.push_back({std::nullopt, Key::of(Key::Kind::brk)});
    return *this;
  }
  // Keys typed at `seconds` on the fake clock.
  FakeTerminal& type_at(double seconds, std::string_view bytes) {
    for (const Key& key : keys_for(bytes))
      script_.push_back({seconds, key});
    return *this;
  }
  FakeTerminal& press_break_at(double seconds) {
    script_.push_back({seconds, Key::of(Key::Kind::brk)});
    return *this;
  }

  // The screen as last shown.
  const Screen& screen() const { return shown_; }
  // The screens kept by look(), in order.
  const std::vector<Screen>& looks() const { return looks_; }
  double seconds() const { return std::chrono::duration<double>(now_.time_since_epoch()).count(); }
  int shows() const { return shows_; }
  bool script_done() const { return script_.empty(); }

  void show(const Screen& screen) override {
    shown_ = screen;
    ++shows_;
  }

  std::optional<Key> next_key(Clock::time_point deadline) override {
    const bool forever = deadline == Clock::time_point::max();
    while (forever && !script_.empty() && script_.front().look) {
      looks_.push_back(shown_);
      script_.pop_front();
    }
    if (script_.empty()) {
      if (forever) return Key::closing(kScriptEnded);
      advance_to(deadline);
      return std::nullopt;
    }
    const Entry& next = script_.front();
    if (next.at) {
      const Clock::time_point at = point(*next.at);
      if (!forever && at > deadline) {
        advance_to(deadline);
        return std::nullopt;
      }
      advance_to(at);
    } else if (!forever) {
      advance_to(deadline);
      return std::nullopt;
    }
    Key key = next.key;
    script_.pop_front();
    return key;
  }

  Clock::time_point now() override { return now_; }

 private:
  struct Entry {
    std::optional<double> at;
    Key key;
    bool look = false;
  };

  static Clock::time_point point(double seconds) {
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
  }
  void advance_to(Clock::time_point t) {
    if (t > now_) now_ = t;
  }

  std::deque<Entry> script_;
  Clock::time_point now_{};
  Screen shown_;
  std::vector<Screen> looks_;
  int shows_ = 0;
};

}  // namespace karvelo::testing

#endif  // KARVELO_TESTS_FAKE_TERMINAL_H_
