/*
 * Draws up to four runs stacked down one page, each panel scaled to its own run. write_run_sheet
 * splits the height evenly and calls draw_panel, which first fixes the time and altitude ranges,
 * then lays down grid, curve, sights and best sight in that order, so later marks cover earlier
 * ones. Positions along the time axis are seconds from the run's first point, while tick values
 * are seconds of the UT day; clock0 converts between the two. The curve's page points are kept so
 * that text_off_curve can hold labels off it.
 */
#include "draw/run_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/angles.h"
#include "draw/scale_note.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/figures.h"

namespace karvelo {
namespace {

constexpr std::size_t kMostPanels = 4;
constexpr double kMargin = 50;
constexpr Rgb kCurve{0.1, 0.3, 0.7};
constexpr Rgb kOutlier{0.8, 0.1, 0.1};
constexpr Rgb kGrid{0.85, 0.87, 0.9};

// Positive when `b` is the later. The TT count runs on evenly, so a leap second between the two
// moments is counted.
double seconds_between(const almanac::Moment& a, const almanac::Moment& b) {
  return almanac::tt_seconds_from_j2000(b) - almanac::tt_seconds_from_j2000(a);
}

// "13:31:30": a time of day in seconds as a clock gives it.
std::string clock_text(double seconds_of_day) {
  // Rounded before it is split, so that 13:31:59.6 carries to 13:32:00 and no field shows 60.
  const long long s = static_cast<long long>(std::llround(seconds_of_day));
  // Wrapped into one day from either side: 86490 gives 00:01:30, and -30 gives 23:59:30, where a
  // single % would stay negative.
  const long long day = ((s % 86400) + 86400) % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(day / 3600),
                static_cast<int>(day / 60 % 60), static_cast<int>(day % 60));
  return text;
}

// Draws `text` beside the point (px, py), on the first side of right,
// left, the four diagonals, above and below where it keeps off the curve
// (points on the page).
void text_off_curve(Canvas& c, double px, double py, double off, const std::string& text,
                    const std::vector<std::pair<double, double>>& curve) {
  // Measured in the font now set, so the caller sets the font first.
  const double w = c.text_width(text);
  struct Spot {
    double x, y;
    Align align;
    double left, top;
  };
  // Each spot pairs the baseline point for drawing with the left and top of the box tested; that
  // top is 7.5 points above the baseline.
  const Spot spots[] = {{px + off, py + 2.5, Align::left, px + off, py - 5},
                        {px - off, py + 2.5, Align::right, px - off - w, py - 5},
                        {px + off, py + off + 7, Align::left, px + off, py + off - 0.5},
                        {px - off, py - off, Align::right, px - off - w, py - off - 7.5},
                        {px + off, py - off, Align::left, px + off, py - off - 7.5},
                        {px - off, py + off + 7, Align::right, px - off - w, py + off - 0.5},
                        {px, py - off, Align::centre, px - w / 2, py - off - 7.5},
                        {px, py + off + 7, Align::centre, px - w / 2, py + off - 0.5}};
  for (const Spot& s : spots) {
    bool clear = true;
    for (std::size_t i = 1; i < curve.size() && clear; ++i) {
      // The curve's piece over the box's width, against the box's height.
      const auto [x0, y0] = curve[i - 1];
      const auto [x1, y1] = curve[i];
      // Relies on the curve running left to right (x0 not above x1); pieces more than 2 points to
      // either side of the box cannot touch it.
      if (x1 < s.left - 2 || x0 > s.left + w + 2) continue;
      const double lo = std::min(y0, y1), hi = std::max(y0, y1);
      // The piece's whole height range is tested, so a steep piece may rule out a spot it only
      // passes near. 9.5 is the box's 7.5 plus the same 2 points of clearance as above.
      clear = hi < s.top - 2 || lo > s.top + 9.5;
    }
    // The last spot is taken even when the curve crosses it, so the text is always drawn. The
    // index must follow the array if spots are added.
    if (clear || &s == &spots[7]) {
      c.text(s.x, s.y, text, s.align);
      return;
    }
  }
}

// Needs at least one point and one curve point, since both lists are read with front(). The 40
// points at the left and foot and the 24 at the top hold the axis labels and the heading.
void draw_panel(Canvas& c, const RunPanel& p, double top, double height) {
  const RunResult& r = p.run;
  const double left = kMargin + 40, right = kA4Portrait.width_pt - kMargin;
  const double bottom = top + height - 40;
  const double plot_top = top + 24;
  const almanac::Moment t0 = r.points.front().moment;
  const almanac::UtcTime first = almanac::utc_of(t0, 3);
  const double clock0 = first.hour * 3600.0 + first.minute * 60.0 + first.second;
  double t_lo = r.curve.front().seconds, t_hi = r.curve.back().seconds;
  double a_lo = r.curve.front().altitude, a_hi = a_lo;
  for (const CurvePoint& q : r.curve) {
    a_lo = std::min(a_lo, q.altitude);
    a_hi = std::max(a_hi, q.altitude);
  }
  // The sights widen the altitude range too, so an outlier far from the curve still falls inside
  // the plot. The time range comes from the curve alone.
  for (const RunPoint& q : r.points) {
    a_lo = std::min(a_lo, q.ho);
    a_hi = std::max(a_hi, q.ho);
  }
  // At least half a minute of arc on each side, so that a run of one constant altitude still has a
  // range to divide by in y().
  const double pad = std::max((a_hi - a_lo) * 0.08, 0.5 / 60);
  a_lo -= pad;
  a_hi += pad;
  // A curve of a single instant gets a one-second axis, which keeps x() from dividing by zero.
  if (t_hi <= t_lo) t_hi = t_lo + 1;
  auto x = [&](double s) { return left + (s - t_lo) / (t_hi - t_lo) * (right - left); };
  // Page y grows downward, so higher altitudes are measured up from the bottom.
  auto y = [&](double a) { return bottom - (a - a_lo) / (a_hi - a_lo) * (bottom - plot_top); };

  c.colour(kTableInk);
  c.font(10, true);
  c.text(left, top + 10,
         p.body + ": " + std::to_string(r.points.size()) + " sights from " + p.first_time +
             " UT, " + std::to_string(r.outliers) + (r.outliers == 1 ? " outlier" : " outliers"));
  // The grid at round clock times and round minutes of arc, and the axes.
  const AxisTicks times = round_ticks(clock0 + t_lo, clock0 + t_hi, kTimeTickSteps, 7);
  const AxisTicks alts = round_ticks(a_lo * 60, a_hi * 60, kAltitudeTickSteps, 8);
  c.font(7);
  // With the first sight at 13:30:07, clock0 is 48607, and the tick 13:31:00 (48660) stands 53
  // seconds along the axis.
  for (const double t : times.at) {
    const double px = x(t - clock0);
    c.colour(kGrid);
    c.line(px, plot_top, px, bottom, 0.4);
    c.colour(kTableNote);
    c.line(px, bottom, px, bottom + 3, 0.6);
    c.text(px, bottom + 12, clock_text(t), Align::centre);
  }
  for (const double m : alts.at) {
    const double py = y(m / 60);
    c.colour(kGrid);
    c.line(left, py, right, py, 0.4);
    c.colour(kTableNote);
    c.line(left - 3, py, left, py, 0.6);
    c.text(left - 5, py + 2.5, shown_text(altitude_text(m / 60)), Align::right);
  }
  c.colour(kTableRule);
  c.line(left, bottom, right, bottom, 0.6);
  c.line(left, bottom, left, plot_top, 0.6);
  c.colour(kTableNote);
  c.text((left + right) / 2, bottom + 24, "UT", Align::centre);
  c.text(left - 5, plot_top - 6, "Ho", Align::right);
  // The curve.
  c.colour(kCurve);
  // With the path emptied, the first cairo_line_to acts as a move; otherwise the curve would be
  // joined to whatever was drawn before.
  cairo_new_path(c.cr());
  std::vector<std::pair<double, double>> drawn;
  for (const CurvePoint& q : r.curve) {
    drawn.push_back({x(q.seconds), y(q.altitude)});
    cairo_line_to(c.cr(), drawn.back().first, drawn.back().second);
  }
  cairo_set_line_width(c.cr(), 1);
  cairo_stroke(c.cr());
  // The sights numbered as the text numbers them, the outliers ringed and
  // labelled as the text labels them: the number, the residual, "outlier".
  for (std::size_t i = 0; i < r.points.size(); ++i) {
    const RunPoint& q = r.points[i];
    const double px = x(seconds_between(t0, q.moment)), py = y(q.ho);
    const std::string number = std::to_string(i + 1);
    c.font(7);
    // Only an outlier's long label is steered off the curve; a plain number is short enough for a
    // fixed offset.
    if (q.outlier) {
      c.colour(kOutlier);
      cairo_new_path(c.cr());
      c.circle(px, py, 4.5);
      cairo_set_line_width(c.cr(), 1);
      cairo_stroke(c.cr());
      text_off_curve(c, px, py, 7,
                     number + "  " + shown_text(signed_arcmin_text(q.residual_min)) + "  outlier",
                     drawn);
    } else {
      c.colour(kTableInk);
      cairo_new_path(c.cr());
      c.circle(px, py, 2.5);
      cairo_fill(c.cr());
      // Above the curve for a sight above it, below for one below.
      c.text(px, q.residual_min >= 0 ? py - 6 : py + 11, number, Align::centre);
    }
  }
  // The best sight, a cross on the curve, as the text gives it.
  const double bx = x(seconds_between(t0, r.best_moment)), by = y(r.best_ho);
  // The clock of the best sight's time exactly as the text writes it
  // ("2024-06-02T13:31:48Z"), a leap second's 23:59:60 included.
  const std::string best_clock = almanac::iso_utc(r.best_moment).substr(11, 8);
  c.colour(kCurve);
  c.line(bx - 5, by - 5, bx + 5, by + 5, 1.2);
  c.line(bx - 5, by + 5, bx + 5, by - 5, 1.2);
  c.font(7);
  text_off_curve(c, bx, by, 8,
                 "best " + best_clock + "  Ho " + shown_text(altitude_text(r.best_ho)), drawn);
}

}  // namespace

