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
  if (lines_.size() == kKept) lines_.erase(lines_.begin());
  lines_.emplace_back(line);
}

LineEditor::LineEditor(Screen& screen, const AnswerHistory* history)
    : screen_(screen),
      history_(history),
      start_row_(screen.cursor_row()),
      start_column_(screen.cursor_column()),
      entry_(history ? history->size() : 0) {}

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
  start_row_ -= static_cast<int>(screen_.scroll_count() - before);
}

void LineEditor::redraw(std::size_t from, std::size_t old_length) {
  write_position(from);
  print(std::string_view(text_).substr(from));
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
  const std::size_t same = static_cast<std::size_t>(
      std::mismatch(text_.begin(), text_.end(), line.begin(), line.end()).first - text_.begin());
  text_ = line;
  cursor_ = text_.size();
  redraw(same, old_length);
}

LineEditor::Outcome LineEditor::handle(const Key& key) {
  using Kind = Key::Kind;
  if (key.printable()) {
    insert(key.ch);
    return Outcome::editing;
  }
  switch (key.kind) {
    case Kind::enter:
      if (cursor_ != text_.size()) move_to(text_.size());
      screen_.end_line();
      return Outcome::entered;
    case Kind::backspace:
      if (cursor_ == 0) break;
      if (cursor_ == text_.size()) {
        text_.pop_back();
        --cursor_;
        screen_.rub_out();
      } else {
        erase(cursor_ - 1, cursor_);
      }
      break;
    case Kind::escape:
      if (cursor_ != text_.size()) move_to(text_.size());
      for (; !text_.empty(); text_.pop_back())
        screen_.rub_out();
      cursor_ = 0;
      break;
    case Kind::left:
      if (cursor_ > 0) move_to(cursor_ - 1);
      break;
    case Kind::right:
      if (cursor_ < text_.size()) move_to(cursor_ + 1);
      break;
    case Kind::home:
      move_to(0);
      break;
    case Kind::end:
      move_to(text_.size());
      break;
    case Kind::del:
      erase(cursor_, cursor_ + 1 <= text_.size() ? cursor_ + 1 : cursor_);
      break;
    case Kind::up:
      if (history_ && entry_ > 0) {
        if (entry_ == history_->size()) typed_ = text_;
        recall(entry_ - 1);
      }
      break;
    case Kind::down:
      if (history_ && entry_ < history_->size()) recall(entry_ + 1);
      break;
    case Kind::character:
      if (key.is_ctrl('A')) {
        move_to(0);
      } else if (key.is_ctrl('E')) {
        move_to(text_.size());
      } else if (key.is_ctrl('D')) {
        // On an empty line Ctrl+D does nothing: it never ends the session.
        erase(cursor_, cursor_ + 1 <= text_.size() ? cursor_ + 1 : cursor_);
      } else if (key.is_ctrl('U')) {
        erase(0, cursor_);
      } else if (key.is_ctrl('K')) {
        erase(cursor_, text_.size());
      } else if (key.is_ctrl('W')) {
        // The word before the cursor with the blanks behind it.
        std::size_t from = cursor_;
        while (from > 0 && text_[from - 1] == ' ')
          --from;
        while (from > 0 && text_[from - 1] != ' ')
          --from;
        erase(from, cursor_);
      }
      break;
    default:
      break;
  }
  return Outcome::editing;
}

}  // namespace karvelo
