/*
 * Turns a computed almanac year into a paged book in two passes. The first pass, lay_out, builds a
 * list of BookPage records and a BookPlan of page numbers: table parts run through Flow, which
 * places texts and rules in points, while the daily openings are recorded by their index alone.
 * The second pass, paint, takes one page by its index and draws it on a Canvas, so the contents
 * page, links and outline can quote pages that come later. Both public functions call the same
 * lay_out, which keeps the plan and the drawn book in agreement. Page numbers count from 1 and
 * page indices from 0.
 */
#include "draw/almanac_book.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "almanac/increments.h"
#include "almanac/time.h"
#include "almanac/year_sky.h"
#include "draw/almanac_sheet.h"
#include "draw/opening_sheet.h"
#include "draw/scale_note.h"
#include "text/almanac_text.h"
#include "text/angle_format.h"
#include "text/book_text.h"
#include "text/characters.h"
#include "text/figures.h"
#include "text/opening_text.h"
#include "text/time_scale_text.h"

namespace karvelo {
namespace {

constexpr double kAdvance = 0.602;  // the monospaced font's advance per point of size
// The side margin in points, also held clear at the foot of the tables.
constexpr double kMargin = 30;
constexpr double kHeaderBaseline = 34;
constexpr double kBodyTop = 56;
constexpr double kFootGap = 22;  // from the foot of the page to the page number's baseline
constexpr double kBodyFont = 7.5;
constexpr double kLeading = 1.3;  // line pitch over font size

// The page the daily pages begin on, counted from 1: an even one.
constexpr int kFirstDailyPage = 4;

// Indexed by month - 1.
const char* const kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// A text or a rule laid out on a page, in points.
struct Op {
  // When set, the op is a horizontal line from x to x2 at y, and text, bold and align are ignored.
  bool rule = false;
  double x = 0, y = 0, x2 = 0;
  double size = 0;  // the font size, or the rule's width
  std::string text;
  bool bold = false;
  Align align = Align::left;
  Rgb colour = kTableInk;
};

// The kind decides how paint draws the page. The first three occur once each at the front, the
// opening kinds come in left and right pairs, and table pages are filled by Flow.
enum class PageKind { title, imprint, contents, opening_left, opening_right, table };

struct BookPage {
  PageKind kind = PageKind::table;
  std::string header;  // the part's running head
  // Index into the year's openings, read for the two opening kinds.
  std::size_t opening = 0;
  // Filled and drawn for table pages; the other kinds are drawn straight from the year's data or
  // the plan.
  std::vector<Op> ops;
};

struct Column {
  std::string head;
  int width = 0;  // characters; widened to the head's and the cells'
  // Sets both the head and the cells against the right edge of the column, so that figures with
  // equal decimals line up.
  bool right = true;
};

// A table of the book: its rows of cells (in UTF-8), and lines of notes
// beneath. A table that folds is set in as many side-by-side runs of its
// columns as the page's width takes.
struct Table {
  std::string title;
  std::vector<Column> columns;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> notes;
  bool fold = true;
};

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (binary 10xxxxxx). "14°59.8"
// is 8 bytes but 7 characters; counting bytes would make columns with a degree sign too wide.
std::size_t chars_of(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    n += (c & 0xC0) != 0x80;
  return n;
}

// Lays tables out down the pages of one part.
class Flow {
 public:
  // Opens the part's first page at once, since the drawing helpers write to pages_.back() and
  // would otherwise add to the previous part's last page. The page list must outlive the Flow.
  Flow(PageSize paper, std::vector<BookPage>& pages, std::string header)
      : paper_(paper), pages_(pages), header_(std::move(header)) {
    new_page();
  }

