// The plotting sheet's geometry against the intercept screen: sights
// worked by the program through the scripted keyboard, read back off the
// screen, and the sheet's intercept point, azimuth line and LOP checked
// against the end point the screen prints.
#include "draw/lop_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/intercept.h"
#include "draw/plot_text.h"
#include "draw_samples.h"

namespace karvelo {
namespace {

using testing::intercept_screen;
using testing::lop_input_from_screen;

constexpr double kPi = 3.141592653589793;

double bearing_of(SheetPoint v) {
  double b = std::atan2(v.x, v.y) * 180 / kPi;
  return b < 0 ? b + 360 : b;
}

// The difference of two bearings, -180..180.
double bearing_difference(double a, double b) {
  return std::remainder(a - b, 360.0);
}

double length(SheetPoint v) {
  return std::hypot(v.x, v.y);
}

// Distance of `p` from the line through a and b, nautical miles on the
// AP's chart.
double off_line_nm(GeoPoint p, GeoPoint a, GeoPoint b, double chart_lat) {
  const SheetPoint ab = chart_offset_nm(a, b, chart_lat);
  const SheetPoint ap = chart_offset_nm(a, p, chart_lat);
  return std::fabs(ab.x * ap.y - ab.y * ap.x) / length(ab);
}

struct Sight {
  const char* name;
  std::vector<std::string> answers;  // the fourteen prompts; "" keeps the default
  double zn_from, zn_to;             // the quadrant of Zn the sight is chosen for
  bool toward;
};

// DR lat deg, min, name; dec deg, min, name; Ho deg, min, sign; GHA deg,
// min; DR lon deg, min, name.
const Sight kSights[] = {
    {"default_south_east_toward", {}, 90, 180, true},
    {"south_contrary_north_west_away",
     {"40", "45", "s", "10", "15", "N", "31", "10", "+", "330", "30", "60", "10", "e"},
     270,
     360,
     false},
    {"north_east_toward",
     {"20", "10", "N", "23", "0", "N", "62", "30", "+", "330", "0", "0", "0", "E"},
     0,
     90,
     true},
    {"south_west_away",
     {"40", "0", "N", "10", "0", "S", "32", "0", "+", "30", "0", "0", "0", "E"},
     180,
     270,
     false},
    {"high_latitude_toward",
     {"74", "40", "N", "20", "0", "N", "5", "30", "+", "200", "0", "30", "0", "W"},
     270,
     360,
     true},
    {"zero_intercept", {"", "", "", "", "", "", "49", "29.3"}, 90, 180, false},
    {"across_the_date_line",
     {"30", "33", "N", "15", "22", "N", "16", "0", "+", "100", "10", "179", "50", "W"},
     0,
     180,
     false},
};

void PrintTo(const Sight& sight, std::ostream* os) {
  *os << sight.name;
}

class LopPlotSight : public ::testing::TestWithParam<Sight> {};

TEST_P(LopPlotSight, AgreesWithTheInterceptScreen) {
  const Sight& sight = GetParam();
  const Screen screen = intercept_screen(sight.answers);
  const LopPlotInput in = lop_input_from_screen(screen);
  const LopPlotGeometry g = plot_lop(in);
  SCOPED_TRACE(screen.to_string());

  // The table covers what it means to.
  EXPECT_GE(in.zn, sight.zn_from);
  EXPECT_LT(in.zn, sight.zn_to);
  EXPECT_EQ(in.toward, sight.toward);
  EXPECT_EQ(g.toward, in.toward);

  // The intercept point is the end point the screen prints.
  const GeoPoint ip = g.intercept_point.geo;
  EXPECT_EQ(latitude_text(ip.lat), latitude_text(in.ep_lat));
  EXPECT_EQ(longitude_text(ip.lon), longitude_text(in.ep_lon));
  EXPECT_NEAR(ip.lat, in.ep_lat, 0.05 / 60 + 1e-9);

  // ... at the intercept's distance from the AP, toward or against Zn.
  const double nm = std::fabs(in.intercept) * 60;
  EXPECT_NEAR(g.intercept_distance_nm, nm, 1e-9);
  const SheetPoint laid_off = chart_offset_nm(g.ap.geo, ip, in.ap_lat);
  EXPECT_NEAR(length(laid_off), nm, 1e-6);
  if (nm > 0) {
    const double expected = in.toward ? in.zn : in.zn + 180;
    EXPECT_NEAR(bearing_difference(bearing_of(laid_off), expected), 0, 1e-6);
  }

  // ... on the azimuth line, which runs on towards Zn to its arrow.
  EXPECT_LT(off_line_nm(ip, g.azimuth.geo_from, g.azimuth.geo_to, in.ap_lat), 1e-6);
  const SheetPoint to_arrow = chart_offset_nm(g.ap.geo, g.azimuth.geo_to, in.ap_lat);
  EXPECT_NEAR(bearing_difference(bearing_of(to_arrow), in.zn), 0, 1e-6);
  EXPECT_GT(length(to_arrow), in.toward ? nm : 0);
  EXPECT_NEAR(g.azimuth.bearing, in.zn, 1e-9);

  // The LOP runs through the intercept point at right angles, Zn - 90 to
  // Zn + 90, and the printed end point lies on it.
  const SheetPoint plus = chart_offset_nm(ip, g.lop.geo_to, in.ap_lat);
  const SheetPoint minus = chart_offset_nm(ip, g.lop.geo_from, in.ap_lat);
  EXPECT_NEAR(bearing_difference(bearing_of(plus), in.zn + 90), 0, 1e-6);
  EXPECT_NEAR(bearing_difference(bearing_of(minus), in.zn - 90), 0, 1e-6);
  EXPECT_GT(length(plus), 5);
  EXPECT_GT(length(minus), 5);
  EXPECT_LT(off_line_nm(g.end_point.geo, g.lop.geo_from, g.lop.geo_to, in.ap_lat), 0.1);

  // Everything drawn lies on the sheet.
  const double r = g.half_extent_nm;
  for (SheetPoint p : {g.ap.at, g.dr.at, g.intercept_point.at, g.end_point.at, g.azimuth.from,
                       g.azimuth.to, g.lop.from, g.lop.to}) {
    EXPECT_LE(std::fabs(p.x), r);
    EXPECT_LE(std::fabs(p.y), r);
  }
  // The sheet positions follow the graticule: a minute of latitude is a
  // mile, a minute of longitude cos(mid latitude) of one.
  const SheetPoint ap_to_ip{g.intercept_point.at.x - g.ap.at.x, g.intercept_point.at.y - g.ap.at.y};
  EXPECT_NEAR(ap_to_ip.y, laid_off.y, 1e-6);
  EXPECT_NEAR(ap_to_ip.x, laid_off.x * g.meridian_factor / std::cos(in.ap_lat * kPi / 180), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Sights, LopPlotSight, ::testing::ValuesIn(kSights),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

bool has_label(const std::vector<GraticuleLine>& lines, const std::string& label) {
  for (const GraticuleLine& l : lines)
    if (l.label == label) return true;
  return false;
}

TEST(LopPlot, GraticuleOfTheDefaultSheet) {
  const LopPlotGeometry g = plot_lop(testing::default_lop_input());
  EXPECT_NEAR(g.centre.lat, (31 + 30.55) / 2, 1e-9);
  EXPECT_NEAR(g.centre.lon, (-151.183333 - 150.733333) / 2, 1e-5);
  EXPECT_NEAR(g.meridian_factor, std::cos(g.mid_lat * kPi / 180), 1e-12);
  EXPECT_TRUE(has_label(g.parallels, "31°00'N"));
  EXPECT_TRUE(has_label(g.meridians, "151°00'W"));
  ASSERT_GE(g.parallels.size(), 3u);
  ASSERT_GE(g.meridians.size(), 3u);
  EXPECT_NEAR(g.parallels[1].from.y - g.parallels[0].from.y, g.parallel_step * 60, 1e-9);
  EXPECT_NEAR(g.meridians[1].from.x - g.meridians[0].from.x,
              g.meridian_step * 60 * g.meridian_factor, 1e-9);
  EXPECT_EQ(g.ap.position, "31°00.0'N 151°11.0'W");
  EXPECT_EQ(g.end_point.position, "30°53.0'N 150°36.1'W");
  EXPECT_GT(g.scale_bar_nm, 0);
  EXPECT_LT(g.scale_bar_nm, g.half_extent_nm);
}

TEST(LopPlot, CaptionHoldsTheResults) {
  const LopPlotGeometry g = plot_lop(testing::default_lop_input());
  const std::vector<std::string> expected = {
      "DR 30°33.0'N 150°44.0'W   Dec 15°22.0'N",
      "GHA 110°11.0'   Ho +50°00.0'",
      "AP 31°00.0'N 151°11.0'W   Hc 49°29.3'   Zn 103.1°",
      "Intercept -30.7 NM Toward, Ho>Hc",
      "LOP end point 30°53.0'N 150°36.1'W",
  };
  EXPECT_EQ(g.caption, expected);
}

TEST(LopPlot, SheetCentredAcrossTheDateLine) {
  const LopPlotInput in = lop_input_from_screen(intercept_screen(
      {"30", "33", "N", "15", "22", "N", "16", "0", "+", "100", "10", "179", "50", "W"}));
  // The AP moved east across 180 is shown brought back: 179°50.0'E.
  ASSERT_NEAR(in.ap_lon, 179 + 50.0 / 60, 1e-9);
  const LopPlotGeometry g = plot_lop(in);
  EXPECT_NEAR(std::fabs(reduce_lon(g.centre.lon)), 180, 0.2);
  // AP and DR sit a few miles apart, not a world apart.
  EXPECT_LT(std::fabs(g.ap.at.x - g.dr.at.x), 20);
  EXPECT_TRUE(has_label(g.meridians, "180°00'"));
  bool east = false, west = false;
  for (const GraticuleLine& m : g.meridians) {
    east = east || m.label.back() == 'E';
    west = west || m.label.back() == 'W';
  }
  EXPECT_TRUE(east && west);
  for (std::size_t i = 1; i < g.meridians.size(); ++i)
    EXPECT_GT(g.meridians[i].from.x, g.meridians[i - 1].from.x);
}

TEST(LopPlot, HighLatitudeSpreadsTheMeridians) {
  const LopPlotInput in = lop_input_from_screen(intercept_screen(
      {"74", "40", "N", "20", "0", "N", "5", "30", "+", "200", "0", "30", "0", "W"}));
  const LopPlotGeometry g = plot_lop(in);
  EXPECT_LT(g.meridian_factor, 0.3);
  EXPECT_GT(g.meridian_step, g.parallel_step);
  EXPECT_LE(g.meridians.size(), 16u);
  EXPECT_GE(g.meridians.size(), 2u);
}

TEST(LopPlot, ApAtThePoleTakesTheScreensEndPoint) {
  const Screen screen = intercept_screen(
      {"89", "50", "N", "20", "0", "N", "20", "30", "+", "100", "0", "0", "0", "E"});
  const LopPlotInput in = lop_input_from_screen(screen);
  ASSERT_EQ(in.ap_lat, 90) << screen.to_string();
  const LopPlotGeometry g = plot_lop(in);
  EXPECT_EQ(g.intercept_point.position, g.end_point.position);
  for (double v : {g.half_extent_nm, g.lop.from.x, g.lop.from.y, g.lop.to.x, g.lop.to.y,
                   g.azimuth.to.x, g.azimuth.to.y, g.ap.at.x, g.dr.at.x})
    EXPECT_TRUE(std::isfinite(v));
  EXPECT_LE(g.meridians.size(), 16u);
}

}  // namespace
}  // namespace karvelo
