// A table page on one A4 portrait sheet in the layout of the printed
// tables: the title, the column titles, the rows Dec 0 to 90 with a light
// rule every 5 degrees, the contrary/same crossing line across the page,
// the "*" markers, the dsd columns when present and the Zn rules in the
// corners.
#ifndef KARVELO_DRAW_PAGE_SHEET_H_
#define KARVELO_DRAW_PAGE_SHEET_H_

#include <string>

#include "draw/canvas.h"
#include "draw/page_plot.h"
#include "draw/surface.h"

namespace karvelo {

// The corner rule for one hemisphere in two lines, from (x, y): "N. Lat."
// or "S. Lat." and the Zn for an LHA greater and less than 180.
void draw_zn_rule(Canvas& c, double x, double y, const std::string& lat, const std::string& greater,
                  const std::string& less);

// Draws the page on an A4 portrait page, in points.
void draw_page_sheet(Canvas& canvas, const PagePlotInput& page);

// Writes the page to `path`; the format comes from the extension (.svg,
// .pdf, .png).
DrawingResult write_page_sheet(const PagePlotInput& page, const std::string& path);

}  // namespace karvelo

#endif  // KARVELO_DRAW_PAGE_SHEET_H_
