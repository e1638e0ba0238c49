/*
 * Draws one day's data across two halves of a landscape sheet and writes the result to a file.
 * Each half is set on its own character grid: columns are given in characters, while a running y
 * in points moves down the page as each block is placed, so the order of the drawing steps is the
 * layout. Both halves share the top line, the line pitch and the routine that steps through the
 * hours. The right half finishes with the day's times, sized from whatever height its running y
 * has left over.
 */
#include "draw/almanac_sheet.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/angles.h"
#include "draw/page_grid.h"
#include "draw/times_table.h"
#include "text/almanac_text.h"
#include "text/angle_format.h"
#include "text/book_text.h"
#include "text/figures.h"
#include "text/time_scale_text.h"

namespace karvelo {
namespace {

using almanac::DailyPage;
using almanac::kPageHours;
using almanac::kPlanets;
using almanac::Position;

constexpr double kMargin = PageGrid::kMargin;
constexpr double kHalf = kA4Landscape.width_pt / 2;
constexpr double kTop = 42;
constexpr double kPitch = 8.6;  // one printed line
// Must stay at or above kSmallestFont: the two are the bounds of a std::clamp, which is undefined
// when they cross.
constexpr double kFont = 7.2;   // the right page's, and the largest
// The smallest type the sheet sets, and the times' pitch to a point of it.
constexpr double kSmallestFont = kDailySheetSmallestFont;
constexpr double kTimesLeading = 1.1;

// A page whose widest line has `chars` characters: the font shrinks from
// kFont until they fit between the margins.
PageGrid page_grid(Canvas& c, double left, int chars) {
  return PageGrid(c, left, chars, kA4Landscape.width_pt, {.max_font = kFont, .utf8_notes = false});
}

// The hourly rows: a light rule after every sixth hour.
double hourly_rows(PageGrid& p, double y, int chars, const std::function<void(int, double)>& row) {
  // Returns the y of the row that would come next, gaps included, so callers subtract kPitch to
  // get back to the last row.
  for (int h = 0; h < kPageHours; ++h) {
    row(h, y);
    y += kPitch;
    if (h % 6 == 5) {
      // y has already moved on by a line, so this falls 2.5 points below the row just set. The 2
      // points added next shift all later rows: the row for hour 6 lies 6 x 8.6 + 2 = 53.6 points
      // below that for hour 0.
      p.rule(y - kPitch + 2.5, 0, chars, 0.4);
      y += 2;
    }
  }
  return y;
}

void left_page(Canvas& c, const DailyPage& page) {
  // UT | ARIES GHA | per planet: GHA, Dec.
  constexpr int kUt = 2, kAries = 13, kPlanetWidth = 21;
  // 13 + 4 x 21 = 97 characters. The planets' Dec columns end at 34, 55, 76 and 97, so the last
  // one ends flush with the rules.
  const int chars = kAries + 4 * kPlanetWidth;
  PageGrid p = page_grid(c, kMargin, chars);
  const std::string date = date_text(page.date);
  p.title(kTop, date + "   ARIES, VENUS, MARS, JUPITER, SATURN, STARS", 10);
  double y = kTop + 18;
  p.cell(kUt, y, "UT", true);
  p.cell(kAries, y, "ARIES", true);
  for (std::size_t i = 0; i < 4; ++i) {
    const int right = kAries + int(i + 1) * kPlanetWidth;
    // The name comes from kPlanets and the figures from page.planets and each hour's planets, all
    // by the same index, so the three must keep one order.
    p.cell(right, y, almanac::planet_name(kPlanets[i]) + " " + magnitude_text(page.planets[i].mag),
           true);
  }
  y += kPitch;
  p.cell(kAries, y, "GHA");
  for (int i = 0; i < 4; ++i) {
    const int right = kAries + (i + 1) * kPlanetWidth;
    p.cell(right - 10, y, "GHA");  // GHA ends 10 characters before the Dec
    p.cell(right, y, "Dec");
  }
  p.rule(y + 3, 0, chars, 0.6);
  y += kPitch + 2;
  y = hourly_rows(p, y, chars, [&](int h, double row_y) {
    const almanac::PageHour& row = page.hours[h];
    p.cell(kUt, row_y, two_digit_hour(h));
    p.cell(kAries, row_y, gha_text(row.aries_gha));
    for (int i = 0; i < 4; ++i) {
      const int right = kAries + (i + 1) * kPlanetWidth;
      p.cell(right - 10, row_y, gha_text(row.planets[i].gha));
      p.cell(right, row_y, dec_text(row.planets[i].dec));
    }
  });
  p.rule(y - kPitch + 3, 0, chars, 0.6);
  y += 2;
  // Set one line down, level with the planets' passages; the line above it carries their v and d.
  p.note(0, y + kPitch, "Mer. Pass. " + passage_text(page.aries_mer_pass));
  for (int i = 0; i < 4; ++i) {
    const almanac::PlanetDay& d = page.planets[i];
    const int right = kAries + (i + 1) * kPlanetWidth;
    // A planet has one v and one d for the day, and d is formatted together with the planet's Dec
    // at 12h.
    p.cell(
        right, y,
        "v" + signed_arcmin_text(d.v) + " d" + applied_d_text(page.hours[12].planets[i].dec, d.d));
    p.cell(right, y + kPitch, "Mer. Pass. " + passage_text(d.mer_pass));
  }
  y += 2 * kPitch + 8;
  // The stars in two columns.
  constexpr int kName = 16, kSha = 26, kDec = 37, kSecond = 48;
  p.cell(kName, y, "STARS at 12h", true);
  p.cell(kSha, y, "SHA", true);
  p.cell(kDec, y, "Dec", true);
  p.cell(kSecond + kSha - 3, y, "SHA", true);
  p.cell(kSecond + kDec - 3, y, "Dec", true);
  p.rule(y + 3, 0, chars, 0.6);
  y += kPitch + 2;
  // Rounded up so that an odd star goes to the first column. The list reads down, then across: 57
  // stars give 29 rows, with stars 0 and 29 on the first and the right half of the last left
  // blank, since 28 + 29 is past the end. An empty list sets no rows.
  const std::size_t half = (page.stars.size() + 1) / 2;
  for (std::size_t i = 0; i < half; ++i) {
    for (std::size_t k = 0; k < 2 && i + k * half < page.stars.size(); ++k) {
      const almanac::PageStar& s = page.stars[i + k * half];
      // The second column starts 45 characters in, so its SHA ends at 71 and its Dec at 82, which
      // the headings reach as kSecond + kSha - 3 and kSecond + kDec - 3.
      const int offset = int(k) * (kSecond - 3);
      p.note(offset, y, s.name);
      p.cell(offset + kSha, y, gha_text(s.sha));
      p.cell(offset + kDec, y, dec_text(s.dec));
    }
    y += kPitch;
  }
}

void right_page(Canvas& c, const DailyPage& page, const almanac::PageTimes& times) {
  constexpr int kUt = 2, kSunGha = 13, kSunDec = 23, kMoonGha = 35, kV = 41, kMoonDec = 52, kD = 58,
                kHp = 64;
  const int chars = kHp;
  PageGrid p = page_grid(c, kHalf + kMargin, chars);
  p.title(kTop, date_text(page.date) + "   SUN AND MOON", 10);
  double y = kTop + 18;
  p.cell(kUt, y, "UT", true);
  p.cell(kSunDec, y, "SUN", true);
  p.cell(kHp - 12, y, "MOON", true);
  y += kPitch;
  p.cell(kSunGha, y, "GHA");
  p.cell(kSunDec, y, "Dec");
  p.cell(kMoonGha, y, "GHA");
  p.cell(kV, y, "v");
  p.cell(kMoonDec, y, "Dec");
  p.cell(kD, y, "d");
  p.cell(kHp, y, "HP");
  p.rule(y + 3, 0, chars, 0.6);
  // The heading steps add up as on the left page, 42 + 18 + 8.6 + 10.6 = 79.2, so each hour sits
  // level across the spread. Change both pages together.
  y += kPitch + 2;
  y = hourly_rows(p, y, chars, [&](int h, double row_y) {
    const almanac::PageHour& row = page.hours[h];
    const Position& m = row.moon;
    p.cell(kUt, row_y, two_digit_hour(h));
    p.cell(kSunGha, row_y, gha_text(row.sun.gha));
    p.cell(kSunDec, row_y, dec_text(row.sun.dec));
    p.cell(kMoonGha, row_y, gha_text(m.gha));
    // The Moon's v, d and HP must hold values for every hour of the page, as they are dereferenced
    // here without a test.
    p.cell(kV, row_y, page_tenths_text(*m.v));
    p.cell(kMoonDec, row_y, dec_text(m.dec));
    // Printed without its sign; whether the Dec is growing or shrinking has to be read from the
    // Dec column.
    p.cell(kD, row_y, page_tenths_text(std::fabs(*m.d)));
    // HP is held in degrees, unlike v and d, so 0.95 is printed as 57 minutes.
    p.cell(kHp, row_y, page_tenths_text(*m.hp * kMinutesPerDegree));
  });
  p.rule(y - kPitch + 3, 0, chars, 0.6);
  y += 2;
  p.cell(kSunDec, y,
         "SD " + arcmin_text(page.sun_sd * kMinutesPerDegree) + "  d" +
             applied_d_text(page.hours[12].sun.dec, page.sun_d));
  p.cell(kHp, y, "SD " + arcmin_text(page.moon_sd * kMinutesPerDegree));
  y += kPitch + 4;
  p.note(0, y,
         "SUN   Eqn. of Time  00h " + eqn_of_time_text(page.eqn_of_time_00) + "   12h " +
             eqn_of_time_text(page.eqn_of_time_12) + "   Mer. Pass. " +
             passage_text(page.sun_mer_pass));
  y += kPitch;
  p.note(0, y,
         "MOON  Mer. Pass. Upper " + passage_text(page.moon_upper) + "   Lower " +
             passage_text(page.moon_lower));
  y += kPitch;
  p.note(0, y, "Hours of UT. GHA and Dec of the apparent places; v, d and HP in minutes of arc.");
  // The times beneath, in what is left of the page above its margin, their
  // type no smaller than the sheet's smallest.
  y += kPitch + 2;
  const double room = (kA4Landscape.height_pt - kMargin - y) / 35;
  // A room of 7 gives type of 6.3 and a pitch of 7. A room of 6.4 would give 5.76, so the type is
  // held at 6 and the pitch becomes 6.6 instead of 6.4; the leading takes over only at such small
  // rooms.
  const double font = std::clamp(room * 0.9, kSmallestFont, kFont);
  draw_times_table(c, {kHalf + kMargin, y, font, std::max(room, font * kTimesLeading)}, times,
                   "TIMES (UT) at the Greenwich meridian");
}

}  // namespace

void draw_almanac_sheet(Canvas& canvas, const DailyPage& page, const almanac::PageTimes& times) {
  left_page(canvas, page);
  canvas.colour(kTableRule);
  canvas.line(kHalf, kMargin, kHalf, kA4Landscape.height_pt - kMargin, 0.5);
  right_page(canvas, page, times);
  // The line depends on the moment of hour 12 and is left out when there is none to give. Colour
  // and font are set afresh because the pages drawn before have used the same canvas.
  if (const std::optional<std::string> note = time_scale_line(page.hours[12].moment)) {
    canvas.colour(kTableInk);
    canvas.font(kFont);
    canvas.text(kMargin, kTop - 20, *note);
  }
}

DrawingResult write_almanac_sheet(const DailyPage& page, const almanac::PageTimes& times,
                                  const std::string& path, double png_dpi) {
  // A drawing of a single page, so the callback ignores the page number it is given.
  return write_drawing_pages(
      path, kA4Landscape, "Daily page " + date_text(page.date), 1,
      [&](Canvas& c, int) { draw_almanac_sheet(c, page, times); }, png_dpi);
}

}  // namespace karvelo
