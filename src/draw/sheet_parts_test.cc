// The placement of labels on the plotting sheets: a label keeps clear of
// the lines, marks and labels before it where a free place is offered, and
// otherwise takes the place that covers least, inside the sheet.
#include "draw/sheet_parts.h"

#include <gtest/gtest.h>

#include <vector>

#include "draw/run_sheet.h"

namespace karvelo {
namespace {

constexpr PageBox kSheet{0, 0, 100, 100};

TEST(LabelPlacer, TakesTheFirstFreeCandidate) {
  struct Case {
    const char* what;
    std::vector<PageBox> candidates;
    std::size_t chosen;
  };
  LabelPlacer labels(kSheet);
  labels.avoid(PagePoint{0, 50}, PagePoint{100, 50});  // a line across the middle
  labels.avoid(PageBox{10, 10, 20, 20});               // a mark
  const Case cases[] = {
      {"on the line, then above it", {{40, 45, 60, 55}, {40, 30, 60, 40}}, 1},
      {"on the mark, then beside it", {{15, 15, 25, 18}, {30, 15, 38, 18}}, 1},
      // The label placed just before holds its place for the next.
      {"on the label above the line, then below", {{45, 32, 55, 38}, {40, 60, 60, 70}}, 1},
      {"out of the sheet, then in", {{90, 60, 110, 70}, {70, 80, 90, 90}}, 1},
      {"free at once", {{60, 5, 70, 9}, {0, 45, 100, 55}}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(labels.place(c.candidates), c.chosen) << c.what;
}

TEST(LabelPlacer, WithNoFreePlaceTakesTheLeastCoveredInside) {
  LabelPlacer labels(kSheet);
  labels.avoid(PagePoint{0, 50}, PagePoint{100, 50});
  labels.avoid(PagePoint{50, 0}, PagePoint{50, 100});
  // Across both lines, across one, across one again, and clear but out of
  // the sheet: the first across one wins.
  EXPECT_EQ(labels.place({{40, 45, 60, 55}, {40, 20, 60, 30}, {20, 45, 30, 55}, {-20, 5, -5, 10}}),
            1u);
  EXPECT_EQ(labels.overlaps({45, 22, 55, 28}), 2);  // the line and the label just placed
}

TEST(LabelPlacer, KeepsAClearanceFromALine) {
  LabelPlacer labels(kSheet);
  labels.avoid(PagePoint{0, 50}, PagePoint{100, 0});  // a slanting line
  EXPECT_EQ(labels.overlaps({40, 30, 60, 34}), 1);    // the line passes at y = 30 at x = 40
  EXPECT_EQ(labels.overlaps({40, 31, 60, 40}), 1);    // within the clearance of its corner
  EXPECT_EQ(labels.overlaps({10, 60, 30, 70}), 0);    // well below
  EXPECT_EQ(labels.overlaps({0, 0, 20, 10}), 0);      // well above
}

// The run sheet's axes: ticks at round values, as many as the axis holds.
TEST(RoundTicks, AreMultiplesOfTheSmallestStepThatFits) {
  struct Case {
    const char* what;
    double lo, hi;
    const std::vector<double>& steps;
    int most;
    double step;
    std::vector<double> at;
  };
  const Case cases[] = {
      // 13:29:38 to 13:34:08 (the sheet once ticked -22 s, 45 s, 113 s).
      {"four and a half minutes",
       48578,
       48848,
       kTimeTickSteps,
       7,
       60,
       {48600, 48660, 48720, 48780, 48840}},
      {"a minute and a half",
       48590,
       48680,
       kTimeTickSteps,
       7,
       15,
       {48600, 48615, 48630, 48645, 48660, 48675}},
      // 45°59.4' to 46°57.4' (once 45°59.5', 46°13.9', ...), in minutes.
      {"58 minutes of arc",
       2759.4,
       2817.4,
       kAltitudeTickSteps,
       8,
       10,
       {2760, 2770, 2780, 2790, 2800, 2810}},
      {"a third of a minute",
       2760.05,
       2760.4,
       kAltitudeTickSteps,
       8,
       0.1,
       {2760.1, 2760.2, 2760.3, 2760.4}},
      {"across zero", -0.25, 0.3, kAltitudeTickSteps, 8, 0.1, {-0.2, -0.1, 0, 0.1, 0.2, 0.3}},
      {"wider than the largest step holds", 0, 100000, kTimeTickSteps, 7, 7200, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AxisTicks t = round_ticks(c.lo, c.hi, c.steps, c.most);
    EXPECT_EQ(t.step, c.step);
    if (c.at.empty()) {
      EXPECT_EQ(t.at.size(), 14u);  // 0 to 93600 every 2 h
      continue;
    }
    ASSERT_EQ(t.at.size(), c.at.size());
    for (std::size_t i = 0; i < c.at.size(); ++i)
      EXPECT_NEAR(t.at[i], c.at[i], 1e-9);
  }
}

}  // namespace
}  // namespace karvelo
