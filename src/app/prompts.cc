/*
 * Walks a table of prompt blocks in order, asking the angle groups here and calling an item's own
 * function for any other block. Answers stay in the worksheet fields the table points at, and
 * angle_value later reads the same fields back as one signed angle.
 */
#include "app/prompts.h"

#include "core/answers.h"
#include "ui/input.h"

namespace karvelo {
namespace {

void ask_angle(Console& console, Worksheet& ws, const AngleQuestion& q) {
  Screen& screen = console.screen();
  const std::string enter = std::string("ENTER ") + q.quantity;
  screen.print_line();
  if (q.notice) screen.print_line(q.notice);
  ask_number(console, enter + " (DEG) ", ws.*q.deg);
  ask_number(console, enter + " (MIN) ", ws.*q.min);
  if (!q.name) return;
  std::string& name = ws.*q.name;
  ask_text(console, enter + " " + q.name_question + " ", name);
  for (const char* letter = q.letters; *letter; ++letter) {
    // For 'N' this gives "n" and "N", so a typed "n" is kept as "N". angle_value relies on that,
    // since it compares the name exactly with the negative one.
    const char lower[2] = {static_cast<char>(*letter - 'A' + 'a'), '\0'};
    const char upper[2] = {*letter, '\0'};
    upper_letter(name, lower, upper);
  }
}

}  // namespace

void ask_prompts(Console& console, Worksheet& ws, std::span<const PromptBlock> blocks) {
  for (const PromptBlock& block : blocks) {
    if (const auto* angle = std::get_if<AngleQuestion>(&block)) {
      ask_angle(console, ws, *angle);
    } else {
      std::get<void (*)(Console&, Worksheet&)>(block)(console, ws);
    }
  }
}

double angle_value(const Worksheet& ws, const AngleQuestion& q) {
  const double value = angle_magnitude(ws.*q.deg, ws.*q.min);
  // A name other than the negative one counts as north, east or positive.
  if (q.name && q.negative && ws.*q.name == q.negative) return -value;
  return value;
}

}  // namespace karvelo
