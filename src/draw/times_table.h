// The times of a daily page drawn as the printed almanac sets them beside
// the Sun and the Moon: a column of the 31 latitudes, the twilights,
// sunrise and sunset, moonrise and moonset, with the almanac's marks (an
// open square for the body above the horizon all day, a filled one for
// below, four strokes for twilight all night, a dash for no such event),
// and the Moon's age and phase.
#ifndef KARVELO_DRAW_TIMES_TABLE_H_
#define KARVELO_DRAW_TIMES_TABLE_H_

#include "almanac/sky_times.h"
#include "draw/canvas.h"

namespace karvelo {

// Where the table goes: its left edge and top (the first heading's
// baseline), the font size and the line pitch, in points.
struct TimesTableBox {
  double left = 0;
  double top = 0;
  double font = 6;
  double pitch = 7;
};

// Given: the canvas, the box and the day's times (its date in the title).
// Returned: the baseline below the table's last line.
double draw_times_table(Canvas& canvas, const TimesTableBox& box, const almanac::PageTimes& times,
                        const std::string& title);

// The table's width in characters of its font, for laying it out.
inline constexpr int kTimesTableChars = 64;

}  // namespace karvelo

#endif  // KARVELO_DRAW_TIMES_TABLE_H_
