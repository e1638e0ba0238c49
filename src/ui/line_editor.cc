/*
 * Turns key presses into edits of one answer line and keeps the screen in step with it. handle
 * maps a key to an Edit and runs it: typing and Backspace at the end of the line echo directly,
 * while changes further in go through redraw, which reads text_ and cursor_ and so needs both
 * updated first. Screen positions are computed from the line's start, so text goes out through
 * print, which corrects that start when the screen scrolls. Up and Down step through an
 * AnswerHistory that the editor only reads.
 */
#include "ui/line_editor.h"

#include <algorithm>

namespace karvelo {
namespace {

bool blank_only(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

void AnswerHistory::add(std::string_view line) {
  if (blank_only(line)) return;
  if (!lines_.empty() && lines_.back() == line) return;
  // The oldest line makes room, so the index of each remaining line drops by one.
  if (lines_.size() == kKept) lines_.erase(lines_.begin());
  lines_.emplace_back(line);
}

// The prompt has to be on the screen already, since the cursor is read here. The history must not
// grow while the line is edited: entry_ equal to its size is what marks the typed line.
LineEditor::LineEditor(Screen& screen, const AnswerHistory* history)
    : screen_(screen),
      history_(history),
      start_row_(screen.cursor_row()),
      start_column_(screen.cursor_column()),
      entry_(history ? history->size() : 0) {}

// Counts cells straight across row ends: with start_row_ 1 and start_column_ 81, character 0 is at
// position 80, which is row 2, column 1.
long LineEditor::position_of(std::size_t i) const {
  return static_cast<long>(start_row_ - 1) * Screen::kColumns + (start_column_ - 1) +
         static_cast<long>(i);
}

void LineEditor::write_position(std::size_t i) {
  if (i == 0) {
    screen_.set_cursor(start_row_, start_column_);
    return;
  }
  // Behind the character before: column 81 when that one ends a row, so the
  // next character wraps (and scrolls) as typing would.
  const long p = position_of(i - 1);
  // With a start at row 1, column 3, character 78 is written from column 81 of row 1, whereas
  // show_cursor puts it at row 2, column 1.
  screen_.set_cursor(static_cast<int>(p / Screen::kColumns) + 1,
                     static_cast<int>(p % Screen::kColumns) + 2);
}

void LineEditor::show_cursor(std::size_t i) {
  if (i >= text_.size()) {
    write_position(i);
    return;
  }
  const long p = position_of(i);
  screen_.set_cursor(static_cast<int>(p / Screen::kColumns) + 1,
                     static_cast<int>(p % Screen::kColumns) + 1);
}

void LineEditor::print(std::string_view text) {
  const std::uint64_t before = screen_.scroll_count();
  screen_.print_text(text);
  // Each scroll moves the line up one row, so a start in row 25 becomes 24 after one; without
  // this, later cursor moves would land too low.
  start_row_ -= static_cast<int>(screen_.scroll_count() - before);
}

void LineEditor::redraw(std::size_t from, std::size_t old_length) {
  write_position(from);
  print(std::string_view(text_).substr(from));
  // Going from 5 characters to 3 prints 2 blanks over the leftover cells; after an insert the line
  // is longer and nothing is blanked.
  if (old_length > text_.size()) print(std::string(old_length - text_.size(), ' '));
  show_cursor(cursor_);
}

void LineEditor::insert(char ch) {
  if (text_.size() >= kMaxAnswerLength) {
    screen_.beep();
    return;
  }
  if (cursor_ == text_.size()) {
    text_ += ch;
    ++cursor_;
    print(std::string_view(&ch, 1));
    return;
  }
  const std::size_t old_length = text_.size();
  text_.insert(cursor_, 1, ch);
  ++cursor_;
  redraw(cursor_ - 1, old_length);
}

void LineEditor::erase(std::size_t from, std::size_t to) {
  if (from >= to) return;
  const std::size_t old_length = text_.size();
  text_.erase(from, to - from);
  cursor_ = from;
  redraw(from, old_length);
}

void LineEditor::move_to(std::size_t i) {
  cursor_ = std::min(i, text_.size());
  show_cursor(cursor_);
}

void LineEditor::recall(std::size_t entry) {
  entry_ = entry;
  const std::string& line = entry == history_->size() ? typed_ : history_->at(entry);
  const std::size_t old_length = text_.size();
  // Only the part that differs is rewritten: from "two" to "three" the shared "t" stays and
  // printing starts at character 1. This has to be worked out before text_ is overwritten.
  const std::size_t same = static_cast<std::size_t>(
      std::mismatch(text_.begin(), text_.end(), line.begin(), line.end()).first - text_.begin());
  text_ = line;
  cursor_ = text_.size();
  redraw(same, old_length);
}

namespace {

// What a key does to the line. Each action has one key or two (a cursor
// key and its Ctrl key, as in a shell), decided here once.
enum class Edit {
  none,
  insert,          // a printable character
  enter,           // Enter
  rub_out,         // Backspace
  clear,           // Escape
  left,            // Left
  right,           // Right
  to_start,        // Home, Ctrl+A
  to_end,          // End, Ctrl+E
  delete_forward,  // Delete, Ctrl+D (on an empty line nothing: it never ends the session)
  erase_to_start,  // Ctrl+U
  erase_to_end,    // Ctrl+K
  erase_word,      // Ctrl+W
  older,           // Up
  newer,           // Down
};

Edit edit_of(const Key& key) {
  using Kind = Key::Kind;
  if (key.printable()) return Edit::insert;
  switch (key.kind) {
    case Kind::enter:
      return Edit::enter;
    case Kind::backspace:
      return Edit::rub_out;
    case Kind::escape:
      return Edit::clear;
    case Kind::left:
      return Edit::left;
    case Kind::right:
      return Edit::right;
    case Kind::home:
      return Edit::to_start;
    case Kind::end:
      return Edit::to_end;
    case Kind::del:
      return Edit::delete_forward;
    case Kind::up:
      return Edit::older;
    case Kind::down:
      return Edit::newer;
    default:
      break;
  }
  if (key.is_ctrl('A')) return Edit::to_start;
  if (key.is_ctrl('E')) return Edit::to_end;
  if (key.is_ctrl('D')) return Edit::delete_forward;
  if (key.is_ctrl('U')) return Edit::erase_to_start;
  if (key.is_ctrl('K')) return Edit::erase_to_end;
  if (key.is_ctrl('W')) return Edit::erase_word;
  return Edit::none;
}

}  // namespace

LineEditor::Outcome LineEditor::handle(const Key& key) {
  switch (edit_of(key)) {
    case Edit::insert:
      insert(key.ch);
      break;
    case Edit::enter:
      if (cursor_ != text_.size()) move_to(text_.size());
      screen_.end_line();
      return Outcome::entered;
    case Edit::rub_out:
      if (cursor_ == 0) break;
      if (cursor_ == text_.size()) {
        text_.pop_back();
        --cursor_;
        screen_.rub_out();
      } else {
        erase(cursor_ - 1, cursor_);
      }
      break;
    case Edit::clear:
      // Rubbing out works backwards from the cursor, so it must first stand behind the last
      // character.
      if (cursor_ != text_.size()) move_to(text_.size());
      for (; !text_.empty(); text_.pop_back())
        screen_.rub_out();
      cursor_ = 0;
      break;
    case Edit::left:
      if (cursor_ > 0) move_to(cursor_ - 1);
      break;
    case Edit::right:
      if (cursor_ < text_.size()) move_to(cursor_ + 1);
      break;
    case Edit::to_start:
      move_to(0);
      break;
    case Edit::to_end:
      move_to(text_.size());
      break;
    case Edit::delete_forward:
      erase(cursor_, std::min(cursor_ + 1, text_.size()));
      break;
    case Edit::erase_to_start:
      erase(0, cursor_);
      break;
    case Edit::erase_to_end:
      erase(cursor_, text_.size());
      break;
    case Edit::erase_word: {
      // The word before the cursor with the blanks behind it.
      std::size_t from = cursor_;
      // In "12 34   " with the cursor at 8, the blanks take from to 5 and the word takes it to 3,
      // so "12 " is left.
      while (from > 0 && text_[from - 1] == ' ')
        --from;
      while (from > 0 && text_[from - 1] != ' ')
        --from;
      erase(from, cursor_);
      break;
    }
    case Edit::older:
      if (history_ && entry_ > 0) {
        // Saved only on leaving the typed line; edits to a recalled line are lost once another is
        // recalled.
        if (entry_ == history_->size()) typed_ = text_;
        recall(entry_ - 1);
      }
      break;
    case Edit::newer:
      if (history_ && entry_ < history_->size()) recall(entry_ + 1);
      break;
    case Edit::none:
      break;
  }
  return Outcome::editing;
}

}  // namespace karvelo
