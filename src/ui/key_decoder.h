// Keys from what a terminal sends: the one place that knows which bytes
// and escape sequences stand for which Key. The curses terminal puts every
// byte it reads through here, and so does the scripted keyboard of the
// tests, so a key means the same to both. Pure: no terminal, no state.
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

// How the bytes beyond ASCII form characters: one byte each (Latin-1 and
// the other single-byte sets), or UTF-8 with up to four.
enum class Charset { single_byte, utf8 };

// Given: bytes as a terminal sends them; whether more may follow (the rest
//   of an escape sequence or of a character still on its way); the
//   terminal's character set.
// Returned: the first key and its length; nothing when `bytes` is empty,
//   or when it is the start of an escape sequence or of a character and
//   more may follow.
// Notes: a single byte is a key of its own: 3 (Ctrl+C) the break key, CR
//   and LF Enter, 8 and 127 Backspace, 27 Escape, any other ASCII byte the
//   character it is (a control key as its code: Ctrl+A is 1). A character
//   beyond ASCII is Key::Kind::other, one key however many bytes it takes;
//   in UTF-8 a byte that starts no character, or a character cut short, is
//   one such key too. The escape sequences of the cursor and editing keys
//   are those of xterm (normal and application mode), tmux and screen,
//   VT100 and VT220, rxvt and the Linux console: CSI or SS3 A B C D (Up
//   Down Right Left), H F (Home End), M (keypad Enter), and CSI n ~ with n
//   1 or 7 (Home), 4 or 8 (End), 3 (Delete), 5 and 6 (Page Up and Down).
//   Any other whole sequence (a function key, a key with a modifier) is
//   Key::Kind::other. Escape followed by a byte that starts no sequence is
//   Escape alone, the byte a key of its own.
std::optional<DecodedKey> decode_key(std::string_view bytes, bool more_may_come,
                                     Charset charset = Charset::single_byte);

// The longest start of an escape sequence worth waiting on: a terminal
// sends none longer, so more bytes than this are taken as one unknown key
// without waiting for the end.
inline constexpr std::size_t kLongestSequence = 32;

}  // namespace karvelo

#endif  // KARVELO_UI_KEY_DECODER_H_
