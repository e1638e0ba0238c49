// The character grid the almanac's printed pages are set on: one half of an
// A4 landscape spread, its columns counted in characters of the monospaced
// font from the page's left margin, cells right-aligned at their column,
// notes left-aligned, and light rules between blocks. The daily page and
// the three-day opening both lay their tables out on it.
#ifndef KARVELO_DRAW_PAGE_GRID_H_
#define KARVELO_DRAW_PAGE_GRID_H_

#include <limits>
#include <string>

#include "draw/canvas.h"

namespace karvelo {

// How a page sets its type on the grid.
struct PageGridStyle {
  // The largest font, in points: the grid's font shrinks from it until the
  // widest line fits between the margins (unbounded: the font is the one
  // that fills the width exactly).
  double max_font = std::numeric_limits<double>::infinity();
  // Whether notes, like cells, may carry the kDegreeSign byte and are
  // drawn through to_utf8.
  bool utf8_notes = true;
};

class PageGrid {
 public:
  // The half-page's margin each side, in points.
  static constexpr double kMargin = 30;

  // A grid from `left` (points) whose widest line has `chars` characters,
  // on a half of `spread_width` points.
  PageGrid(Canvas& c, double left, int chars, double spread_width, PageGridStyle style = {});

  double x(int chars) const { return left_ + chars * cw_; }
  double font() const { return font_; }

  // A bold title of `size` points at the page's left margin.
  void title(double y, const std::string& text, double size);
  // A cell composed with the kDegreeSign byte, right-aligned at `right`.
  void cell(int right, double y, const std::string& text, bool bold = false);
  // A note in the lighter ink, left-aligned at `left`.
  void note(int left, double y, const std::string& text);
  // A rule from column `from` to column `to`.
  void rule(double y, int from, int to, double width);

 private:
  Canvas& c_;
  double left_;
  double font_;
  bool utf8_notes_;
  double cw_ = 0;
};

// An hour of the day as two digits, "00" to "23".
std::string two_digit_hour(int h);

}  // namespace karvelo

#endif  // KARVELO_DRAW_PAGE_GRID_H_
