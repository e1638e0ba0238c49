// The plotting sheet of a fix from several sights, on one A4 portrait page:
// a plane chart centred on the fix (a minute of latitude a nautical mile,
// the meridians spaced by the cosine of its latitude) with the graticule,
// every line of position at the fix time (lines advanced or retired from
// another time dashed, each labelled with its body and time), the short
// azimuth from each AP (named by its body) to its line, a compass rose, the DR track with a tick at
// each sight and at the fix, the fix with its time and its 95 % error ellipse, the distance scale
// and a caption with the numbers. Every label is placed after the lines and marks, each clear of
// them and of the labels before it wherever the sheet leaves room.
//
// A run of more than kMostLabelledLines sights (a book of thousands) draws
// every line, AP, azimuth and tick, but labels only the fix and the track;
// the caption names as many sights as the page holds below the chart
// (kMostCaptionSights) and counts the rest: the labels would hide each
// other, and placing each clear of all the others would cost the square of
// the sights. The sheet's cost then grows with the sights, not with their
// square.
#ifndef KARVELO_DRAW_FIX_SHEET_H_
#define KARVELO_DRAW_FIX_SHEET_H_

#include <optional>
#include <string>
#include <vector>

#include "draw/canvas.h"
#include "draw/surface.h"
#include "fix/fix.h"

namespace karvelo {

// The most lines the sheet labels one by one.
inline constexpr std::size_t kMostLabelledLines = 24;
// The most sights the caption lists.
inline constexpr std::size_t kMostCaptionSights = 12;

// One line of position at the fix time.
struct FixPlotLine {
  GeoPoint ap;              // the AP moved along the track to the fix time
  double zn = 0;            // degrees true
  double intercept_nm = 0;  // Hc - Ho: positive away
  bool advanced = false;    // observed at another time than the fix's
  std::string label;        // "Vega 20:10:00"
  std::string ap_label;     // "AP Vega", "AP Sun (2)" where a body has several
};

// A point of the DR track with its time.
struct TrackTick {
  GeoPoint at;
  std::string label;  // "20:10:00"
};

struct FixPlotInput {
  std::vector<FixPlotLine> lines;
  std::vector<TrackTick> track;  // in time order, the fix time among them
  GeoPoint fix;
  std::string fix_label;  // "Fix 20:30:00"
  std::optional<ErrorEllipse> ellipse;
  std::vector<std::string> caption;
  // The time scales' note, past the end of the leap-second table: set at the
  // page's foot, the caption kept above it.
  std::optional<std::string> scale_note;
};

// Given: a fix worked without a fault, each sight's time and the fix time
//   as the text gives them (ISO 8601); the sheet writes their clock,
//   "05:46:50".
// Returned: what the sheet shows, its texts composed by the text layer.
FixPlotInput fix_plot_input(const FixResult& fix, const std::vector<std::string>& sight_hours,
                            const std::string& fix_time);

// Draws the sheet on an A4 portrait page, in points.
void draw_fix_sheet(Canvas& canvas, const FixPlotInput& in);

// Writes the sheet to `path`; the format comes from the extension (.svg,
// .pdf, .png).
DrawingResult write_fix_sheet(const FixPlotInput& in, const std::string& path);

}  // namespace karvelo

#endif  // KARVELO_DRAW_FIX_SHEET_H_
