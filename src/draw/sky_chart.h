// The sky chart of a star plan, as a star finder shows the sky, on one A4
// portrait page: the horizon circle with N, E, S, W and every 30 degrees of
// azimuth, the altitude circles every 15 degrees to the zenith at the
// centre, every body up drawn by its magnitude and named, the seven
// selected ringed and the best three filled, the Moon with its phase and
// the Sun when up, a title with the DR, the moment and the Sun's altitude,
// and a caption with the best three and their crossings.
//
// The sky is seen looking up, as it stands overhead: north at the top, east
// on the left, west on the right; the distance from the centre is the
// zenith distance (an azimuthal equidistant projection).
#ifndef KARVELO_DRAW_SKY_CHART_H_
#define KARVELO_DRAW_SKY_CHART_H_

#include <string>
#include <vector>

#include "draw/canvas.h"
#include "draw/surface.h"
#include "fix/star_finder.h"
#include "text/record.h"

namespace karvelo {

struct SkyChartInput {
  StarPlan plan;
  std::vector<std::string> title;    // the lines under the heading
  std::vector<std::string> caption;  // the lines under the chart
};

// Given: a plan, its record (text/sight_records.h) and the moment as the
//   command line shows it ("2024-06-03 01:14 UT", with the zone time where
//   one was asked for).
// Returned: the chart's input, its texts composed from the plan, each
//   body's Zn as the record shows it.
SkyChartInput sky_chart_input(const StarPlan& plan, const Record& record,
                              const std::string& moment);

// Draws the chart on an A4 portrait page, in points.
void draw_sky_chart(Canvas& canvas, const SkyChartInput& in);

// Writes the chart to `path`; the format comes from the extension (.svg,
// .pdf, .png).
DrawingResult write_sky_chart(const SkyChartInput& in, const std::string& path);

}  // namespace karvelo

#endif  // KARVELO_DRAW_SKY_CHART_H_
