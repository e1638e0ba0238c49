// The lines of the table page and of the single sight, composed once from
// their results. Every view of a table page (the screen, the command line's
// text, CSV and JSON, the drawing, the session log) takes its lines and
// cells from page_text(); each line is the text of one screen line, the
// degree sign as the screen's kDegreeSign byte.
#ifndef KARVELO_TEXT_PAGE_LINES_H_
#define KARVELO_TEXT_PAGE_LINES_H_

#include <span>
#include <string>
#include <vector>

#include "core/page.h"

namespace karvelo {

// The screen columns (counted from 1) of a table row's cells, its first and
// last. The row, the column units below the titles, the drawing and the
// tests that read a row back all place the cells by these. A cell wider
// than its columns (a number the template cannot hold) pushes the cells
// behind it to the right, as the printed line does.
struct CellColumns {
  int first = 0;
  int last = 0;
};
inline constexpr CellColumns kDecColumns{2, 3};
inline constexpr CellColumns kHcColumns{5, 13};
inline constexpr CellColumns kDColumns{16, 20};
inline constexpr CellColumns kMarkerColumns{21, 21};
inline constexpr CellColumns kZColumns{24, 28};
inline constexpr int kDsdBarColumn = 31;  // the bar before the dsd columns
inline constexpr CellColumns kDsdColumns{34, 39};
inline constexpr CellColumns kCor30Columns{43, 46};
inline constexpr CellColumns kErr30Columns{50, 53};

// The cells of one row as printed: each in its column's width, blanks
// included; dsd, cor30 and err30 empty where the row does not show them.
struct PageRowCells {
  std::string dec;     // " ##"
  std::string hc;      // "  49 18.2"
  std::string d;       // "+29.9", d rounded to 0.001 degree first (or the book's d)
  std::string marker;  // "*" for a row that interpolates badly, else empty
  std::string z;       // "103.6"
  std::string dsd;     // "  1.85"
  std::string cor30;   // "0.12"
  std::string err30;   // "0.12"
};

// How a page is shown: with the dsd, cor30 and err30 columns, and with the
// book's d (the row's d_book, the difference of the printed Hc cells) in
// place of the page's own d.
struct PageTextOptions {
  bool dsd_columns = false;
  bool book_d = false;
};

// Given: a row and the options. Returned: its cells.
PageRowCells page_row_cells(const PageRow& row, const PageTextOptions& options);

// Given: cells. Returned: each without its blanks, as the drawings and the
//   CSV fields show them.
PageRowCells trimmed_cells(const PageRowCells& cells);

// The kinds of line a table page shows, in the order the page runs.
enum class PageLineKind { header, titles, units, row, crossing, status };

struct PageLine {
  PageLineKind kind = PageLineKind::row;
  int dec = 0;         // a row's declination, whole degrees
  PageRowCells cells;  // a row's cells
  std::string text;    // the whole line as the screen shows it
};

// The one walk of a table page, which every view renders.
// Given: a computed page and how it is shown.
// Returned: the header, the column titles and their units, then the body
//   in the order the page runs: each row not skipped, and where a
//   contrary-name page turns to same name, the crossing line followed by
//   the status line (naming the page the rows below belong to) before the
//   first row past it.
// Notes: the screen leaves the status line standing below the rows; the
//   texts of a finished page (page_text_lines) put it last likewise.
std::vector<PageLine> page_text(const PageResult& page, const PageTextOptions& options);

// Given: the first lines of a page_text walk (all of them, or those shown
//   before Escape stopped the page).
// Returned: their texts top to bottom as the page then stands: the lines
//   in order, the status line last.
std::vector<std::string> page_text_lines(std::span<const PageLine> lines);

// "SAME NAME" or "CONTRARY NAME", as page headers name the page.
const char* name_relation_text(bool contrary);

// Row 1 of the single sight's screen, and the Hc, Z and Zn lines below.
struct SightLines {
  std::string hc;  // " Hc =  49°58.0'"
  std::string z;   // " Z  =N103.0°E"
  std::string zn;  // " Zn = 103.0°"
  // The values of the Z and Zn lines as the lines show them ("N103.0°E").
  std::string z_value;
  std::string zn_value;
};
std::string sight_header_line(const SightResult& sight);
SightLines sight_lines(const SightResult& sight);
std::vector<std::string> sight_result_lines(const SightResult& sight);

}  // namespace karvelo

#endif  // KARVELO_TEXT_PAGE_LINES_H_