  // Measures the table, picks a font size and a number of folds, then sets as many rows as fit on
  // page after page, repeating the heads. Every row needs at least as many cells as there are
  // columns, because cells are read by column index. The table is taken by value as its column
  // widths are changed here.
  void table(Table t) {
    int chars = 0;
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
      Column& col = t.columns[c];
      col.width = std::max(col.width, static_cast<int>(chars_of(col.head)));
      for (const auto& row : t.rows)
        col.width = std::max(col.width, static_cast<int>(chars_of(row[c])));
      // One blank character stands between neighbouring columns: widths 4 and 7 make 12
      // characters.
      chars += col.width + (c ? 1 : 0);
    }
    const double width = paper_.width_pt - 2 * kMargin;
    // The largest size at which the whole row fits between the margins, held within the two
    // limits. On a page 595 points wide, 535 remain, so up to 118 characters fit at 7.5 points; a
    // longer row shrinks the font. At the lower limit the row is no longer shrunk to the width.
    const double font = std::clamp(width / (chars * kAdvance), kBookSmallestFont, kBodyFont);
    const double cw = font * kAdvance, pitch = font * kLeading;
    constexpr int kGap = 3;
    // n folds take n * chars + (n - 1) * kGap characters, so kGap is added to the width before
    // dividing. With room for 118 characters and a table of 12, (118 + 3) / 15 gives 8 folds. A
    // table too wide for even one still gets one.
    const int folds =
        t.fold ? std::max(1, static_cast<int>((width / cw + kGap) / (chars + kGap))) : 1;
    // The lowest baseline a row or note may take, one line above the margin.
    const double bottom = paper_.height_pt - kMargin - pitch;
    // A table (with its notes) that would break here but fits whole on a
    // page of its own starts on a new page.
    const auto rows_below = [&](double top) {
      // The 2.7 lines are the 1.4 from the title to the heads and the 1.3 from the heads to the
      // first row, the same steps the loop below uses. Change them together.
      return std::max(0, static_cast<int>((bottom - top - pitch * 2.7) / pitch));
    };
    // Lines needed to set the table in one piece: the rows divided among the folds and rounded up,
    // the notes, and one line for the gap after the rows. 360 rows in 8 folds take 45 lines.
    const std::size_t whole =
        (t.rows.size() + folds - 1) / folds + t.notes.size() + static_cast<std::size_t>(1);
    // The test on y_ keeps a table that already starts at the top from leaving an empty page
    // behind it. A table too long for any one page starts here and breaks.
    if (whole > static_cast<std::size_t>(rows_below(y_)) &&
        whole <= static_cast<std::size_t>(rows_below(kBodyTop)) && y_ > kBodyTop)
      new_page();
    std::size_t done = 0;
    bool first = true;
    // The first pass runs even with no rows, so an empty table still gets its title and notes.
    while (first || done < t.rows.size()) {
      // The title, the heads and at least three rows, or a new page.
      const double needed = (first ? pitch * 1.4 : 0) + pitch * 5;
      if (y_ + needed > bottom && y_ > kBodyTop) new_page();
      if (first) {
        add_text(kMargin, y_, t.title, font + 1, true);
        y_ += pitch * 1.4;
        first = false;
      }
      // At least one row is taken even when none seems to fit; otherwise done would not advance
      // and the loop would not end.
      const int fit = std::max(1, static_cast<int>((bottom - y_ - pitch * 1.3) / pitch));
      const std::size_t left = t.rows.size() - done;
      // Rows for this page, counted over all its folds together.
      const std::size_t take = std::min(left, static_cast<std::size_t>(fit * folds));
      // Shares the rows out evenly, so that on the last page the folds are about equally long
      // instead of the first being full and the rest empty. 10 rows in 4 folds give 3, 3, 3 and 1.
      const std::size_t per = (take + folds - 1) / folds;
      // Stops before a fold that would have heads but no rows: 5 rows in 4 folds go 2, 2 and 1,
      // and the fourth is not drawn.
      for (int f = 0; f < folds && f * per < take; ++f) {
        const double x0 = kMargin + f * (chars + kGap) * cw;
        double x = x0;
        for (const Column& col : t.columns) {
          // Right-aligned text is anchored at the column's right edge, left-aligned text at its
          // left edge. The cells below use the same anchors as the heads.
          add_text(col.right ? x + col.width * cw : x, y_, col.head, font, true,
                   col.right ? Align::right : Align::left);
          x += (col.width + 1) * cw;
        }
        rule(x0, y_ + pitch * 0.35, x0 + chars * cw);
        for (std::size_t r = 0; r < per && f * per + r < take; ++r) {
          // Rows run down one fold and then on to the next, not across the page.
          const auto& row = t.rows[done + f * per + r];
          const double ry = y_ + pitch * 1.3 + static_cast<double>(r) * pitch;
          x = x0;
          for (std::size_t c = 0; c < t.columns.size(); ++c) {
            const Column& col = t.columns[c];
            add_text(col.right ? x + col.width * cw : x, ry, row[c], font, false,
                     col.right ? Align::right : Align::left);
            x += (col.width + 1) * cw;
          }
        }
      }
      done += take;
      // Moves past the heads and the longest fold, which is the first, and adds a small gap before
      // the notes or the next table.
      y_ += pitch * 1.3 + static_cast<double>(per) * pitch + pitch * 0.8;
      if (done < t.rows.size()) new_page();
    }
    for (const std::string& note : t.notes) {
      // Notes may run over to a new page by themselves, without the title or heads repeated.
      if (y_ + pitch > bottom) new_page();
      add_text(kMargin, y_, note, font, false, Align::left, kTableNote);
      y_ += pitch;
    }
    y_ += pitch;
  }

  // Starts a page under the same running head and puts the cursor back at the top. Called right
  // after a page was started, it leaves that page empty; lay_out removes such a page at the end of
  // a part but not in the middle.
  void new_page() {
    BookPage page;
    page.header = header_;
    pages_.push_back(std::move(page));
    y_ = kBodyTop;
  }

 private:
  // Records the text on the current page; nothing is drawn until set runs over the ops.
  void add_text(double x, double y, std::string text, double size, bool bold,
                Align align = Align::left, Rgb colour = kTableInk) {
    Op op;
    op.x = x;
    op.y = y;
    op.text = std::move(text);
    op.size = size;
    op.bold = bold;
    op.align = align;
    op.colour = colour;
    pages_.back().ops.push_back(std::move(op));
  }
  void rule(double x0, double y, double x1) {
    Op op;
    op.rule = true;
    op.x = x0;
    op.y = y;
    op.x2 = x1;
    op.size = 0.4;
    op.colour = kTableRule;
    pages_.back().ops.push_back(std::move(op));
  }

