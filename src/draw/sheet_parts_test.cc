// The placement of labels on the plotting sheets: a label keeps clear of
// the lines, marks and labels before it where a free place is offered, and
// otherwise takes the place that covers least, inside the sheet.
#include "draw/sheet_parts.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace karvelo
