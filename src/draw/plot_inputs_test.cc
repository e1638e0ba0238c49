// The drawings' inputs built from the computed results against the
// screens: the plotting sheet of each sight agrees with its intercept
// screen (the caption, and the intercept point with the end point the
// screen prints), and a page built from its result is the page read off
// the screen's lines.
#include "draw/plot_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/answers.h"
#include "core/intercept.h"
#include "core/page.h"
#include "draw/plot_text.h"
#include "draw_samples.h"
#include "page_text.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/intercept_lines.h"

namespace karvelo {
namespace {

struct Sight {
  const char* name;
  // DR lat deg, min, name; dec deg, min, name; Ho deg, min, sign; GHA deg,
  // min; DR lon deg, min, name.
  std::vector<std::string> answers;
};

const Sight kSights[] = {
    {"default_south_east_toward", testing::default_intercept_answers()},
    {"south_contrary_north_west_away",
     {"40", "45", "S", "10", "15", "N", "31", "10", "+", "330", "30", "60", "10", "E"}},
    {"north_east_toward",
     {"20", "10", "N", "23", "0", "N", "62", "30", "+", "330", "0", "0", "0", "E"}},
    {"south_west_away", {"40", "0", "N", "10", "0", "S", "32", "0", "+", "30", "0", "0", "0", "E"}},
    {"high_latitude_toward",
     {"74", "40", "N", "20", "0", "N", "5", "30", "+", "200", "0", "30", "0", "W"}},
    {"zero_intercept",
     {"30", "33", "N", "15", "22", "N", "49", "29.3", "+", "110", "11", "150", "44", "W"}},
    {"across_the_date_line",
     {"30", "33", "N", "15", "22", "N", "16", "0", "+", "100", "10", "179", "50", "W"}},
    {"negative_ho_southern_declination",
     {"12", "0", "N", "5", "30", "S", "0", "20", "-", "95", "0", "20", "0", "W"}},
};

void PrintTo(const Sight& sight, std::ostream* os) {
  *os << sight.name;
}

// The screen's end-point line, found among the intercept's lines.
std::string end_point_line(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (line.rfind(" LOP EP:", 0) == 0) return line;
  ADD_FAILURE() << "no end-point line";
  return "";
}

class SheetFromResult : public ::testing::TestWithParam<Sight> {};

TEST_P(SheetFromResult, AgreesWithTheInterceptScreen) {
  const InterceptResult r = compute_intercept(testing::intercept_request(GetParam().answers));
  const LopPlotInput in = lop_plot_input(r);
  const LopPlotGeometry g = plot_lop(in);

  // The same sight worked on the screen and read back gives the same
  // caption: AP, Hc, Zn, intercept, end point, and the sight as entered.
  const Screen screen = testing::intercept_screen(GetParam().answers);
  SCOPED_TRACE(screen.to_string());
  EXPECT_EQ(g.caption, plot_lop(testing::lop_input_from_screen(screen)).caption);

  // The plotted intercept point is the end point the screen prints, to the
  // tenth of a minute.
  const GeoPoint ip = g.intercept_point.geo;
  const double ip_lon = reduce_lon(ip.lon);
  const std::string plotted = " LOP EP: Lat = " + dm_tenths(ip.lat) + (ip.lat >= 0 ? " N" : " S") +
                              ",  Lon = " + dm3_tenths(ip_lon) + (ip_lon >= 0 ? " E" : " W");
  EXPECT_EQ(plotted, end_point_line(intercept_lines(r)));

  // The azimuth and the LOP follow Zn as computed; the intercept is drawn
  // toward or away as the screen says.
  EXPECT_EQ(g.azimuth.bearing, r.zn);
  EXPECT_NEAR(std::remainder(g.lop.bearing - r.zn - 90, 360.0), 0, 1e-9);
  EXPECT_EQ(g.toward, r.toward);
  EXPECT_NEAR(g.intercept_distance_nm, std::fabs(r.intercept) * 60, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Sights, SheetFromResult, ::testing::ValuesIn(kSights),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The sheet names the AP and the end point exactly as the intercept
// screen's lines do, where the names are easiest to get wrong: at the date
// line, on Greenwich and at the poles. The values are the screen's (and
// hand-worked: an AP 10' east of 179°50'W is 180°00'W, shown as -180).
TEST(SheetLabels, NameTheApAndTheEndPointAsTheScreenLines) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    const char* ap_lon_line;  // the screen's row 5
    const char* ep_line;      // the screen's row 17
    const char* ap_label;     // the sheet's
    const char* ep_label;
  };
  const Case cases[] = {
      {"AP on the date line from the west",
       {"30", "33", "N", "15", "22", "N", "16", "45.6", "+", "260", "0", "179", "50", "W"},
       " AP Lon =-180°00.0'W     DR Lon =-179°50.0'W",
       " LOP EP: Lat =  31°04.4' N,  Lon =  179°25.4' E",
       "31°00.0'N 180°00.0'W",
       "31°04.4'N 179°25.4'E"},
      {"AP brought back across 180",
       {"30", "33", "N", "15", "22", "N", "50", "0", "+", "100", "40", "179", "50", "E"},
       " AP Lon =-179°40.0'W     DR Lon = 179°50.0'E",
       " LOP EP: Lat =  35°31.2' N,  Lon = -141°39.5' W",
       "31°00.0'N 179°40.0'W",
       "35°31.2'N 141°39.5'W"},
      {"AP on Greenwich keeps the DR's letter",
       {"30", "33", "N", "15", "22", "N", "50", "0", "+", "10", "0", "0", "0", "W"},
       " AP Lon =   0°00.0'W     DR Lon =   0°00.0'W",
       " LOP EP: Lat =  49°26.4' N,  Lon =   13°45.5' E",
       "31°00.0'N 0°00.0'W",
       "49°26.4'N 13°45.5'E"},
      {"AP at the north pole",
       {"89", "40", "N", "15", "22", "N", "15", "0", "+", "110", "11", "150", "44", "W"},
       " AP Lon =-151°11.0'W     DR Lon =-150°44.0'W",
       " LOP EP: Lat =  89°38.0' N,  Lon =   69°49.0' E",
       "90°00.0'N 151°11.0'W",
       "89°38.0'N 69°49.0'E"},
      {"AP at the south pole",
       {"89", "40", "S", "15", "22", "S", "15", "0", "+", "110", "11", "150", "44", "W"},
       " AP Lon =-151°11.0'W     DR Lon =-150°44.0'W",
       " LOP EP: Lat = -89°38.0' S,  Lon =   69°49.0' E",
       "90°00.0'S 151°11.0'W",
       "89°38.0'S 69°49.0'E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const InterceptResult r = compute_intercept(testing::intercept_request(c.answers));
    const std::vector<std::string> lines = intercept_lines(r);
    EXPECT_EQ(to_utf8(lines[3]), c.ap_lon_line);
    EXPECT_EQ(to_utf8(end_point_line(lines)), c.ep_line);
    const LopPlotGeometry g = plot_lop(lop_plot_input(r));
    EXPECT_EQ(g.ap.position, c.ap_label);
    EXPECT_EQ(g.end_point.position, c.ep_label);
  }
}

TEST(PageFromResult, IsThePageTheScreenPrints) {
  struct Case {
    const char* what;
    PageRequest request;
    testing::PageAnswers answers;
    bool dsd_columns;
  };
  const Case cases[] = {
      {"the default page",
       {angle_magnitude(30, 33), angle_magnitude(319, 27), false, true},
       {},
       false},
      {"a contrary page crossing to same name",
       {31, 41, true, true},
       {"31", "0", "C", "41", "0", "Y"},
       true},
      {"rows skipped below the horizon",
       {31, 100, false, true},
       {"31", "0", "S", "100", "0", "Y"},
       false},
      {"the dsd columns and the marker",
       {31, 5, false, true},
       {"31", "0", "S", "5", "0", "Y"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PagePlotInput built = page_plot_input(compute_page(c.request), c.dsd_columns);
    const auto shown =
        testing::page_plot_input_from_text(testing::page_text(c.answers, c.dsd_columns));
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(built.header, shown->header);
    EXPECT_EQ(built.column_titles, shown->column_titles);
    EXPECT_EQ(built.dsd_columns, c.dsd_columns);
    ASSERT_EQ(built.lines.size(), shown->lines.size());
    for (std::size_t i = 0; i < built.lines.size(); ++i) {
      const PageLine& b = built.lines[i];
      const PageLine& s = shown->lines[i];
      SCOPED_TRACE(i);
      EXPECT_EQ(b.kind, s.kind);
      EXPECT_EQ(b.dec, s.dec);
      EXPECT_EQ(b.text, s.text);
      for (auto cell :
           {&PageRowCells::dec, &PageRowCells::hc, &PageRowCells::d, &PageRowCells::marker,
            &PageRowCells::z, &PageRowCells::dsd, &PageRowCells::cor30, &PageRowCells::err30})
        EXPECT_EQ(b.cells.*cell, s.cells.*cell);
    }
  }
}

}  // namespace
}  // namespace karvelo