  PageSize paper_;
  // The book's own list, shared by the parts in turn. Adding a page can move its elements, so hold
  // no reference to a BookPage across new_page.
  std::vector<BookPage>& pages_;
  std::string header_;
  // Baseline of the next line to be set, in points from the top of the page.
  double y_ = kBodyTop;
};

// Cells must be in UTF-8 before they reach a table, since chars_of measures them by its byte
// pattern.
std::string u(const std::string& composed) {
  return to_utf8(composed);
}

// "14°59.8": an angle to tenths of a minute without the minute mark, as the
// increments print it.
std::string increment_text(double degrees) {
  std::string s = u(gha_text(degrees));
  if (!s.empty() && s.back() == '\'') s.pop_back();
  return s;
}

std::string signed_tenths(double minutes) {
  if (std::isnan(minutes)) return "";  // past the zenith: no such sight
  return fixed_text(minutes, 1, {.plus = true});
}

std::string degrees_minutes(double degrees) {
  return u(altitude_text(degrees));
}

// The parts of the book after the daily pages, each a run of tables.
void stars_part(const AlmanacYear& y, Flow& flow) {
  // The first pass sets the sidereal hour angles and the second the declinations, in the same
  // shape of table and on separate pages.
  for (int kind = 0; kind < 2; ++kind) {
    Table t;
    t.title = kind == 0
                  ? "SHA of the stars, " + std::to_string(y.year) + " (15th of each month, 0h UT)"
                  : "Declination of the stars, " + std::to_string(y.year) +
                        " (15th of each month, 0h UT)";
    t.fold = false;
    t.columns = {{"No", 2}, {"Name", 15, false}, {"Mag", 4}};
    for (int m = 1; m <= 12; ++m)
      t.columns.push_back({month_abbreviation(m), 8});
    // The first month fixes the rows. The other months are read at the same index, so they must
    // hold the same stars in the same order, and there must be twelve of them to fill the twelve
    // month columns.
    const std::size_t count = y.stars.front().stars.size();
    for (std::size_t s = 0; s < count; ++s) {
      const almanac::StarPosition& first = y.stars.front().stars[s];
      std::vector<std::string> row = {std::to_string(first.number), first.name,
                                      magnitude_text(first.position.mag.value_or(0))};
      for (const almanac::MonthStars& month : y.stars) {
        const almanac::Position& p = month.stars[s].position;
        std::string cell = kind == 0 ? u(gha_text(p.sha.value_or(0))) : u(dec_text(p.dec));
        // The minute mark is dropped to keep the month columns narrow.
        if (!cell.empty() && cell.back() == '\'') cell.pop_back();
        row.push_back(cell);
      }
      t.rows.push_back(std::move(row));
    }
    flow.table(std::move(t));
    if (kind == 0) flow.new_page();
  }
}

void polaris_part(const AlmanacYear& y, Flow& flow) {
  const PolarisTables& p = y.polaris;
  Table a0;
  a0.title = "Polaris: a0, by LHA Aries";
  a0.columns = {{"LHA", 4}, {"a0", 7}};
  // a0 is held in minutes of arc and the formatter takes degrees, hence the division by 60. One
  // row is set for each whole degree, 360 in all, and the table folds to fit the page.
  for (int lha = 0; lha < 360; ++lha)
    a0.rows.push_back({std::to_string(lha) + "\u00B0", u(gha_text(p.a0[lha] / 60))});
  a0.notes = {"Latitude = Ho - 1" + std::string("\u00B0") +
              " + a0 + a1 + a2. a1 and a2 below are worked at the middle of each LHA column."};
  flow.table(std::move(a0));
  // Sets a table of 36 columns, 10 degrees of LHA each, as three tables of 12. In the second, c
  // runs from 12 to 23, the title reads 120°-239° and the heads run from 120-129 to 230-239. The
  // callback takes the column first and then the row, matching the way the arrays are indexed.
  auto by_column = [&](const std::string& title, const std::vector<std::string>& heads, auto value,
                       int decimals) {
    for (int block = 0; block < 3; ++block) {
      Table t;
      t.title = title + ", LHA Aries " + std::to_string(block * 120) + "\u00B0-" +
                std::to_string(block * 120 + 119) + "\u00B0";
      t.fold = false;
      t.columns = {{"", 5, false}};
      for (int c = block * 12; c < block * 12 + 12; ++c)
        t.columns.push_back({std::to_string(c * 10) + "-" + std::to_string(c * 10 + 9), 5});
      for (std::size_t r = 0; r < heads.size(); ++r) {
        std::vector<std::string> row = {heads[r]};
        for (int c = block * 12; c < block * 12 + 12; ++c)
          row.push_back(fixed_text(value(c, r), decimals));
        t.rows.push_back(std::move(row));
      }
      flow.table(std::move(t));
    }
  };
  std::vector<std::string> a1_heads, az_heads, months;
  for (double lat : kPolarisA1Latitudes)
    a1_heads.push_back(fixed_text(lat, 0) + "\u00B0");
  for (double lat : kPolarisAzimuthLatitudes)
    az_heads.push_back(fixed_text(lat, 0) + "\u00B0");
  for (int m = 1; m <= 12; ++m)
    months.push_back(month_abbreviation(m));
  by_column(
      "a1 (minutes), by latitude", a1_heads, [&](int c, std::size_t r) { return p.a1[c][r]; }, 1);
  by_column(
      "a2 (minutes), by month", months, [&](int c, std::size_t r) { return p.a2[c][r]; }, 1);
  by_column(
      "Azimuth of Polaris (degrees, true), by latitude", az_heads,
      [&](int c, std::size_t r) { return p.azimuth[c][r]; }, 1);
}

// Sets two minutes side by side on a page, 30 pages for the hour, with one row for each second.
// The v/d corrections share these rows but have nothing to do with the second beside them.
void increments_part(Flow& flow) {
  const std::vector<almanac::IncrementRow> inc = almanac::increments_table();
  constexpr int kRows = 60;
  constexpr int kPerColumn = almanac::kCorrectionTenths / 4;  // 50 values of v in each column
  for (int pair = 0; pair < 30; ++pair) {
    Table t;
    t.fold = false;
    t.title = "Increments and corrections  " + std::to_string(2 * pair) + "m and " +
              std::to_string(2 * pair + 1) + "m";
    for (int side = 0; side < 2; ++side) {
      const std::string m = std::to_string(2 * pair + side) + "m";
      // The bar in the right-hand side's first column marks it off from the left one, which is why
      // that column is two characters wider.
      t.columns.push_back({side ? "| " + m : m, side ? 5 : 3});
      t.columns.push_back({"Sun Pl.", 7});
      t.columns.push_back({"Aries", 7});
      t.columns.push_back({"Moon", 7});
      for (int k = 0; k < 4; ++k) {
        t.columns.push_back({"v/d", 4});
        t.columns.push_back({"corr", 4});
      }
    }
    for (int s = 0; s < kRows; ++s) {
      std::vector<std::string> row;
      for (int side = 0; side < 2; ++side) {
        const int minute = 2 * pair + side;
        // The table runs second by second from 0m 00s: 7m 05s is entry 7 * 60 + 5 = 425.
        const almanac::IncrementRow& r = inc[static_cast<std::size_t>(minute * 60 + s)];
        char sec[8];
        std::snprintf(sec, sizeof sec, "%s%02d", side ? "| " : "", s);
        row.push_back(sec);
        row.push_back(increment_text(r.sun));
        row.push_back(increment_text(r.aries));
        row.push_back(increment_text(r.moon));
        for (int k = 0; k < 4; ++k) {
          // The v/d values fill 50 of the 60 rows, and the other ten get blank cells so that the
          // row keeps its full number of columns.
          if (s < kPerColumn) {
            // Steps of a tenth run down one column and on into the next: k = 2, s = 7 gives (100 +
            // 7) / 10 = 10.7, and the last value is 19.9.
            const double v = (k * kPerColumn + s) / 10.0;
            row.push_back(fixed_text(v, 1));
            // The correction depends on the minute of the page and on v, not on the seconds of the
            // row.
            row.push_back(fixed_text(almanac::v_correction(minute, v), 1));
          } else {
            row.push_back("");
            row.push_back("");
          }
        }
      }
      t.rows.push_back(std::move(row));
    }
    flow.table(std::move(t));
    if (pair < 29) flow.new_page();
  }
}

std::vector<Column> critical_columns(const std::string& what) {
  return {{"from", 8}, {"to", 8}, {what, 6}};
}

// Sets one row per interval: its two limits and the single correction that holds between them. The
// limits are altitudes in degrees, or heights in metres when metres is set.
Table critical(const std::string& title, const std::vector<CriticalEntry>& entries,
               bool metres = false) {
  Table t;
  t.title = title;
  t.columns = critical_columns("corr");
  for (const CriticalEntry& e : entries) {
    if (metres)
      t.rows.push_back(
          {fixed_text(e.from, 2) + " m", fixed_text(e.to, 2) + " m", signed_tenths(e.value)});
    else
      t.rows.push_back({degrees_minutes(e.from), degrees_minutes(e.to), signed_tenths(e.value)});
  }
  return t;
}

void altitude_part(const AlmanacYear& y, Flow& flow) {
  const CorrectionTables& c = y.corrections;
  const std::string w = " (Oct-Mar, SD " + fixed_text(c.seasons.winter_sd, 1) + "')";
  const std::string s = " (Apr-Sep, SD " + fixed_text(c.seasons.summer_sd, 1) + "')";
  flow.table(critical("Sun, lower limb" + w + ", by apparent altitude", c.sun_lower_winter));
  flow.table(critical("Sun, upper limb" + w, c.sun_upper_winter));
  flow.table(critical("Sun, lower limb" + s, c.sun_lower_summer));
  flow.table(critical("Sun, upper limb" + s, c.sun_upper_summer));
  flow.table(critical("Stars and planets, by apparent altitude", c.stars));
  Table dip = critical("Dip, by height of eye", c.dip, true);
  flow.table(std::move(dip));
  Table low;
  low.title = "Apparent altitudes 0\u00B0 to 10\u00B0: Sun, and stars and planets";
  low.columns = {{"App. alt.", 9}, {"Sun L Oct-Mar", 6}, {"U", 6}, {"Sun L Apr-Sep", 6},
                 {"U", 6},         {"Stars", 6}};
  // The short heads replace the long ones before the table is measured. A head such as "Sun L
  // Oct-Mar" would widen its column from 6 characters to 13.
  low.columns[1].head = "L O-M";
  low.columns[2].head = "U O-M";
  low.columns[3].head = "L A-S";
  low.columns[4].head = "U A-S";
  for (const LowAltitudeRow& r : c.low)
    low.rows.push_back({degrees_minutes(r.ha), signed_tenths(r.sun_lower_winter),
                        signed_tenths(r.sun_upper_winter), signed_tenths(r.sun_lower_summer),
                        signed_tenths(r.sun_upper_summer), signed_tenths(r.star)});
  low.notes = {"L lower limb, U upper limb; O-M October to March, A-S April to September."};
  flow.table(std::move(low));
  Table weather;
  weather.title =
      "Additional correction for the temperature (at 1010 hPa) and the pressure (at 10\u00B0C)";
  weather.fold = false;
  weather.columns = {{"App.alt.", 8, false}};
  // The temperature columns come first and the pressures after them. The rows below are filled in
  // the same order and need one value for each of these columns.
  for (double t : kTableTemperatures)
    weather.columns.push_back({fixed_text(t, 0) + "\u00B0C", 5});
  for (double p : kTablePressures)
    weather.columns.push_back({fixed_text(p, 0), 5});
  for (const WeatherRow& r : c.weather) {
    std::vector<std::string> row = {degrees_minutes(r.ha)};
    for (double v : r.by_temperature)
      row.push_back(signed_tenths(v));
    for (double v : r.by_pressure)
      row.push_back(signed_tenths(v));
    weather.rows.push_back(std::move(row));
  }
  weather.notes = {"Minutes of arc, added to the correction of any body; pressures in hPa."};
  flow.table(std::move(weather));
  // Lower limb first, then upper, from the same rows of data.
  for (int limb = 0; limb < 2; ++limb) {
    Table moon;
    moon.title = std::string("Moon, ") + (limb == 0 ? "lower" : "upper") +
                 " limb: the whole correction by apparent altitude and HP";
    moon.fold = false;
    moon.columns = {{"App.alt.", 8, false}};
    for (int i = 0; i < kTableMoonHpCount; ++i)
      moon.columns.push_back({fixed_text(moon_table_hp(i), 1), 5});
    for (const MoonRow& r : c.moon) {
      std::vector<std::string> row = {degrees_minutes(r.ha)};
      for (double v : limb == 0 ? r.lower : r.upper)
        row.push_back(signed_tenths(v));
      moon.rows.push_back(std::move(row));
    }
    moon.notes = {"HP in minutes of arc across; the correction in minutes of arc."};
    flow.table(std::move(moon));
  }
}

void arc_part(Flow& flow) {
  Table degrees, minutes;
  degrees.title = "Conversion of arc to time: degrees";
  degrees.columns = {{"arc", 4}, {"time", 7}};
  minutes.title = "Conversion of arc to time: minutes of arc";
  minutes.columns = {{"arc", 6}, {"time", 6}};
  for (const almanac::ArcTimeRow& r : almanac::arc_to_time_table()) {
    // One source table feeds both. The arc is in degrees in either case, so for the table of
    // minutes it is multiplied by 60: 0.25 becomes 15.00'.
    if (r.degrees)
      degrees.rows.push_back({fixed_text(r.arc, 0) + "\u00B0", arc_time_text(r.seconds, true)});
    else
      minutes.rows.push_back({fixed_text(r.arc * 60, 2) + "'", arc_time_text(r.seconds, false)});
  }
  flow.table(std::move(degrees));
  flow.table(std::move(minutes));
}

void phases_part(const AlmanacYear& y, Flow& flow) {
  Table t;
  t.title = "Phases of the Moon, " + std::to_string(y.year) + " (UT)";
  t.columns = {{"Phase", 13, false}, {"Date", 10}, {"UT", 5}};
  for (const almanac::PhaseTime& p : y.phases) {
    // Characters 0 to 9 of the ISO text are the date and 11 to 15 the hour and minute. The seconds
    // are cut off here, not rounded.
    const std::string iso = almanac::iso_utc(p.time);
    t.rows.push_back({almanac::lunar_phase_name(p.phase), iso.substr(0, 10), iso.substr(11, 5)});
  }
  flow.table(std::move(t));
}

void planets_part(const AlmanacYear& y, Flow& flow) {
  Table t;
  t.title = "Visibility of the planets, " + std::to_string(y.year) + " (15th of each month, 0h UT)";
  t.fold = false;
  t.columns = {{"Month", 5, false}};
  for (almanac::Planet p : almanac::kPlanets) {
    t.columns.push_back({almanac::planet_name(p), 9, false});
    t.columns.push_back({"Sun", 5});
    t.columns.push_back({"Mag", 4});
  }
  for (int m = 1; m <= 12; ++m) {
    std::vector<std::string> row = {month_abbreviation(m)};
    // Cells are added in the order the planets are met, so within a month the entries must follow
    // the order of kPlanets, with one for each planet; otherwise they would land under another
    // planet's heads.
    for (const almanac::PlanetMonth& pm : y.planets) {
      if (pm.month != m) continue;
      const char* seen = pm.visibility == almanac::Visibility::morning   ? "morning"
                         : pm.visibility == almanac::Visibility::evening ? "evening"
                                                                         : "too close";
      row.push_back(seen);
      row.push_back(fixed_text(pm.elongation, 0) + "\u00B0");
      row.push_back(magnitude_text(pm.mag));
    }
    t.rows.push_back(std::move(row));
  }
  t.notes = {"Sun: the planet's angular distance from the Sun. Closer than " +
                 fixed_text(almanac::kTooCloseToSun, 0) +
                 "\u00B0 it is too close to the Sun to be observed;",
             "west of the Sun it is a morning planet, east of it an evening one."};
  flow.table(std::move(t));
}

void equation_part(const AlmanacYear& y, Flow& flow) {
  Table t;
  t.title = "Equation of time (apparent - mean solar time) and the Sun's meridian passage, " +
            std::to_string(y.year);
  t.columns = {{"Date", 10}, {"00h", 6}, {"12h", 6}, {"Pass.", 5}};
  // One row per daily page, so the table folds and may run over several pages.
  for (const almanac::DailyPage& p : y.pages)
    t.rows.push_back({date_text(p.date), eqn_of_time_text(p.eqn_of_time_00),
                      eqn_of_time_text(p.eqn_of_time_12), passage_text(p.sun_mer_pass)});
  t.notes = {"Minutes and seconds of time; negative when the Sun passes after 12h."};
  flow.table(std::move(t));
}

// The whole book laid out.
struct Layout {
  std::vector<BookPage> pages;
  BookPlan plan;
};

// Builds the pages in their final order and notes where each part begins. Nothing is drawn here,
// so it can run just to learn the page numbers.
Layout lay_out(const AlmanacYear& y, PageSize paper) {
  Layout out;
  std::vector<BookPage>& pages = out.pages;
  // The title on a right-hand page, its back, then the contents on the
  // next right-hand page: every opening's left page falls on an even page,
  // facing its right page as a printed book binds them.
  pages.push_back({PageKind::title, "", 0, {}});
  pages.push_back({PageKind::imprint, "", 0, {}});
  pages.push_back({PageKind::contents, "Contents", 0, {}});
  // Three pages stand before this point, so the daily pages begin on page 4. That must equal
  // kFirstDailyPage, from which the months below are numbered; adding a front page means changing
  // both.
  BookEntry daily{"Daily pages", static_cast<int>(pages.size()) + 1, {}};
  for (std::size_t o = 0; o < y.openings.size(); ++o) {
    const std::string head = "Daily pages";
    pages.push_back({PageKind::opening_left, head, o, {}});
    pages.push_back({PageKind::opening_right, head, o, {}});
  }
  // Zero matches no month, so the first day makes an entry.
  int month = 0;
  for (std::size_t o = 0; o < y.openings.size(); ++o) {
    const almanac::PageOpening& op = y.openings[o];
    for (std::size_t d = op.first; d < op.first + op.count; ++d) {
      // A month is listed at the left page of the opening that holds its first day. With three
      // days to an opening, 1 February is in the opening with index 10, so February is listed at
      // page 4 + 2 * 10 = 24.
      if (y.pages[d].date.month != month) {
        month = y.pages[d].date.month;
        daily.children.push_back(
            {kMonthNames[month - 1], static_cast<int>(kFirstDailyPage + 2 * o), {}});
      }
    }
  }
  // The entry is copied, so this has to follow the loop that adds the months.
  out.plan.contents.push_back(daily);
  auto part = [&](const std::string& title, auto fill) {
    // Taken before the Flow exists, because its constructor adds the part's first page.
    const int first = static_cast<int>(pages.size()) + 1;
    Flow flow(paper, pages, title);
    fill(flow);
    // Drops a page that was started but not used, so that the next part's number is right and no
    // blank page is printed.
    if (pages.back().ops.empty()) pages.pop_back();
    out.plan.contents.push_back({title, first, {}});
  };
  // The order of these calls is the order of the parts in the book, the contents and the outline.
  part("Stars", [&](Flow& f) { stars_part(y, f); });
  part("Polaris tables", [&](Flow& f) { polaris_part(y, f); });
  part("Increments and corrections", [&](Flow& f) { increments_part(f); });
  part("Altitude correction tables", [&](Flow& f) { altitude_part(y, f); });
  part("Conversion of arc to time", [&](Flow& f) { arc_part(f); });
  part("Phases of the Moon", [&](Flow& f) { phases_part(y, f); });
  part("Visibility of the planets", [&](Flow& f) { planets_part(y, f); });
  part("Equation of time", [&](Flow& f) { equation_part(y, f); });
  // Counted after the last part, when no more pages can be added or dropped.
  out.plan.pages = static_cast<int>(pages.size());
  return out;
}

// Sets a page's texts and rules, choosing the font again only where it
// changes.
void set(Canvas& c, const std::vector<Op>& ops) {
  // A size of zero matches no real text, so the first text sets the font whatever the canvas had
  // before.
  double size = 0;
  bool bold = false;
  for (const Op& op : ops) {
    c.colour(op.colour);
    if (op.rule) {
      c.line(op.x, op.y, op.x2, op.y, op.size);
      continue;
    }
    if (op.size != size || op.bold != bold) {
      c.font(op.size, op.bold);
      size = op.size;
      bold = op.bold;
    }
    c.text(op.x, op.y, op.text, op.align);
  }
}

// Text drawn between the two tag calls becomes a link to the given page, counted from 1.
void link_text(Canvas& c, double x, double y, const std::string& text, int page, Align align) {
  const std::string attributes = "page=" + std::to_string(page);
  cairo_tag_begin(c.cr(), CAIRO_TAG_LINK, attributes.c_str());
  c.text(x, y, text, align);
  cairo_tag_end(c.cr(), CAIRO_TAG_LINK);
}

void title_page(Canvas& c, const AlmanacYear& y, PageSize paper) {
  c.colour(kTableInk);
  c.font(40, true);
  c.text(paper.width_pt / 2, paper.height_pt * 0.36, std::to_string(y.year), Align::centre);
  c.font(22, true);
  c.text(paper.width_pt / 2, paper.height_pt * 0.36 + 46, "NAUTICAL ALMANAC", Align::centre);
  c.font(10);
  c.colour(kTableNote);
  c.text(paper.width_pt / 2, paper.height_pt * 0.36 + 76,
         "Daily pages, stars, Polaris, increments and corrections, altitude corrections",
         Align::centre);
  c.text(paper.width_pt / 2, paper.height_pt * 0.36 + 90,
         "arc to time, phases of the Moon, planets, equation of time", Align::centre);
  c.text(paper.width_pt / 2, paper.height_pt - 60, "Computed by Karvelo. All times UT.",
         Align::centre);
}

void imprint_page(Canvas& c, const AlmanacYear& y, PageSize paper) {
  // Past the leap-second table the times rest on a model of the Earth's
  // turning: said here once for the year, at its last day (where the
  // uncertainty is greatest), and on every page of a day past the table.
  const std::optional<std::string> note = time_scale_line(y.pages.back().hours[12].moment);
  // Tested at the year's first hour, while the note comes from its last day. Together they tell a
  // year wholly past the table from one that crosses its end.
  const bool all_past = time_scale_line(y.pages.front().hours.front().moment).has_value();
  // Three cases: no note means the table covers the year; a note from the first hour means the
  // model serves throughout; otherwise the table serves up to its end.
  const std::string scales = !note      ? std::string("UT1 = UTC")
                             : all_past ? std::string("UT1 by the model below")
                                        : std::string("UT1 = UTC to ") + almanac::kTableEndText;
  const std::string first =
      "All times are UT (" + scales + "). Angles in degrees and minutes of arc;";
  // The first entry points into the string above, which must stay unchanged until the lines are
  // drawn.
  const char* const lines[] = {
      first.c_str(),
      "v, d and the corrections in minutes of arc.",
      "",
      "The daily pages: three days to an opening, the left (even) page Aries,",
      "the planets and the stars with the moonrise and moonset of the day",
      "after, for interpolating in longitude; the right (odd) page the Sun,",
      "the Moon and each day's times at the Greenwich meridian.",
      "",
      "The altitude correction tables are worked by the corrections of",
      "karvelo ho at 10\u00B0C and 1010 hPa, without dip: a sight worked with",
      "them and with the program differs by no more than their rounding.",
  };
  c.colour(kTableNote);
  c.font(9);
  double at = paper.height_pt * 0.55;
  c.text(kMargin + 20, at, "The almanac for " + std::to_string(y.year) + ", computed by Karvelo.");
  at += 24;
  for (const char* line : lines) {
    c.text(kMargin + 20, at, line);
    at += 13;
  }
  if (!note) return;
  const char* const past[] = {
      "Past the end of the leap-second table the times rest on a model:",
      "UT1 - UTC is no longer kept within 0.9 s, and is uncertain by the",
      "seconds below. Every daily page past the table says so at its foot.",
      "On the year's last day:",
  };
  at += 13;
  for (const char* line : past) {
    c.text(kMargin + 20, at, line);
    at += 13;
  }
  draw_scale_note(c, kMargin + 20, at, paper.width_pt - 2 * (kMargin + 20), *note);
}

// Sets everything on one page without a page break. Nine entries of 21 points and twelve months of
// 13 take 345 points, from 120 down to 465; many more entries would need a second page, which
// would shift the pages after it.
void contents_page(Canvas& c, const BookPlan& plan, PageSize paper) {
  c.colour(kTableInk);
  c.font(16, true);
  c.text(kMargin + 20, 80, "Contents");
  double y = 120;
  const double right = paper.width_pt - kMargin - 20;
  for (const BookEntry& e : plan.contents) {
    c.colour(kTableInk);
    c.font(11, true);
    link_text(c, kMargin + 20, y, e.title, e.page, Align::left);
    link_text(c, right, y, std::to_string(e.page), e.page, Align::right);
    y += 17;
    for (const BookEntry& child : e.children) {
      c.font(9.5);
      link_text(c, kMargin + 44, y, child.title, child.page, Align::left);
      link_text(c, right, y, std::to_string(child.page), child.page, Align::right);
      y += 13;
    }
    y += 4;
  }
}

// The cairo enumeration has no name for "no flags", and C++ does not convert a plain 0 to it.
constexpr auto kNoOutlineFlags = static_cast<cairo_pdf_outline_flags_t>(0);

// The PDF's outline: every part, and every month beneath the daily pages.
void add_outline(Canvas& c, const BookPlan& plan) {
  cairo_surface_t* surface = cairo_get_target(c.cr());
  // An outline exists in PDF alone, so a canvas on another kind of surface is left as it is.
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_PDF) return;
  // The contents page is the third that lay_out adds. It has no entry in the plan, so its number
  // is written out here.
  cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, "Contents", "page=3",
                                kNoOutlineFlags);
  for (const BookEntry& e : plan.contents) {
    // The returned id is the parent under which the months are hung. An entry with children is
    // shown unfolded.
    const int id = cairo_pdf_surface_add_outline(
        surface, CAIRO_PDF_OUTLINE_ROOT, e.title.c_str(),
        ("page=" + std::to_string(e.page)).c_str(),
        e.children.empty() ? kNoOutlineFlags : CAIRO_PDF_OUTLINE_FLAG_OPEN);
    for (const BookEntry& child : e.children)
      cairo_pdf_surface_add_outline(surface, id, child.title.c_str(),
                                    ("page=" + std::to_string(child.page)).c_str(),
                                    kNoOutlineFlags);
  }
}

