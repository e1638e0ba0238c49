/*
 * Prints prompts on the console's screen and turns the typed lines into field values. The input
 * functions discard keys typed ahead, show the default and call read_answer_item, which repeats
 * read_answer_line until answer_item accepts the line. An empty item leaves the default in the
 * field. The break key or a lost keyboard leaves any of these loops through the SessionEnded that
 * the console throws.
 */
#include "ui/input.h"

#include <cmath>
#include <optional>

#include "core/extended.h"
#include "core/numbers.h"
#include "text/print_using.h"
#include "ui/line_editor.h"
#include "ui/number_reader.h"

namespace karvelo {
namespace {

// 0.2 second as the single-precision value the pause is compared with,
// 0.20000000298023224, rounded up to whole nanoseconds.
constexpr std::chrono::nanoseconds kShortPause{200000003};

bool is_blank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n';
}

// Reads one answer line with echo and editing; Enter ends it and the line
// on the screen. The line goes into the history.
std::string read_answer_line(Console& console, AnswerKeys* keys) {
  LineEditor editor(console.screen(), &console.history());
  for (;;) {
    const Key key = console.wait_key();
    // A key taken here never reaches the editor, so it is neither echoed nor able to end the line,
    // even if it is Enter.
    if (keys != nullptr && keys->take(key, editor.text().empty())) continue;
    if (editor.handle(key) == LineEditor::Outcome::entered) {
      console.history().add(editor.text());
      return editor.text();
    }
  }
}

// The answer item of a line, or nothing when the line must be typed again.
std::optional<std::string> answer_item(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && is_blank(line[i]))
    ++i;
  if (i < line.size() && line[i] == '"') {
    const std::size_t close = line.find('"', i + 1);
    // A quote that is never closed takes the rest of the line, commas and trailing blanks
    // included.
    if (close == std::string_view::npos) return std::string(line.substr(i + 1));
    for (std::size_t j = close + 1; j < line.size(); ++j) {
      if (!is_blank(line[j])) return std::nullopt;
    }
    return std::string(line.substr(i + 1, close - i - 1));
  }
  const std::size_t comma = line.find(',', i);
  if (comma != std::string_view::npos) return std::nullopt;
  std::size_t end = line.size();
  while (end > i && line[end - 1] == ' ')
    --end;
  // For a line of blanks alone, i is already at the end, so the item is empty and counts as no
  // answer.
  return std::string(line.substr(i, end - i));
}

// Discards every key already typed.
void flush_keys(Console& console) {
  // read_key also collects what the terminal has ready, so this empties both. A break key among
  // the discarded keys still ends the session.
  while (console.read_key()) {
  }
}

}  // namespace

std::string read_answer_item(Console& console, std::string_view lead, AnswerKeys* keys) {
  Screen& screen = console.screen();
  for (;;) {
    screen.print_text(lead);
    screen.print_text("? ");
    if (auto item = answer_item(read_answer_line(console, keys))) return *item;
    // Enter has already ended the answer's line, so this leaves an empty row above the message.
    screen.end_line();
    screen.print_line("Redo from start");
  }
}

void input_number(Console& console, double& field) {
  flush_keys(console);
  // Written back before the prompt, so the value shown is the one an empty answer keeps.
  field = stored(round_half_up(field, 1000000));
  Screen& screen = console.screen();
  screen.print_text(" [");
  screen.print_text(format_free_number(field));
  screen.print_text("] ");
  const std::string item = read_answer_item(console, "");
  if (!item.empty()) field = read_number(item);
}

void input_text(Console& console, std::string& field) {
  flush_keys(console);
  Screen& screen = console.screen();
  screen.print_text(" [ ");
  screen.print_text(field);
  screen.print_text(" ] ");
  std::string item = read_answer_item(console, "");
  if (!item.empty()) field = std::move(item);
}

void ask_number(Console& console, std::string_view question, double& field) {
  console.screen().print_text(question);
  input_number(console, field);
}

void ask_text(Console& console, std::string_view question, std::string& field) {
  console.screen().print_text(question);
  input_text(console, field);
}

void wait_enter(Console& console, AnswerKeys* keys) {
  flush_keys(console);
  // The item is dropped, but the line is still checked: an answer such as "a,b" brings "Redo from
  // start" and the prompt again.
  read_answer_item(console, "PRESS ENTER TO CONTINUE ", keys);
}

void wait_yes_key(Console& console) {
  console.screen().print_text("PRESS 'Y' TO CONTINUE");
  for (;;) {
    const Key key = console.wait_key();
    if (key.is('Y') || key.is('y')) return;
  }
}

void pause_short(Console& console) {
  console.pause(kShortPause);
}

}  // namespace karvelo
