// The answer line being typed at a prompt: its text, the cursor within it,
// the editing keys, and its echo on the screen; and the history of the
// answer lines typed earlier in the session.
//
// Typing at the end of the line, Backspace at its end and Escape echo
// exactly as plain typing always has: the character is written at the
// cursor, Backspace rubs out the character before the cursor, Escape rubs
// out the whole line. The other keys redraw the part of the line that
// changed, which may continue past column 80 onto the next rows.
#ifndef KARVELO_UI_LINE_EDITOR_H_
#define KARVELO_UI_LINE_EDITOR_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/screen.h"
#include "ui/terminal.h"

namespace karvelo {

// Longest answer line; a further key is refused with the bell.
inline constexpr std::size_t kMaxAnswerLength = 255;

// The answer lines of a session, oldest first. Like a shell, it keeps no
// empty lines (nor lines of blanks only, which also keep the default) and
// no line equal to the one just before it; at most kKept lines are kept.
class AnswerHistory {
 public:
  static constexpr std::size_t kKept = 500;

  void add(std::string_view line);
  std::size_t size() const { return lines_.size(); }
  // Counted from 0, the oldest first.
  const std::string& at(std::size_t i) const { return lines_[i]; }

 private:
  std::vector<std::string> lines_;
};

// One answer line being typed from the cursor's place on the screen.
class LineEditor {
 public:
  // The line starts at the screen's cursor. Up and Down recall the lines of
  // `history`, when there is one.
  LineEditor(Screen& screen, const AnswerHistory* history);

  enum class Outcome { editing, entered };
  // Acts on one key. Enter moves the cursor behind the line, ends the screen
  // line and gives `entered`.
  Outcome handle(const Key& key);

  const std::string& text() const { return text_; }
  std::size_t cursor() const { return cursor_; }

 private:
  // The linear screen position ((row - 1) * 80 + column - 1) of the cell of
  // character i.
  long position_of(std::size_t i) const;
  // Puts the screen's cursor where character i is to be written next.
  void write_position(std::size_t i);
  // Shows the cursor on character i (behind the last one when i is the
  // length).
  void show_cursor(std::size_t i);
  // Writes the line from character `from` on, blanks what is left of a line
  // `old_length` long, and shows the cursor at cursor_.
  void redraw(std::size_t from, std::size_t old_length);
  void print(std::string_view text);

  void insert(char ch);
  void erase(std::size_t from, std::size_t to);
  void move_to(std::size_t i);
  void recall(std::size_t entry);

  Screen& screen_;
  const AnswerHistory* history_;
  std::string text_;
  std::size_t cursor_ = 0;
  // Where the line starts; the row goes up as the viewport scrolls.
  int start_row_;
  int start_column_;  // 81 when the prompt fills its row
  // Up and Down: the history entry shown, or history size for the line
  // being typed, which waits in typed_ meanwhile.
  std::size_t entry_;
  std::string typed_;
};

}  // namespace karvelo

#endif  // KARVELO_UI_LINE_EDITOR_H_
