#include "draw/sky_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "core/angles.h"
#include "draw/plot_text.h"
#include "draw/sheet_parts.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/fix_lines.h"
#include "text/plan_lines.h"
#include "text/sight_records.h"

namespace karvelo {
namespace {

constexpr Rgb kInk = kSheetInk;
constexpr Rgb kGrid = kSheetGrid;
constexpr Rgb kGridText = kSheetGridText;
constexpr Rgb kBest = kSheetMark;
constexpr Rgb kSelected = kSheetLop;
// Components run from 0 to 1, as cairo takes them.
constexpr Rgb kPlanet{0.55, 0.35, 0.05};
constexpr Rgb kSun{0.95, 0.65, 0.05};
constexpr Rgb kMoonDark{0.55, 0.55, 0.6};
constexpr Rgb kMoonLit{1.0, 0.97, 0.75};

// The chart's circle on the page.
struct Dial {
  double cx = kA4Portrait.width_pt / 2;
  double cy = 400;
  // With the centre at x 297.6 this leaves about 62 points on either side for the rim labels.
  double radius = 235;

  // A place in the sky on the page: the zenith distance out from the
  // centre, north up, east to the left.
  PagePoint at(double hc, double zn) const {
    // Altitude 90 gives 0, 45 gives 117.5 and 0 gives the full 235. A negative altitude lands
    // outside the circle, which bright_limb relies on for directions near the horizon.
    const double r = radius * (90 - hc) / 90;
    // Page y grows downward, so subtracting the cosine puts north up; subtracting the sine puts
    // east to the left.
    return {cx - r * std::sin(radians(zn)), cy - r * std::cos(radians(zn))};
  }
};

// A direction in the sky as east, north and up components.
struct Vec {
  double e = 0, n = 0, u = 0;
};

// Takes degrees and gives a vector of length 1: altitude 0 at azimuth 90 is (1, 0, 0).
Vec unit(double hc, double zn) {
  const double h = radians(hc), z = radians(zn);
  return {std::cos(h) * std::sin(z), std::cos(h) * std::cos(z), std::sin(h)};
}

// The direction on the page in which the Moon's bright limb faces: toward
// the Sun along the great circle between them, however far below the
// horizon the Sun is.
PagePoint bright_limb(const Dial& d, const StarPlan& plan, const PlanBody& moon) {
  const Vec m = unit(moon.sky.hc, moon.sky.zn);
  const Vec s = unit(plan.sun_hc, plan.sun_zn);
  // The cosine of the angle between Sun and Moon. Taking this much of m away from s leaves the
  // part of s square to m, which is the great circle's direction at the Moon.
  const double along = s.e * m.e + s.n * m.n + s.u * m.u;
  // A short step, at most about 1.1 degrees of arc, so that the straight line between the two
  // projected points follows the circle's direction at the Moon and not its later bend.
  const double step = 0.02;
  Vec p{m.e + step * (s.e - along * m.e), m.n + step * (s.n - along * m.n),
        m.u + step * (s.u - along * m.u)};
  // The step along the tangent leaves the unit sphere slightly, and the arcsine below needs a
  // length of 1.
  const double len = std::sqrt(p.e * p.e + p.n * p.n + p.u * p.u);
  p = {p.e / len, p.n / len, p.u / len};
  // Rounding can push the component just past 1, where asin gives NaN.
  const double hc = degrees(std::asin(std::clamp(p.u, -1.0, 1.0)));
  // Runs from -180 to 180; Dial::at uses just the sine and cosine, so a negative azimuth needs no
  // wrapping.
  const double zn = degrees(std::atan2(p.e, p.n));
  const PagePoint a = d.at(moon.sky.hc, moon.sky.zn);
  const PagePoint b = d.at(hc, zn);
  const double l = std::hypot(b.x - a.x, b.y - a.y);
  // With the Sun in the Moon's own direction or exactly opposite there is no single great circle
  // and the step has no length; a fixed direction avoids dividing by zero.
  if (l < 1e-9) return {1, 0};
  return {(b.x - a.x) / l, (b.y - a.y) / l};
}

// The dot of a body by its magnitude: 6 points at magnitude -1.5 and
// brighter, down to 1.5 at magnitude 3.
double dot_radius(double mag) {
  // One magnitude is one point of radius between the limits: magnitude 0 gives 4.5 and magnitude 2
  // gives 2.5.
  return std::clamp(4.5 - 1.0 * mag, 1.5, 6.0);
}

void draw_titles(Canvas& c, const SkyChartInput& in) {
  c.colour(kInk);
  c.font(13, true);
  c.text(kA4Portrait.width_pt / 2, 40, "Star finder", Align::centre);
  c.font(8.5);
  double y = 58;
  for (const std::string& line : in.title) {
    c.text(kA4Portrait.width_pt / 2, y, line, Align::centre);
    y += 12;
  }
}

// "030": an azimuth as a compass card prints it.
std::string three_digits(int zn) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03d", zn);
  return buf;
}

// What the labels keep clear of, as drawn: the placer's obstacles and the
// layout's record of them.
struct Obstacles {
  LabelPlacer& placer;
  SkyChartLayout& layout;

