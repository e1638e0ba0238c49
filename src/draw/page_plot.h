// One table page as it goes on paper: the header, the column titles and
// each printed line of the page (a row, the contrary/same crossing line or
// the status line), with the cells exactly as the screen shows them.
#ifndef KARVELO_DRAW_PAGE_PLOT_H_
#define KARVELO_DRAW_PAGE_PLOT_H_

#include <array>
#include <string>
#include <vector>

#include "text/page_lines.h"

namespace karvelo {

struct PagePlotInput {
  // " LAT = 31°00',  LHA =  41°00', 319°00',  SAME NAME"
  std::string header;
  // The two rows of column titles and units as the screen shows them.
  std::array<std::string, 2> column_titles;
  bool dsd_columns = false;
  // The body of the page's text walk (page_text: rows, the crossing line
  // and the status line), texts in UTF-8 without trailing blanks, cells
  // trimmed ("49 18.2", "+29.9", "*" or "", "103.6").
  std::vector<PageLine> lines;
};

}  // namespace karvelo

#endif  // KARVELO_DRAW_PAGE_PLOT_H_
