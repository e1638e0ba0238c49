// The answer line's editing keys and history over a scripted keyboard: the
// line each sequence of keys gives, and that the screen shows that line.
#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fake_terminal.h"
#include "ui/console.h"
#include "ui/input.h"

namespace karvelo {
namespace {

using testing::FakeTerminal;

// Scripts keys: "{left}", "{right}", "{home}", "{end}", "{del}", "{up}",
// "{down}", "{pgup}" stand for those keys; any other character is typed as
// FakeTerminal::type types it ("\r" Enter, "\b" Backspace, "\x1b" Escape,
// "\x01" Ctrl+A and so on).
void script(FakeTerminal& term, std::string_view keys) {
  static const std::pair<std::string_view, Key::Kind> kNamed[] = {
      {"{left}", Key::Kind::left}, {"{right}", Key::Kind::right},  {"{home}", Key::Kind::home},
      {"{end}", Key::Kind::end},   {"{del}", Key::Kind::del},      {"{up}", Key::Kind::up},
      {"{down}", Key::Kind::down}, {"{pgup}", Key::Kind::page_up},
  };
  while (!keys.empty()) {
    bool named = false;
    for (const auto& [name, kind] : kNamed) {
      if (keys.substr(0, name.size()) == name) {
        term.press(kind);
        keys.remove_prefix(name.size());
        named = true;
        break;
      }
    }
    if (named) continue;
    term.type(keys.substr(0, 1));
    keys.remove_prefix(1);
  }
}

// Reads answer lines behind "? " as the prompts do, one per Enter in
// `keys`, then the last one up to the end of the keys. Returns the lines.
struct Typed {
  std::vector<std::string> lines;
  std::string last;  // the line being typed when the keys ran out
  std::size_t cursor = 0;
  Screen screen;
};

Typed type_lines(std::string_view keys, int start_row = 1) {
  FakeTerminal term;
  script(term, keys);
  Console console(term);
  Screen& screen = console.screen();
  screen.locate(start_row, 1);
  Typed typed;
  for (;;) {
    screen.print_text("? ");
    LineEditor editor(screen, &console.history());
    bool entered = false;
    while (!term.script_done()) {
      if (editor.handle(console.wait_key()) == LineEditor::Outcome::entered) {
        entered = true;
        break;
      }
    }
    if (!entered) {
      typed.last = editor.text();
      typed.cursor = editor.cursor();
      typed.screen = screen;
      return typed;
    }
    console.history().add(editor.text());
    typed.lines.push_back(editor.text());
  }
}

// The text as a row shows it: without trailing blanks.
std::string shown(std::string text) {
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

struct EditCase {
  const char* keys;
  const char* line;
  std::size_t cursor;
};

TEST(LineEditor, EditingKeysGiveTheLineAndItsEcho) {
  const EditCase cases[] = {
      {"abc{left}{left}X", "aXbc", 2},
      {"abc{home}X", "Xabc", 1},
      {"abc\x01X", "Xabc", 1},        // Ctrl+A
      {"abc{home}\x05X", "abcX", 4},  // Ctrl+E
      {"abc{home}{end}X", "abcX", 4},
      {"ab{left}{left}{left}{right}X", "aXb", 2},  // Left stops at the start
      {"ab{right}c", "abc", 3},                    // Right stops at the end
      {"abc{home}{del}", "bc", 0},
      {"abc{left}\x04", "ab", 2},             // Ctrl+D
      {"abc{del}\x04", "abc", 3},             // Delete and Ctrl+D at the end: nothing
      {"\x04x", "x", 1},                      // Ctrl+D on an empty line: nothing
      {"abc{left}\b", "ac", 1},               // Backspace in the middle
      {"ab{home}\b", "ab", 0},                // and at the start
      {"abcdef{left}{left}\x15", "ef", 0},    // Ctrl+U
      {"abcdef{left}{left}\x0b", "abcd", 4},  // Ctrl+K
      {"12 34   \x17", "12 ", 3},             // Ctrl+W over blanks
      {"12 34{left}{left}\x17", "34", 0},
      {"  ab\x17\x17", "", 0},
      {"abc{left}{left}\x1b"
       "d",
       "d", 1},  // Escape in the middle clears all
      {"12\b3", "13", 2},
      {"a\x07\tb", "ab", 2},  // other control keys are ignored
  };
  for (const EditCase& c : cases) {
    const Typed t = type_lines(c.keys);
    EXPECT_EQ(t.last, c.line) << c.keys;
    EXPECT_EQ(t.cursor, c.cursor) << c.keys;
    EXPECT_EQ(t.screen.row(1), shown("? " + t.last)) << c.keys;
    EXPECT_EQ(t.screen.cursor_row(), 1) << c.keys;
    EXPECT_EQ(t.screen.cursor_column(), static_cast<int>(3 + c.cursor)) << c.keys;
  }
}

TEST(LineEditor, HistoryRecallsEarlierLinesNewestFirst) {
  const EditCase cases[] = {
      {"one\rtwo\r{up}", "two", 3},
      {"one\rtwo\r{up}{up}", "one", 3},
      {"one\rtwo\r{up}{up}{up}", "one", 3},  // no older line
      {"one\rtwo\r{up}{up}{down}", "two", 3},
      {"one\rtwo\rpar{up}{up}{down}{down}", "par", 3},  // back to the line typed
      {"one\rtwo\rpa{left}{up}{down}r", "par", 3},
      {"one\rtwo\r{down}x", "x", 1},       // nothing newer
      {"one\rthree\r{up}{up}", "one", 3},  // a shorter line rubs out the rest
      {"one\rtwo\r{up}X", "twoX", 4},
      {"one\rtwo\r{up}{home}\x0b{up}", "one", 3},
      {"a\r\r   \ra\rb\rb\r{up}{up}", "a", 1},  // no empties, no repeats
      {"a\r\r   \ra\rb\rb\r{up}{up}{up}", "a", 1},
  };
  for (const EditCase& c : cases) {
    const Typed t = type_lines(c.keys);
    EXPECT_EQ(t.last, c.line) << c.keys;
    EXPECT_EQ(t.cursor, c.cursor) << c.keys;
    const int row = static_cast<int>(t.lines.size()) + 1;
    EXPECT_EQ(t.screen.row(row), shown("? " + t.last)) << c.keys;
  }
}

TEST(LineEditor, HistoryKeepsNoEmptyOrRepeatedLines) {
  AnswerHistory history;
  for (const char* line : {"", "a", "   ", "a", "b", "a", "a"})
    history.add(line);
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history.at(0), "a");
  EXPECT_EQ(history.at(1), "b");
  EXPECT_EQ(history.at(2), "a");
}

TEST(LineEditor, HistoryIsBounded) {
  AnswerHistory history;
  for (std::size_t i = 0; i < AnswerHistory::kKept + 10; ++i)
    history.add(std::to_string(i));
  ASSERT_EQ(history.size(), AnswerHistory::kKept);
  EXPECT_EQ(history.at(0), "10");
}

// All rows from `first` to `last` joined, for a line that wraps.
std::string joined_rows(const Screen& s, int first, int last) {
  std::string out;
  for (int r = first; r <= last; ++r) {
    std::string row = s.row(r);
    if (r < last) row.resize(Screen::kColumns, ' ');
    out += row;
  }
  return out;
}

TEST(LineEditor, InsertingInAWrappedLineMovesItsTail) {
  const std::string a100(100, 'a');
  const Typed t = type_lines(a100 + "{home}X");
  EXPECT_EQ(t.last, "X" + a100);
  EXPECT_EQ(joined_rows(t.screen, 1, 2), "? X" + a100);
  EXPECT_EQ(t.screen.cursor_row(), 1);
  EXPECT_EQ(t.screen.cursor_column(), 4);
}

TEST(LineEditor, InsertOnTheBottomRowScrollsAndKeepsTheLineInPlace) {
  // A line that fills the bottom row of the whole screen to column 80: an
  // insert pushes its tail onto a new row, scrolling the screen.
  FakeTerminal term;
  script(term, std::string(78, 'b') + "{left}{left}X{end}Y{home}Z\r");
  Console console(term);
  Screen& screen = console.screen();
  screen.locate(25, 1);
  screen.print_text("? ");
  LineEditor editor(screen, nullptr);
  while (editor.handle(console.wait_key()) != LineEditor::Outcome::entered) {
  }
  const std::string line = "Z" + std::string(76, 'b') + "X" + "bbY";
  EXPECT_EQ(editor.text(), line);
  EXPECT_EQ(screen.scroll_count(), 2u);  // the insert, then Enter
  EXPECT_EQ(joined_rows(screen, 23, 24), "? " + line);
  EXPECT_EQ(screen.cursor_row(), 25);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(LineEditor, The255thCharacterWithInsertsAndTheBell) {
  FakeTerminal term;
  script(term, std::string(254, '7') + "{home}XY{end}Z\r");
  Console console(term);
  std::string field;
  input_text(console, field);
  EXPECT_EQ(field, "X" + std::string(254, '7'));
  EXPECT_EQ(console.screen().bells(), 2u);  // Y and Z
  EXPECT_EQ(joined_rows(console.screen(), 1, 4), " [  ] ? X" + std::string(254, '7'));
}

TEST(LineEditor, PromptsShareTheHistory) {
  FakeTerminal term;
  script(term, "S\r{up}\r{up}{up}\b\r");
  Console console(term);
  std::string first = "N", second = "N";
  double number = 1;
  input_text(console, first);
  input_text(console, second);
  EXPECT_EQ(first, "S");
  EXPECT_EQ(second, "S");
  EXPECT_EQ(console.screen().row(2), " [ N ] ? S");
  input_number(console, number);
  // "S" once in the history (no repeats); Backspace leaves it empty, which
  // keeps the default.
  EXPECT_EQ(number, 1);
  EXPECT_EQ(console.screen().row(3), " [ 1 ] ?");
}

}  // namespace
}  // namespace karvelo