  void mark(PageBox box) {
    placer.avoid(box);
    layout.marks.push_back(box);
  }
  void ring(PagePoint centre, double radius) {
    placer.avoid_ring(centre, radius);
    layout.rings.push_back({centre, radius});
  }
  void stroke(PagePoint from, PagePoint to) {
    placer.avoid(from, to);
    layout.strokes.push_back({from, to});
  }
};

void draw_dial(Canvas& c, const Dial& d, Obstacles& keep_clear) {
  const PagePoint centre{d.cx, d.cy};
  c.colour(kGrid);
  for (int h = 15; h < 90; h += 15) {
    c.circle(d.cx, d.cy, d.radius * (90 - h) / 90);
    cairo_set_line_width(c.cr(), 0.6);
    cairo_stroke(c.cr());
    // A grid line: a label had better keep off it.
    keep_clear.placer.avoid_ring_softly(centre, d.radius * (90 - h) / 90);
  }
  // The spokes every 30 degrees: a name had better keep off them.
  for (int zn = 0; zn < 360; zn += 30) {
    const PagePoint rim = d.at(0, zn);
    const PagePoint in = d.at(75, zn);
    c.line(in.x, in.y, rim.x, rim.y, 0.5);
    keep_clear.placer.avoid_softly(in, rim);
  }
  c.colour(kInk);
  c.circle(d.cx, d.cy, d.radius);
  cairo_set_line_width(c.cr(), 1.4);
  cairo_stroke(c.cr());
  keep_clear.ring(centre, d.radius);
  // The zenith.
  c.line(d.cx - 4, d.cy, d.cx + 4, d.cy, 0.8);
  c.line(d.cx, d.cy - 4, d.cx, d.cy + 4, 0.8);
  keep_clear.mark({d.cx - 4, d.cy - 4, d.cx + 4, d.cy + 4});
  // The azimuths round the rim, the cardinal points in bold.
  for (int zn = 0; zn < 360; zn += 30) {
    const PagePoint dir{-std::sin(radians(zn)), -std::cos(radians(zn))};
    const PagePoint rim = d.at(0, zn);
    const PagePoint tip{rim.x + dir.x * 6, rim.y + dir.y * 6};
    c.line(rim.x, rim.y, tip.x, tip.y, 1.0);
    keep_clear.stroke(rim, tip);
    const bool cardinal = zn % 90 == 0;
    const std::string text =
        cardinal ? std::string(1, "NESW"[zn / 90]) : three_digits(zn) + "\u00B0";
    c.font(cardinal ? 12 : 8, cardinal);
    const LabelSpot s = label_spot(c, rim, dir, 10, cardinal ? 12 : 8, text);
    c.text(s.x, s.y, text, s.align);
    keep_clear.mark(s.box);
  }
  // The altitude circles' labels, down the south line.
  c.colour(kGridText);
  c.font(7);
  for (int h = 15; h < 90; h += 15) {
    const PagePoint p = d.at(h, 180);
    const std::string text = number_text("##", h) + "\u00B0";
    c.text(p.x + 3, p.y - 2, text);
    keep_clear.mark(PageBox{p.x + 2, p.y - 8, p.x + 3 + c.text_width(text), p.y});
  }
}

void draw_moon(Canvas& c, PagePoint at, double r, PagePoint towards_sun, const MoonPhase& phase) {
  cairo_t* cr = c.cr();
  c.colour(kMoonDark);
  c.circle(at.x, at.y, r);
  cairo_fill(cr);
  // The lit part, in a frame turned so the bright limb is to the right:
  // the limb's half circle, back along the terminator, an ellipse of
  // half-width (1 - 2k) r for k of the disc lit.
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  // Rotating after the translation turns the frame about the Moon's own centre. Both atan2 and
  // cairo see y downward here, so the angle needs no change of sign.
  cairo_rotate(cr, std::atan2(towards_sun.y, towards_sun.x));
  // Lit fraction 0 gives 1, the terminator lying on the bright limb with nothing between; 0.5
  // gives 0, a straight line; 1 gives -1, the far limb, so the whole disc is lit.
  const double s = 1 - 2 * phase.illuminated;
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r, -kPi / 2, kPi / 2);
  // Starts at (0, r), where the arc ended, and finishes at (0, -r), where it began, so the outline
  // closes without a jump.
  for (int i = 0; i <= 32; ++i) {
    const double phi = kPi / 2 - kPi * i / 32;
    cairo_line_to(cr, s * r * std::cos(phi), r * std::sin(phi));
  }
  cairo_close_path(cr);
  c.colour(kMoonLit);
  cairo_fill(cr);
  // The outline uses page coordinates again, so the turned frame must be gone first.
  cairo_restore(cr);
  c.colour(kInk);
  c.circle(at.x, at.y, r);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void draw_sun(Canvas& c, PagePoint at, double r) {
  c.colour(kSun);
  c.circle(at.x, at.y, r);
  cairo_fill(c.cr());
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    c.line(at.x + std::cos(a) * (r + 1.5), at.y + std::sin(a) * (r + 1.5),
           at.x + std::cos(a) * (r + 5), at.y + std::sin(a) * (r + 5), 1.2);
  }
}

