/*
 * Sets hourly almanac data as two dense half-sheet tables per opening. An opening is a range of
 * indexes, `first` and `count`, into `pages`, and `times` is read with the same indexes, so the
 * two vectors must run in step. left_page and right_page each make a PageGrid sized by their
 * widest row, then carry a baseline `y` down through the headings, the shared day_rows loop and
 * the feet. The spread calls both on one canvas, the single-page functions call one of them, and
 * write_opening_sheets draws one spread per opening.
 */
#include "draw/opening_sheet.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "draw/almanac_sheet.h"
#include "draw/page_grid.h"
#include "draw/times_table.h"
#include "text/almanac_text.h"
#include "text/angle_format.h"
#include "text/book_text.h"
#include "text/characters.h"
#include "text/figures.h"
#include "text/opening_text.h"
#include "text/times_text.h"

namespace karvelo {
namespace {

using almanac::DailyPage;
using almanac::kPageHours;
using almanac::kPlanets;

constexpr double kMargin = PageGrid::kMargin;
constexpr double kHalf = kA4Landscape.width_pt / 2;
constexpr double kTop = 44;

// A page whose widest line has `chars` characters, its font the one that
// fills the width between the margins.
PageGrid page_grid(Canvas& c, double left, int chars) {
  // The full sheet width goes in even for one page, because PageGrid halves it itself.
  return PageGrid(c, left, chars, kA4Landscape.width_pt);
}

// The rows of the opening's days: a date line, then the 24 hours, each day
// closed by a rule. Returns the baseline after the last.
template <class Row>
double day_rows(PageGrid& g, double y, double pitch, int chars, const std::vector<DailyPage>& pages,
                const almanac::PageOpening& o, Row row) {
  // Each day takes 25 lines plus 2 points. At a pitch of 6.1 that is 154.5 points, so three days
  // take 463.5, and rows that start at 57.2 end at 520.7, where the feet begin.
  for (std::size_t i = o.first; i < o.first + o.count; ++i) {
    g.cell(10, y, date_text(pages[i].date), true);
    y += pitch;
    for (int h = 0; h < kPageHours; ++h) {
      row(pages[i], h, y);
      y += pitch;
    }
    // `y` has already moved on to the next line, so the rule steps back to sit 1.5 points under
    // the 23 h row.
    g.rule(y - pitch + 1.5, 0, chars, 0.5);
    y += 2;
  }
  return y;
}

// The moonrise and moonset of the day after the opening's last, in two
// halves of the latitudes side by side, from `chars` on the grid.
void day_after_block(PageGrid& g, double y, double pitch, int chars, const almanac::UtcTime& date,
                     const almanac::PageTimes& times) {
  g.note(chars, y, "Moonrise, moonset " + date_text(date));
  y += pitch;
  // Rounds up, so an odd count puts the extra latitude on the first side. With 31 latitudes `half`
  // would be 16, and entry 16 starts the second side at row 0.
  const std::size_t half = (almanac::kTimesLatitudes.size() + 1) / 2;
  for (int side = 0; side < 2; ++side) {
    const int at = chars + side * 18;
    g.cell(at + 4, y, "Lat.");
    g.cell(at + 10, y, "rise");
    g.cell(at + 16, y, "set");
  }
  g.rule(y + 2, chars, chars + 34, 0.3);
  y += pitch;
  for (std::size_t i = 0; i < almanac::kTimesLatitudes.size(); ++i) {
    const int at = chars + (i < half ? 0 : 18);
    const double row_y = y + static_cast<double>(i % half) * pitch;
    const double lat = almanac::kTimesLatitudes[i];
    // The hemisphere letter replaces the sign. The equator gets a space instead, which keeps its
    // figures in line, as cells are aligned on the right.
    g.cell(at + 4, row_y,
           fixed_text(std::abs(lat), 0) + kDegreeSign +
               (lat > 0   ? "N"
                : lat < 0 ? "S"
                          : " "));
    const almanac::EventTimes& e = times.latitudes[i];
    g.cell(at + 10, row_y, event_text(e[static_cast<int>(almanac::SkyEvent::moonrise)]));
    g.cell(at + 16, row_y, event_text(e[static_cast<int>(almanac::SkyEvent::moonset)]));
  }
}

void left_page(Canvas& c, const std::vector<DailyPage>& pages, const almanac::PageOpening& o,
               const almanac::PageTimes* day_after = nullptr) {
  // Columns are named by their right edge in characters, except kStars, where text begins. The
  // planets end at 13 + 4 * 21 = 97, the stars begin at 100 and the last Dec ends at 135, which is
  // also the width that sets the font.
  constexpr int kUt = 2, kAries = 13, kPlanetWidth = 21, kPlanetsEnd = kAries + 4 * kPlanetWidth;
  constexpr int kStars = kPlanetsEnd + 3, kName = kStars + 15, kSha = kName + 10, kDec = kSha + 10;
  PageGrid g = page_grid(c, kMargin, kDec);
  const DailyPage& middle = pages[o.middle()];
  g.title(kTop - 14,
          date_text(pages[o.first].date) + " to " + date_text(pages[o.first + o.count - 1].date) +
              "   ARIES, VENUS, MARS, JUPITER, SATURN, STARS",
          9);
  const double pitch = 6.1;
  double y = kTop;
  g.cell(kUt, y, "UT", true);
  g.cell(kAries, y, "ARIES", true);
  for (int i = 0; i < 4; ++i) {
    g.cell(kAries + (i + 1) * kPlanetWidth, y,
           almanac::planet_name(kPlanets[i]) + " " + magnitude_text(o.planets[i].mag), true);
  }
  y += pitch;
  g.cell(kAries, y, "GHA");
  for (int i = 0; i < 4; ++i) {
    const int right = kAries + (i + 1) * kPlanetWidth;
    g.cell(right - 10, y, "GHA");
    g.cell(right, y, "Dec");
  }
  g.rule(y + 2, 0, kPlanetsEnd, 0.5);
  y += pitch + 1;
  // Kept so the star list can start level with the first date line.
  const double rows_top = y;
  y = day_rows(g, y, pitch, kPlanetsEnd, pages, o, [&](const DailyPage& page, int h, double row_y) {
    const almanac::PageHour& row = page.hours[h];
    g.cell(kUt, row_y, two_digit_hour(h));
    g.cell(kAries, row_y, gha_text(row.aries_gha));
    for (int i = 0; i < 4; ++i) {
      const int right = kAries + (i + 1) * kPlanetWidth;
      g.cell(right - 10, row_y, gha_text(row.planets[i].gha));
      g.cell(right, row_y, dec_text(row.planets[i].dec));
    }
  });
  g.note(0, y + 1, "Mer. Pass. " + passage_text(middle.aries_mer_pass));
  for (int i = 0; i < 4; ++i) {
    const almanac::PlanetDay& d = o.planets[i];
    const int right = kAries + (i + 1) * kPlanetWidth;
    // v, d and the passage come from the opening as a whole, while the declination handed over
    // with d is that of 12 h on the middle day.
    g.cell(right, y + 1,
           "v" + signed_arcmin_text(d.v) + " d" +
               applied_d_text(middle.hours[12].planets[i].dec, d.d));
    g.cell(right, y + 1 + pitch, "Mer. Pass. " + passage_text(d.mer_pass));
  }
  // The stars beside, at 12 h of the middle day.
  double sy = kTop;
  g.cell(kName, sy, "STARS", true);
  g.cell(kSha, sy, "SHA", true);
  g.cell(kDec, sy, "Dec", true);
  sy += pitch;
  g.note(kStars, sy, "12h " + date_text(middle.date));
  g.rule(sy + 2, kStars, kDec, 0.5);
  sy = rows_top;
  for (const almanac::PageStar& s : middle.stars) {
    g.note(kStars, sy, s.name);
    g.cell(kSha, sy, gha_text(s.sha));
    g.cell(kDec, sy, dec_text(s.dec));
    sy += pitch;
  }
  if (day_after) {
    // Adding a day's seconds and converting back leaves the ends of months and years to the time
    // functions.
    const almanac::UtcTime next = almanac::utc_of(almanac::later(
        almanac::start_of_day(pages[o.first + o.count - 1].date), almanac::kSecondsPerDay));
    // `sy` is already one line past the last star, so one more pitch leaves a blank line between.
    day_after_block(g, sy + pitch, pitch, kStars, next, *day_after);
  }
}

void right_page(Canvas& c, const std::vector<DailyPage>& pages,
                const std::vector<almanac::PageTimes>& times, const almanac::PageOpening& o) {
  constexpr int kUt = 2, kSunGha = 13, kSunDec = 23, kMoonGha = 35, kV = 41, kMoonDec = 52, kD = 58,
                kHp = 64, kTimes = kHp + 3;
  // The hourly columns and the times table beside them share this width, so widening either
  // shrinks the font of the whole page.
  PageGrid g = page_grid(c, kHalf + kMargin, kTimes + kTimesTableChars);
  g.title(kTop - 14,
          date_text(pages[o.first].date) + " to " + date_text(pages[o.first + o.count - 1].date) +
              "   SUN AND MOON, TIMES",
          9);
  const double pitch = 6.1;
  double y = kTop;
  g.cell(kUt, y, "UT", true);
  g.cell(kSunDec, y, "SUN", true);
  g.cell(kHp - 12, y, "MOON", true);
  y += pitch;
  // The list takes its element type from the first entry, so that one must go on naming std::pair.
  for (const auto& [right, head] : {std::pair{kSunGha, "GHA"},
                                    {kSunDec, "Dec"},
                                    {kMoonGha, "GHA"},
                                    {kV, "v"},
                                    {kMoonDec, "Dec"},
                                    {kD, "d"},
                                    {kHp, "HP"}})
    g.cell(right, y, head);
  g.rule(y + 2, 0, kHp, 0.5);
  y += pitch + 1;
  y = day_rows(g, y, pitch, kHp, pages, o, [&](const DailyPage& page, int h, double row_y) {
    const almanac::PageHour& row = page.hours[h];
    const almanac::Position& m = row.moon;
    g.cell(kUt, row_y, two_digit_hour(h));
    g.cell(kSunGha, row_y, gha_text(row.sun.gha));
    g.cell(kSunDec, row_y, dec_text(row.sun.dec));
    g.cell(kMoonGha, row_y, gha_text(m.gha));
    // v, d and hp are dereferenced directly, so the Moon's position must hold them for every hour
    // drawn.
    g.cell(kV, row_y, page_tenths_text(*m.v));
    g.cell(kMoonDec, row_y, dec_text(m.dec));
    g.cell(kD, row_y, page_tenths_text(std::fabs(*m.d)));
    // Parallax is held in degrees and printed in minutes: 0.95 becomes 57.
    g.cell(kHp, row_y, page_tenths_text(*m.hp * kMinutesPerDegree));
  });
  for (std::size_t i = o.first; i < o.first + o.count; ++i) {
    const DailyPage& page = pages[i];
    g.note(0, y + 1,
           date_text(page.date).substr(5) + " Sun  SD " +
               arcmin_text(page.sun_sd * kMinutesPerDegree) + " d" +
               applied_d_text(page.hours[12].sun.dec, page.sun_d) + "  Eqn. 12h " +
               eqn_of_time_text(page.eqn_of_time_12) + "  Mer. Pass. " +
               passage_text(page.sun_mer_pass));
    g.note(6, y + 1 + pitch,
           "Moon SD " + arcmin_text(page.moon_sd * kMinutesPerDegree) + "  Mer. Pass. Upper " +
               passage_text(page.moon_upper) + "  Lower " + passage_text(page.moon_lower));
    y += 2 * pitch;
  }
  // Each day's times beside.
  const double times_pitch = (kA4Landscape.height_pt - kMargin - kTop) / (3 * 36.0);
  // Keeps the type below the line pitch so rows don't touch, and no larger than the page's own
  // font: a pitch of 5 allows at most 4.6.
  TimesTableBox box{g.x(kTimes), kTop, std::min(g.font(), times_pitch * 0.92), times_pitch};
  // Each table starts one line below the position the previous call returned, so the days must be
  // drawn in order.
  for (std::size_t i = o.first; i < o.first + o.count; ++i)
    box.top =
        draw_times_table(c, box, times[i], date_text(pages[i].date) + "  TIMES (UT)") + times_pitch;
}

}  // namespace

void draw_opening_sheet(Canvas& canvas, const std::vector<DailyPage>& pages,
                        const std::vector<almanac::PageTimes>& times,
                        const almanac::PageOpening& opening) {
  left_page(canvas, pages, opening);
  canvas.colour(kTableRule);
  canvas.line(kHalf, kMargin, kHalf, kA4Landscape.height_pt - kMargin, 0.5);
  right_page(canvas, pages, times, opening);
  // The note appears only when there is one to give. It sets its own colour and font, since the
  // tables leave theirs on the canvas.
  if (const std::optional<std::string> note = opening_scale_line(pages, opening)) {
    canvas.colour(kTableInk);
    canvas.font(7);
    canvas.text(kMargin, kMargin * 0.6, *note);
  }
}

void draw_opening_left_page(Canvas& canvas, const std::vector<DailyPage>& pages,
                            const almanac::PageOpening& opening,
                            const almanac::PageTimes* day_after) {
  // Drawn alone, a page has neither the centre rule nor the scale note, which belong to the
  // spread.
  left_page(canvas, pages, opening, day_after);
}

void draw_opening_right_page(Canvas& canvas, const std::vector<DailyPage>& pages,
                             const std::vector<almanac::PageTimes>& times,
                             const almanac::PageOpening& opening) {
  right_page(canvas, pages, times, opening);
}

DrawingResult write_opening_sheets(const std::vector<DailyPage>& pages,
                                   const std::vector<almanac::PageTimes>& times,
                                   const std::vector<almanac::PageOpening>& openings,
                                   const std::string& path, double png_dpi) {
  // `pages` must not be empty, as its first date names the document. The callback's index picks
  // the opening, so the sheets follow the order of `openings`.
  return write_drawing_pages(
      path, kA4Landscape, "Daily pages from " + date_text(pages.front().date),
      static_cast<int>(openings.size()),
      [&](Canvas& c, int i) { draw_opening_sheet(c, pages, times, openings[i]); }, png_dpi);
}

}  // namespace karvelo
