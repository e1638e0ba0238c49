#include "draw/fix_sheet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/intercept.h"
#include "draw/plot_text.h"
#include "draw/scale_note.h"
#include "draw/sheet_parts.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/figures.h"
#include "text/fix_lines.h"

namespace karvelo {
namespace {

constexpr Rgb kLop = kSheetLop;
constexpr Rgb kAzimuth{0.45, 0.45, 0.5};
constexpr Rgb kTrack{0.35, 0.35, 0.35};
constexpr Rgb kFix = kSheetMark;
// From the page's foot to the last baseline.
constexpr double kFootMargin = 20;

// The line's point nearest the AP: the AP moved by the intercept along Zn
// (toward) or against it (away), on the plane chart at the AP.
GeoPoint intercept_point(const FixPlotLine& l) {
  // The distance is passed in degrees of latitude, so 30 NM becomes 0.5.
  return chart_end_point(l.ap.lat, l.ap.lon, l.zn, l.intercept_nm / kNmPerDegree);
}

// The plane chart centred on the fix, with room for every AP, line and
// tick.
PlaneSheet chart_for(const FixPlotInput& in) {
  // The frame is square and the fix is its origin, so the extent needed is the largest |x| or |y|
  // of any point that must show.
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
  // The ellipse is centred on the fix, so its major half-axis bounds it whatever its orientation.
  if (in.ellipse) r = std::max(r, in.ellipse->major_nm);
  // A fifth more than needed, but at least 4 NM of margin and never under 10 NM: a reach of 5
  // gives 10, 15 gives 19 and 30 gives 36. The floor also keeps the scale finite when all points
  // coincide with the fix.
  c.half_extent_nm = std::max({r * 1.2, r + 4, 10.0});
  return c;
}

void draw_scale_bar(Canvas& c, const SheetFrame& f, const PlaneSheet& chart) {
  // The bar aims at 0.6 of the half extent, about 30% of the frame's width, before rounding.
  const double nm = round_length(chart.half_extent_nm * 0.6);
  draw_distance_scale(c, f.left, f.bottom() + 34, f.per_nm(), nm, scale_divisions(nm));
}

// The track's direction on the page, first tick to last; with the vessel
// at rest, up the page.
PagePoint track_direction(const SheetFrame& f, const PlaneSheet& chart, const FixPlotInput& in) {
  // front() and back() need at least one tick, so callers check for an empty track first.
  const PagePoint first = on_page(f, to_sheet(chart, in.track.front().at));
  const PagePoint last = on_page(f, to_sheet(chart, in.track.back().at));
  const double length = std::hypot(last.x - first.x, last.y - first.y);
  // Under one point of length the direction would be mostly noise, or a division by zero.
  if (length > 1) return {(last.x - first.x) / length, (last.y - first.y) / length};
  return {0, -1};
}

void draw_track(Canvas& c, const SheetFrame& f, const PlaneSheet& chart, const FixPlotInput& in,
                LabelPlacer& labels) {
  if (in.track.empty()) return;
  c.colour(kTrack);
  // Joins neighbouring ticks; a track with a single tick gets its mark but no line.
  for (std::size_t i = 1; i < in.track.size(); ++i) {
    const PagePoint a = on_page(f, to_sheet(chart, in.track[i - 1].at));
    const PagePoint b = on_page(f, to_sheet(chart, in.track[i].at));
    c.line(a.x, a.y, b.x, b.y, 1.0);
    labels.avoid(a, b);
  }
  // The ticks stand across the track.
  const PagePoint along = track_direction(f, chart, in);
  // A quarter turn on the page: a track going up, (0, -1), gives ticks along (1, 0), each 10
  // points long.
  const PagePoint across{-along.y, along.x};
  for (const TrackTick& t : in.track) {
    const PagePoint p = on_page(f, to_sheet(chart, t.at));
    const PagePoint a{p.x - across.x * 5, p.y - across.y * 5};
    const PagePoint b{p.x + across.x * 5, p.y + across.y * 5};
    c.line(a.x, a.y, b.x, b.y, 1.0);
    labels.avoid(a, b);
  }
}

void draw_lines(Canvas& c, const SheetFrame& f, const PlaneSheet& chart, const FixPlotInput& in,
                LabelPlacer& labels) {
  // The intercept point lies inside the square frame, whose farthest corner is at most 2.83 half
  // extents away. Three half extents each way therefore carry the line past both edges, and the
  // clip trims it.
  const double reach = chart.half_extent_nm * 3 * f.per_nm();
  for (const FixPlotLine& l : in.lines) {
    const PagePoint ap = on_page(f, to_sheet(chart, l.ap));
    const PagePoint ip = on_page(f, to_sheet(chart, intercept_point(l)));
    c.colour(kAzimuth);
    c.line(ap.x, ap.y, ip.x, ip.y, 0.7);
    c.circle(ap.x, ap.y, 2.5);
    // circle() only adds the path, so the width is set and the stroke made here.
    cairo_set_line_width(c.cr(), 0.9);
    cairo_stroke(c.cr());
    labels.avoid(ap, ip);
    labels.avoid(PageBox{ap.x - 3, ap.y - 3, ap.x + 3, ap.y + 3});

    // A line of position stands at right angles to the azimuth.
    const PagePoint along = page_direction(l.zn + 90);
    c.colour(kLop);
    if (l.advanced) {
      const double dash[] = {7, 4};
      cairo_set_dash(c.cr(), dash, 2, 0);
    }
    const PagePoint from{ip.x - along.x * reach, ip.y - along.y * reach};
    const PagePoint to{ip.x + along.x * reach, ip.y + along.y * reach};
    c.line(from.x, from.y, to.x, to.y, 1.6);
    // The dash is part of the context's state and would otherwise carry over to the next strokes.
    cairo_set_dash(c.cr(), nullptr, 0, 0);
    labels.avoid(from, to);
  }
}

void draw_fix(Canvas& c, const SheetFrame& f, const PlaneSheet& chart, const FixPlotInput& in,
              LabelPlacer& labels) {
  const PagePoint p = on_page(f, to_sheet(chart, in.fix));
  c.colour(kFix);
  double reach = 7;
  // An ellipse of no size is left out, and the fix then shows by its triangle alone.
  if (in.ellipse && in.ellipse->major_nm > 0) {
    cairo_new_path(c.cr());
    // A unit circle is drawn in shifted, turned and stretched coordinates to make the ellipse. The
    // restore comes before the stroke so that the pen keeps an even width instead of being
    // stretched too.
    cairo_save(c.cr());
    cairo_translate(c.cr(), p.x, p.y);
    // Orientation is a bearing clockwise from north, while cairo turns clockwise from the x axis:
    // 90° needs no turn and 0° turns the major axis upright.
    cairo_rotate(c.cr(), radians(in.ellipse->orientation - 90));
    // The floor of half a point keeps a flat ellipse from giving a zero scale, which cairo treats
    // as an invalid matrix.
    cairo_scale(c.cr(), std::max(in.ellipse->major_nm * f.per_nm(), 0.5),
                std::max(in.ellipse->minor_nm * f.per_nm(), 0.5));
    cairo_arc(c.cr(), 0, 0, 1, 0, 2 * kPi);
    cairo_restore(c.cr());
    cairo_set_line_width(c.cr(), 1.2);
    cairo_stroke(c.cr());
    reach = std::max(reach, in.ellipse->major_nm * f.per_nm());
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
  // Labels keep out of a square around the fix, at least 7 points each way and wider when the
  // ellipse reaches farther.
  labels.avoid(PageBox{p.x - reach, p.y - reach, p.x + reach, p.y + reach});
}

// The compass rose: true directions, north up the sheet, a tick every 5
// degrees (longer every 10), figures every 30, N with an arrow head.
constexpr double kRoseRadius = 40;

// "030": a direction as a compass card prints it.
std::string three_figures(int zn) {
  return std::string(1, static_cast<char>('0' + zn / 100)) + static_cast<char>('0' + zn / 10 % 10) +
         static_cast<char>('0' + zn % 10);
}

void draw_rose(Canvas& c, PagePoint at) {
  c.colour(kSheetGridText);
  c.circle(at.x, at.y, kRoseRadius);
  cairo_set_line_width(c.cr(), 0.8);
  cairo_stroke(c.cr());
  c.circle(at.x, at.y, kRoseRadius - 9);
  cairo_set_line_width(c.cr(), 0.4);
  cairo_stroke(c.cr());
  for (int zn = 0; zn < 360; zn += 5) {
    const PagePoint d = page_direction(zn);
    const double in = kRoseRadius - (zn % 10 == 0 ? 6 : 3);
    c.line(at.x + d.x * in, at.y + d.y * in, at.x + d.x * kRoseRadius, at.y + d.y * kRoseRadius,
           zn % 30 == 0 ? 0.8 : 0.4);
  }
  c.font(5.5);
  for (int zn = 30; zn < 360; zn += 30) {
    const PagePoint d = page_direction(zn);
    const double r = kRoseRadius - 14;
    c.text(at.x + d.x * r, at.y + d.y * r + 2, three_figures(zn), Align::centre);
  }
  // North: a head on the north line and the letter.
  c.colour(kSheetInk);
  c.line(at.x, at.y + 6, at.x, at.y - kRoseRadius + 10, 0.7);
  cairo_move_to(c.cr(), at.x, at.y - kRoseRadius + 9);
  cairo_line_to(c.cr(), at.x - 3, at.y - kRoseRadius + 16);
  cairo_line_to(c.cr(), at.x + 3, at.y - kRoseRadius + 16);
  cairo_close_path(c.cr());
  cairo_fill(c.cr());
  c.line(at.x - 6, at.y, at.x + 6, at.y, 0.5);
  c.font(7.5, true);
  c.text(at.x, at.y - kRoseRadius - 2.5, "N", Align::centre);
}

// The rose in the corner of the frame that the lines, the track and the
// fix cross least (the top right first), then kept clear by the labels.
void place_rose(Canvas& c, const SheetFrame& f, LabelPlacer& labels) {
  const double in = kRoseRadius + 14;
  const PagePoint corners[] = {{f.right() - in, f.top + in},
                               {f.left + in, f.top + in},
                               {f.right() - in, f.bottom() - in},
                               {f.left + in, f.bottom() - in}};
  std::vector<PageBox> boxes;
  for (const PagePoint& p : corners)
    boxes.push_back({p.x - kRoseRadius - 2, p.y - kRoseRadius - 12, p.x + kRoseRadius + 2,
                     p.y + kRoseRadius + 2});
  const std::size_t chosen = labels.place(boxes);
  draw_rose(c, corners[chosen]);
}

// The places about a point for its label, best first: towards `bearing`,
// then turning away from it both ways by steps of 22.5 degrees, at one
// distance and then farther out.
std::vector<LabelSpot> spots_around(const Canvas& c, PagePoint at, double bearing, double distance,
                                    double size, const std::string& text) {
  std::vector<LabelSpot> spots;
  for (const double ring : {1.0, 1.8, 2.6}) {
    for (int k = 0; k <= 8; ++k) {
      for (const double sense : {1.0, -1.0}) {
        // Straight ahead and straight behind, both senses give the same place, so one is dropped.
        // That leaves 16 places to a ring and 48 in all.
        if ((k == 0 || k == 8) && sense < 0) continue;
        spots.push_back(label_spot(c, at, page_direction(bearing + sense * 22.5 * k),
                                   distance * ring, size, text));
      }
    }
  }
  return spots;
}

// Places a label among `spots` and draws it there.
void place_label(Canvas& c, LabelPlacer& labels, const std::vector<LabelSpot>& spots,
                 const std::string& text) {
  // place() answers with an index into the boxes, which would have nothing to point at if there
  // were no spots.
  if (spots.empty()) return;
  std::vector<PageBox> boxes;
  for (const LabelSpot& s : spots)
    boxes.push_back(s.box);
  const LabelSpot& s = spots[labels.place(boxes)];
  c.text(s.x, s.y, text, s.align);
}

// Every label, placed after all lines and marks so that each keeps clear
// of them and of the labels before it: the fix first, then the APs, the
// lines of position, the track's times and the track's name.
void draw_labels(Canvas& c, const SheetFrame& f, const PlaneSheet& chart, const FixPlotInput& in,
                 LabelPlacer& labels) {
  const PagePoint fix = on_page(f, to_sheet(chart, in.fix));
  c.colour(kFix);
  c.font(8.5, true);
  // The size passed here must match the font set just before, since the text is drawn in the
  // current font; the same holds for each label below.
  place_label(c, labels, spots_around(c, fix, 45, 9, 8.5, in.fix_label), in.fix_label);

  const PagePoint along_track = in.track.empty() ? PagePoint{0, -1} : track_direction(f, chart, in);
  if (in.lines.size() > kMostLabelledLines) {
    // Too many to name: the fix and the track only.
    if (in.track.empty()) return;
    const PagePoint first = on_page(f, to_sheet(chart, in.track.front().at));
    c.colour(kTrack);
    c.font(8);
    // The bearing opposite to the track's direction: for a track going up the page it points down,
    // so the name trails behind the first tick.
    const double back = degrees(std::atan2(-along_track.x, along_track.y));
    place_label(c, labels, spots_around(c, first, back, 10, 8, "DR track"), "DR track");
    return;
  }

  c.colour(kAzimuth);
  c.font(7);
  for (const FixPlotLine& l : in.lines) {
    const PagePoint ap = on_page(f, to_sheet(chart, l.ap));
    // The side away from the body is tried first, because the azimuth line of a sight towards the
    // body leaves on the other side.
    place_label(c, labels, spots_around(c, ap, l.zn + 180, 7, 7, l.ap_label), l.ap_label);
  }

  // A line's label beside the line, some way out from its intercept point
  // (the lines are apart there and clear of the fix), on the body's side
  // first.
  c.colour(kLop);
  c.font(8, true);
  for (std::size_t i = 0; i < in.lines.size(); ++i) {
    const FixPlotLine& l = in.lines[i];
    const PagePoint ip = on_page(f, to_sheet(chart, intercept_point(l)));
    const PagePoint along = page_direction(l.zn + 90);
    std::vector<LabelSpot> spots;
    for (int step = 0; step < 12; ++step) {
      // Distances run from 0.20 to 0.64 of the frame's side, and each line starts one step farther
      // along the cycle: the first at 0.20, the fourth at 0.32, returning to 0.20 at its tenth
      // step. Lines that cross close together thus do not all try the same distance first.
      const double out =
          f.side * (0.2 + 0.04 * static_cast<double>((i + static_cast<std::size_t>(step)) % 12));
      for (const double sense : {1.0, -1.0}) {
        const PagePoint at{ip.x + sense * along.x * out, ip.y + sense * along.y * out};
        for (const double side : {0.0, 180.0})
          spots.push_back(label_spot(c, at, page_direction(l.zn + side), 6, 8, l.label));
      }
    }
    place_label(c, labels, spots, l.label);
  }

  if (in.track.empty()) return;
  const PagePoint along = along_track;
  // The bearing to the right of the track: going up the page gives 0 + 90 = 90°. Even ticks try
  // that side first and odd ones the left.
  const double across = degrees(std::atan2(along.x, -along.y)) + 90;
  c.colour(kTrack);
  c.font(7.5);
  // The times on alternate sides first, so that close ticks keep theirs
  // apart.
  for (std::size_t i = 0; i < in.track.size(); ++i) {
    const PagePoint p = on_page(f, to_sheet(chart, in.track[i].at));
    const double side = i % 2 == 0 ? 0 : 180;
    place_label(c, labels, spots_around(c, p, across + side, 8, 7.5, in.track[i].label),
                in.track[i].label);
  }
  const PagePoint first = on_page(f, to_sheet(chart, in.track.front().at));
  c.font(8);
  const double back = degrees(std::atan2(-along.x, along.y));
  place_label(c, labels, spots_around(c, first, back, 10, 8, "DR track"), "DR track");
}

// The caption's lines from below the scale down to `foot` (the last
// baseline), 13 points apart where they fit and closer where they would not.
void draw_caption(Canvas& c, const SheetFrame& f, const FixPlotInput& in, double foot) {
  double y = f.bottom() + 74;
  double pitch = 13;
  if (in.caption.size() > 1)
    pitch = std::min(pitch, (foot - y) / static_cast<double>(in.caption.size() - 1));
  c.colour(kSheetInk);
  c.font(std::min(9.0, pitch - 2));
  for (const std::string& line : in.caption) {
    c.text(f.left - 30, y, line);
    y += pitch;
  }
}

}  // namespace

FixPlotInput fix_plot_input(const FixResult& r, const std::vector<std::string>& sight_times,
                            const std::string& fix_time) {
  FixPlotInput in;
  // The clock of a time as the text writes it: "05:46:50" of
  // "2024-06-03T05:46:50Z", its fraction of a second kept.
  const auto clock_of = [](const std::string& t) {
    if (t.size() < 19 || t[10] != 'T') return t;
    return t.substr(11, t.back() == 'Z' ? t.size() - 12 : std::string::npos);
  };
  const std::string fix_hour = clock_of(fix_time);
  // An AP is named by its body, and by its number in the caption as well
  // where the body has more than one.
  std::vector<std::string> names;
  for (std::size_t i = 0; i < r.sights.size(); ++i) {
    const std::string& label = r.sights[i].sight.label;
    names.push_back(label.empty() ? "Sight " + std::to_string(i + 1) : control_escaped(label));
  }
  std::vector<std::pair<double, TrackTick>> ticks;
  for (std::size_t i = 0; i < r.sights.size(); ++i) {
    const ReducedSight& s = r.sights[i];
    const std::string hour = i < sight_times.size() ? clock_of(sight_times[i]) : "";
    FixPlotLine l;
    l.ap = s.ap_at_fix;
    l.zn = s.reduction.zn;
    l.intercept_nm = s.intercept_nm;
    l.advanced = s.sight.time != r.time;
    l.label = names[i] + " " + hour;
    const bool alone = std::count(names.begin(), names.end(), names[i]) == 1;
    l.ap_label = "AP " + names[i] + (alone ? "" : " (" + std::to_string(i + 1) + ")");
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
  in.caption.push_back("Fix " + fix_time + "  " + to_utf8(position_text(r.position)) +
                       "   RMS residual " + nm_text(r.rms_nm) + " NM");
  std::string second = "DR " + to_utf8(position_text(r.dr)) + "   fix " +
                       to_utf8(bearing_text(r.from_dr.course)) + " " +
                       nm_text(r.from_dr.distance_nm) + " NM from the DR";
  in.caption.push_back(second);
  if (r.ellipse) {
    in.caption.push_back("95% error ellipse " + nm_text(r.ellipse->major_nm) + " x " +
                         nm_text(r.ellipse->minor_nm) + " NM, major axis " +
                         to_utf8(bearing_text(r.ellipse->orientation)));
  }
  for (std::size_t i = 0; i < r.sights.size() && i < kMostCaptionSights; ++i) {
    const ReducedSight& s = r.sights[i];
    in.caption.push_back(std::to_string(i + 1) + " " + in.lines[i].label + "   Ho " +
                         to_utf8(altitude_text(s.sight.ho)) + "   Zn " +
                         to_utf8(bearing_text(s.reduction.zn)) + "   " + nm_text(s.intercept_nm) +
                         " NM " + (s.toward ? "toward" : "away") + " from AP " +
                         to_utf8(position_text({s.reduction.ap.ap_lat, s.reduction.ap.shown_lon})));
  }
  if (r.sights.size() > kMostCaptionSights) {
    in.caption.push_back("and " + std::to_string(r.sights.size() - kMostCaptionSights) +
                         " sights more, drawn unlabelled (the text, CSV and JSON give each)");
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
  LabelPlacer labels({f.left + 2, f.top + 2, f.right() - 2, f.bottom() - 2});
  draw_track(canvas, f, chart, in, labels);
  draw_lines(canvas, f, chart, in, labels);
  draw_fix(canvas, f, chart, in, labels);
  place_rose(canvas, f, labels);
  draw_labels(canvas, f, chart, in, labels);
  cairo_restore(canvas.cr());
  draw_scale_bar(canvas, f, chart);
  const double left = f.left - 30, foot = kA4Portrait.height_pt - kFootMargin;
  if (in.scale_note) {
    draw_caption(canvas, f, in, foot - 14);
    draw_scale_note(canvas, left, foot, kA4Portrait.width_pt - 2 * left, *in.scale_note);
  } else {
    draw_caption(canvas, f, in, foot);
  }
}

DrawingResult write_fix_sheet(const FixPlotInput& in, const std::string& path) {
  return write_drawing(path, kA4Portrait, "Fix from several lines of position",
                       [&in](Canvas& canvas) { draw_fix_sheet(canvas, in); });
}

}  // namespace karvelo
