// The prompt blocks of menu items 1 to 3. Each item lists its prompts once,
// as a table of blocks in the order they are asked: angle groups (degrees,
// minutes and perhaps a name, each kept in its worksheet field) and the
// item's own blocks (a choice with its explanation, a yes/no question).
#ifndef KARVELO_APP_PROMPTS_H_
#define KARVELO_APP_PROMPTS_H_

#include <span>
#include <string>
#include <variant>

#include "app/worksheet.h"
#include "ui/console.h"

namespace karvelo {

// An angle group: an empty line, the notice if any, then
// "ENTER <quantity> (DEG) ", "ENTER <quantity> (MIN) " and, with a name,
// "ENTER <quantity> <name_question> ". A name that is one of `letters` in
// lower case is upper-cased.
struct AngleQuestion {
  const char* quantity = "";     // "DR LATITUDE"
  const char* notice = nullptr;  // a line shown above the questions, or nullptr
  double Worksheet::*deg = nullptr;
  double Worksheet::*min = nullptr;
  std::string Worksheet::*name = nullptr;  // nullptr: no name asked
  const char* name_question = "";          // "NAME (N/S)"
  const char* letters = "";                // "NS": the name letters taken in either case
  const char* negative = nullptr;          // the name of a negative value, or nullptr
};

// A block of an item's prompts: an angle group, or a block of the item's own.
using PromptBlock = std::variant<AngleQuestion, void (*)(Console&, Worksheet&)>;

// Given: an item's blocks.
// Returned: nothing; each block has been asked in turn, the answers kept in
//   the worksheet fields.
void ask_prompts(Console& console, Worksheet& ws, std::span<const PromptBlock> blocks);

// Given: an angle group and the worksheet its answers were kept in.
// Returned: the angle's magnitude in degrees (angle_magnitude), negative
//   when the group's name is its `negative` one.
double angle_value(const Worksheet& ws, const AngleQuestion& q);

}  // namespace karvelo

#endif  // KARVELO_APP_PROMPTS_H_
