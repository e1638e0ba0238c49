// The passage chart's labels against each other and against the marks it
// draws, over a table of passages where the points crowd: the DR on the EP
// (no current), the moment at a fix, changes of leg close together. No
// label covers another, a mark or a set-and-drift arrow, and every change
// of leg carries its time.
// The overlap test is this file's own, on the boxes the chart reports.
#include "draw/passage_chart.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "fix/passage.h"

namespace karvelo {
namespace {

bool meet(const PageBox& a, const PageBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether a stroke crosses the box: points a tenth of a point apart along it.
bool crosses(const PassageChartLayout::Stroke& s, const PageBox& b) {
  const double length = std::hypot(s.to.x - s.from.x, s.to.y - s.from.y);
  const int n = static_cast<int>(length * 10) + 1;
  for (int k = 0; k <= n; ++k) {
    const double x = s.from.x + (s.to.x - s.from.x) * k / n;
    const double y = s.from.y + (s.to.y - s.from.y) * k / n;
    if (x > b.left && x < b.right && y > b.top && y < b.bottom) return true;
  }
  return false;
}

LogEntry leg(double hours, double course, double speed) {
  LogEntry e;
  e.time = hours * 3600;
  e.course = course;
  e.speed = speed;
  return e;
}

struct Case {
  const char* what;
  std::vector<LogEntry> log;
  double at_hours;
};

std::vector<Case> cases() {
  LogEntry departure = leg(0, 240, 6);
  departure.fix = GeoPoint{38, -30};
  LogEntry fix = leg(12, 200, 5);
  fix.fix = GeoPoint{37.2, -30.8};
  LogEntry west = leg(0, 270, 6);
  west.fix = GeoPoint{38, -30};
  LogEntry fix_north_west = leg(12, 270, 6);
  fix_north_west.fix = GeoPoint{38.1, -31.65};
  LogEntry current = leg(6, 260, 6.5);
  current.current_set = 110;
  current.current_drift = 0.8;
  return {
      // Without a current the EP is the DR: two labels for one point.
      {"DR on the EP", {departure, leg(6, 200, 5), leg(18, 260, 6)}, 20},
      // At a fix the DR, the EP and the fix's ring are one point, the
      // arrow of the current coming into it.
      {"the moment at a fix", {departure, leg(6, 200, 5), fix}, 12},
      // Changes every five minutes, half a mile apart, crowd each other's
      // times.
      {"changes close together",
       {departure, leg(1.0 / 12, 250, 6), leg(2.0 / 12, 200, 6), leg(3.0 / 12, 280, 6),
        leg(4.0 / 12, 180, 6), leg(5.0 / 12, 240, 6)},
       0.5},
      {"a current set off the DR", {departure, current, leg(12, 200, 5)}, 15},
      // The arrow from the DR comes into the fix from below on the right,
      // where its label would first go.
      {"an arrow on the fix's first place", {west, fix_north_west}, 14},
  };
}

class PassageChartLabels : public ::testing::TestWithParam<Case> {};

TEST_P(PassageChartLabels, CoverNoOtherLabelNorAMark) {
  const Passage p = Passage::worked(GetParam().log);
  ASSERT_TRUE(p.ok());
  PassageChartInput in = passage_chart_input(p, GetParam().at_hours * 3600, CurrentSource::log);
  for (const FixCurrent& f : p.fixes())
    in.fix_labels.push_back("fix " + std::to_string(f.time));
  for (const double t : in.change_times)
    in.change_labels.push_back("change " + std::to_string(t));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 600, 850);
  cairo_t* cr = cairo_create(surface);
  Canvas canvas(cr);
  const PassageChartLayout layout = draw_passage_chart(canvas, in);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);

  // The DR's and EP's, each fix's and each change's.
  ASSERT_EQ(layout.labels.size(), 2 + in.fixes.size() + in.changes.size());
  EXPECT_EQ(layout.labels[0].text, "DR");
  EXPECT_EQ(layout.labels[1].text, "EP");
  for (std::size_t i = 0; i < in.changes.size(); ++i)
    EXPECT_EQ(layout.labels[2 + in.fixes.size() + i].text, in.change_labels[i]);
  for (std::size_t i = 0; i < layout.labels.size(); ++i) {
    SCOPED_TRACE(layout.labels[i].text);
    for (std::size_t j = i + 1; j < layout.labels.size(); ++j)
      EXPECT_FALSE(meet(layout.labels[i].box, layout.labels[j].box)) << layout.labels[j].text;
    for (const PageBox& m : layout.marks)
      EXPECT_FALSE(meet(layout.labels[i].box, m));
    for (const PassageChartLayout::Stroke& a : layout.arrows)
      EXPECT_FALSE(crosses(a, layout.labels[i].box));
  }
}

INSTANTIATE_TEST_SUITE_P(Crowded, PassageChartLabels, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           std::string name;
                           for (const char ch : std::string(param.param.what))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

}  // namespace
}  // namespace karvelo
