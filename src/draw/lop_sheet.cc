/*
 * Turns the geometry of a worked intercept into lines, marks and text on a page. Positions arrive
 * in nautical miles on the sheet and pass through on_page, so the offsets and label gaps here are
 * in page points, with y growing downward. write_lop_sheet works the geometry out once and passes
 * write_drawing a callback to draw_lop_sheet. The figure is drawn in layers inside a clip to the
 * frame; the scale bar and caption follow once the clip is lifted. Colour and font persist on the
 * canvas, so a step that needs its own sets them first.
 */
#include "draw/lop_sheet.h"

#include <cmath>

#include "core/angles.h"
#include "draw/plot_text.h"
#include "draw/sheet_parts.h"
#include "text/characters.h"
#include "text/fix_lines.h"

namespace karvelo {
namespace {

constexpr Rgb kInk = kSheetInk;
constexpr Rgb kGridText = kSheetGridText;
constexpr Rgb kIntercept = kSheetMark;
constexpr Rgb kLop = kSheetLop;
constexpr Rgb kDr{0.4, 0.4, 0.4};

// Text set off from `at` by `distance` points towards `dir`, aligned so it
// grows away from the point.
void label_towards(Canvas& c, PagePoint at, PagePoint dir, double distance, double size,
                   const std::string& text) {
  const double x = at.x + dir.x * distance;
  double y = at.y + dir.y * distance;
  // With `dir` a unit vector, a direction within about 17° of the vertical favours neither side,
  // and the text is centred.
  const Align align = dir.x > 0.3 ? Align::left : dir.x < -0.3 ? Align::right : Align::centre;
  // `y` is a baseline, so text below the point drops by most of its height and text beside it by
  // about a third. At size 8 and distance 9, straight down gives 9 + 6 = 15 points; upward needs
  // no shift.
  if (dir.y > 0.3) y += size * 0.75;
  if (std::fabs(dir.y) <= 0.3) y += size * 0.35;
  c.text(x, y, text, align);
}

void draw_segment(Canvas& c, const SheetFrame& f, const PlotLine& line, double width) {
  const PagePoint a = on_page(f, line.from);
  const PagePoint b = on_page(f, line.to);
  c.line(a.x, a.y, b.x, b.y, width);
}

void draw_titles(Canvas& c, const LopPlotGeometry& g) {
  c.colour(kInk);
  c.font(13, true);
  c.text(kA4Portrait.width_pt / 2, 40, "Line of position by intercept", Align::centre);
  c.font(7.5);
  c.colour(kGridText);
  c.text(kA4Portrait.width_pt / 2, 56,
         "Plotting sheet centred " + latitude_text(g.centre.lat) + " " +
             longitude_text(g.centre.lon) + ", meridians spaced by cos " +
             latitude_label(g.mid_lat) + " = " + number_text("#.###", g.meridian_factor),
         Align::centre);
  c.text(kA4Portrait.width_pt / 2, 67, "1' of latitude = 1 nautical mile", Align::centre);
}

void draw_scale_bar(Canvas& c, const SheetFrame& f, const LopPlotGeometry& g) {
  draw_distance_scale(c, f.left, f.bottom() + 34, f.per_nm(), g.scale_bar_nm,
                      g.scale_bar_divisions);
}

void draw_arrow_head(Canvas& c, PagePoint tip, PagePoint dir) {
  const double length = 10;
  const double half_width = 4;
  // `dir` must have unit length. A tip at (100, 50) pointing up the page, (0, -1), gives a base
  // centre of (100, 60) and corners at (104, 60) and (96, 60).
  const PagePoint base{tip.x - dir.x * length, tip.y - dir.y * length};
  cairo_move_to(c.cr(), tip.x, tip.y);
  cairo_line_to(c.cr(), base.x - dir.y * half_width, base.y + dir.x * half_width);
  cairo_line_to(c.cr(), base.x + dir.y * half_width, base.y - dir.x * half_width);
  cairo_close_path(c.cr());
  cairo_fill(c.cr());
}

void draw_azimuth(Canvas& c, const SheetFrame& f, const LopPlotGeometry& g) {
  c.colour(kInk);
  draw_segment(c, f, g.azimuth, 1.1);
  const PagePoint tip = on_page(f, g.azimuth.to);
  const PagePoint from = on_page(f, g.azimuth.from);
  const double length = std::hypot(tip.x - from.x, tip.y - from.y);
  // A line of no length has no direction of its own and would divide by zero, so the bearing
  // stands in.
  const PagePoint dir = length > 0 ? PagePoint{(tip.x - from.x) / length, (tip.y - from.y) / length}
                                   : page_direction(g.azimuth.bearing);
  draw_arrow_head(c, tip, dir);
  c.font(8.5, true);
  const PagePoint side = page_direction(g.azimuth.bearing - 90);
  // Eighteen points back from the tip clears the 10-point arrow head.
  label_towards(c, {tip.x - dir.x * 18, tip.y - dir.y * 18}, side, 9, 8.5,
                "Zn " + to_utf8(bearing_text(g.azimuth.bearing)));
}

void draw_intercept(Canvas& c, const SheetFrame& f, const LopPlotGeometry& g) {
  c.colour(kIntercept);
  draw_segment(c, f, g.intercept, 2.6);
  const PagePoint a = on_page(f, g.ap.at);
  const PagePoint b = on_page(f, g.intercept_point.at);
  const PagePoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  c.font(8.5, true);
  // The distance carries no sign, so the word tells which way the intercept was laid off.
  label_towards(
      c, mid, page_direction(g.azimuth.bearing - 90), 8, 8.5,
      number_text("####.#", g.intercept_distance_nm) + " NM " + (g.toward ? "toward" : "away"));
}

void draw_lop(Canvas& c, const SheetFrame& f, const LopPlotGeometry& g) {
  c.colour(kLop);
  draw_segment(c, f, g.lop, 2.0);
  c.font(9, true);
  const PagePoint end = on_page(f, g.lop.to);
  const PagePoint back = page_direction(g.lop.bearing + 180);
  label_towards(c, {end.x + back.x * 14, end.y + back.y * 14}, page_direction(g.azimuth.bearing), 8,
                9, "LOP");
}

void draw_marks(Canvas& c, const SheetFrame& f, const LopPlotGeometry& g) {
  const PagePoint dr = on_page(f, g.dr.at);
  c.colour(kDr);
  c.circle(dr.x, dr.y, 2.2);
  cairo_fill(c.cr());
  // Cairo's angles turn from +x towards +y, clockwise on the page, so pi to 2 pi is the upper
  // half. The fill before it emptied the path, so no stray line joins the dot to the arc.
  cairo_arc(c.cr(), dr.x, dr.y, 5, kPi, 2 * kPi);  // the DR's half circle
  cairo_set_line_width(c.cr(), 1);
  cairo_stroke(c.cr());
  const PagePoint ap = on_page(f, g.ap.at);
  // The DR's label points away from the LOP, on the DR's own side of it,
  // so the line never runs through the text.
  const PagePoint towards_zn = page_direction(g.azimuth.bearing);
  const PagePoint ep_mark = on_page(f, g.end_point.at);
  // Projects the step from the end point to the DR onto Zn: positive means the DR lies on the Zn
  // side of the LOP. With Zn 90° and the DR 30 points left of the end point, it is -30 and the
  // label goes towards 270°.
  const double side = (dr.x - ep_mark.x) * towards_zn.x + (dr.y - ep_mark.y) * towards_zn.y;
  c.font(8);
  label_towards(c, dr, page_direction(g.azimuth.bearing + (side >= 0 ? 0 : 180)), 9, 8,
                "DR " + g.dr.position);

  c.colour(kInk);
  c.circle(ap.x, ap.y, 4.5);
  cairo_set_line_width(c.cr(), 1.2);
  cairo_stroke(c.cr());
  c.circle(ap.x, ap.y, 1.3);
  cairo_fill(c.cr());
  c.font(8, true);
  // Zn + 225 is behind and left of the azimuth line, and the EP's Zn + 135 is behind and right, so
  // the two labels part even when a small intercept brings the marks together.
  label_towards(c, ap, page_direction(g.azimuth.bearing + 225), 9, 8, "AP " + g.ap.position);

  const PagePoint ep = on_page(f, g.end_point.at);
  c.colour(kIntercept);
  c.circle(ep.x, ep.y, 3.5);
  cairo_set_line_width(c.cr(), 1.4);
  cairo_stroke(c.cr());
  c.font(8, true);
  label_towards(c, ep, page_direction(g.azimuth.bearing + 135), 8, 8, "EP " + g.end_point.position);
}

void draw_caption(Canvas& c, const SheetFrame& f, const LopPlotGeometry& g) {
  c.colour(kInk);
  c.font(9.5);
  double y = f.bottom() + 78;
  for (const std::string& line : g.caption) {
    c.text(f.left, y, line);
    y += 15;
  }
}

}  // namespace

void draw_lop_sheet(Canvas& canvas, const LopPlotGeometry& g) {
  SheetFrame f;
  f.half_extent_nm = g.half_extent_nm;
  draw_titles(canvas, g);
  draw_graticule(canvas, f, g.parallels, g.meridians);
  // The clip cuts lines and labels at the frame. It must be restored before the scale bar and
  // caption, which lie below the frame and would vanish.
  cairo_save(canvas.cr());
  cairo_rectangle(canvas.cr(), f.left, f.top, f.side, f.side);
  cairo_clip(canvas.cr());
  draw_azimuth(canvas, f, g);
  draw_lop(canvas, f, g);
  draw_intercept(canvas, f, g);
  draw_marks(canvas, f, g);
  cairo_restore(canvas.cr());
  draw_scale_bar(canvas, f, g);
  draw_caption(canvas, f, g);
}

DrawingResult write_lop_sheet(const LopPlotInput& in, const std::string& path) {
  const LopPlotGeometry g = plot_lop(in);
  return write_drawing(path, kA4Portrait, "Line of position by intercept",
                       [&g](Canvas& canvas) { draw_lop_sheet(canvas, g); });
}

}  // namespace karvelo
