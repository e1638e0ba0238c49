// Prompted input and the waits. Every value the program asks for goes
// through input_number or input_text, which show the field's current value
// as the default and keep it when the answer is empty. The caller prints its
// question first and leaves the cursor on that line.
#ifndef KARVELO_UI_INPUT_H_
#define KARVELO_UI_INPUT_H_

#include <string>
#include <string_view>

#include "ui/console.h"

namespace karvelo {

// A wait's own use of keys while an answer line is read: each key goes
// here first, and the answer line gets only the keys not taken.
class AnswerKeys {
 public:
  virtual ~AnswerKeys() = default;
  // Whether the key was taken; `line_empty` tells whether nothing has been
  // typed on the answer line.
  virtual bool take(const Key& key, bool line_empty) = 0;
};

// Shows " [ 30 ] ? " after the question and reads a number into `field`.
// The field is first rounded to six decimals (and keeps that rounding when
// the answer is empty); an answer without a number stores 0.
void input_number(Console& console, double& field);

// Shows " [ N ] ? " after the question; a non-empty answer replaces the text
// as typed.
void input_text(Console& console, std::string& field);

// Prints the question, then input_number or input_text on the same line.
void ask_number(Console& console, std::string_view question, double& field);
void ask_text(Console& console, std::string_view question, std::string& field);

// "PRESS ENTER TO CONTINUE ? " and an answer line, which is discarded.
// `keys`, when given, sees every key first.
void wait_enter(Console& console, AnswerKeys* keys = nullptr);

// "PRESS 'Y' TO CONTINUE", then waits for the Y key ("y" too). Keys typed
// ahead are not discarded, so a Y typed early ends the wait at once.
void wait_yes_key(Console& console);

// The pause between table rows (0.2 second). Keys typed meanwhile stay in
// the keyboard buffer.
void pause_short(Console& console);

// Prints `lead` and "? ", reads an answer line with echo and editing (see
// line_editor.h), and returns the answer item: the text in double quotes, or
// the text up to the end of the line with the blanks around it removed. A
// line with a comma outside quotes, or with text behind a closing quote, is
// refused with "Redo from start" and asked for again. Every line typed goes
// into the session's history. `keys`, when given, sees every key first.
std::string read_answer_item(Console& console, std::string_view lead, AnswerKeys* keys = nullptr);

}  // namespace karvelo

#endif  // KARVELO_UI_INPUT_H_
