// A daily page of the almanac drawn as the printed almanacs lay it out, on
// an A4 landscape sheet as an open spread: the left page with Aries, the
// four planets and the stars, the right page with the Sun and the Moon, the
// semi-diameters, the equation of time and the meridian passages, and the
// day's times beneath.
#ifndef KARVELO_DRAW_ALMANAC_SHEET_H_
#define KARVELO_DRAW_ALMANAC_SHEET_H_

#include <string>

#include "almanac/daily_page.h"
#include "almanac/sky_times.h"
#include "draw/canvas.h"
#include "draw/surface.h"

namespace karvelo {

// ISO A4 landscape, 297 x 210 mm, in points.
inline constexpr PageSize kA4Landscape{841.889763780, 595.275590551};

// Draws the page and its times on the spread, in points.
void draw_almanac_sheet(Canvas& canvas, const almanac::DailyPage& page,
                        const almanac::PageTimes& times);

// The smallest type of the daily page's sheet, points: the times beneath
// the Sun and the Moon (the left page's columns set a little larger).
inline constexpr double kDailySheetSmallestFont = 6;

// The resolution the command line draws a daily page's PNG at: the
// smallest type, 6 pt on a day's sheet and about 4.4 pt on an opening's,
// some 17 and 12 pixels tall.
inline constexpr double kAlmanacPngDpi = 200;

// Writes the page to `path`; the format comes from the extension (.svg,
// .pdf, .png), a PNG at `png_dpi` pixels per inch.
DrawingResult write_almanac_sheet(const almanac::DailyPage& page, const almanac::PageTimes& times,
                                  const std::string& path, double png_dpi = kPngDpi);

}  // namespace karvelo

#endif  // KARVELO_DRAW_ALMANAC_SHEET_H_
