/*
 * Sets several computed pages side by side on one A4 sheet, a column for each latitude and a row
 * for each degree of declination. volume_plot_input turns the pages into finished strings, and
 * draw_volume_sheet places them. place_grid chooses one font, character width and pitch to suit
 * the number of columns; the rules, headings, rows and stepped line take their places from that
 * Grid and so agree. write_volume_sheets gives each volume a page of its own.
 */
#include "draw/volume_sheet.h"

#include <algorithm>
#include <cmath>

#include "draw/page_sheet.h"
#include "text/characters.h"
#include "text/page_lines.h"
#include "text/volume_text.h"

namespace karvelo {
namespace {

constexpr Rgb kInk = kTableInk;
constexpr Rgb kRule = kTableRule;
constexpr Rgb kNote = kTableNote;

constexpr double kMargin = 24;
constexpr double kZnMargin = 36;     // where the corner rules stand, as on the page
constexpr double kRowsTop = 124;     // the first row's baseline
constexpr double kRowsBottom = 800;  // the last row ends above this
constexpr double kMaxPitch = 7.4;    // points from one row to the next

// In character widths: the declination column on either side, and one
// latitude's column: a blank, Hc (7), a blank, d (5), the marker, a blank,
// Z (5) and a blank.
constexpr int kDecChars = 4;
constexpr int kColumnChars = 22;
// Offsets from the column's left edge: 1 + 7 = 8 for Hc, 8 + 1 + 5 = 14 for d, the marker from 14
// to 15, then a blank and Z up to 21. One blank remains before the next column.
constexpr int kHcRight = 8, kDRight = 14, kMarkerLeft = 14, kZRight = 21;

// The screen's degree sign as UTF-8, outer blanks dropped.
std::string drawn(const std::string& text) {
  return trim(to_utf8(text));
}

// The sheet's measures in points, filled by place_grid. column_left(columns) is also valid: it is
// the right side of the last column.
struct Grid {
  double left = 0;
  double cw = 0;
  double pitch = 0;
  double font = 0;
  int columns = 0;

