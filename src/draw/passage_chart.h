// The passage on a Mercator chart: the DR track from each fix along the
// legs, the track over the ground, the points where the legs change with
// their times, each fix with its time and the set-and-drift arrow from the
// DR run up to it, and the DR and EP at the moment asked for; at a scale
// that fits the passage on an A4 page, with the parallels and meridians
// named. No label covers another: each is set beside its point where it is
// clear of the other labels and the marks.
#ifndef KARVELO_DRAW_PASSAGE_CHART_H_
#define KARVELO_DRAW_PASSAGE_CHART_H_

#include <optional>
#include <string>
#include <vector>

#include "draw/canvas.h"
#include "draw/sheet_parts.h"
#include "draw/surface.h"
#include "fix/passage.h"

namespace karvelo {

struct PassageChartInput {
  std::vector<std::vector<GeoPoint>> dr_runs;  // the DR from each fix to the next
  std::vector<GeoPoint> ground;                // the track over the ground
  std::vector<GeoPoint> changes;               // where a leg began without a fix
  std::vector<double> change_times;            // each change's time, the passage's seconds
  std::vector<std::string> change_labels;
  std::vector<GeoPoint> fixes;
  std::vector<GeoPoint> fix_drs;                      // the DR at each fix's time
  std::vector<std::optional<ErrorEllipse>> ellipses;  // each fix's, where it has one
  std::vector<std::string> fix_labels;
  GeoPoint dr, ep;  // at the moment
  std::string title;
};

// Given: a worked passage, the moment and the EP's current.
// Returned: what the chart draws (the labels left for the caller: a fix's
//   and a change's from its time).
PassageChartInput passage_chart_input(const Passage& p, double at, CurrentSource current);

// Where the chart's labels went, and the marks they keep clear of, in
// points on the page.
struct PassageChartLayout {
  struct Label {
    std::string text;
    PageBox box;
  };
  std::vector<Label> labels;   // the DR's, the EP's, the fixes' and the changes'
  std::vector<PageBox> marks;  // the DR's cross, the EP's dot, the fixes' rings, the changes' dots
  struct Stroke {
    PagePoint from, to;
  };
  std::vector<Stroke> arrows;  // the set-and-drift arrows, from the DR to the fix
};

// Draws the chart on an A4 portrait page. The DR's, the EP's and each
// fix's label are always drawn, where they cover least; a change's only
// where it covers nothing (a crowded log's changes go without).
PassageChartLayout draw_passage_chart(Canvas& c, const PassageChartInput& in);

// Given: the chart's input and the file. Returned: empty when written.
DrawingResult write_passage_chart(const PassageChartInput& input, const std::string& path);

}  // namespace karvelo

#endif  // KARVELO_DRAW_PASSAGE_CHART_H_