// The body's mark, and its size for the label's distance.
double draw_body(Canvas& c, const Dial& d, const StarPlan& plan, const PlanBody& b) {
  const PagePoint p = d.at(b.sky.hc, b.sky.zn);
  double r = dot_radius(b.sky.mag);
  switch (b.sky.body.kind) {
    case almanac::BodyClass::sun:
      r = 7;
      draw_sun(c, p, r);
      // The rays reach 5 points past the disc; the ring and the label's distance count from their
      // tips.
      r += 5;
      break;
    case almanac::BodyClass::moon:
      r = 7;
      draw_moon(c, p, r, bright_limb(d, plan, b), plan.moon);
      break;
    default:
      c.colour(b.best ? kBest : b.sky.body.kind == almanac::BodyClass::planet ? kPlanet : kInk);
      c.circle(p.x, p.y, r);
      cairo_fill(c.cr());
      break;
  }
  if (b.selected) {
    // The seven ringed, the best three with a thick red ring round a
    // filled disc.
    r += 3;
    c.colour(b.best ? kBest : kSelected);
    if (b.best) {
      // The wash is translucent, so the mark beneath shows through; the save and restore bring
      // back the opaque colour for the ring's stroke.
      cairo_save(c.cr());
      cairo_set_source_rgba(c.cr(), kBest.r, kBest.g, kBest.b, 0.35);
      c.circle(p.x, p.y, r);
      cairo_fill(c.cr());
      cairo_restore(c.cr());
    }
    c.circle(p.x, p.y, r);
    cairo_set_line_width(c.cr(), b.best ? 1.8 : 1.1);
    cairo_stroke(c.cr());
  }
  return r;
}

// A label of one or more lines, the first in `first_size` points (bold
// for `bold`), the rest in `rest_size`.
struct Block {
  std::vector<std::string> lines;
  double first_size = 8;
  double rest_size = 6.5;
  bool bold = false;

  double size(std::size_t i) const { return i == 0 ? first_size : rest_size; }
  double height() const {
    double h = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
      h += size(i) * 1.15;
    return h;
  }
};

// The box of a block set off from `at` by `distance` towards `dir`, grown
// away from the point as label_spot grows a one-line label.
PageBox block_box(Canvas& c, const Block& b, PagePoint at, PagePoint dir, double distance) {
  double width = 0;
  for (std::size_t i = 0; i < b.lines.size(); ++i) {
    c.font(b.size(i), i == 0 && b.bold);
    width = std::max(width, c.text_width(b.lines[i]));
  }
  const double x = at.x + dir.x * distance;
  const double y = at.y + dir.y * distance;
  const double left = dir.x > 0.3 ? x : dir.x < -0.3 ? x - width : x - width / 2;
  const double h = b.height();
  const double top = dir.y > 0.3 ? y : dir.y < -0.3 ? y - h : y - h / 2;
  return {left, top, left + width, top + h};
}

