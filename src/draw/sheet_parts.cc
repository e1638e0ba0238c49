/*
 * Places labels where they cover as little as possible, and draws the graticule and distance scale
 * of a sheet. label_spot turns a point and a direction into a baseline and a box; LabelPlacer
 * scores such boxes against the boxes, lines and rings it has been told to avoid. Each box chosen
 * joins that list, so obstacles must be registered before the labels that should avoid them, and
 * earlier labels get the better spots.
 */
#include "draw/sheet_parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/angles.h"
#include "draw/plot_text.h"

namespace karvelo {
namespace {

// Graticule steps in minutes of arc.
constexpr std::array<int, 17> kStepsMinutes = {1,   2,   5,    10,   15,   20,   30,    60,   120,
                                               300, 600, 1200, 1800, 2700, 5400, 10800, 21600};

PageBox padded(const PageBox& b, double by) {
  return {b.left - by, b.top - by, b.right + by, b.bottom + by};
}

// Strict comparisons: boxes that only share an edge do not meet.
bool boxes_meet(const PageBox& a, const PageBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether the segment crosses the box: the segment clipped to the box's
// slabs (Liang-Barsky) keeps some part.
bool segment_meets(PagePoint p, PagePoint q, const PageBox& b) {
  // lo and hi bound the part of the segment still inside, as fractions of its length. From (0,0)
  // to (10,0), a box from x 4 to 6 leaves 0.4 to 0.6.
  double lo = 0;
  double hi = 1;
  const double d[2] = {q.x - p.x, q.y - p.y};
  const double from[2] = {p.x, p.y};
  const double min[2] = {b.left, b.top};
  const double max[2] = {b.right, b.bottom};
  for (int k = 0; k < 2; ++k) {
    // A segment parallel to this slab would divide by zero; it is either outside the slab
    // altogether or left to the other axis to decide.
    if (std::fabs(d[k]) < 1e-12) {
      if (from[k] < min[k] || from[k] > max[k]) return false;
      continue;
    }
    double t0 = (min[k] - from[k]) / d[k];
    double t1 = (max[k] - from[k]) / d[k];
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
    if (lo > hi) return false;
  }
  return true;
}

}  // namespace

LabelSpot label_spot(const Canvas& c, PagePoint at, PagePoint dir, double distance, double size,
                     std::string_view text) {
  LabelSpot s;
  s.x = at.x + dir.x * distance;
  s.y = at.y + dir.y * distance;
  s.align = dir.x > 0.3 ? Align::left : dir.x < -0.3 ? Align::right : Align::centre;
  // Text stands on its baseline, so a label below its point is lowered until its top meets the
  // set-off point: 6 points at size 8. One at the side is lowered by 0.35 of the size, roughly
  // centring it.
  if (dir.y > 0.3) s.y += size * 0.75;
  if (std::fabs(dir.y) <= 0.3) s.y += size * 0.35;
  const double width = c.text_width(text);
  const double left = s.align == Align::left     ? s.x
                      : s.align == Align::centre ? s.x - width / 2
                                                 : s.x - width;
  s.box = {left, s.y - size * 0.75, left + width, s.y + size * 0.25};
  return s;
}

bool segment_meets_box(PagePoint p, PagePoint q, const PageBox& box) {
  return segment_meets(p, q, box);
}

bool box_meets_ring(const PageBox& box, PagePoint centre, double radius, double clearance) {
  // Zero when the centre lies within the box's width; likewise for dy and its height.
  const double dx = std::max({box.left - centre.x, 0.0, centre.x - box.right});
  const double dy = std::max({box.top - centre.y, 0.0, centre.y - box.bottom});
  const double nearest = std::hypot(dx, dy);
  const double fx = std::max(std::fabs(box.left - centre.x), std::fabs(box.right - centre.x));
  const double fy = std::max(std::fabs(box.top - centre.y), std::fabs(box.bottom - centre.y));
  const double farthest = std::hypot(fx, fy);
  // The stroke is met when the box reaches out to it and is not wholly inside it. With radius 100
  // and clearance 1.5, a box whose farthest corner is at 98 is clear, at 99 not.
  return nearest <= radius + clearance && farthest >= radius - clearance;
}

int LabelPlacer::overlaps(const PageBox& box) const {
  // The rings below take the unpadded box, since box_meets_ring applies the clearance itself.
  const PageBox clear = padded(box, kClearance);
  int n = 0;
  for (const PageBox& b : boxes_)
    n += boxes_meet(clear, b) ? 1 : 0;
  for (const Segment& s : segments_)
    n += segment_meets(s.from, s.to, clear) ? 1 : 0;
  for (const Ring& r : rings_)
    n += !r.soft && box_meets_ring(box, r.centre, r.radius, kClearance) ? 1 : 0;
  return n;
}

int LabelPlacer::soft_overlaps(const PageBox& box) const {
  const PageBox clear = padded(box, kClearance);
  int n = 0;
  for (const Segment& s : soft_)
    n += segment_meets(s.from, s.to, clear) ? 1 : 0;
  for (const Ring& r : rings_)
    n += r.soft && box_meets_ring(box, r.centre, r.radius, kClearance) ? 1 : 0;
  return n;
}

bool LabelPlacer::inside(const PageBox& b) const {
  return b.left >= area_.left && b.right <= area_.right && b.top >= area_.top &&
         b.bottom <= area_.bottom;
}

std::size_t LabelPlacer::place(const std::vector<PageBox>& candidates) {
  std::size_t best = 0;
  long best_cost = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const PageBox& b = candidates[i];
    // The weights rank the faults: leaving the area, then hard overlaps, then soft ones. Two hard
    // and three soft overlaps cost 2003, still far below the 1000000 for reaching outside.
    const long cost = (inside(b) ? 0L : 1000000L) + 1000L * overlaps(b) + soft_overlaps(b);
    if (i == 0 || cost < best_cost) {
      best = i;
      best_cost = cost;
      if (cost == 0) break;
    }
  }
  // With no candidates nothing is recorded, though the index returned is still 0.
  if (!candidates.empty()) boxes_.push_back(candidates[best]);
  return best;
}

std::optional<std::size_t> LabelPlacer::place_clear(const std::vector<PageBox>& candidates,
                                                    const std::vector<double>& penalty) {
  std::optional<std::size_t> best;
  double best_cost = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const PageBox& b = candidates[i];
    if (!inside(b) || overlaps(b) > 0) continue;
    // A candidate over one soft line costs 12 and so loses to a clear one with a penalty of 11.
    // Candidates beyond the end of `penalty` have none.
    const double cost = kSoftCost * soft_overlaps(b) + (i < penalty.size() ? penalty[i] : 0);
    if (!best || cost < best_cost) {
      best = i;
      best_cost = cost;
    }
  }
  if (best) boxes_.push_back(candidates[*best]);
  return best;
}

