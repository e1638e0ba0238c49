#include "draw/sky_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/angles.h"
#include "draw/plot_text.h"
#include "draw/sheet_parts.h"
#include "text/angle_format.h"
#include "text/characters.h"

namespace karvelo {
namespace {

constexpr Rgb kInk = kSheetInk;
constexpr Rgb kGrid = kSheetGrid;
constexpr Rgb kGridText = kSheetGridText;
constexpr Rgb kBest = kSheetMark;
constexpr Rgb kSelected = kSheetLop;
constexpr Rgb kPlanet{0.55, 0.35, 0.05};
constexpr Rgb kSun{0.95, 0.65, 0.05};
constexpr Rgb kMoonDark{0.55, 0.55, 0.6};
constexpr Rgb kMoonLit{1.0, 0.97, 0.75};

// The chart's circle on the page.
struct Dial {
  double cx = kA4Portrait.width_pt / 2;
  double cy = 400;
  double radius = 235;

  // A place in the sky on the page: the zenith distance out from the
  // centre, north up, east to the left.
  PagePoint at(double hc, double zn) const {
    const double r = radius * (90 - hc) / 90;
    return {cx - r * std::sin(radians(zn)), cy - r * std::cos(radians(zn))};
  }
};

struct Vec {
  double e = 0, n = 0, u = 0;
};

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
  const double along = s.e * m.e + s.n * m.n + s.u * m.u;
  const double step = 0.02;
  Vec p{m.e + step * (s.e - along * m.e), m.n + step * (s.n - along * m.n),
        m.u + step * (s.u - along * m.u)};
  const double len = std::sqrt(p.e * p.e + p.n * p.n + p.u * p.u);
  p = {p.e / len, p.n / len, p.u / len};
  const double hc = degrees(std::asin(std::clamp(p.u, -1.0, 1.0)));
  const double zn = degrees(std::atan2(p.e, p.n));
  const PagePoint a = d.at(moon.sky.hc, moon.sky.zn);
  const PagePoint b = d.at(hc, zn);
  const double l = std::hypot(b.x - a.x, b.y - a.y);
  if (l < 1e-9) return {1, 0};
  return {(b.x - a.x) / l, (b.y - a.y) / l};
}

// The dot of a body by its magnitude: 6 points at magnitude -1.5 and
// brighter, down to 1.5 at magnitude 3.
double dot_radius(double mag) {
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

void draw_dial(Canvas& c, const Dial& d, LabelPlacer& labels) {
  c.colour(kGrid);
  for (int h = 15; h < 90; h += 15) {
    c.circle(d.cx, d.cy, d.radius * (90 - h) / 90);
    cairo_set_line_width(c.cr(), 0.6);
    cairo_stroke(c.cr());
  }
  for (int zn = 0; zn < 360; zn += 30) {
    const PagePoint rim = d.at(0, zn);
    const PagePoint in = d.at(75, zn);
    c.line(in.x, in.y, rim.x, rim.y, 0.5);
  }
  c.colour(kInk);
  c.circle(d.cx, d.cy, d.radius);
  cairo_set_line_width(c.cr(), 1.4);
  cairo_stroke(c.cr());
  // The zenith.
  c.line(d.cx - 4, d.cy, d.cx + 4, d.cy, 0.8);
  c.line(d.cx, d.cy - 4, d.cx, d.cy + 4, 0.8);
  // The azimuths round the rim, the cardinal points in bold.
  for (int zn = 0; zn < 360; zn += 30) {
    const PagePoint dir{-std::sin(radians(zn)), -std::cos(radians(zn))};
    const PagePoint rim = d.at(0, zn);
    c.line(rim.x, rim.y, rim.x + dir.x * 6, rim.y + dir.y * 6, 1.0);
    const bool cardinal = zn % 90 == 0;
    const std::string text =
        cardinal ? std::string(1, "NESW"[zn / 90]) : three_digits(zn) + "\u00B0";
    c.font(cardinal ? 12 : 8, cardinal);
    const LabelSpot s = label_spot(c, rim, dir, 10, cardinal ? 12 : 8, text);
    c.text(s.x, s.y, text, s.align);
    labels.avoid(s.box);
  }
  // The altitude circles' labels, down the south line.
  c.colour(kGridText);
  c.font(7);
  for (int h = 15; h < 90; h += 15) {
    const PagePoint p = d.at(h, 180);
    const std::string text = number_text("##", h) + "\u00B0";
    c.text(p.x + 3, p.y - 2, text);
    labels.avoid(PageBox{p.x + 2, p.y - 8, p.x + 3 + c.text_width(text), p.y});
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
  cairo_rotate(cr, std::atan2(towards_sun.y, towards_sun.x));
  const double s = 1 - 2 * phase.illuminated;
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r, -kPi / 2, kPi / 2);
  for (int i = 0; i <= 32; ++i) {
    const double phi = kPi / 2 - kPi * i / 32;
    cairo_line_to(cr, s * r * std::cos(phi), r * std::sin(phi));
  }
  cairo_close_path(cr);
  c.colour(kMoonLit);
  cairo_fill(cr);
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

void draw_bodies(Canvas& c, const Dial& d, const SkyChartInput& in, LabelPlacer& labels) {
  std::vector<double> radii;
  for (const PlanBody& b : in.plan.bodies) {
    radii.push_back(draw_body(c, d, in.plan, b));
    const PagePoint p = d.at(b.sky.hc, b.sky.zn);
    labels.avoid(
        PageBox{p.x - radii.back(), p.y - radii.back(), p.x + radii.back(), p.y + radii.back()});
  }
  // The names after every mark, each clear of the marks and of the names
  // before it: the chosen bodies' first.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < in.plan.bodies.size(); ++i)
    order.push_back(i);
  std::stable_partition(order.begin(), order.end(),
                        [&](std::size_t i) { return in.plan.bodies[i].selected; });
  for (const std::size_t i : order) {
    const PlanBody& b = in.plan.bodies[i];
    const PagePoint p = d.at(b.sky.hc, b.sky.zn);
    const double size = b.selected ? 8 : 6.5;
    c.font(size, b.best);
    std::vector<LabelSpot> spots;
    std::vector<PageBox> boxes;
    for (const double bearing : {90.0, 270.0, 0.0, 180.0, 45.0, 135.0, 225.0, 315.0}) {
      spots.push_back(label_spot(c, p, page_direction(bearing), radii[i] + 2, size, b.sky.name));
      boxes.push_back(spots.back().box);
    }
    const LabelSpot& s = spots[labels.place(boxes)];
    c.colour(b.best ? kBest : b.selected ? kSelected : kGridText);
    c.text(s.x, s.y, b.sky.name, s.align);
  }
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

SkyChartInput sky_chart_input(const StarPlan& plan, const Record& record,
                              const std::string& moment) {
  SkyChartInput in;
  in.plan = plan;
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
  in.caption.push_back(
      "Dots by magnitude; planets brown, the Moon with its phase; altitude circles every 15\u00B0");
  return in;
}

void draw_sky_chart(Canvas& canvas, const SkyChartInput& in) {
  const Dial d;
  LabelPlacer labels(PageBox{20, 20, kA4Portrait.width_pt - 20, kA4Portrait.height_pt - 20});
  draw_titles(canvas, in);
  draw_dial(canvas, d, labels);
  draw_bodies(canvas, d, in, labels);
  draw_caption(canvas, in, d);
}

DrawingResult write_sky_chart(const SkyChartInput& in, const std::string& path) {
  return write_drawing(path, kA4Portrait, "Star finder",
                       [&in](Canvas& canvas) { draw_sky_chart(canvas, in); });
}

}  // namespace karvelo
