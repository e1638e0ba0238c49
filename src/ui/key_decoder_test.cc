// The key decoder against the bytes real terminals send: the sequences are
// those of the terminals' terminfo entries (infocmp xterm, tmux, screen,
// vt100, vt220, rxvt, linux) and of xterm's normal cursor mode.
#include "ui/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace karvelo {
namespace {

using Kind = Key::Kind;

struct Case {
  const char* terminal;
  std::string bytes;
  Kind kind;
  std::size_t length;  // the bytes the key takes
};

class KeyDecoderSequences : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoderSequences, DecodeToTheirKey) {
  const Case& c = GetParam();
  // Whole: nothing more may come; and with a key typed right behind it.
  for (const std::string& bytes : {c.bytes, c.bytes + "x"}) {
    SCOPED_TRACE(c.terminal);
    const auto decoded = decode_key(bytes, false);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->key.kind, c.kind);
    EXPECT_EQ(decoded->length, c.length);
  }
}

const Case kSequences[] = {
    // xterm in normal cursor mode, and the VT220 keys.
    {"xterm", "\x1b[A", Kind::up, 3},
    {"xterm", "\x1b[B", Kind::down, 3},
    {"xterm", "\x1b[C", Kind::right, 3},
    {"xterm", "\x1b[D", Kind::left, 3},
    {"xterm", "\x1b[H", Kind::home, 3},
    {"xterm", "\x1b[F", Kind::end, 3},
    {"xterm", "\x1b[3~", Kind::del, 4},
    {"xterm", "\x1b[5~", Kind::page_up, 4},
    {"xterm", "\x1b[6~", Kind::page_down, 4},
    {"xterm", "\x1b[2~", Kind::other, 4},  // Insert
    // xterm in application mode (smkx), as terminfo gives its keys.
    {"xterm", "\x1bOA", Kind::up, 3},
    {"xterm", "\x1bOB", Kind::down, 3},
    {"xterm", "\x1bOC", Kind::right, 3},
    {"xterm", "\x1bOD", Kind::left, 3},
    {"xterm", "\x1bOH", Kind::home, 3},
    {"xterm", "\x1bOF", Kind::end, 3},
    {"xterm", "\x1bOM", Kind::enter, 3},  // keypad Enter (kent)
    // Keys the program does not know: modifiers and function keys.
    {"xterm", "\x1b[1;5A", Kind::other, 6},  // Ctrl+Up
    {"xterm", "\x1b[1;2H", Kind::other, 6},  // Shift+Home
    {"xterm", "\x1b[3;5~", Kind::other, 6},  // Ctrl+Delete
    {"xterm", "\x1bOP", Kind::other, 3},     // F1
    {"xterm", "\x1b[15~", Kind::other, 5},   // F5
    {"xterm", "\x1b[24~", Kind::other, 5},   // F12
    {"xterm", "\x1b[200~", Kind::other, 6},  // start of a bracketed paste
    // tmux and screen.
    {"tmux", "\x1bOA", Kind::up, 3},
    {"tmux", "\x1b[1~", Kind::home, 4},
    {"tmux", "\x1b[4~", Kind::end, 4},
    {"tmux", "\x1b[3~", Kind::del, 4},
    {"tmux", "\x1b[5~", Kind::page_up, 4},
    {"tmux", "\x1b[6~", Kind::page_down, 4},
    // VT100 and VT220.
    {"vt100", "\x1bOB", Kind::down, 3},
    {"vt100", "\x1bOM", Kind::enter, 3},
    {"vt220", "\x1b[A", Kind::up, 3},
    {"vt220", "\x1b[1~", Kind::home, 4},  // Find
    {"vt220", "\x1b[4~", Kind::end, 4},   // Select
    // rxvt numbers Home and End 7 and 8.
    {"rxvt", "\x1b[7~", Kind::home, 4},
    {"rxvt", "\x1b[8~", Kind::end, 4},
    // The Linux console; its F1 to F5 are ESC [ [ and a letter.
    {"linux", "\x1b[1~", Kind::home, 4},
    {"linux", "\x1b[4~", Kind::end, 4},
    {"linux", "\x1b[[A", Kind::other, 4},
    // Single bytes.
    {"CR", "\r", Kind::enter, 1},
    {"LF", "\n", Kind::enter, 1},
    {"BS", "\b", Kind::backspace, 1},
    {"DEL", "\x7f", Kind::backspace, 1},
    {"Ctrl+C", "\x03", Kind::brk, 1},
    {"byte beyond ASCII", "\xb0", Kind::other, 1},
    {"Alt+x: Escape, then x", "\x1bx", Kind::escape, 1},
};

