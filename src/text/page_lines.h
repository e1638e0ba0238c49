// The lines of the table page and of the single sight, composed once from
// their results. The screen shows them (table_page.cc, table_rows.cc) and
// the command line prints them; each is the text of one screen line, the
// degree sign as the screen's kDegreeSign byte.
#ifndef KARVELO_TEXT_PAGE_LINES_H_
#define KARVELO_TEXT_PAGE_LINES_H_

#include <string>
#include <vector>

#include "core/page.h"

namespace karvelo {

// Row 1 of a table page: " LAT = 31°00',  LHA =  41°00', 319°00',  SAME NAME".
std::string page_header_line(const PageHeader& header);
// Rows 2 and 3: the column titles and their units; with the dsd columns when
// `dsd_columns` is set.
std::string column_titles_line(bool dsd_columns);
std::string column_units_line(bool dsd_columns);
// The cells of one row as printed: each in its column's width, blanks
// included; dsd, cor30 and err30 empty where the row does not show them.
struct TableRowCells {
  std::string dec;     // " ##"
  std::string hc;      // "  49 18.2"
  std::string d;       // "+29.9", d rounded to 0.001 degree first (or the book's d)
  std::string marker;  // "*" for a row that interpolates badly, else empty
  std::string z;       // "103.6"
  std::string dsd;     // "  1.85"
  std::string cor30;   // "0.12"
  std::string err30;   // "0.12"
};
// With `book_d` the d cell shows the row's d_book, the difference of the
// printed Hc cells, in place of the page's own d.
TableRowCells table_row_cells(const PageRow& row, bool dsd_columns, bool book_d = false);

// err30: |interp_mid - hc_mid| in minutes, the error of a straight-line
// interpolation at 30' of declination.
double err30_minutes(const TableEntry& entry);

// One row: " 15   49 18.2  +29.9   103.6".
std::string table_row_line(const PageRow& row, bool dsd_columns, bool book_d = false);
std::string table_row_line(const TableRowCells& cells, bool dsd_columns);
// The line where a contrary-name page turns to same name.
std::string crossing_line();
// The status line left standing below the rows after the crossing.
std::string crossing_status_line(const PageCrossing& crossing);

// Row 1 of the single sight's screen, and the Hc, Z and Zn lines below.
std::string sight_header_line(const SightResult& sight);
std::vector<std::string> sight_result_lines(const SightResult& sight);

}  // namespace karvelo

#endif  // KARVELO_TEXT_PAGE_LINES_H_