// Draws a block in its box, each line aligned as the box lies from its
// point: to the left edge, the right or the centre.
void draw_block(Canvas& c, const Block& b, const PageBox& box, Align align) {
  double y = box.top;
  for (std::size_t i = 0; i < b.lines.size(); ++i) {
    c.font(b.size(i), i == 0 && b.bold);
    y += b.size(i) * 1.15;
    const double x = align == Align::left    ? box.left
                     : align == Align::right ? box.right
                                             : (box.left + box.right) / 2;
    c.text(x, y - b.size(i) * 0.3, b.lines[i], align);
  }
}

// The leader from a mark of radius `r` at `at` towards `dir` to a label's
// box, ending short of the box.
std::pair<PagePoint, PagePoint> leader(PagePoint at, PagePoint dir, double r, const PageBox& box) {
  const PagePoint from{at.x + dir.x * (r + 1), at.y + dir.y * (r + 1)};
  const double gap = LabelPlacer::kClearance + 0.5;
  return {from,
          {std::clamp(from.x, box.left - gap, box.right + gap),
           std::clamp(from.y, box.top - gap, box.bottom + gap)}};
}

// A label set this far or farther from its mark is tied to it by a leader.
constexpr double kLeaderFrom = 8;

// Places a block near a mark of radius `r` at `at`: sixteen directions
// round it at growing distances, the nearest that is clear of everything
// (each grid line it crosses counting as some distance more), tied to the
// mark by a leader when set well off. With `must`, a block that finds no
// clear place takes the least covered; without, it is left off.
// Returned: whether it was drawn.
bool place_block(Canvas& c, Obstacles& keep_clear, const Block& b, PagePoint at, double r,
                 bool must) {
  // East and west first, then north and south, then between.
  static constexpr std::array<double, 16> kBearings = {
      90, 270, 0, 180, 45, 135, 225, 315, 67.5, 112.5, 247.5, 292.5, 22.5, 157.5, 202.5, 337.5};
  std::vector<PageBox> boxes;
  std::vector<Align> aligns;
  std::vector<double> penalty;
  std::vector<PagePoint> dirs;
  for (const double out : {2.0, 6.0, 11.0, 18.0, 26.0, 36.0, 48.0}) {
    for (const double bearing : kBearings) {
      const PagePoint dir = page_direction(bearing);
      const PageBox box = block_box(c, b, at, dir, r + out);
      double cost = out;
      // A leader across a label placed before is a last resort.
      if (out >= kLeaderFrom) {
        const auto [from, to] = leader(at, dir, r, box);
        for (const SkyChartLayout::Label& l : keep_clear.layout.labels)
          if (segment_meets_box(from, to, l.box)) cost += 1e6;
      }
      boxes.push_back(box);
      aligns.push_back(dir.x > 0.3 ? Align::left : dir.x < -0.3 ? Align::right : Align::centre);
      penalty.push_back(cost);
      dirs.push_back(dir);
    }
  }
  std::optional<std::size_t> chosen = keep_clear.placer.place_clear(boxes, penalty);
  if (!chosen && !must) return false;
  if (!chosen) chosen = keep_clear.placer.place(boxes);
  const PageBox& box = boxes[*chosen];
  if (penalty[*chosen] >= kLeaderFrom) {
    const auto [from, to] = leader(at, dirs[*chosen], r, box);
    c.line(from.x, from.y, to.x, to.y, 0.4);
    keep_clear.stroke(from, to);
  }
  draw_block(c, b, box, aligns[*chosen]);
  keep_clear.layout.labels.push_back({b.lines, box});
  return true;
}

// "Hc 26°08.8'  Zn 050.0°" and "Hs 26°10.8'", as the plan's table gives
// them.
std::vector<std::string> figure_lines(const PlanBody& b) {
  std::vector<std::string> lines = {"Hc " + to_utf8(altitude_text(b.sky.hc)) + "  Zn " +
                                    to_utf8(bearing_text(b.sky.zn))};
  if (b.hs) lines.push_back("Hs " + to_utf8(altitude_text(*b.hs)));
  return lines;
}

