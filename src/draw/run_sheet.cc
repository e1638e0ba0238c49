/*
 * Draws runs of sights as stacked panels of altitude against time. write_run_sheet shares out the
 * page height and calls draw_panel for each run inside the drawing callback. draw_panel first
 * takes the axis ranges from the curve and the sights, then maps seconds and altitudes to points
 * through two lambdas that the later steps share. Later steps paint over earlier ones: axes,
 * curve, sights, then the best sight.
 */
#include "draw/run_sheet.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/figures.h"

namespace karvelo {
namespace {

constexpr std::size_t kMostPanels = 4;
constexpr double kMargin = 50;
constexpr Rgb kCurve{0.1, 0.3, 0.7};
constexpr Rgb kOutlier{0.8, 0.1, 0.1};

double seconds_between(const almanac::Moment& a, const almanac::Moment& b) {
  return almanac::tt_seconds_from_j2000(b) - almanac::tt_seconds_from_j2000(a);
}

// Needs at least one sight and one curve point, as front() and back() are read unchecked, and a
// curve that spans some time, as x() divides by that span.
void draw_panel(Canvas& c, const RunPanel& p, double top, double height) {
  const RunResult& r = p.run;
  const double left = kMargin + 40, right = kA4Portrait.width_pt - kMargin;
  const double bottom = top + height - 30;
  const almanac::Moment t0 = r.points.front().moment;
  // The time range comes from the curve's ends alone, so the curve must run in time order, with
  // its seconds counted from the first sight as t0 is for the sights.
  double t_lo = r.curve.front().seconds, t_hi = r.curve.back().seconds;
  double a_lo = r.curve.front().altitude, a_hi = a_lo;
  for (const CurvePoint& q : r.curve) {
    a_lo = std::min(a_lo, q.altitude);
    a_hi = std::max(a_hi, q.altitude);
  }
  for (const RunPoint& q : r.points) {
    a_lo = std::min(a_lo, q.ho);
    a_hi = std::max(a_hi, q.ho);
  }
  // Eight per cent of the range, but at least half a minute of arc, so that equal altitudes still
  // leave y() a range to divide by.
  const double pad = std::max((a_hi - a_lo) * 0.08, 0.5 / 60);
  a_lo -= pad;
  a_hi += pad;
  auto x = [&](double s) { return left + (s - t_lo) / (t_hi - t_lo) * (right - left); };
  // Page y grows downward, so altitude is subtracted from `bottom`; a_hi lands 20 points under
  // `top`, clear of the title.
  auto y = [&](double a) { return bottom - (a - a_lo) / (a_hi - a_lo) * (bottom - top - 20); };

  c.colour(kTableInk);
  c.font(10, true);
  c.text(left, top + 10,
         p.body + ": " + std::to_string(r.points.size()) + " sights from " + p.first_time +
             " UT, " + std::to_string(r.outliers) + (r.outliers == 1 ? " outlier" : " outliers"));
  c.colour(kTableRule);
  c.line(left, bottom, right, bottom, 0.6);
  c.line(left, bottom, left, top + 20, 0.6);
  c.font(7);
  c.colour(kTableNote);
  for (int i = 0; i <= 4; ++i) {
    const double s = t_lo + (t_hi - t_lo) * i / 4;
    c.text(x(s), bottom + 10, fixed_text(s, 0) + " s", Align::centre);
    const double a = a_lo + (a_hi - a_lo) * i / 4;
    c.text(left - 4, y(a) + 2, shown_text(altitude_text(a)), Align::right);
  }
  // The curve.
  c.colour(kCurve);
  // With the old path cleared, the first cairo_line_to has no current point and acts as a move, so
  // no stray line leads into the curve.
  cairo_new_path(c.cr());
  for (const CurvePoint& q : r.curve)
    cairo_line_to(c.cr(), x(q.seconds), y(q.altitude));
  cairo_set_line_width(c.cr(), 1);
  cairo_stroke(c.cr());
  // The sights, the outliers ringed and named.
  for (const RunPoint& q : r.points) {
    const double px = x(seconds_between(t0, q.moment)), py = y(q.ho);
    if (q.outlier) {
      c.colour(kOutlier);
      cairo_new_path(c.cr());
      c.circle(px, py, 4.5);
      cairo_set_line_width(c.cr(), 1);
      cairo_stroke(c.cr());
      c.font(7);
      c.text(px + 7, py + 2, "outlier " + shown_text(signed_arcmin_text(q.residual_min)));
    } else {
      c.colour(kTableInk);
      cairo_new_path(c.cr());
      c.circle(px, py, 2.5);
      cairo_fill(c.cr());
    }
  }
  // The best sight, a cross on the curve.
  const double bx = x(seconds_between(t0, r.best_moment)), by = y(r.best_ho);
  c.colour(kCurve);
  c.line(bx - 5, by - 5, bx + 5, by + 5, 1.2);
  c.line(bx - 5, by + 5, bx + 5, by - 5, 1.2);
  c.font(7);
  c.text(bx + 7, by - 6, "best " + shown_text(altitude_text(r.best_ho)));
}

}  // namespace

DrawingResult write_run_sheet(const std::vector<RunPanel>& panels, const std::string& path) {
  const std::size_t n = std::min(panels.size(), kMostPanels);
  return write_drawing(path, kA4Portrait, "Runs of sights", [&](Canvas& c) {
    // Dividing by at least 2 keeps a lone run to half the usable height and avoids a division by
    // zero when there are no runs.
    const double height =
        (kA4Portrait.height_pt - 2 * kMargin) / static_cast<double>(std::max<std::size_t>(n, 2));
    for (std::size_t i = 0; i < n; ++i)
      draw_panel(c, panels[i], kMargin + height * static_cast<double>(i), height);
  });
}

}  // namespace karvelo
