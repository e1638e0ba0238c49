// Keys from what a terminal sends: the one place that knows which bytes,
// escape sequences and terminfo key capabilities stand for which Key. The
// curses terminal decodes its keys here, and so does the scripted keyboard
// of the tests, so a key means the same to both. Pure: no terminal, no
// state.
#ifndef KARVELO_UI_KEY_DECODER_H_
#define KARVELO_UI_KEY_DECODER_H_

#include <cstddef>
#include <optional>
#include <string_view>

#include "ui/terminal.h"

namespace karvelo {

// A key decoded from the front of some bytes, and how many bytes it took.
struct DecodedKey {
  Key key;
  std::size_t length = 0;
};

// Given: bytes as a terminal sends them, and whether more may follow (the
//   rest of an escape sequence still on its way).
// Returned: the first key and its length; nothing when `bytes` is empty,
//   or when it is the start of an escape sequence and more may follow.
// Notes: a single byte is a key of its own: 3 (Ctrl+C) the break key, CR
//   and LF Enter, 8 and 127 Backspace, 27 Escape, any other ASCII byte the
//   character it is (a control key as its code: Ctrl+A is 1), and a byte
//   beyond ASCII Key::Kind::other. The escape sequences of the cursor and
//   editing keys are those of xterm (normal and application mode), tmux
//   and screen, VT100 and VT220, rxvt and the Linux console: CSI or SS3
//   A B C D (Up Down Right Left), H F (Home End), M (keypad Enter), and
//   CSI n ~ with n 1 or 7 (Home), 4 or 8 (End), 3 (Delete), 5 and 6 (Page
//   Up and Down). Any other whole sequence (a function key, a key with a
//   modifier) is Key::Kind::other. Escape followed by a byte that starts no
//   sequence is Escape alone, the byte a key of its own.
std::optional<DecodedKey> decode_key(std::string_view bytes, bool more_may_come);

// Given: a terminfo key capability: "kcuu1", "kcud1", "kcub1", "kcuf1",
//   "khome", "kend", "kpp", "knp", "kdch1", "kent" or "kbs".
// Returned: its key; Key::Kind::other for any other name.
Key terminfo_key(std::string_view capability);

}  // namespace karvelo

#endif  // KARVELO_UI_KEY_DECODER_H_
