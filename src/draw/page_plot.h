// One table page as it goes on paper: the header, the column titles and
// each printed line of the page (a row, the contrary/same crossing line or
// the status line), with the cells exactly as the screen shows them.
#ifndef KARVELO_DRAW_PAGE_PLOT_H_
#define KARVELO_DRAW_PAGE_PLOT_H_

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace karvelo {

enum class PageLineKind { row, crossing, status };

// The cells of one row, as text ("49 18.2", "+29.9", "*" or "", "103.6").
// dsd, cor30 and err30 are empty where the screen row shows nothing.
struct PageRowCells {
  std::string dec, hc, d, marker, z;
  std::string dsd, cor30, err30;
};

struct PageLine {
  PageLineKind kind = PageLineKind::row;
  int dec = 0;         // a row's declination, whole degrees
  PageRowCells cells;  // a row's cells
  std::string text;    // a crossing or status line as the screen shows it
};

struct PagePlotInput {
  // " LAT = 31°00',  LHA =  41°00', 319°00',  SAME NAME"
  std::string header;
  // The two rows of column titles and units as the screen shows them.
  std::array<std::string, 2> column_titles;
  bool dsd_columns = false;
  std::vector<PageLine> lines;
};

// One row as the table page prints it (" 15   49 18.2  +29.9   103.6 ...")
// cut into its cells by the screen's columns; nullopt when the line is not
// a row (no declination in columns 1 to 3).
std::optional<PageLine> page_row_from_text(const std::string& text);

// The page from its screen lines in order: the header, the two title rows,
// then the body. In the body a line beginning with "-----" is the crossing
// line, one beginning with " LAT =" the status line, a blank line or the
// closing "PRESS ENTER ..." is skipped, and every other line must be a row.
// nullopt when one is not, or when there are fewer than three lines.
std::optional<PagePlotInput> page_plot_input_from_text(const std::vector<std::string>& lines);

}  // namespace karvelo

#endif  // KARVELO_DRAW_PAGE_PLOT_H_