// The band of the spread its pages fill, from above the running head to
// below the last line, in the spread's points; and the room the page's
// number takes at its foot.
constexpr double kSpreadTop = 20, kSpreadBottom = 570, kNumberRoom = 30;

// A page of the opening: the spread's half, scaled to fill the page above
// its number, centred across.
void opening_page(Canvas& c, const AlmanacYear& y, const BookPage& page, PageSize paper) {
  const double half = kA4Landscape.width_pt / 2;
  // The smaller of the two ratios, so that neither side overflows. On a page of 595 by 842 points,
  // with a half of about 421, the width gives 1.41 and the height 812 / 550 = 1.48, so the width
  // decides.
  const double scale = std::min(paper.width_pt / half,
                                (paper.height_pt - kNumberRoom) / (kSpreadBottom - kSpreadTop));
  const almanac::PageOpening& o = y.openings[page.opening];
  cairo_save(c.cr());
  // Cairo applies the transformation set last to the points first: a point of the spread is moved
  // up by kSpreadTop, then scaled, then shifted to the centre. Reordering these calls would scale
  // the shifts wrongly.
  cairo_translate(c.cr(), (paper.width_pt - half * scale) / 2, 0);
  cairo_scale(c.cr(), scale, scale);
  cairo_translate(c.cr(), 0, -kSpreadTop);
  if (page.kind == PageKind::opening_left) {
    draw_opening_left_page(c, y.pages, o, y.day_after(o));
  } else {
    // Brings the right half of the spread to the left edge. It comes after the scaling, so the
    // shift is in the spread's own points.
    cairo_translate(c.cr(), -half, 0);
    draw_opening_right_page(c, y.pages, y.times, o);
  }
  // Back to the page's points, in which the note below is placed.
  cairo_restore(c.cr());
  // Above the page's number, clear of the spread.
  if (const std::optional<std::string> note = opening_scale_line(y.pages, o))
    draw_scale_note(c, kMargin, paper.height_pt - kFootGap - 11, paper.width_pt - 2 * kMargin,
                    *note);
}

