// The plotting sheet's geometry. Formulas are carried in long double and
// kept as double, like the rest of the sight reduction; the intercept point
// is the screen's end point, from the same function.
#include "draw/lop_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/angles.h"
#include "core/extended.h"
#include "core/intercept.h"
#include "draw/plot_text.h"
#include "draw/sheet_parts.h"
#include "text/characters.h"
#include "text/fix_lines.h"
#include "text/intercept_lines.h"

namespace karvelo {
namespace {

// Below this |cos(AP latitude)| the AP is at a pole: the screen puts the
// end point on a meridian there, and the sheet takes it as given.
constexpr double kPoleCosine = 1e-9;
// Lines stop this fraction of the half extent from the centre.
constexpr double kLineReach = 0.92;

double rad(Ext degrees) {
  return stored(degrees / kDegPerRad);
}

// The plane chart the screen works its end point in: `chart_cos` is the
// cosine of the AP latitude (or the sheet's factor at a pole).
struct Chart {
  double chart_cos = 1;

  // The geographic change for `nm` nautical miles on `bearing`.
  GeoPoint step(double bearing, double nm) const {
    const double b = rad(bearing);
    return {stored(cosl(b) * nm / kNmPerDegree), stored(sinl(b) * nm / kNmPerDegree / chart_cos)};
  }
  GeoPoint moved(GeoPoint p, double bearing, double nm) const {
    const GeoPoint d = step(bearing, nm);
    return {stored(Ext(p.lat) + d.lat), stored(Ext(p.lon) + d.lon)};
  }
};

// The screen's end point: the AP moved along the back bearing by the signed
// intercept.
GeoPoint screen_end_point(GeoPoint ap, double zn, double intercept) {
  return chart_end_point(ap.lat, ap.lon, zn, intercept);
}

// The position as the screen names it when `shown` is given, else named by
// its signs.
PlotMark mark(const LopPlotGeometry& g, GeoPoint p, std::string label, const std::string& shown) {
  return {p, to_sheet(g, p), std::move(label),
          shown.empty() ? latitude_text(p.lat) + " " + longitude_text(p.lon) : shown};
}

// Bearing of a sheet vector, degrees 0..360.
double sheet_bearing(SheetPoint v) {
  double b = stored(atan2l(v.x, v.y) * kDegPerRad);
  if (b < 0) b += 360;
  return b;
}

// The range of t for which p + t v stays within the square of half side r
// (p inside it): the slab method.
std::array<double, 2> square_range(SheetPoint p, SheetPoint v, double r) {
  double lo = -1e300;
  double hi = 1e300;
  for (auto [pc, vc] : {std::pair{p.x, v.x}, std::pair{p.y, v.y}}) {
    if (std::fabs(vc) < 1e-15) continue;
    const double a = (-r - pc) / vc;
    const double b = (r - pc) / vc;
    lo = std::max(lo, std::min(a, b));
    hi = std::min(hi, std::max(a, b));
  }
  return {std::min(lo, 0.0), std::max(hi, 0.0)};
}

PlotLine line_between(const LopPlotGeometry& g, GeoPoint from, GeoPoint to, double bearing) {
  return {from, to, to_sheet(g, from), to_sheet(g, to), normalized_degrees(bearing)};
}

// A line through `through` on `bearing`, from `back` to `ahead` nautical
// miles along it.
PlotLine chart_line(const LopPlotGeometry& g, const Chart& chart, GeoPoint through, double bearing,
                    double back, double ahead) {
  return line_between(g, chart.moved(through, bearing, back), chart.moved(through, bearing, ahead),
                      bearing);
}

// The sheet direction of one nautical mile on `bearing` in the chart.
SheetPoint sheet_direction(const LopPlotGeometry& g, const Chart& chart, double bearing) {
  const GeoPoint d = chart.step(bearing, 1);
  return {stored(Ext(d.lon) * kNmPerDegree * g.meridian_factor), d.lat * kNmPerDegree};
}

void place_centre(LopPlotGeometry& g, const LopPlotInput& in) {
  const double ap_lon = reduce_lon(in.ap_lon);
  const double dr_lon = unwrapped_lon(in.dr_lon, ap_lon);
  g.centre = {stored((Ext(in.ap_lat) + in.dr_lat) / 2), stored((Ext(ap_lon) + dr_lon) / 2)};
  g.mid_lat = g.centre.lat;
  g.meridian_factor = meridian_factor_at(g.mid_lat);
}

// The half extent: room for every point with a margin, never under 15 NM.
double half_extent(const std::vector<SheetPoint>& points) {
  double r = 0;
  for (const SheetPoint& p : points)
    r = std::max({r, std::fabs(p.x), std::fabs(p.y)});
  return std::max({r * 1.3, r + 8, 15.0});
}

std::vector<std::string> caption(const LopPlotInput& in, const LopPlotGeometry& g) {
  std::vector<std::string> lines = in.inputs_caption;
  if (lines.empty()) {
    lines.push_back("DR " + g.dr.position + "   Ho +" + screen_altitude_text(in.ho));
  }
  lines.push_back("AP " + g.ap.position + "   Hc " + screen_altitude_text(in.hc_corrected) +
                  "   Zn " + to_utf8(bearing_text(in.zn)));
  const InterceptPhrase phrase = intercept_phrase(in.intercept, in.toward);
  lines.push_back("Intercept " + trim(phrase.miles) + " NM " + phrase.direction + ", " +
                  phrase.rule);
  lines.push_back("LOP end point " + g.end_point.position);
  return lines;
}

}  // namespace

PlaneSheet sheet_of(const LopPlotGeometry& g) {
  return {g.centre, g.meridian_factor, g.half_extent_nm};
}

SheetPoint to_sheet(const LopPlotGeometry& g, GeoPoint p) {
  return to_sheet(sheet_of(g), p);
}

SheetPoint chart_offset_nm(GeoPoint from, GeoPoint to, double chart_lat) {
  const double dlon = reduce_lon(stored(Ext(to.lon) - from.lon));
  return {stored(Ext(dlon) * kNmPerDegree * cosl(Ext(rad(chart_lat)))),
          stored((Ext(to.lat) - from.lat) * kNmPerDegree)};
}

LopPlotGeometry plot_lop(const LopPlotInput& in) {
  LopPlotGeometry g;
  place_centre(g, in);
  const GeoPoint ap{in.ap_lat, unwrapped_lon(in.ap_lon, g.centre.lon)};
  const GeoPoint dr{in.dr_lat, unwrapped_lon(in.dr_lon, g.centre.lon)};
  const GeoPoint ep{in.ep_lat, unwrapped_lon(in.ep_lon, g.centre.lon)};
  const double ap_cos = stored(cosl(Ext(rad(in.ap_lat))));
  const bool at_pole = std::fabs(ap_cos) < kPoleCosine;

  Chart chart{at_pole ? g.meridian_factor : ap_cos};
  GeoPoint ip = at_pole ? ep : screen_end_point(ap, in.zn, in.intercept);
  ip.lon = unwrapped_lon(ip.lon, g.centre.lon);
  g.intercept_distance_nm = std::fabs(stored(Ext(in.intercept) * kNmPerDegree));
  g.toward = in.toward;

  g.ap = mark(g, ap, "AP", in.ap_position);
  g.dr = mark(g, dr, "DR", in.dr_position);
  g.intercept_point = mark(g, ip, "", in.ep_position);
  g.end_point = mark(g, ep, "EP", in.ep_position);
  g.half_extent_nm = half_extent({g.ap.at, g.dr.at, g.intercept_point.at, g.end_point.at});

  // The direction towards the body; at a pole, as the end point lies.
  double zn = normalized_degrees(in.zn);
  const SheetPoint ip_offset{g.intercept_point.at.x - g.ap.at.x,
                             g.intercept_point.at.y - g.ap.at.y};
  if (at_pole && std::hypot(ip_offset.x, ip_offset.y) > 0) {
    zn = normalized_degrees(sheet_bearing(ip_offset) + (in.intercept < 0 ? 0 : 180));
  }
  const double along_ip = -stored(Ext(in.intercept) * kNmPerDegree);  // toward is positive
  const double reach = kLineReach * g.half_extent_nm;

  const auto az_range = square_range(g.ap.at, sheet_direction(g, chart, zn), reach);
  g.azimuth = chart_line(g, chart, ap, zn, std::min(0.0, along_ip), az_range[1]);
  g.intercept = line_between(g, ap, ip, in.intercept < 0 ? zn : zn + 180);
  const double lop_bearing = normalized_degrees(zn + 90);
  const auto lop_range =
      square_range(g.intercept_point.at, sheet_direction(g, chart, lop_bearing), reach);
  g.lop = chart_line(g, chart, ip, lop_bearing, lop_range[0], lop_range[1]);

  Graticule grid = graticule_of(sheet_of(g));
  g.parallel_step = grid.parallel_step;
  g.meridian_step = grid.meridian_step;
  g.parallels = std::move(grid.parallels);
  g.meridians = std::move(grid.meridians);
  g.scale_bar_nm = round_length(g.half_extent_nm * 0.6);
  g.scale_bar_divisions = scale_divisions(g.scale_bar_nm);
  g.caption = caption(in, g);
  return g;
}

}  // namespace karvelo
