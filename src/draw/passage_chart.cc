#include "draw/passage_chart.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/angles.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/figures.h"

namespace karvelo {
namespace {

constexpr double kMargin = 50;
constexpr Rgb kDr{0.1, 0.3, 0.7};
constexpr Rgb kGround{0.1, 0.55, 0.2};
constexpr Rgb kFix{0.8, 0.1, 0.1};
constexpr std::size_t kMostChartLegs = 2000;

// The Mercator ordinate of a latitude, in degrees of longitude.
double mercator_y(double lat) {
  const double phi = std::clamp(lat, -85.0, 85.0) * kRadPerDegDouble;
  return std::log(std::tan(kPi / 4 + phi / 2)) / kRadPerDegDouble;
}

// The longitude carried on continuously from `centre`.
double carried(double lon, double centre) {
  return centre + signed_degrees(lon - centre);
}

// The labels' size, and the most changes of leg that are labelled.
constexpr double kLabelSize = 7;
constexpr std::size_t kMostChangeLabels = 200;

// The places a label may take beside its point, nearest first: to the
// right below and above, to the left, then under and over it, then a line
// further off. Baseline offsets from the point and the alignment.
struct Offset {
  double dx, dy;
  Align align;
};
constexpr Offset kOffsets[] = {
    {6, 8, Align::left},     {6, -4, Align::left},   {-6, 8, Align::right},
    {-6, -4, Align::right},  {0, 13, Align::centre}, {0, -8, Align::centre},
    {6, 17, Align::left},    {6, -13, Align::left},  {-6, 17, Align::right},
    {-6, -13, Align::right}, {0, 22, Align::centre}, {0, -17, Align::centre},
};

struct Spot {
  double x = 0, y = 0;
  Align align = Align::left;
  PageBox box;
};

std::vector<Spot> spots_beside(const Canvas& c, PagePoint at, const std::string& text) {
  const double width = c.text_width(text);
  std::vector<Spot> spots;
  for (const Offset& o : kOffsets) {
    Spot s{at.x + o.dx, at.y + o.dy, o.align, {}};
    const double left = o.align == Align::left     ? s.x
                        : o.align == Align::centre ? s.x - width / 2
                                                   : s.x - width;
    s.box = {left, s.y - kLabelSize * 0.75, left + width, s.y + kLabelSize * 0.25};
    spots.push_back(s);
  }
  return spots;
}

PageBox box_about(PagePoint p, double half) {
  return {p.x - half, p.y - half, p.x + half, p.y + half};
}

}  // namespace

PassageChartInput passage_chart_input(const Passage& p, double at, CurrentSource current) {
  PassageChartInput in;
  const auto& legs = p.legs();
  const double end = std::max(at, p.end());
  // A chart shows no more than some thousands of turns: a longer log is
  // drawn through every n-th of them (and every fix).
  const std::size_t stride = std::max<std::size_t>(1, legs.size() / kMostChartLegs);
  for (std::size_t j = 0; j < legs.size(); ++j) {
    const PassageLeg& leg = legs[j];
    if (leg.at_fix || in.dr_runs.empty()) in.dr_runs.emplace_back();
    const bool drawn = leg.at_fix || j % stride == 0;
    if (drawn) in.dr_runs.back().push_back(leg.dr);
    if (drawn && !leg.at_fix) {
      in.changes.push_back(leg.dr);
      in.change_times.push_back(leg.start);
    }
    if (drawn) in.ground.push_back(p.ground_at(leg.start, current));
    const double leg_end = leg.end.value_or(end);
    // The DR on to the leg's end, where the next fix does not replace it.
    if (j + 1 == legs.size() || legs[j + 1].at_fix)
      in.dr_runs.back().push_back(p.dr_in(j, std::min(leg_end, end)));
  }
  // The ground track on to the moment.
  in.ground.push_back(p.ground_at(end, current));
  for (const FixCurrent& f : p.fixes()) {
    in.fixes.push_back(f.position);
    in.fix_drs.push_back(f.dr);
    in.ellipses.push_back(f.ellipse);
  }
  const PassageState s = p.at(at, current);
  in.dr = s.dr;
  in.ep = s.ep;
  in.title = "The passage";
  return in;
}

namespace {

// The chart's frame: the passage's extent on Mercator's projection, fitted
// to the page with a little room around it.
struct ChartFrame {
  double centre = 0;                                // the longitude the chart is carried on from
  double left = 0, right = 0, top = 0, bottom = 0;  // the chart's area on the page
  double x_lo = 0, x_hi = 0;                        // its extent in degrees of longitude
  double lat_lo = 90, lat_hi = -90;                 // the passage's latitudes
  double span = 0;                                  // its larger side, in degrees
  double scale = 0, ox = 0, oy = 0;                 // points a degree, and the origin

