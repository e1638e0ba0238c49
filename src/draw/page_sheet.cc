#include "draw/page_sheet.h"

#include <algorithm>

#include "text/characters.h"
#include "text/page_lines.h"

namespace karvelo {
namespace {

constexpr Rgb kInk = kTableInk;
constexpr Rgb kRule = kTableRule;
constexpr Rgb kNote = kTableNote;

constexpr double kMargin = 36;
constexpr double kRowsTop = 122;     // baseline area of the first row starts here
constexpr double kRowsBottom = 796;  // and the last row ends above this
constexpr double kMaxPitch = 7.4;    // points from one row to the next

// The cells stand in the screen's columns (text/page_lines.h): numbers
// right-aligned on their cell's last column, the marker on its first.

// The table's placement: monospaced columns of the screen, centred.
struct Table {
  double left = 0;
  double cw = 0;     // one screen column
  double pitch = 0;  // one printed line
  double font = 0;
  int columns = 0;

  double right_of(int column) const { return left + column * cw; }
  double left_of(int column) const { return left + (column - 1) * cw; }
  double width() const { return columns * cw; }
};

Table place_table(Canvas& c, const PagePlotInput& page) {
  Table t;
  const std::size_t lines = std::max<std::size_t>(page.lines.size(), 1);
  t.pitch = std::min(kMaxPitch, (kRowsBottom - kRowsTop) / static_cast<double>(lines));
  t.font = t.pitch * 0.92;
  c.font(t.font);
  t.cw = c.char_width();
  t.columns = page.dsd_columns ? kErr30Columns.last : kZColumns.last;
  t.left = (kA4Portrait.width_pt - t.width()) / 2;
  return t;
}

void draw_title(Canvas& c, const PagePlotInput& page) {
  c.colour(kInk);
  c.font(12, true);
  c.text(kA4Portrait.width_pt / 2, 72, trim(page.header), Align::centre);
  c.font(7.5);
  c.colour(kNote);
  c.text(kA4Portrait.width_pt / 2, 86, "Hc, d and Z for declinations 0° to 90°", Align::centre);
}

// Title rows as the screen shows them, the bar left to the drawn rule.
void draw_column_titles(Canvas& c, const Table& t, const PagePlotInput& page) {
  c.colour(kInk);
  c.font(t.font, true);
  for (int i = 0; i < 2; ++i) {
    std::string row = page.column_titles[i];
    std::replace(row.begin(), row.end(), '|', ' ');
    c.text(t.left, kRowsTop - 16 + i * t.pitch, row);
  }
  c.line(t.left, kRowsTop - 7.5, t.left + t.width(), kRowsTop - 7.5, 0.8);
}

void draw_row(Canvas& c, const Table& t, double y, const PageRowCells& cells, bool dsd) {
  c.text(t.right_of(kDecColumns.last), y, cells.dec, Align::right);
  c.text(t.right_of(kHcColumns.last), y, cells.hc, Align::right);
  c.text(t.right_of(kDColumns.last), y, cells.d, Align::right);
  c.text(t.left_of(kMarkerColumns.first), y, cells.marker);
  c.text(t.right_of(kZColumns.last), y, cells.z, Align::right);
  if (!dsd) return;
  c.text(t.right_of(kDsdColumns.last), y, cells.dsd, Align::right);
  c.text(t.right_of(kCor30Columns.last), y, cells.cor30, Align::right);
  c.text(t.right_of(kErr30Columns.last), y, cells.err30, Align::right);
}

// The crossing line: a heavy rule across the page with its words on it.
void draw_crossing(Canvas& c, const Table& t, double y, const std::string& text) {
  const double mid = y - t.font * 0.3;
  c.colour(kInk);
  c.line(kMargin, mid, kA4Portrait.width_pt - kMargin, mid, 1.6);
  std::string words = text;
  words.erase(0, words.find_first_not_of("- "));
  words.erase(words.find_last_not_of("- ") + 1);
  c.font(t.font, true);
  const double w = c.text_width(words) + 8;
  cairo_set_source_rgb(c.cr(), 1, 1, 1);
  cairo_rectangle(c.cr(), (kA4Portrait.width_pt - w) / 2, y - t.pitch * 0.85, w, t.pitch);
  cairo_fill(c.cr());
  c.colour(kInk);
  c.text(kA4Portrait.width_pt / 2, y, words, Align::centre);
}

// Text centred on the page over a white ground, so no rule runs through it.
void draw_on_white(Canvas& c, const Table& t, double y, const std::string& text) {
  const double w = c.text_width(text) + 8;
  cairo_set_source_rgb(c.cr(), 1, 1, 1);
  cairo_rectangle(c.cr(), (kA4Portrait.width_pt - w) / 2, y - t.pitch * 0.85, w, t.pitch);
  cairo_fill(c.cr());
  c.colour(kNote);
  c.text(kA4Portrait.width_pt / 2, y, text, Align::centre);
}

void draw_body(Canvas& c, const Table& t, const PagePlotInput& page) {
  // The bar before the dsd columns goes first: the crossing and status
  // lines are written over it.
  if (page.dsd_columns) {
    c.colour(kInk);
    const double x = t.left_of(kDsdBarColumn) + t.cw / 2;
    const double last = kRowsTop + t.pitch * static_cast<double>(page.lines.size());
    c.line(x, kRowsTop - 16 - t.font, x, last - t.pitch * 0.6, 0.6);
  }
  double y = kRowsTop;
  for (std::size_t i = 0; i < page.lines.size(); ++i) {
    const PageLine& line = page.lines[i];
    if (line.kind == PageLineKind::crossing) {
      draw_crossing(c, t, y, line.text);
    } else if (line.kind == PageLineKind::status) {
      c.font(t.font);
      draw_on_white(c, t, y, trim(line.text));
    } else {
      c.colour(kInk);
      c.font(t.font);
      draw_row(c, t, y, line.cells, page.dsd_columns);
      const bool next_is_row =
          i + 1 < page.lines.size() && page.lines[i + 1].kind == PageLineKind::row;
      if (line.dec % 5 == 4 && next_is_row) {
        c.colour(kRule);
        const double rule = y + t.pitch * 0.3;
        c.line(t.left, rule, t.left + t.width(), rule, 0.35);
      }
    }
    y += t.pitch;
  }
}

}  // namespace

void draw_zn_rule(Canvas& c, double x, double y, const std::string& lat, const std::string& greater,
                  const std::string& less) {
  c.colour(kInk);
  c.font(6.5);
  const double indent = c.text_width(lat + " ");
  c.text(x, y, lat);
  c.text(x + indent, y, "{ LHA greater than 180°.......Zn=" + greater);
  c.text(x + indent, y + 8, "{ LHA less than 180°..........Zn=" + less);
}

void draw_page_sheet(Canvas& canvas, const PagePlotInput& page) {
  draw_zn_rule(canvas, kMargin, 34, "N. Lat.", "Z", "360-Z");
  draw_title(canvas, page);
  const Table t = place_table(canvas, page);
  draw_column_titles(canvas, t, page);
  draw_body(canvas, t, page);
  draw_zn_rule(canvas, kMargin, kA4Portrait.height_pt - 30, "S. Lat.", "180-Z", "180+Z");
}

DrawingResult write_page_sheet(const PagePlotInput& page, const std::string& path) {
  return write_drawing(path, kA4Portrait, trim(page.header),
                       [&page](Canvas& canvas) { draw_page_sheet(canvas, page); });
}

}  // namespace karvelo
