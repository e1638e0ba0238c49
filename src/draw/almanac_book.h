// The almanac for a year drawn as a book, one PDF: a title page, the
// contents, the daily pages three days to an opening on two facing pages
// (the left page Aries, the planets and the stars, the right the Sun, the
// Moon and the times), then the stars month by month, the Polaris tables,
// the increments and corrections, the altitude correction tables, the
// conversion of arc to time, the Moon's phases, the planets' visibility
// and the equation of time; page numbers at every foot, and the PDF's own
// outline to every part and every month.
#ifndef KARVELO_DRAW_ALMANAC_BOOK_H_
#define KARVELO_DRAW_ALMANAC_BOOK_H_

#include <functional>
#include <string>
#include <vector>

#include "draw/surface.h"
#include "fix/almanac_year.h"

namespace karvelo {

// US Letter portrait, 8.5 x 11 inches, in points.
inline constexpr PageSize kLetterPortrait{612, 792};

// The smallest type the book sets, points (the printed almanac's).
inline constexpr double kBookSmallestFont = 6;

// An entry of the contents and of the outline: a title, its first page
// (counted from 1), and the entries beneath it.
struct BookEntry {
  std::string title;
  int page = 1;
  std::vector<BookEntry> children;
};

// The book's plan: its page count and its contents.
struct BookPlan {
  int pages = 0;
  std::vector<BookEntry> contents;
};

// Given: the year's book and the paper.
// Returned: how the book falls into pages, as write_almanac_book draws it.
BookPlan plan_almanac_book(const AlmanacYear& book, PageSize paper);

// Writes the book to `path` (a .pdf), whole or not at all; `progress` is
// told the fraction of the pages drawn (may be empty).
DrawingResult write_almanac_book(const AlmanacYear& book, const std::string& path, PageSize paper,
                                 const std::function<void(double)>& progress = {});

}  // namespace karvelo

#endif  // KARVELO_DRAW_ALMANAC_BOOK_H_
