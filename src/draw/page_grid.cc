/*
 * Places table text and rules by character column in a monospaced font, and leaves that font at
 * its regular weight after each title or cell.
 */
#include "draw/page_grid.h"

#include <algorithm>
#include <cstdio>

#include "text/characters.h"

namespace karvelo {
namespace {

// The monospaced font's advance per point of size.
constexpr double kAdvance = 0.602;

}  // namespace

// The font is the largest that fits `chars` characters between the margins of half the spread, up
// to the style's limit: 373 points for 135 characters gives 373 / 135 / 0.602, about 4.6.
PageGrid::PageGrid(Canvas& c, double left, int chars, double spread_width, PageGridStyle style)
    : c_(c),
      left_(left),
      font_(std::min(style.max_font, (spread_width / 2 - 2 * kMargin) / chars / kAdvance)),
      utf8_notes_(style.utf8_notes) {
  c_.font(font_);
  // Measured only once the font is set, since the width depends on it.
  cw_ = c_.char_width();
}

void PageGrid::title(double y, const std::string& text, double size) {
  c_.colour(kTableInk);
  c_.font(size, true);
  c_.text(left_, y, text);
  c_.font(font_);
}

void PageGrid::cell(int right, double y, const std::string& text, bool bold) {
  c_.colour(kTableInk);
  c_.font(font_, bold);
  c_.text(x(right), y, to_utf8(text), Align::right);
  c_.font(font_);
}

void PageGrid::note(int left, double y, const std::string& text) {
  c_.colour(kTableNote);
  c_.font(font_);
  c_.text(x(left), y, utf8_notes_ ? to_utf8(text) : text);
}

void PageGrid::rule(double y, int from, int to, double width) {
  c_.colour(kTableRule);
  c_.line(x(from), y, x(to), y, width);
}

std::string two_digit_hour(int h) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", h);
  return buffer;
}

}  // namespace karvelo
