// The plotting sheet of an intercept, as geometry: where every line, mark
// and label goes, worked out apart from any drawing so it can be checked
// against the intercept screen's numbers.
//
// The sheet is a small-area plane chart like a universal plotting sheet:
// centred midway between the AP and the DR, a minute of latitude is a
// nautical mile and the meridians are spaced by the cosine of the mid
// latitude. Sheet coordinates are nautical miles east (x) and north (y) of
// the centre.
//
// The intercept is laid off the way the intercept screen lays it off for
// its end point: on the plane chart at the AP (a longitude offset divided
// by the cosine of the AP latitude). So the intercept point is the screen's
// end point, and directions (Zn, the LOP's Zn +- 90) are exact in that
// chart. On the sheet the east-west scale differs from it by
// cos(mid latitude) / cos(AP latitude), a quarter degree of latitude apart
// at most: well under a tenth of a degree of direction below 60 degrees.
#ifndef KARVELO_DRAW_LOP_PLOT_H_
#define KARVELO_DRAW_LOP_PLOT_H_

#include <string>
#include <vector>

#include "draw/plane_sheet.h"

namespace karvelo {

// What the intercept screen knows, in signed degrees: north and east
// positive.
struct LopPlotInput {
  double ap_lat = 0;
  double ap_lon = 0;  // need not be reduced to -180..180
  double dr_lat = 0;
  double dr_lon = 0;
  double zn = 0;         // true azimuth, degrees
  double intercept = 0;  // hc_corrected - ho, degrees: negative is toward
  double ep_lat = 0;     // the LOP end point the screen prints
  double ep_lon = 0;
  double hc_corrected = 0;
  double ho = 0;
  bool toward = false;  // ho > hc_corrected
  // The AP, DR and end point as the intercept screen names them
  // ("31°00.0'N 151°11.0'W"); empty: named by their signs.
  std::string ap_position;
  std::string dr_position;
  std::string ep_position;
  // Caption lines describing the sight as entered (DR, declination, GHA,
  // Ho), drawn above the results. Empty: a line with the DR and Ho.
  std::vector<std::string> inputs_caption;
};

// The marks' and lines' positions keep their longitudes continuous across
// the sheet: within 180 of its centre.
struct PlotMark {
  GeoPoint geo;
  SheetPoint at;
  std::string label;     // "AP", "DR", "EP"
  std::string position;  // "31°00.0'N 151°11.0'W"
};

// A segment on the sheet, with its ends also as positions.
struct PlotLine {
  GeoPoint geo_from, geo_to;
  SheetPoint from, to;
  double bearing = 0;  // true direction from `from` to `to`, degrees 0..360
};

struct LopPlotGeometry {
  GeoPoint centre;
  double mid_lat = 0;
  double meridian_factor = 0;            // nautical miles per minute of longitude
  double half_extent_nm = 0;             // the sheet spans +-this in x and in y
  double parallel_step = 0;              // degrees between labelled parallels
  double meridian_step = 0;              // degrees between labelled meridians
  std::vector<GraticuleLine> parallels;  // south to north
  std::vector<GraticuleLine> meridians;  // west to east
  double scale_bar_nm = 0;               // length of the distance scale
  int scale_bar_divisions = 0;

  PlotMark ap, dr;
  // The AP moved |intercept| along Zn (toward) or against it (away): the
  // LOP end point as the screen computes it.
  PlotMark intercept_point;
  // The end point as the screen printed it: on the LOP, within the
  // screen's rounding of the intercept point.
  PlotMark end_point;
  // Through the AP and the intercept point, ending in an arrow towards Zn.
  PlotLine azimuth;
  // From the AP to the intercept point (zero length for a zero intercept).
  PlotLine intercept;
  // Through the intercept point at right angles to the azimuth line,
  // from the Zn - 90 side to the Zn + 90 side.
  PlotLine lop;
  double intercept_distance_nm = 0;  // |intercept| in nautical miles: unsigned
  bool toward = false;

  // The caption: the sight (inputs_caption) and the results, one per line.
  std::vector<std::string> caption;
};

LopPlotGeometry plot_lop(const LopPlotInput& in);

// The plane chart of the geometry: its centre, meridian factor and extent.
PlaneSheet sheet_of(const LopPlotGeometry& g);

// Sheet position of a point for a geometry's centre and meridian factor.
SheetPoint to_sheet(const LopPlotGeometry& g, GeoPoint p);

// The offset of `to` from `from` in nautical miles east (x) and north (y)
// on the plane chart at `chart_lat` (the AP latitude: the chart the
// screen's end point is worked in). Longitudes may differ by a turn.
SheetPoint chart_offset_nm(GeoPoint from, GeoPoint to, double chart_lat);

}  // namespace karvelo

#endif  // KARVELO_DRAW_LOP_PLOT_H_