// The Sun below the horizon: an arrow inside the rim pointing out to its
// azimuth. Returned: where its label goes, from the arrow's middle.
std::optional<PagePoint> draw_sun_arrow(Canvas& c, const Dial& d, const StarPlan& plan,
                                        Obstacles& keep_clear) {
  if (plan.sun_hc >= 0) return std::nullopt;
  const PagePoint out{-std::sin(radians(plan.sun_zn)), -std::cos(radians(plan.sun_zn))};
  const PagePoint side{-out.y, out.x};
  const PagePoint tip = d.at(0, plan.sun_zn);
  const PagePoint tip_in{tip.x - out.x * 2.5, tip.y - out.y * 2.5};
  const PagePoint tail{tip.x - out.x * 26, tip.y - out.y * 26};
  c.colour(kSun);
  c.line(tail.x, tail.y, tip_in.x, tip_in.y, 1.6);
  cairo_t* cr = c.cr();
  cairo_move_to(cr, tip_in.x, tip_in.y);
  cairo_line_to(cr, tip_in.x - out.x * 7 + side.x * 3.5, tip_in.y - out.y * 7 + side.y * 3.5);
  cairo_line_to(cr, tip_in.x - out.x * 7 - side.x * 3.5, tip_in.y - out.y * 7 - side.y * 3.5);
  cairo_close_path(cr);
  cairo_fill(cr);
  keep_clear.stroke(tail, tip_in);
  keep_clear.mark({std::min(tail.x, tip_in.x) - 3.5, std::min(tail.y, tip_in.y) - 3.5,
                   std::max(tail.x, tip_in.x) + 3.5, std::max(tail.y, tip_in.y) + 3.5});
  return PagePoint{(tail.x + tip_in.x) / 2, (tail.y + tip_in.y) / 2};
}

// The Sun's altitude and azimuth beside its arrow.
void label_sun_below(Canvas& c, const StarPlan& plan, PagePoint arrow, Obstacles& keep_clear) {
  Block block;
  block.lines = {"Sun below", "Hc " + to_utf8(altitude_text(plan.sun_hc)) + "  Zn " +
                                  to_utf8(bearing_text(plan.sun_zn))};
  block.first_size = 7;
  c.colour(kPlanet);
  place_block(c, keep_clear, block, arrow, 13, true);
}

void draw_bodies(Canvas& c, const Dial& d, const SkyChartInput& in,
                 std::optional<PagePoint> sun_arrow, Obstacles& keep_clear) {
  std::vector<double> radii;
  for (const PlanBody& b : in.plan.bodies) {
    radii.push_back(draw_body(c, d, in.plan, b));
    const PagePoint p = d.at(b.sky.hc, b.sky.zn);
    keep_clear.mark(
        PageBox{p.x - radii.back(), p.y - radii.back(), p.x + radii.back(), p.y + radii.back()});
  }
  // The labels after every mark, each clear of the marks, the horizon and
  // the labels before it: the best three first, then the rest chosen with
  // their figures, the Sun below the horizon, then the other names, the
  // brightest first. A name that finds no clear place is left off; its
  // dot stays.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < in.plan.bodies.size(); ++i)
    order.push_back(i);
  const std::string near_sun = mark_word(SkyMark::near_sun);
  const auto is_near_sun = [&](std::size_t i) {
    return i < in.marks.size() && in.marks[i] == near_sun;
  };
  const auto rank = [&](std::size_t i) {
    const PlanBody& b = in.plan.bodies[i];
    return b.best ? 0 : b.selected ? 1 : is_near_sun(i) ? 2 : 3;
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return rank(a) == 3 && in.plan.bodies[a].sky.mag < in.plan.bodies[b].sky.mag;
  });
  for (const std::size_t i : order) {
    const PlanBody& b = in.plan.bodies[i];
    if (sun_arrow && !b.selected) {
      label_sun_below(c, in.plan, *sun_arrow, keep_clear);
      sun_arrow.reset();
    }
    const bool marked = is_near_sun(i);
    Block block;
    block.lines = {b.sky.name};
    if (b.selected) {
      const std::vector<std::string> figures = figure_lines(b);
      block.lines.insert(block.lines.end(), figures.begin(), figures.end());
    } else {
      block.first_size = 6.5;
    }
    if (marked) block.lines.push_back(in.marks[i]);
    block.bold = b.best;
    c.colour(b.best ? kBest : b.selected ? kSelected : marked ? kPlanet : kGridText);
    if (!place_block(c, keep_clear, block, d.at(b.sky.hc, b.sky.zn), radii[i],
                     b.selected || marked))
      ++keep_clear.layout.unnamed;
  }
  if (sun_arrow) label_sun_below(c, in.plan, *sun_arrow, keep_clear);
}

