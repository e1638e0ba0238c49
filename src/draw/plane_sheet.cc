// Formulas in long double, kept as double, like the rest of the sight
// reduction.
#include "draw/plane_sheet.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/extended.h"
#include "draw/plot_text.h"
#include "draw/sheet_parts.h"

namespace karvelo {
namespace {

// The meridians are never spaced closer than this factor.
constexpr double kMinMeridianFactor = 1e-3;
// At most this many lines of the graticule each way.
constexpr double kGridLines = 7;

// The lower bound is applied last and wins if the bounds cross.
double clamped(double v, double lo, double hi) {
  return std::max(lo, std::min(hi, v));
}

}  // namespace

// Latitude 60 gives 0.5. The floor matters to graticule_of, which divides by the factor.
double meridian_factor_at(double lat) {
  const double rad = stored(Ext(lat) / kDegPerRad);
  return std::max(std::fabs(stored(cosl(Ext(rad)))), kMinMeridianFactor);
}

// Unwrapping first keeps a sheet whole across the 180th meridian: with the centre at 179 and p at
// -179, the longitude becomes 181, two degrees east, not 358 west.
SheetPoint to_sheet(const PlaneSheet& sheet, GeoPoint p) {
  const double ref = sheet.centre.lon;
  const double lon = unwrapped_lon(p.lon, ref);
  return {stored((Ext(lon) - ref) * kNmPerDegree * sheet.meridian_factor),
          stored((Ext(p.lat) - sheet.centre.lat) * kNmPerDegree)};
}

Graticule graticule_of(const PlaneSheet& sheet) {
  Graticule g;
  const double r = sheet.half_extent_nm;
  // Steps are whole minutes of arc; a half extent of 70 asks for a step from 140 / 7 = 20.
  const int lat_step = graticule_step(2 * r / kGridLines);
  g.parallel_step = lat_step / kMinutesPerDegree;
  const double lat_lo = clamped(sheet.centre.lat * kMinutesPerDegree - r, -5400, 5400);
  const double lat_hi = clamped(sheet.centre.lat * kMinutesPerDegree + r, -5400, 5400);
  // Counting in multiples of the step puts lines on round values: from 1790' with a step of 20', k
  // starts at 90, which is 30 degrees.
  for (int k = static_cast<int>(std::ceil(lat_lo / lat_step)); k * lat_step <= lat_hi; ++k) {
    const double lat = k * lat_step / kMinutesPerDegree;
    const double y = to_sheet(sheet, {lat, sheet.centre.lon}).y;
    g.parallels.push_back({lat, {-r, y}, {r, y}, latitude_label(lat)});
  }
  const int lon_step = graticule_step(2 * r / kGridLines / sheet.meridian_factor);
  g.meridian_step = lon_step / kMinutesPerDegree;
  // Dividing by the factor turns miles into minutes of longitude, capped at 10800, half a turn.
  const double span = std::min(r / sheet.meridian_factor, 10800.0);  // minutes each way
  const double lon_lo = sheet.centre.lon * kMinutesPerDegree - span;
  const double lon_hi = sheet.centre.lon * kMinutesPerDegree + span;
  for (int k = static_cast<int>(std::ceil(lon_lo / lon_step)); k * lon_step <= lon_hi; ++k) {
    const double lon = k * lon_step / kMinutesPerDegree;
    const double x = to_sheet(sheet, {sheet.centre.lat, lon}).x;
    // The loop may run past 180 degrees, so the stored longitude is reduced.
    g.meridians.push_back({reduce_lon(lon), {x, -r}, {x, r}, longitude_label(lon)});
  }
  return g;
}

}  // namespace karvelo
