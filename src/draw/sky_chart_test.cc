// The sky chart's labels against each other and against what the chart
// draws, over a table of places and moments: no label covers another, a
// body's mark, the zenith cross, a figure of the rim, or crosses a ring or
// the horizon; each chosen body is labelled with its Hc, Zn and Hs. The
// checks are this file's own geometry, sampled along the boxes' edges,
// not the placer's.
#include "draw/sky_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "almanac/time.h"
#include "draw/surface.h"
#include "fix/star_finder.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/fix_lines.h"

namespace karvelo {
namespace {

struct Case {
  const char* what;
  double lat, lon;
  const char* moment;
};

StarPlan plan_at(const Case& c) {
  const almanac::TimeParse t = almanac::parse_time(c.moment);
  EXPECT_TRUE(t.error.empty()) << t.error;
  PlanRequest q;
  q.moment = almanac::moment_from_utc(t.utc);
  q.track.dr = {c.lat, c.lon};
  q.track.time = almanac::tt_seconds_from_j2000(q.moment);
  return plan_sights(q);
}

bool meet(const PageBox& a, const PageBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Points round the edge of a box, a point apart at most.
std::vector<PagePoint> edge_of(const PageBox& b) {
  std::vector<PagePoint> points;
  const int nx = static_cast<int>(std::ceil(b.right - b.left)) + 1;
  const int ny = static_cast<int>(std::ceil(b.bottom - b.top)) + 1;
  for (int i = 0; i <= nx; ++i) {
    const double x = b.left + (b.right - b.left) * i / nx;
    points.push_back({x, b.top});
    points.push_back({x, b.bottom});
  }
  for (int i = 0; i <= ny; ++i) {
    const double y = b.top + (b.bottom - b.top) * i / ny;
    points.push_back({b.left, y});
    points.push_back({b.right, y});
  }
  return points;
}

// A circle crosses a box when the box's edge has points on both sides of
// it (the box is convex: a circle wholly inside it would enclose the
// centre, which the rings' centre, the zenith cross, keeps clear).
bool crosses(const PageBox& b, const SkyChartLayout::Ring& r) {
  bool in = false, out = false;
  for (const PagePoint& p : edge_of(b)) {
    const double d = std::hypot(p.x - r.centre.x, p.y - r.centre.y);
    in = in || d <= r.radius;
    out = out || d >= r.radius;
  }
  return in && out;
}

bool on_stroke(const PageBox& b, const SkyChartLayout::Stroke& s) {
  for (int i = 0; i <= 200; ++i) {
    const double x = s.from.x + (s.to.x - s.from.x) * i / 200;
    const double y = s.from.y + (s.to.y - s.from.y) * i / 200;
    if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) return true;
  }
  return false;
}

class SkyChartLabels : public ::testing::TestWithParam<Case> {};

TEST_P(SkyChartLabels, CoverNothingAndNameTheChosenWithTheirFigures) {
  const StarPlan plan = plan_at(GetParam());
  const SkyChartInput in = sky_chart_input(plan, GetParam().moment);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 600, 850);
  cairo_t* cr = cairo_create(surface);
  Canvas canvas(cr);
  const SkyChartLayout layout = draw_sky_chart(canvas, in);

  const std::vector<SkyChartLayout::Label>& labels = layout.labels;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const PageBox& b = labels[i].box;
    SCOPED_TRACE(labels[i].lines.front());
    EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right <= kA4Portrait.width_pt &&
                b.bottom <= kA4Portrait.height_pt);
    // The box holds its lines as the font sets them.
    for (const std::string& line : labels[i].lines) {
      canvas.font(8);
      EXPECT_LE(canvas.text_width(line) * 6.5 / 8, b.right - b.left + 0.01) << line;
    }
    for (std::size_t j = i + 1; j < labels.size(); ++j)
      EXPECT_FALSE(meet(b, labels[j].box)) << "over " << labels[j].lines.front();
    for (const PageBox& m : layout.marks)
      EXPECT_FALSE(meet(b, m)) << "over a mark at " << m.left << ", " << m.top;
    for (const SkyChartLayout::Ring& r : layout.rings)
      EXPECT_FALSE(crosses(b, r)) << "across the ring of radius " << r.radius;
    for (const SkyChartLayout::Stroke& s : layout.strokes)
      EXPECT_FALSE(on_stroke(b, s)) << "on a stroke at " << s.from.x << ", " << s.from.y;
  }
  // Each chosen body: its name, then its Hc and Zn, then its Hs, as the
  // plan's table writes them.
  for (const PlanBody& b : plan.bodies) {
    if (!b.selected) continue;
    SCOPED_TRACE(b.sky.name);
    std::vector<std::string> expected = {b.sky.name, "Hc " + to_utf8(altitude_text(b.sky.hc)) +
                                                         "  Zn " + to_utf8(bearing_text(b.sky.zn))};
    if (b.hs) expected.push_back("Hs " + to_utf8(altitude_text(*b.hs)));
    int found = 0;
    for (const SkyChartLayout::Label& l : labels)
      found += l.lines == expected ? 1 : 0;
    EXPECT_EQ(found, 1);
  }
  // Each body near the Sun: its name with its mark beneath, never left off.
  for (const PlanBody& b : plan.bodies) {
    if (b.mark != SkyMark::near_sun) continue;
    const std::vector<std::string> expected = {b.sky.name, "near Sun"};
    EXPECT_EQ(std::count_if(labels.begin(), labels.end(),
                            [&](const SkyChartLayout::Label& l) { return l.lines == expected; }),
              1)
        << b.sky.name;
  }
  int sun_below = 0;
  for (const SkyChartLayout::Label& l : labels)
    sun_below += l.lines.front() == "Sun below" ? 1 : 0;
  EXPECT_EQ(sun_below, plan.sun_hc < 0 ? 1 : 0);
  // Most names find a place; a crowded horizon may leave a few off.
  EXPECT_LE(layout.unnamed * 5, static_cast<int>(plan.bodies.size())) << layout.unnamed;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

INSTANTIATE_TEST_SUITE_P(PlacesAndMoments, SkyChartLabels,
                         ::testing::Values(
                             // Saturn by Jupiter, Nunki at the horizon by the 240° figure.
                             Case{"evening_30N", 30, 0, "2020-12-21T17:46:10Z"},
                             // Alpheratz near the zenith, Mirfak by the horizon.
                             Case{"evening_40N_june", 40.41667, -70.91667, "2024-06-15T01:09:00Z"},
                             Case{"morning_40N_june", 40.41667, -70.91667, "2024-06-15T08:19:00Z"},
                             Case{"day_sun_and_moon", 40.41667, -70.91667, "2024-06-14T16:00:00Z"},
                             Case{"evening_equator", 0, 0, "2024-03-20T18:20:00Z"},
                             Case{"morning_35S", -33.86, 151.2, "2024-06-01T19:30:00Z"},
                             Case{"evening_60N", 60, -20, "2024-09-22T20:30:00Z"},
                             Case{"night_70S", -70, 10, "2024-06-21T00:00:00Z"},
                             Case{"evening_20S_date_line", -20, 179.9, "2023-11-05T07:10:00Z"},
                             Case{"morning_50N_winter", 50, 5, "2025-01-10T06:40:00Z"}),
                         [](const ::testing::TestParamInfo<Case>& p) {
                           return std::string(p.param.what);
                         });

}  // namespace
}  // namespace karvelo
