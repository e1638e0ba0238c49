#include "draw/fix_sheet.h"

#include <algorithm>
#include <cmath>

#include "core/intercept.h"
#include "core/numbers.h"
#include "draw/plot_text.h"
#include "draw/sheet_parts.h"
#include "text/characters.h"
#include "text/fix_lines.h"

namespace karvelo {
namespace {

constexpr Rgb kLop{0.05, 0.25, 0.65};
constexpr Rgb kAzimuth{0.45, 0.45, 0.5};
constexpr Rgb kTrack{0.35, 0.35, 0.35};
constexpr Rgb kFix{0.8, 0.1, 0.1};

constexpr double kRadPerDeg = kPi / 180;

// The line's point nearest the AP: the AP moved by the intercept along Zn
// (toward) or against it (away), on the plane chart at the AP.
GeoPoint intercept_point(const FixPlotLine& l) {
  return chart_end_point(l.ap.lat, l.ap.lon, l.zn, l.intercept_nm / 60);
}

// The plane chart centred on the fix, with room for every AP, line and
// tick.
PlaneSheet chart_for(const FixPlotInput& in) {
  PlaneSheet c;
  c.centre = in.fix;
  c.meridian_factor = meridian_factor_at(in.fix.lat);
  double r = 0;
  auto reach = [&](GeoPoint p) {
    const SheetPoint xy = to_sheet(c, p);
    r = std::max({r, std::fabs(xy.x), std::fabs(xy.y)});
  };
  for (const FixPlotLine& l : in.lines) {
    reach(l.ap);
    reach(intercept_point(l));
  }
  for (const TrackTick& t : in.track)
    reach(t.at);
  if (in.ellipse) r = std::max(r, in.ellipse->major_nm);
  c.half_extent_nm = std::max({r * 1.2, r + 4, 10.0});
  return c;
}

void draw_scale_bar(Canvas& c, const SheetFrame& f, const PlaneSheet& chart) {
  const double nm = round_length(chart.half_extent_nm * 0.6);
  draw_distance_scale(c, f.left, f.bottom() + 34, f.per_nm(), nm, scale_divisions(nm));
}

void draw_track(Canvas& c, const SheetFrame& f, const PlaneSheet& chart, const FixPlotInput& in) {
  if (in.track.empty()) return;
  c.colour(kTrack);
  for (std::size_t i = 1; i < in.track.size(); ++i) {
    const PagePoint a = on_page(f, to_sheet(chart, in.track[i - 1].at));
    const PagePoint b = on_page(f, to_sheet(chart, in.track[i].at));
    c.line(a.x, a.y, b.x, b.y, 1.0);
  }
  // The ticks stand across the track; with the vessel at rest, upright.
  PagePoint along{0, -1};
  const PagePoint first = on_page(f, to_sheet(chart, in.track.front().at));
  const PagePoint last = on_page(f, to_sheet(chart, in.track.back().at));
  const double length = std::hypot(last.x - first.x, last.y - first.y);
  if (length > 1) along = {(last.x - first.x) / length, (last.y - first.y) / length};
  const PagePoint across{-along.y, along.x};
  c.font(7.5);
  // The labels alternate sides, so that close ticks keep theirs apart.
  for (std::size_t i = 0; i < in.track.size(); ++i) {
    const PagePoint p = on_page(f, to_sheet(chart, in.track[i].at));
    const double side = i % 2 == 0 ? 1 : -1;
    c.line(p.x - across.x * 5, p.y - across.y * 5, p.x + across.x * 5, p.y + across.y * 5, 1.0);
    c.text(p.x + side * across.x * 8, p.y + side * across.y * 8 + 2.6, in.track[i].label,
           side * across.x >= 0 ? Align::left : Align::right);
  }
  c.font(8);
  c.text(first.x - along.x * 10, first.y - along.y * 10 + 2.6, "DR track",
         along.x >= 0 ? Align::right : Align::left);
}

void draw_lines(Canvas& c, const SheetFrame& f, const PlaneSheet& chart, const FixPlotInput& in) {
  const double reach = chart.half_extent_nm * 3 * f.per_nm();
  for (std::size_t i = 0; i < in.lines.size(); ++i) {
    const FixPlotLine& l = in.lines[i];
    const PagePoint ap = on_page(f, to_sheet(chart, l.ap));
    const PagePoint ip = on_page(f, to_sheet(chart, intercept_point(l)));
    c.colour(kAzimuth);
    c.line(ap.x, ap.y, ip.x, ip.y, 0.7);
    c.circle(ap.x, ap.y, 2.5);
    cairo_set_line_width(c.cr(), 0.9);
    cairo_stroke(c.cr());
    c.font(7);
    const PagePoint back = page_direction(l.zn + 180);
    c.text(ap.x + back.x * 10, ap.y + back.y * 10 + 2.5, l.ap_label, Align::centre);

    const PagePoint along = page_direction(l.zn + 90);
    c.colour(kLop);
    if (l.advanced) {
      const double dash[] = {7, 4};
      cairo_set_dash(c.cr(), dash, 2, 0);
    }
    c.line(ip.x - along.x * reach, ip.y - along.y * reach, ip.x + along.x * reach,
           ip.y + along.y * reach, 1.6);
    cairo_set_dash(c.cr(), nullptr, 0, 0);
    // The label on the line, some way out from the intercept point: the
    // lines are apart there, and clear of the fix.
    c.font(8, true);
    // Of the two places out along the line, the one inside the sheet and
    // farther from the DR track.
    const double out = f.side * (0.2 + 0.04 * static_cast<double>(i % 3));
    const PagePoint track =
        in.track.empty() ? ip : on_page(f, to_sheet(chart, in.track.front().at));
    PagePoint at = ip;
    double best = -1;
    for (const double sense : {1.0, -1.0}) {
      const PagePoint p{ip.x + sense * along.x * out, ip.y + sense * along.y * out};
      const bool inside =
          p.x > f.left + 40 && p.x < f.right() - 40 && p.y > f.top + 12 && p.y < f.bottom() - 12;
      const double score = std::hypot(p.x - track.x, p.y - track.y) + (inside ? 1e4 : 0);
      if (score > best) {
        best = score;
        at = p;
      }
    }
    const PagePoint side = page_direction(l.zn);
    c.text(at.x + side.x * 8, at.y + side.y * 8 + 3, l.label, Align::centre);
  }
}

void draw_fix(Canvas& c, const SheetFrame& f, const PlaneSheet& chart, const FixPlotInput& in) {
  const PagePoint p = on_page(f, to_sheet(chart, in.fix));
  c.colour(kFix);
  if (in.ellipse && in.ellipse->major_nm > 0) {
    cairo_new_path(c.cr());
    cairo_save(c.cr());
    cairo_translate(c.cr(), p.x, p.y);
    cairo_rotate(c.cr(), (in.ellipse->orientation - 90) * kRadPerDeg);
    cairo_scale(c.cr(), std::max(in.ellipse->major_nm * f.per_nm(), 0.5),
                std::max(in.ellipse->minor_nm * f.per_nm(), 0.5));
    cairo_arc(c.cr(), 0, 0, 1, 0, 2 * kPi);
    cairo_restore(c.cr());
    cairo_set_line_width(c.cr(), 1.2);
    cairo_stroke(c.cr());
  }
  // The fix: a triangle about a dot.
  cairo_move_to(c.cr(), p.x, p.y - 7);
  cairo_line_to(c.cr(), p.x + 6, p.y + 4);
  cairo_line_to(c.cr(), p.x - 6, p.y + 4);
  cairo_close_path(c.cr());
  cairo_set_line_width(c.cr(), 1.4);
  cairo_stroke(c.cr());
  c.circle(p.x, p.y, 1.4);
  cairo_fill(c.cr());
  c.font(8.5, true);
  c.text(p.x + 10, p.y - 8, in.fix_label);
}

void draw_caption(Canvas& c, const SheetFrame& f, const FixPlotInput& in) {
  c.colour(kSheetInk);
  c.font(9);
  double y = f.bottom() + 74;
  for (const std::string& line : in.caption) {
    c.text(f.left - 30, y, line);
    y += 13;
  }
}

}  // namespace

FixPlotInput fix_plot_input(const FixResult& r, const std::vector<std::string>& sight_hours,
                            const std::string& fix_time) {
  FixPlotInput in;
  const std::string fix_hour = fix_time.size() >= 16 ? fix_time.substr(11, 5) : fix_time;
  std::vector<std::pair<double, TrackTick>> ticks;
  for (std::size_t i = 0; i < r.sights.size(); ++i) {
    const ReducedSight& s = r.sights[i];
    const std::string hour = i < sight_hours.size() ? sight_hours[i] : "";
    FixPlotLine l;
    l.ap = s.ap_at_fix;
    l.zn = s.reduction.zn;
    l.intercept_nm = s.intercept_nm;
    l.advanced = s.sight.time != r.time;
    l.label =
        (s.sight.label.empty() ? "Sight " + std::to_string(i + 1) : s.sight.label) + " " + hour;
    l.ap_label = "AP " + std::to_string(i + 1);
    in.lines.push_back(l);
    if (s.sight.time != r.time) ticks.push_back({s.sight.time, {s.dr, hour}});
  }
  ticks.push_back({r.time, {r.dr, fix_hour}});
  std::stable_sort(ticks.begin(), ticks.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    if (i > 0 && ticks[i].first == ticks[i - 1].first) continue;
    in.track.push_back(ticks[i].second);
  }
  in.fix = r.position;
  in.fix_label = "Fix " + fix_hour;
  in.ellipse = r.ellipse;
  in.caption.push_back("Fix " + fix_time + "  " + to_utf8(text::position_text(r.position)) +
                       "   RMS residual " + text::nm_text(r.rms_nm) + " NM");
  std::string second = "DR " + to_utf8(text::position_text(r.dr)) + "   fix " +
                       to_utf8(text::bearing_text(r.from_dr.course)) + " " +
                       text::nm_text(r.from_dr.distance_nm) + " NM from the DR";
  in.caption.push_back(second);
  if (r.ellipse) {
    in.caption.push_back("95% error ellipse " + text::nm_text(r.ellipse->major_nm) + " x " +
                         text::nm_text(r.ellipse->minor_nm) + " NM, major axis " +
                         to_utf8(text::bearing_text(r.ellipse->orientation)));
  }
  for (std::size_t i = 0; i < r.sights.size(); ++i) {
    const ReducedSight& s = r.sights[i];
    in.caption.push_back(
        std::to_string(i + 1) + " " + in.lines[i].label + "   Ho " + altitude_text(s.sight.ho) +
        "   Zn " + to_utf8(text::bearing_text(s.reduction.zn)) + "   " +
        text::nm_text(s.intercept_nm) + " NM " + (s.toward ? "toward" : "away") + " from AP " +
        to_utf8(text::position_text({s.reduction.ap.ap_lat, s.reduction.ap.shown_lon})));
  }
  in.caption.push_back(
      "Lines of position at the fix time; dashed: advanced along the track "
      "from the time of the sight");
  return in;
}

void draw_fix_sheet(Canvas& canvas, const FixPlotInput& in) {
  const PlaneSheet chart = chart_for(in);
  SheetFrame f;
  f.half_extent_nm = chart.half_extent_nm;
  const Graticule grid = graticule_of(chart);
  canvas.colour(kSheetInk);
  canvas.font(13, true);
  canvas.text(kA4Portrait.width_pt / 2, 40,
              "Fix from " + std::to_string(in.lines.size()) + " lines of position", Align::centre);
  canvas.font(7.5);
  canvas.colour(kSheetGridText);
  canvas.text(kA4Portrait.width_pt / 2, 56,
              "Plotting sheet centred on the fix, meridians spaced by cos " +
                  latitude_label(chart.centre.lat) + " = " +
                  number_text("#.###", chart.meridian_factor),
              Align::centre);
  canvas.text(kA4Portrait.width_pt / 2, 67, "1' of latitude = 1 nautical mile", Align::centre);
  draw_graticule(canvas, f, grid.parallels, grid.meridians);
  cairo_save(canvas.cr());
  cairo_rectangle(canvas.cr(), f.left, f.top, f.side, f.side);
  cairo_clip(canvas.cr());
  draw_track(canvas, f, chart, in);
  draw_lines(canvas, f, chart, in);
  draw_fix(canvas, f, chart, in);
  cairo_restore(canvas.cr());
  draw_scale_bar(canvas, f, chart);
  draw_caption(canvas, f, in);
}

DrawingResult write_fix_sheet(const FixPlotInput& in, const std::string& path) {
  return write_drawing(path, kA4Portrait, "Fix from several lines of position",
                       [&in](Canvas& canvas) { draw_fix_sheet(canvas, in); });
}

}  // namespace karvelo