void draw_caption(Canvas& c, const SkyChartInput& in, const Dial& d) {
  c.colour(kInk);
  c.font(8.5);
  double y = d.cy + d.radius + 48;
  for (const std::string& line : in.caption) {
    c.text(60, y, line);
    y += 13;
  }
}

std::string degrees_text(double x) {
  return number_text("###", x) + "\u00B0";
}

}  // namespace

SkyChartInput sky_chart_input(const StarPlan& plan, const std::string& moment) {
  return sky_chart_input(plan, plan_record(plan, {}, std::nullopt, 0, 0, std::nullopt), moment);
}

SkyChartInput sky_chart_input(const StarPlan& plan, const Record& record,
                              const std::string& moment) {
  SkyChartInput in;
  in.plan = plan;
  const std::string near_sun = mark_word(SkyMark::near_sun);
  std::string near =
      "Near the Sun (within " + degrees_text(kLeastSunDistance) + ", listed, not chosen):";
  bool any_near = false;
  for (std::size_t i = 0; i < plan.bodies.size(); ++i) {
    in.marks.push_back(field_text(record.find("bodies")->items[i].items, "mark"));
    if (in.marks.back() != near_sun) continue;
    near += " " + plan.bodies[i].sky.name;
    any_near = true;
  }
  in.title.push_back("DR " + latitude_text(plan.dr.lat) + " " + longitude_text(plan.dr.lon) +
                     "   " + moment);
  in.title.push_back("Sun's altitude " + to_utf8(altitude_text(plan.sun_hc)) +
                     "   the sky seen looking up: north at the top, east on the left");
  const Selection& s = plan.selection;
  if (!s.best.empty()) {
    std::string line = "Best for a fix (filled):";
    for (const std::size_t i : s.best) {
      const Field& body = record.find("bodies")->items[i];
      line += " " + plan.bodies[i].sky.name + " Zn " + field_text(body.items, "zn_text");
      if (i != s.best.back()) line += ",";
    }
    in.caption.push_back(line);
  }
  for (const Crossing& x : s.crossings) {
    in.caption.push_back("  " + plan.bodies[x.first].sky.name + " and " +
                         plan.bodies[x.second].sky.name + ": " +
                         degrees_text(x.azimuth_difference) + " apart in azimuth, lines cross at " +
                         degrees_text(x.angle));
  }
  std::string seven = "Selected (ringed):";
  for (const std::size_t i : s.selected)
    seven += " " + plan.bodies[i].sky.name;
  in.caption.push_back(seven);
  if (any_near) in.caption.push_back(near);
  in.caption.push_back(
      "Dots by magnitude; planets brown, the Moon with its phase; altitude circles every 15\u00B0");
  return in;
}

SkyChartLayout draw_sky_chart(Canvas& canvas, const SkyChartInput& in) {
  const Dial d;
  SkyChartLayout layout;
  LabelPlacer labels(PageBox{20, 20, kA4Portrait.width_pt - 20, kA4Portrait.height_pt - 20});
  Obstacles keep_clear{labels, layout};
  draw_titles(canvas, in);
  draw_dial(canvas, d, keep_clear);
  const std::optional<PagePoint> sun_arrow = draw_sun_arrow(canvas, d, in.plan, keep_clear);
  draw_bodies(canvas, d, in, sun_arrow, keep_clear);
  draw_caption(canvas, in, d);
  return layout;
}

DrawingResult write_sky_chart(const SkyChartInput& in, const std::string& path) {
  // Capturing by reference is enough, since write_drawing runs the painter before it returns.
  return write_drawing(path, kA4Portrait, "Star finder",
                       [&in](Canvas& canvas) { draw_sky_chart(canvas, in); });
}

}  // namespace karvelo
