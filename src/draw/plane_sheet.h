// The plane chart every plotting sheet is drawn on, like a universal
// plotting sheet: about a centre, a minute of latitude is a nautical mile
// and the meridians are spaced by a factor (the cosine of the sheet's
// latitude). Sheet coordinates are nautical miles east (x) and north (y)
// of the centre.
#ifndef KARVELO_DRAW_PLANE_SHEET_H_
#define KARVELO_DRAW_PLANE_SHEET_H_

#include <string>
#include <vector>

#include "core/geo_point.h"

namespace karvelo {

struct SheetPoint {
  double x = 0;  // nautical miles east of the sheet centre
  double y = 0;  // nautical miles north
};

struct PlaneSheet {
  GeoPoint centre;
  double meridian_factor = 1;  // nautical miles per minute of longitude
  double half_extent_nm = 1;   // the sheet spans +-this in x and in y
};

// A parallel or a meridian of the graticule across the whole sheet.
struct GraticuleLine {
  double degrees = 0;  // the latitude, or the longitude reduced to -180..180
  SheetPoint from, to;
  std::string label;  // "31°00'N", "151°00'W"
};

struct Graticule {
  double parallel_step = 0;              // degrees between labelled parallels
  double meridian_step = 0;              // degrees between labelled meridians
  std::vector<GraticuleLine> parallels;  // south to north
  std::vector<GraticuleLine> meridians;  // west to east
};

// Given: a latitude, degrees.
// Returned: |cos(latitude)|, never under 1e-3 (about 89.94 degrees), so a
//   sheet stays finite at a pole.
double meridian_factor_at(double lat);

// Given: a sheet and a position whose longitude may differ from the
//   centre's by whole turns.
// Returned: its sheet position, the longitude taken within 180 of the
//   centre's.
SheetPoint to_sheet(const PlaneSheet& sheet, GeoPoint p);

// The graticule over the whole sheet, at most about seven lines each way;
// no parallel beyond a pole, no meridian repeated past a whole turn.
Graticule graticule_of(const PlaneSheet& sheet);

}  // namespace karvelo

#endif  // KARVELO_DRAW_PLANE_SHEET_H_