// Bearing 0 gives (0, -1), up the page, and 90 gives (1, 0); the cosine is negated because page y
// grows downward.
PagePoint page_direction(double bearing) {
  const double b = radians(bearing);
  return {std::sin(b), -std::cos(b)};
}

void draw_graticule(Canvas& c, const SheetFrame& f, const std::vector<GraticuleLine>& parallels,
                    const std::vector<GraticuleLine>& meridians) {
  c.colour(kSheetGrid);
  // Only the y of a parallel and the x of a meridian are used; the frame supplies the ends.
  for (const GraticuleLine& p : parallels)
    c.line(f.left, f.py(p.from.y), f.right(), f.py(p.from.y), 0.6);
  for (const GraticuleLine& m : meridians)
    c.line(f.px(m.from.x), f.top, f.px(m.from.x), f.bottom(), 0.6);
  c.colour(kSheetInk);
  cairo_set_line_width(c.cr(), 0.9);
  cairo_rectangle(c.cr(), f.left, f.top, f.side, f.side);
  cairo_stroke(c.cr());

  c.font(7.5);
  c.colour(kSheetGridText);
  for (const GraticuleLine& p : parallels)
    c.text(f.left - 4, f.py(p.from.y) + 2.6, p.label, Align::right);
  for (const GraticuleLine& m : meridians) {
    c.text(f.px(m.from.x), f.bottom() + 11, m.label, Align::centre);
    c.text(f.px(m.from.x), f.top - 4, m.label, Align::centre);
  }
}

// 7 gives 10; anything above the last step gives that last step. The table must stay in rising
// order.
int graticule_step(double minutes) {
  for (int step : kStepsMinutes)
    if (step >= minutes) return step;
  return kStepsMinutes.back();
}

// `nm` must be above zero for the logarithm. For 37 the decade is 10: 50 is too long, so 20 is
// returned.
double round_length(double nm) {
  const double decade = std::pow(10.0, std::floor(std::log10(nm)));
  for (double m : {5.0, 2.0, 1.0})
    if (m * decade <= nm) return m * decade;
  // Reached when rounding leaves the decade a hair above `nm`.
  return decade;
}

int scale_divisions(double length) {
  // 20 leads with 2 and gets four parts of 5; 50 gets five parts of 10.
  const double leading = length / std::pow(10.0, std::floor(std::log10(length)));
  return std::lround(leading) == 2 ? 4 : 5;
}

void draw_distance_scale(Canvas& c, double left, double y, double per_nm, double length_nm,
                         int divisions) {
  const double length = length_nm * per_nm;
  const double step = length / divisions;
  c.colour(kSheetInk);
  for (int i = 0; i < divisions; ++i) {
    cairo_rectangle(c.cr(), left + i * step, y, step, 4);
    // The fill keeps the path for the outline; the stroke then clears it for the next box.
    if (i % 2 == 0) cairo_fill_preserve(c.cr());
    cairo_set_line_width(c.cr(), 0.6);
    cairo_stroke(c.cr());
  }
  c.font(7.5);
  for (int i = 0; i <= divisions; ++i) {
    const double nm = length_nm * i / divisions;
    // Whole distances are labelled without a decimal: 20 in four parts reads 0, 5, 10, 15, 20,
    // while 1 in five parts needs tenths.
    const bool whole = nm == std::floor(nm);
    c.text(left + i * step, y + 13, number_text(whole ? "#####" : "###.#", nm), Align::centre);
  }
  c.text(left + length + 10, y + 5, "NM", Align::left);
}

}  // namespace karvelo