  double column_left(int i) const { return left + (kDecChars + i * kColumnChars) * cw; }
  double right() const { return column_left(columns) + kDecChars * cw; }
  double row_y(int d) const { return kRowsTop + d * pitch; }
  // Between row d - 1 and row d.
  double rule_above(int d) const { return row_y(d) - pitch * 0.7; }
};

Grid place_grid(Canvas& c, int columns) {
  Grid g;
  g.columns = columns;
  // Rows keep the preferred pitch unless they would then run past kRowsBottom.
  g.pitch = std::min(kMaxPitch, (kRowsBottom - kRowsTop) / kPageRows);
  const int chars = 2 * kDecChars + columns * kColumnChars;
  // Text width grows in proportion to the font, so one measurement at size 10 gives the largest
  // size that fits. Eight columns make 184 characters; were they 1104 points wide, the limit would
  // be 10 * 547.3 / 1104 = 4.96.
  c.font(10);
  const double width_at_10 = c.char_width() * chars;
  const double widest = 10 * (kA4Portrait.width_pt - 2 * kMargin) / width_at_10;
  // The smaller of two limits, height and width. The factor leaves a little space between rows:
  // pitch 7.4 allows a font of 6.8.
  g.font = std::min(g.pitch * 0.92, widest);
  c.font(g.font);
  // Measured again at the chosen size, since the grid's positions depend on it.
  g.cw = c.char_width();
  g.left = (kA4Portrait.width_pt - chars * g.cw) / 2;
  return g;
}

void draw_title(Canvas& c, const VolumePlotInput& v) {
  c.colour(kInk);
  c.font(11, true);
  c.text(kA4Portrait.width_pt / 2, 70, v.header, Align::centre);
  c.font(7.5);
  c.colour(kNote);
  c.text(kA4Portrait.width_pt / 2, 83,
         v.contrary ? "LATITUDE CONTRARY NAME TO DECLINATION" : "LATITUDE SAME NAME AS DECLINATION",
         Align::centre);
}

void draw_headings(Canvas& c, const Grid& g, const VolumePlotInput& v) {
  c.colour(kInk);
  // Both heading lines are counted up from the first row: at pitch 7.4 the latitudes stand at 99.8
  // and the titles at 111.2, below the sheet's title at 83.
  const double labels = kRowsTop - 3 * g.pitch - 2;
  const double titles = kRowsTop - 1.6 * g.pitch - 1;
  c.font(g.font * 1.25, true);
  for (int i = 0; i < g.columns; ++i) {
    const double mid = g.column_left(i) + kColumnChars * g.cw / 2;
    c.text(mid, labels, v.columns[static_cast<std::size_t>(i)].latitude, Align::centre);
  }
  c.font(g.font, true);
  // The left numbers end one character before the first rule; the right ones end at the grid's
  // edge.
  c.text(g.left + 3 * g.cw, titles, "Dec", Align::right);
  c.text(g.right(), titles, "Dec", Align::right);
  for (int i = 0; i < g.columns; ++i) {
    const double x = g.column_left(i);
    c.text(x + kHcRight * g.cw, titles, "Hc", Align::right);
    c.text(x + (kDRight - 2) * g.cw, titles, "d", Align::centre);
    c.text(x + (kZRight - 2) * g.cw, titles, "Z", Align::centre);
  }
  const double under = titles + g.pitch * 0.45;
  c.line(g.left, under, g.right(), under, 0.8);
}

// The rules: between the latitudes, light across every fifth row.
void draw_rules(Canvas& c, const Grid& g) {
  c.colour(kRule);
  const double top = kRowsTop - 3 * g.pitch - 2 - g.font;
  const double bottom = g.row_y(kPageRows - 1) + g.pitch * 0.3;
  // One rule more than there are columns, to close the last.
  for (int i = 0; i <= g.columns; ++i) {
    const double x = g.column_left(i);
    c.line(x, top, x, bottom, 0.4);
  }
  // The rules fall above rows 5, 10 and so on, grouping 0 to 4, 5 to 9.
  for (int d = 5; d < kPageRows; d += 5)
    c.line(g.left, g.rule_above(d), g.right(), g.rule_above(d), 0.35);
}

void draw_rows(Canvas& c, const Grid& g, const VolumePlotInput& v) {
  c.colour(kInk);
  c.font(g.font);
  for (int d = 0; d < kPageRows; ++d) {
    const double y = g.row_y(d);
    const std::string dec = std::to_string(d);
    c.text(g.left + 3 * g.cw, y, dec, Align::right);
    c.text(g.right(), y, dec, Align::right);
    for (int i = 0; i < g.columns; ++i) {
      const VolumeColumn::Row& row = v.columns[static_cast<std::size_t>(i)].rows[d];
      // The cells stay blank, while the declination at both sides is still printed.
      if (!row.shown) continue;
      const double x = g.column_left(i);
      c.text(x + kHcRight * g.cw, y, row.cells.hc, Align::right);
      c.text(x + kDRight * g.cw, y, row.cells.d, Align::right);
      c.text(x + kMarkerLeft * g.cw, y, row.cells.marker);
      c.text(x + kZRight * g.cw, y, row.cells.z, Align::right);
    }
  }
}

// The stepped line: across each latitude's column above the row where it
// turns to same name, joined from column to column.
void draw_stepped_line(Canvas& c, const Grid& g, const VolumePlotInput& v) {
  c.colour(kInk);
  // Negative means there is no line to the left to join; real heights are positive.
  double last_y = -1;
  for (int i = 0; i < g.columns; ++i) {
    const int row = v.columns[static_cast<std::size_t>(i)].crossing_row;
    // A column without a crossing breaks the line, and the next one starts afresh without an
    // upright.
    if (row < 0) {
      last_y = -1;
      continue;
    }
    const double y = g.rule_above(row);
    const double x0 = g.column_left(i);
    // The upright at the shared edge. With crossings at rows 10 and 12 and pitch 7.4 it runs from
    // 192.8 to 207.6.
    if (last_y >= 0) c.line(x0, last_y, x0, y, 1.6);
    c.line(x0, y, g.column_left(i + 1), y, 1.6);
    last_y = y;
  }
}

void draw_crossing_note(Canvas& c, const Grid& g, const VolumePlotInput& v) {
  if (v.crossing_note.empty()) return;
  c.colour(kNote);
  c.font(7);
  c.text(kA4Portrait.width_pt / 2, g.row_y(kPageRows - 1) + 13, v.crossing_note, Align::centre);
}

}  // namespace

// Needs at least one page, because front() is undefined on an empty span. Same or contrary name is
// taken from the first page for the whole sheet, so the pages should agree in it.
VolumePlotInput volume_plot_input(std::span<const PageResult> pages, bool book_d) {
  VolumePlotInput out;
  out.header = drawn(volume_header_line(pages));
  out.crossing_note = drawn(volume_crossing_note(pages));
  out.contrary = pages.front().header.contrary;
  for (const PageResult& page : pages) {
    VolumeColumn column;
    column.latitude = std::to_string(std::lround(page.header.lat)) + std::string(kUtf8Degree);
    // Otherwise the column keeps its initial value; draw_stepped_line reads a negative row as no
    // crossing.
    if (page.crossing) column.crossing_row = page.crossing->row;
    for (int d = 0; d < kPageRows; ++d) {
      const PageRow& row = page.rows[static_cast<std::size_t>(d)];
      // The entry is left as constructed and the others are not moved up, so index d remains the
      // declination.
      if (row.skipped) continue;
      column.rows[static_cast<std::size_t>(d)] = {
          true, trimmed_cells(page_row_cells(row, {false, book_d}))};
    }
    out.columns.push_back(std::move(column));
  }
  return out;
}

void draw_volume_sheet(Canvas& canvas, const VolumePlotInput& volume) {
  draw_zn_rule(canvas, kZnMargin, 34, "N. Lat.", "Z", "360-Z");
  draw_title(canvas, volume);
  const Grid g = place_grid(canvas, static_cast<int>(volume.columns.size()));
  // Rules go down before the figures, so the text lies on top of them.
  draw_rules(canvas, g);
  draw_headings(canvas, g, volume);
  draw_rows(canvas, g, volume);
  draw_stepped_line(canvas, g, volume);
  draw_crossing_note(canvas, g, volume);
  draw_zn_rule(canvas, kZnMargin, kA4Portrait.height_pt - 22, "S. Lat.", "180-Z", "180+Z");
}

DrawingResult write_volume_sheets(const std::vector<VolumePlotInput>& volumes,
                                  const std::string& path) {
  // The file has one title, taken from the first volume; an empty list gives an empty title and a
  // page count of 0.
  const std::string title = volumes.empty() ? "" : volumes.front().header;
  // The page index passed to the painter is also the index of the volume.
  return write_drawing_pages(path, kA4Portrait, title, static_cast<int>(volumes.size()),
                             [&volumes](Canvas& canvas, int i) {
                               draw_volume_sheet(canvas, volumes[static_cast<std::size_t>(i)]);
                             });
}

}  // namespace karvelo
