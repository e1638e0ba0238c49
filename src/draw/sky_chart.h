// The sky chart of a star plan, as a star finder shows the sky, on one A4
// portrait page: the horizon circle with N, E, S, W and every 30 degrees of
// azimuth, the altitude circles every 15 degrees to the zenith at the
// centre, every body up drawn by its magnitude and named, the seven
// selected ringed and the best three filled, each of them with its Hc, Zn
// and the Hs to preset, a body near the Sun named with its mark in the
// Sun's ink (listed, never chosen), the Moon with its phase, the Sun when up and an
// arrow to its azimuth when below, a title with the DR, the moment and the Sun's altitude,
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
#include "draw/sheet_parts.h"
#include "draw/surface.h"
#include "fix/star_finder.h"
#include "text/record.h"

namespace karvelo {

struct SkyChartInput {
  StarPlan plan;
  // Each body's mark as the plan's record gives it ("near Sun", "low"), in
  // the plan's order; a body near the Sun is always named, with its mark.
  std::vector<std::string> marks;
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
// The same with the plan's own record.
SkyChartInput sky_chart_input(const StarPlan& plan, const std::string& moment);

// Where a chart's labels went, and the marks, lines and rings they keep
// clear of, in points on the page.
struct SkyChartLayout {
  struct Label {
    std::vector<std::string> lines;
    PageBox box;
  };
  struct Ring {
    PagePoint centre;
    double radius = 0;
  };
  struct Stroke {
    PagePoint from, to;
  };
  std::vector<Label> labels;    // the bodies' and the Sun's
  std::vector<PageBox> marks;   // the bodies, the zenith cross, the rim's figures, the Sun's arrow
  std::vector<Ring> rings;      // the horizon (the altitude circles are a grid labels may cross)
  std::vector<Stroke> strokes;  // the rim's ticks, the Sun's arrow
  int unnamed = 0;              // bodies not chosen whose names found no clear place
};

// Draws the chart on an A4 portrait page, in points. Every label keeps
// clear of every other, of the marks, the rings and the horizon: a chosen
// body's always (with its Hc, Zn and the Hs to preset), another's where it
// can, else its name is left off.
SkyChartLayout draw_sky_chart(Canvas& canvas, const SkyChartInput& in);

// Writes the chart to `path`; the format comes from the extension (.svg,
// .pdf, .png).
DrawingResult write_sky_chart(const SkyChartInput& in, const std::string& path);

}  // namespace karvelo

#endif  // KARVELO_DRAW_SKY_CHART_H_
