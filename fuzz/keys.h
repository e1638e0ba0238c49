// Fuzz input bytes as keys on the scripted keyboard. A byte below 0x80 is
// that character typed in answer at the next wait for a key ("\r" Enter,
// "\b" Backspace, "\x1b" Escape); 0x80 to 0x8f is a key of another kind
// (cursor keys, the break key, ...); from 0x90 on, the byte is a pause on
// the clock and the next byte a key typed then, whatever the program is
// doing (a page printing, a pause).
#ifndef KARVELO_FUZZ_KEYS_H_
#define KARVELO_FUZZ_KEYS_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "fake_terminal.h"
#include "ui/terminal.h"

namespace karvelo::fuzz {

inline void type_keys(testing::FakeTerminal& term, const std::uint8_t* data, std::size_t size) {
  static constexpr std::array<Key::Kind, 12> kKinds = {
      Key::Kind::up,   Key::Kind::down,  Key::Kind::left,      Key::Kind::right,
      Key::Kind::home, Key::Kind::end,   Key::Kind::page_up,   Key::Kind::page_down,
      Key::Kind::del,  Key::Kind::other, Key::Kind::backspace, Key::Kind::enter,
  };
  double at = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    if (b < 0x80) {
      const char ch = static_cast<char>(b);
      term.type(std::string_view(&ch, 1));
    } else if (b < 0x90) {
      const std::size_t k = b - 0x80u;
      if (k < kKinds.size()) {
        term.press(kKinds[k]);
      } else if (k == 15) {
        term.press_break();
      }
    } else if (i + 1 < size) {
      at += (b - 0x90) * 0.05;
      const std::uint8_t next = data[++i];
      if (next == 0x8f) {
        term.press_break_at(at);
      } else {
        const char ch = static_cast<char>(next & 0x7f);
        term.type_at(at, std::string_view(&ch, 1));
      }
    }
  }
}

}  // namespace karvelo::fuzz

#endif  // KARVELO_FUZZ_KEYS_H_
