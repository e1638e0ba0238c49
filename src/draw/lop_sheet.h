// The plotting sheet of an intercept drawn on one A4 portrait page: the
// graticule, the distance scale, the AP and the DR, the azimuth line with
// its arrow, the intercept toward or away, the LOP at right angles through
// the intercept point, the end point, and a caption with the numbers.
#ifndef KARVELO_DRAW_LOP_SHEET_H_
#define KARVELO_DRAW_LOP_SHEET_H_

#include <string>

#include "draw/canvas.h"
#include "draw/lop_plot.h"
#include "draw/surface.h"

namespace karvelo {

// Draws the sheet for `g` on an A4 portrait page, in points.
void draw_lop_sheet(Canvas& canvas, const LopPlotGeometry& g);

// Works out the geometry of `in` and writes the sheet to `path`; the format
// comes from the extension (.svg, .pdf, .png).
DrawingResult write_lop_sheet(const LopPlotInput& in, const std::string& path);

}  // namespace karvelo

#endif  // KARVELO_DRAW_LOP_SHEET_H_
