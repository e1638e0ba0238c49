// What the plotting sheets share: the inks, the sheet's square on the page,
// the steps of the graticule and its drawing, the length of the distance
// scale and its drawing.
#ifndef KARVELO_DRAW_SHEET_PARTS_H_
#define KARVELO_DRAW_SHEET_PARTS_H_

#include <vector>

#include "draw/canvas.h"
#include "draw/plane_sheet.h"

namespace karvelo {

inline constexpr Rgb kSheetInk{0.1, 0.1, 0.12};
inline constexpr Rgb kSheetGrid{0.72, 0.78, 0.84};
inline constexpr Rgb kSheetGridText{0.3, 0.34, 0.4};

// Where a sheet's square stands on an A4 portrait page, in points (y
// grows downward), for a sheet of `half_extent_nm`.
struct SheetFrame {
  double left = 70;
  double top = 84;
  double side = 485;
  double half_extent_nm = 1;

  double per_nm() const { return side / (2 * half_extent_nm); }
  double px(double x_nm) const { return left + (x_nm + half_extent_nm) * per_nm(); }
  double py(double y_nm) const { return top + (half_extent_nm - y_nm) * per_nm(); }
  double bottom() const { return top + side; }
  double right() const { return left + side; }
};

struct PagePoint {
  double x = 0, y = 0;
};

inline PagePoint on_page(const SheetFrame& f, SheetPoint p) {
  return {f.px(p.x), f.py(p.y)};
}

// A unit vector on the page for a true bearing, degrees.
PagePoint page_direction(double bearing);

// Draws the graticule's lines across the frame, the frame, and the labels:
// the parallels' on the left, the meridians' above and below.
void draw_graticule(Canvas& c, const SheetFrame& f, const std::vector<GraticuleLine>& parallels,
                    const std::vector<GraticuleLine>& meridians);

// The smallest graticule step, in minutes of arc, at least `minutes` long:
// 1', 2', 5', 10', 15', 20', 30', 1°, 2°, 5°, ... up to 6 hours of arc.
int graticule_step(double minutes);

// A round length near `nm` and not above it: 1, 2 or 5 times a power of
// ten.
double round_length(double nm);

// The parts of a distance scale of that length: four for 2 times a power
// of ten, five otherwise.
int scale_divisions(double length);

// Draws the distance scale: `divisions` boxes, alternately filled, from
// `left` at `y` (points), `per_nm` points a nautical mile, labelled in
// nautical miles.
void draw_distance_scale(Canvas& c, double left, double y, double per_nm, double length_nm,
                         int divisions);

}  // namespace karvelo

#endif  // KARVELO_DRAW_SHEET_PARTS_H_
