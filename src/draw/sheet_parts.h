// What the plotting sheets share: the inks, the steps of the graticule, the
// length of the distance scale and its drawing.
#ifndef KARVELO_DRAW_SHEET_PARTS_H_
#define KARVELO_DRAW_SHEET_PARTS_H_

#include "draw/canvas.h"

namespace karvelo {

inline constexpr Rgb kSheetInk{0.1, 0.1, 0.12};
inline constexpr Rgb kSheetGrid{0.72, 0.78, 0.84};
inline constexpr Rgb kSheetGridText{0.3, 0.34, 0.4};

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