  double px(GeoPoint q) const { return ox + carried(q.lon, centre) * scale; }
  double py(GeoPoint q) const { return oy - mercator_y(q.lat) * scale; }
  PagePoint at(GeoPoint q) const { return {px(q), py(q)}; }
};

ChartFrame chart_frame(const PassageChartInput& in) {
  ChartFrame f;
  f.centre = in.fixes.empty() ? 0 : in.fixes.front().lon;
  double y_lo = 1e9, y_hi = -1e9;
  f.x_lo = 1e9;
  f.x_hi = -1e9;
  const auto extend = [&](GeoPoint q) {
    const double x = carried(q.lon, f.centre), y = mercator_y(q.lat);
    f.x_lo = std::min(f.x_lo, x);
    f.x_hi = std::max(f.x_hi, x);
    y_lo = std::min(y_lo, y);
    y_hi = std::max(y_hi, y);
    f.lat_lo = std::min(f.lat_lo, q.lat);
    f.lat_hi = std::max(f.lat_hi, q.lat);
  };
  for (const auto& run : in.dr_runs)
    for (const GeoPoint& q : run)
      extend(q);
  for (const GeoPoint& q : in.ground)
    extend(q);
  for (const GeoPoint& q : in.fixes)
    extend(q);
  extend(in.dr);
  extend(in.ep);
  // A little room around the passage, and never less than 10' across.
  f.span = std::max({f.x_hi - f.x_lo, y_hi - y_lo, 1.0 / 6});
  const double pad = f.span * 0.08;
  f.x_lo -= pad;
  f.x_hi += pad;
  y_lo -= pad;
  y_hi += pad;
  f.left = kMargin;
  f.right = kA4Portrait.width_pt - kMargin;
  f.top = kMargin + 30;
  f.bottom = kA4Portrait.height_pt - kMargin - 30;
  f.scale = std::min((f.right - f.left) / (f.x_hi - f.x_lo), (f.bottom - f.top) / (y_hi - y_lo));
  f.ox = (f.left + f.right) / 2 - (f.x_lo + f.x_hi) / 2 * f.scale;
  f.oy = (f.top + f.bottom) / 2 + (y_lo + y_hi) / 2 * f.scale;
  return f;
}

// The title, and the parallels and meridians at a round step, named.
void draw_graticule(Canvas& c, const ChartFrame& f, const std::string& title) {
  c.colour(kTableInk);
  c.font(11, true);
  c.text(f.left, kMargin, title + " (Mercator)");
  const double steps[] = {1.0 / 60, 2.0 / 60, 5.0 / 60, 10.0 / 60, 0.5, 1, 2, 5, 10, 20};
  double step = steps[0];
  for (const double s : steps)
    if (f.span / s > 3) step = s;
  c.font(7);
  for (double lat = std::ceil((f.lat_lo - f.span) / step) * step; lat <= f.lat_hi + f.span;
       lat += step) {
    const double y = f.py({lat, f.centre});
    if (y < f.top || y > f.bottom) continue;
    c.colour(kTableRule);
    c.line(f.left, y, f.right, y, 0.4);
    c.colour(kTableNote);
    c.text(f.left + 2, y - 2, shown_text(latitude_named(lat)));
  }
  for (double lon = std::ceil(f.x_lo / step) * step; lon <= f.x_hi; lon += step) {
    const double x = f.ox + lon * f.scale;
    if (x < f.left || x > f.right) continue;
    c.colour(kTableRule);
    c.line(x, f.top, x, f.bottom, 0.4);
    c.colour(kTableNote);
    c.text(x + 2, f.bottom - 2, shown_text(longitude_named(signed_degrees(lon))));
  }
}

// The ground track, then the DR runs dashed, and a dot at each change of leg.
void draw_tracks(Canvas& c, const ChartFrame& f, const PassageChartInput& in,
                 PassageChartLayout& layout) {
  c.colour(kGround);
  cairo_new_path(c.cr());
  for (const GeoPoint& q : in.ground)
    cairo_line_to(c.cr(), f.px(q), f.py(q));
  cairo_set_line_width(c.cr(), 1.2);
  cairo_stroke(c.cr());
  c.colour(kDr);
  const double dash[] = {4, 3};
  cairo_set_dash(c.cr(), dash, 2, 0);
  for (const auto& run : in.dr_runs) {
    cairo_new_path(c.cr());
    for (const GeoPoint& q : run)
      cairo_line_to(c.cr(), f.px(q), f.py(q));
    cairo_set_line_width(c.cr(), 1);
    cairo_stroke(c.cr());
  }
  cairo_set_dash(c.cr(), nullptr, 0, 0);
  for (const GeoPoint& q : in.changes) {
    cairo_new_path(c.cr());
    c.circle(f.px(q), f.py(q), 2);
    cairo_fill(c.cr());
    layout.marks.push_back(box_about(f.at(q), 2));
  }
}

// A fix's 95 % ellipse: on a Mercator chart a mile is 1/(60 cos lat) of
// the scale's degree every way.
void draw_ellipse(Canvas& c, const ChartFrame& f, GeoPoint fix, const ErrorEllipse& e) {
  const double per_nm = f.scale / (60 * std::cos(fix.lat * kRadPerDegDouble));
  cairo_new_path(c.cr());
  cairo_save(c.cr());
  cairo_translate(c.cr(), f.px(fix), f.py(fix));
  cairo_rotate(c.cr(), (e.orientation - 90) * kRadPerDegDouble);
  cairo_scale(c.cr(), std::max(e.major_nm * per_nm, 0.5), std::max(e.minor_nm * per_nm, 0.5));
  cairo_arc(c.cr(), 0, 0, 1, 0, 2 * kPi);
  cairo_restore(c.cr());
  cairo_set_line_width(c.cr(), 0.8);
  cairo_stroke(c.cr());
}

// The fixes, each ringed, with its ellipse and the arrow of the current
// from the DR run up to it.
void draw_fixes(Canvas& c, const ChartFrame& f, const PassageChartInput& in,
                PassageChartLayout& layout) {
  for (std::size_t i = 0; i < in.fixes.size(); ++i) {
    const GeoPoint fix = in.fixes[i], d = in.fix_drs[i];
    const double fx = f.px(fix), fy = f.py(fix), dx = f.px(d), dy = f.py(d);
    c.colour(kFix);
    if (i < in.ellipses.size() && in.ellipses[i] && in.ellipses[i]->major_nm > 0)
      draw_ellipse(c, f, fix, *in.ellipses[i]);
    cairo_new_path(c.cr());
    c.circle(fx, fy, 4);
    cairo_set_line_width(c.cr(), 1.2);
    cairo_stroke(c.cr());
    layout.marks.push_back(box_about({fx, fy}, 4.6));
    const double len = std::hypot(fx - dx, fy - dy);
    if (len > 6) {
      c.line(dx, dy, fx, fy, 1);
      layout.arrows.push_back({{dx, dy}, {fx, fy}});
      const double ux = (fx - dx) / len, uy = (fy - dy) / len;
      c.line(fx - 4 * ux, fy - 4 * uy, fx - 9 * ux - 3 * uy, fy - 9 * uy + 3 * ux, 1);
      c.line(fx - 4 * ux, fy - 4 * uy, fx - 9 * ux + 3 * uy, fy - 9 * uy - 3 * ux, 1);
    }
  }
}

// The DR's cross and the EP's dot at the moment.
void draw_moment(Canvas& c, const ChartFrame& f, const PassageChartInput& in,
                 PassageChartLayout& layout) {
  c.colour(kDr);
  const double x = f.px(in.dr), y = f.py(in.dr);
  c.line(x - 4, y, x + 4, y, 1);
  c.line(x, y - 4, x, y + 4, 1);
  layout.marks.push_back(box_about({x, y}, 4));
  c.colour(kGround);
  cairo_new_path(c.cr());
  c.circle(f.px(in.ep), f.py(in.ep), 3);
  cairo_fill(c.cr());
  layout.marks.push_back(box_about(f.at(in.ep), 3));
}

// The labels, after every mark: the DR's and EP's first, then the fixes',
// each where it covers least; then the changes' where clear.
void place_labels(Canvas& c, const ChartFrame& f, const PassageChartInput& in,
                  PassageChartLayout& layout) {
  LabelPlacer placer({f.left, f.top, f.right, f.bottom});
  for (const PageBox& m : layout.marks)
    placer.avoid(m);
  for (const PassageChartLayout::Stroke& a : layout.arrows)
    placer.avoid(a.from, a.to);
  for (const auto& run : in.dr_runs)
    for (std::size_t k = 1; k < run.size(); ++k)
      placer.avoid_softly(f.at(run[k - 1]), f.at(run[k]));
  for (std::size_t k = 1; k < in.ground.size(); ++k)
    placer.avoid_softly(f.at(in.ground[k - 1]), f.at(in.ground[k]));
  c.font(kLabelSize);
  const auto label = [&](GeoPoint at, const std::string& text, Rgb colour, bool always) {
    const std::vector<Spot> spots = spots_beside(c, f.at(at), text);
    std::vector<PageBox> boxes;
    for (const Spot& s : spots)
      boxes.push_back(s.box);
    const std::optional<std::size_t> chosen =
        always ? placer.place(boxes) : placer.place_clear(boxes);
    if (!chosen) return;
    const Spot& s = spots[*chosen];
    c.colour(colour);
    c.text(s.x, s.y, text, s.align);
    layout.labels.push_back({text, s.box});
  };
  label(in.dr, "DR", kDr, true);
  label(in.ep, "EP", kGround, true);
  for (std::size_t i = 0; i < in.fixes.size() && i < in.fix_labels.size(); ++i)
    label(in.fixes[i], in.fix_labels[i], kFix, true);
  if (in.changes.size() <= kMostChangeLabels)
    for (std::size_t i = 0; i < in.changes.size() && i < in.change_labels.size(); ++i)
      label(in.changes[i], in.change_labels[i], kDr, false);
}

}  // namespace

PassageChartLayout draw_passage_chart(Canvas& c, const PassageChartInput& in) {
  PassageChartLayout layout;
  const ChartFrame frame = chart_frame(in);
  draw_graticule(c, frame, in.title);
  draw_tracks(c, frame, in, layout);
  draw_fixes(c, frame, in, layout);
  draw_moment(c, frame, in, layout);
  place_labels(c, frame, in, layout);
  c.colour(kTableNote);
  c.font(8);
  c.text(frame.left, kA4Portrait.height_pt - kMargin,
         "dashed: DR from each fix; solid: over the ground; circles: fixes, "
         "arrows: set and drift");
  return layout;
}

DrawingResult write_passage_chart(const PassageChartInput& in, const std::string& path) {
  return write_drawing(path, kA4Portrait, in.title, [&](Canvas& c) { draw_passage_chart(c, in); });
}

}  // namespace karvelo