const std::vector<double> kTimeTickSteps = {1,   2,   5,   10,  15,   20,   30,   60,
                                            120, 300, 600, 900, 1200, 1800, 3600, 7200};
const std::vector<double> kAltitudeTickSteps = {0.1, 0.2, 0.5, 1,   2,   5,   10,   15,
                                                20,  30,  60,  120, 300, 600, 1200, 1800};

// `steps` must rise, because the first one that fits is kept. From 48600 to 48900 with at most 7
// ticks, 30 gives 11 and is passed over, and 60 gives 6.
AxisTicks round_ticks(double lo, double hi, const std::vector<double>& steps, int most) {
  AxisTicks ticks;
  for (const double step : steps) {
    ticks.step = step;
    ticks.at.clear();
    // Counted in whole steps, so that the ticks are exact multiples.
    const long long first = static_cast<long long>(std::ceil(lo / step - 1e-9));
    // The tolerance keeps a tick lying on the range's end: 0.3 / 0.1 comes out just under 3 in
    // floating point, and a bare floor would drop it.
    const long long last = static_cast<long long>(std::floor(hi / step + 1e-9));
    // The largest step is accepted however many ticks it gives.
    if (last - first + 1 > most && step != steps.back()) continue;
    for (long long k = first; k <= last; ++k)
      ticks.at.push_back(static_cast<double>(k) * step);
    break;
  }
  return ticks;
}

DrawingResult write_run_sheet(const std::vector<RunPanel>& panels, const std::string& path,
                              const std::optional<std::string>& scale_note) {
  // Runs past the fourth are left out.
  const std::size_t n = std::min(panels.size(), kMostPanels);
  return write_drawing(path, kA4Portrait, "Runs of sights", [&](Canvas& c) {
    // The panels fill the page between its margins.
    const double height =
        (kA4Portrait.height_pt - 2 * kMargin) / static_cast<double>(std::max<std::size_t>(n, 1));
    for (std::size_t i = 0; i < n; ++i)
      draw_panel(c, panels[i], kMargin + height * static_cast<double>(i), height);
    // The note stands in the bottom margin, half a margin below the panels.
    if (scale_note)
      draw_scale_note(c, kMargin, kA4Portrait.height_pt - kMargin / 2,
                      kA4Portrait.width_pt - 2 * kMargin, *scale_note);
  });
}

}  // namespace karvelo
