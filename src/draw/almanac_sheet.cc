#include "draw/almanac_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "core/angles.h"
#include "draw/times_table.h"
#include "text/almanac_text.h"
#include "text/angle_format.h"
#include "text/book_text.h"
#include "text/characters.h"
#include "text/figures.h"

namespace karvelo {
namespace {

using almanac::DailyPage;
using almanac::kPageHours;
using almanac::kPlanets;
using almanac::Position;

constexpr Rgb kInk = kTableInk;
constexpr Rgb kRule = kTableRule;
constexpr Rgb kNote = kTableNote;

constexpr double kMargin = 30;
constexpr double kHalf = kA4Landscape.width_pt / 2;
constexpr double kTop = 48;
constexpr double kPitch = 8.6;  // one printed line
constexpr double kFont = 7.2;   // the right page's, and the largest
// The monospaced font's advance per point of size.
constexpr double kAdvance = 0.602;

std::string two_digits(int h) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", h);
  return buffer;
}

// Columns of one page: each title over its cells, cells right-aligned at
// the column's right edge (in characters from the page's left margin).
struct Column {
  const char* title;
  int right;  // characters
};

class Page {
 public:
  // A page whose widest line has `chars` characters: the font shrinks from
  // kFont until they fit between the margins.
  Page(Canvas& c, double left, int chars)
      : c_(c), left_(left), font_(std::min(kFont, (kHalf - 2 * kMargin) / chars / kAdvance)) {
    c_.font(font_);
    cw_ = c_.char_width();
  }

  double x(int chars) const { return left_ + chars * cw_; }
  double width(int chars) const { return chars * cw_; }

  void title(double y, const std::string& text) {
    c_.colour(kInk);
    c_.font(10, true);
    c_.text(left_, y, text);
    c_.font(font_);
  }

  // A cell composed with the kDegreeSign byte, drawn in UTF-8.
  void cell(int right, double y, const std::string& text, bool bold = false) {
    c_.colour(kInk);
    c_.font(font_, bold);
    c_.text(x(right), y, to_utf8(text), Align::right);
    c_.font(font_);
  }

  void note(int left_chars, double y, const std::string& text) {
    c_.colour(kNote);
    c_.font(font_);
    c_.text(x(left_chars), y, text);
  }

  void rule(double y, int chars, double width = 0.4) {
    c_.colour(kRule);
    c_.line(left_, y, x(chars), y, width);
  }

 private:
  Canvas& c_;
  double left_;
  double font_;
  double cw_ = 0;
};

// The hourly rows: a light rule after every sixth hour.
double hourly_rows(Page& p, double y, int chars, const std::function<void(int, double)>& row) {
  for (int h = 0; h < kPageHours; ++h) {
    row(h, y);
    y += kPitch;
    if (h % 6 == 5) {
      p.rule(y - kPitch + 2.5, chars);
      y += 2;
    }
  }
  return y;
}

void left_page(Canvas& c, const DailyPage& page) {
  // UT | ARIES GHA | per planet: GHA, Dec.
  constexpr int kUt = 2, kAries = 13, kPlanetWidth = 21;
  const int chars = kAries + 4 * kPlanetWidth;
  Page p(c, kMargin, chars);
  const std::string date = date_text(page.date);
  p.title(kTop, date + "   ARIES, VENUS, MARS, JUPITER, SATURN, STARS");
  double y = kTop + 18;
  p.cell(kUt, y, "UT", true);
  p.cell(kAries, y, "ARIES", true);
  for (std::size_t i = 0; i < 4; ++i) {
    const int right = kAries + int(i + 1) * kPlanetWidth;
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
  p.rule(y + 3, chars, 0.6);
  y += kPitch + 2;
  y = hourly_rows(p, y, chars, [&](int h, double row_y) {
    const almanac::PageHour& row = page.hours[h];
    p.cell(kUt, row_y, two_digits(h));
    p.cell(kAries, row_y, gha_text(row.aries_gha));
    for (int i = 0; i < 4; ++i) {
      const int right = kAries + (i + 1) * kPlanetWidth;
      p.cell(right - 10, row_y, gha_text(row.planets[i].gha));
      p.cell(right, row_y, dec_text(row.planets[i].dec));
    }
  });
  p.rule(y - kPitch + 3, chars, 0.6);
  y += 2;
  p.note(0, y + kPitch, "Mer. Pass. " + passage_text(page.aries_mer_pass));
  for (int i = 0; i < 4; ++i) {
    const almanac::PlanetDay& d = page.planets[i];
    const int right = kAries + (i + 1) * kPlanetWidth;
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
  p.rule(y + 3, chars, 0.6);
  y += kPitch + 2;
  const std::size_t half = (page.stars.size() + 1) / 2;
  for (std::size_t i = 0; i < half; ++i) {
    for (std::size_t k = 0; k < 2 && i + k * half < page.stars.size(); ++k) {
      const almanac::PageStar& s = page.stars[i + k * half];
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
  Page p(c, kHalf + kMargin, chars);
  p.title(kTop, date_text(page.date) + "   SUN AND MOON");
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
  p.rule(y + 3, chars, 0.6);
  y += kPitch + 2;
  y = hourly_rows(p, y, chars, [&](int h, double row_y) {
    const almanac::PageHour& row = page.hours[h];
    const Position& m = row.moon;
    p.cell(kUt, row_y, two_digits(h));
    p.cell(kSunGha, row_y, gha_text(row.sun.gha));
    p.cell(kSunDec, row_y, dec_text(row.sun.dec));
    p.cell(kMoonGha, row_y, gha_text(m.gha));
    p.cell(kV, row_y, page_tenths_text(*m.v));
    p.cell(kMoonDec, row_y, dec_text(m.dec));
    p.cell(kD, row_y, page_tenths_text(std::fabs(*m.d)));
    p.cell(kHp, row_y, page_tenths_text(*m.hp * kMinutesPerDegree));
  });
  p.rule(y - kPitch + 3, chars, 0.6);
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
  // The times beneath, in what is left of the page.
  y += kPitch + 2;
  const double pitch = (kA4Landscape.height_pt - kMargin - y) / 35;
  draw_times_table(c, {kHalf + kMargin, y, std::min(kFont, pitch * 0.9), pitch}, times,
                   "TIMES (UT) at the Greenwich meridian");
}

}  // namespace

void draw_almanac_sheet(Canvas& canvas, const DailyPage& page, const almanac::PageTimes& times) {
  left_page(canvas, page);
  canvas.colour(kRule);
  canvas.line(kHalf, kMargin, kHalf, kA4Landscape.height_pt - kMargin, 0.5);
  right_page(canvas, page, times);
}

DrawingResult write_almanac_sheet(const DailyPage& page, const almanac::PageTimes& times,
                                  const std::string& path, double png_dpi) {
  return write_drawing_pages(
      path, kA4Landscape, "Daily page " + date_text(page.date), 1,
      [&](Canvas& c, int) { draw_almanac_sheet(c, page, times); }, png_dpi);
}

}  // namespace karvelo
