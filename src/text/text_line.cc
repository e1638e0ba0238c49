/*
 * Appends text to one string while tracking the next free column, so printed characters and filler
 * blanks pass the same line-end check.
 */
#include "text/text_line.h"

#include <algorithm>

#include "text/print_using.h"

namespace karvelo {

void TextLine::put(char ch) {
  if (column_ > kLineColumns) end_line();
  out_ += ch;
  ++column_;
}

void TextLine::end_line() {
  out_ += '\n';
  column_ = 1;
}

TextLine& TextLine::text(std::string_view s) {
  for (char ch : s)
    put(ch);
  return *this;
}

TextLine& TextLine::tab_to(int column) {
  // With 80 columns, 81 wraps to 1, and anything below 1 counts as 1.
  const int target = (std::max(column, 1) - 1) % kLineColumns + 1;
  if (column_ > target) end_line();
  while (column_ < target)
    put(' ');
  return *this;
}

TextLine& TextLine::number(std::string_view tmpl, double x) {
  return text(format_using(tmpl, x));
}

}  // namespace karvelo
