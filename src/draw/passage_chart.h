// The passage on a Mercator chart: the DR track from each fix along the
// legs, the track over the ground, the points where the legs change, each
// fix with its time and the set-and-drift arrow from the DR run up to it,
// and the DR and EP at the moment asked for; at a scale that fits the
// passage on an A4 page, with the parallels and meridians named.
#ifndef KARVELO_DRAW_PASSAGE_CHART_H_
#define KARVELO_DRAW_PASSAGE_CHART_H_

#include <optional>
#include <string>
#include <vector>

#include "draw/surface.h"
#include "fix/passage.h"

namespace karvelo {

struct PassageChartInput {
  std::vector<std::vector<GeoPoint>> dr_runs;  // the DR from each fix to the next
  std::vector<GeoPoint> ground;                // the track over the ground
  std::vector<GeoPoint> changes;               // where a leg began without a fix
  std::vector<GeoPoint> fixes;
  std::vector<GeoPoint> fix_drs;                      // the DR at each fix's time
  std::vector<std::optional<ErrorEllipse>> ellipses;  // each fix's, where it has one
  std::vector<std::string> fix_labels;
  GeoPoint dr, ep;  // at the moment
  std::string title;
};

// Given: a worked passage, the moment and the EP's current.
// Returned: what the chart draws (the labels left for the caller).
PassageChartInput passage_chart_input(const Passage& p, double at, CurrentSource current);

// Given: the chart's input and the file. Returned: empty when written.
DrawingResult write_passage_chart(const PassageChartInput& input, const std::string& path);

}  // namespace karvelo

#endif  // KARVELO_DRAW_PASSAGE_CHART_H_