// Draws the page at the given index, counted from 0. Table pages get their running head here,
// since Flow records just the body.
void paint(Canvas& c, const AlmanacYear& y, const Layout& layout, int index, PageSize paper) {
  const BookPage& page = layout.pages[static_cast<std::size_t>(index)];
  switch (page.kind) {
    case PageKind::title:
      title_page(c, y, paper);
      // Tied to the title page because that is painted once in a book; on a repeated kind of page
      // the entries would be added again.
      add_outline(c, layout.plan);
      break;
    case PageKind::imprint:
      imprint_page(c, y, paper);
      break;
    case PageKind::contents:
      contents_page(c, layout.plan, paper);
      break;
    case PageKind::opening_left:
    case PageKind::opening_right:
      opening_page(c, y, page, paper);
      break;
    case PageKind::table:
      c.colour(kTableInk);
      c.font(9, true);
      c.text(kMargin, kHeaderBaseline, std::to_string(y.year) + "  " + page.header);
      c.colour(kTableRule);
      c.line(kMargin, kHeaderBaseline + 5, paper.width_pt - kMargin, kHeaderBaseline + 5, 0.5);
      set(c, page.ops);
      break;
  }
  // The title page carries no number, but it is counted: the page after it is 2.
  if (index > 0) {
    c.colour(kTableNote);
    c.font(8);
    c.text(paper.width_pt / 2, paper.height_pt - kFootGap, std::to_string(index + 1),
           Align::centre);
  }
}

}  // namespace

// Runs the full layout and keeps the plan alone, so the numbers match a book written from the same
// year and paper size.
BookPlan plan_almanac_book(const AlmanacYear& book, PageSize paper) {
  return lay_out(book, paper).plan;
}

DrawingResult write_almanac_book(const AlmanacYear& book, const std::string& path, PageSize paper,
                                 const std::function<void(double)>& progress) {
  // Laid out once and then shared by the painting of the pages, which refer to it by index.
  const Layout layout = lay_out(book, paper);
  const int pages = layout.plan.pages;
  return write_drawing_pages(path, paper, "Nautical almanac " + std::to_string(book.year), pages,
                             [&](Canvas& c, int i) {
                               paint(c, book, layout, i, paper);
                               // Reported after the page is painted, so the last page gives
                               // exactly 1; page 50 of 200 gives 0.25. An empty function is
                               // skipped.
                               if (progress) progress(static_cast<double>(i + 1) / pages);
                             });
}

}  // namespace karvelo
