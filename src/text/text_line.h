// One screen line composed as text, item after item, by the same column
// rules as the screen: a move to a column writes blanks (or first ends the
// line when the column is already passed), and a character that would go
// past column 80 first ends the line. An ended line shows in the text as a
// '\n'. The procedures build their lines here once; the screen shows them
// through show_line() and the command line prints the same text, so the
// two can never disagree.
#ifndef KARVELO_TEXT_TEXT_LINE_H_
#define KARVELO_TEXT_TEXT_LINE_H_

#include <string>
#include <string_view>

#include "text/characters.h"

namespace karvelo {

class TextLine {
 public:
  TextLine& text(std::string_view s);
  // Writes blanks up to `column` (1..80, as the screen's tab_to counts it).
  TextLine& tab_to(int column);
  // A number through a print-using template.
  TextLine& number(std::string_view tmpl, double x);
  const std::string& str() const { return out_; }

 private:
  void put(char ch);
  void end_line();

  std::string out_;
  int column_ = 1;
};

}  // namespace karvelo

#endif  // KARVELO_TEXT_TEXT_LINE_H_
