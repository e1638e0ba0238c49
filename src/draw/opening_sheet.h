// A run of daily pages drawn as the printed almanac binds them: three days
// to a page-opening, on one A4 landscape sheet each. The left page holds
// the hourly GHA of Aries and the GHA and Dec of the four planets for the
// three days, the feet of the planets' columns (v and d the mean of the
// three days) and the stars beside; the right page the Sun and the Moon
// for the three days with each day's semi-diameters and passages, and each
// day's times beside.
#ifndef KARVELO_DRAW_OPENING_SHEET_H_
#define KARVELO_DRAW_OPENING_SHEET_H_

#include <string>
#include <vector>

#include "almanac/daily_page.h"
#include "almanac/page_opening.h"
#include "almanac/sky_times.h"
#include "draw/canvas.h"
#include "draw/surface.h"

namespace karvelo {

// Draws one opening of the run on the spread, in points.
void draw_opening_sheet(Canvas& canvas, const std::vector<almanac::DailyPage>& pages,
                        const std::vector<almanac::PageTimes>& times,
                        const almanac::PageOpening& opening);

// The spread's two pages one at a time, each where the spread puts it (the
// right page from x = kA4Landscape.width_pt / 2), for a book that gives
// each a page of its own. `day_after`, where given, adds beneath the stars
// the moonrise and moonset of the day after the opening's last, as the
// printed pages give them for interpolating in longitude.
void draw_opening_left_page(Canvas& canvas, const std::vector<almanac::DailyPage>& pages,
                            const almanac::PageOpening& opening,
                            const almanac::PageTimes* day_after = nullptr);
void draw_opening_right_page(Canvas& canvas, const std::vector<almanac::DailyPage>& pages,
                             const std::vector<almanac::PageTimes>& times,
                             const almanac::PageOpening& opening);

// Writes every opening, one sheet each, to `path` (a .pdf for more than
// one; .svg and .png hold one sheet), a PNG at `png_dpi` pixels per inch.
DrawingResult write_opening_sheets(const std::vector<almanac::DailyPage>& pages,
                                   const std::vector<almanac::PageTimes>& times,
                                   const std::vector<almanac::PageOpening>& openings,
                                   const std::string& path, double png_dpi = kPngDpi);

}  // namespace karvelo

#endif  // KARVELO_DRAW_OPENING_SHEET_H_