INSTANTIATE_TEST_SUITE_P(Terminals, KeyDecoderSequences, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return "case" + std::to_string(param.index);
                         });

TEST(KeyDecoder, CharactersAndControlKeysAreThemselves) {
  const struct {
    char byte;
    char ctrl;  // the letter of its Ctrl key, or 0
  } cases[] = {{'a', 0},      {'Z', 0},      {' ', 0},      {'~', 0},     {'\x01', 'A'},
               {'\x04', 'D'}, {'\x05', 'E'}, {'\x0b', 'K'}, {'\x1a', 'Z'}};
  for (const auto& c : cases) {
    const auto decoded = decode_key(std::string(1, c.byte), false);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->key.kind, Kind::character);
    EXPECT_EQ(decoded->key.ch, c.byte);
    if (c.ctrl) {
      EXPECT_TRUE(decoded->key.is_ctrl(c.ctrl)) << c.ctrl;
    }
  }
}

TEST(KeyDecoder, TheStartOfASequenceWaitsForTheRest) {
  for (const char* start : {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;5", "\x1bO", "\x1b[["}) {
    EXPECT_FALSE(decode_key(start, true).has_value()) << start + 1;
  }
  // Nothing more coming: a lone Escape is the Escape key, a sequence cut
  // short one unknown key.
  EXPECT_EQ(decode_key("\x1b", false)->key.kind, Kind::escape);
  const auto cut = decode_key("\x1b[1;5", false);
  EXPECT_EQ(cut->key.kind, Kind::other);
  EXPECT_EQ(cut->length, 5u);
  EXPECT_FALSE(decode_key("", false).has_value());
}

TEST(KeyDecoder, ASequenceLongerThanAnyTerminalSendsIsNotWaitedOn) {
  const std::string parameters(kLongestSequence, '1');
  EXPECT_FALSE(decode_key("\x1b[" + parameters.substr(2), true).has_value());
  const auto long_one = decode_key("\x1b[" + parameters, true);
  ASSERT_TRUE(long_one.has_value());
  EXPECT_EQ(long_one->key.kind, Kind::other);
  EXPECT_EQ(long_one->length, kLongestSequence + 2);
}

// In UTF-8 a character beyond ASCII is one key, whatever its length; in a
// single-byte set every byte is one.
TEST(KeyDecoder, CharactersBeyondAsciiAreOneKeyEach) {
  const struct {
    const char* what;
    std::string bytes;
    Charset charset;
    std::size_t length;
  } cases[] = {
      {"degree sign", "\xc2\xb0x", Charset::utf8, 2},
      {"euro sign", "\xe2\x82\xacx", Charset::utf8, 3},
      {"emoji", "\xf0\x9f\x98\x80x", Charset::utf8, 4},
      {"a lone continuation byte", "\xb0x", Charset::utf8, 1},
      {"a byte no character starts with", "\xffx", Charset::utf8, 1},
      {"cut short by a key", "\xe2\x82x", Charset::utf8, 2},
      {"cut short by another character", "\xe2\xc2\xb0", Charset::utf8, 1},
      {"Latin-1 degree sign", "\xb0x", Charset::single_byte, 1},
      {"UTF-8 read as Latin-1", "\xc2\xb0", Charset::single_byte, 1},
  };
  for (const auto& c : cases) {
    const auto decoded = decode_key(c.bytes, true, c.charset);
    ASSERT_TRUE(decoded.has_value()) << c.what;
    EXPECT_EQ(decoded->key.kind, Kind::other) << c.what;
    EXPECT_EQ(decoded->length, c.length) << c.what;
  }
}

TEST(KeyDecoder, TheStartOfACharacterWaitsForTheRest) {
  for (const char* start : {"\xc2", "\xe2", "\xe2\x82", "\xf0\x9f\x98"}) {
    EXPECT_FALSE(decode_key(start, true, Charset::utf8).has_value()) << start;
    const auto cut = decode_key(start, false, Charset::utf8);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->key.kind, Kind::other);
    EXPECT_EQ(cut->length, std::string_view(start).size());
  }
  // An escape sequence's bytes are ASCII in either set.
  EXPECT_EQ(decode_key("\x1b[A", false, Charset::utf8)->key.kind, Kind::up);
}

}  // namespace
}  // namespace karvelo
