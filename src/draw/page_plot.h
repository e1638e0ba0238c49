// One table page as it goes on paper: the header, the column titles and
// each printed line of the page (a row, the contrary/same crossing line or
// the status line), with the cells exactly as the screen shows them.
#ifndef KARVELO_DRAW_PAGE_PLOT_H_
#define KARVELO_DRAW_PAGE_PLOT_H_

#include <array>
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

}  // namespace karvelo

#endif  // KARVELO_DRAW_PAGE_PLOT_H_
