// The compass check: a body's true azimuth at a moment and place, and from
// a compass bearing of it the compass error and, with the variation, the
// deviation; or its true amplitude at rising or setting, the bearing taken
// when its centre is on the celestial horizon.
//
// Angles in degrees; an error, a variation and a deviation are east
// positive (the compass reads less than true by an easterly error).
#ifndef KARVELO_FIX_COMPASS_H_
#define KARVELO_FIX_COMPASS_H_

#include <optional>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/ephemeris.h"
#include "almanac/time.h"
#include "altitude/altitude.h"
#include "core/geo_point.h"

namespace karvelo {

enum class CompassFault {
  none,
  not_observable,  // Aries
  below_horizon,   // the body is below the visible horizon (without amplitude)
  no_amplitude,    // the body neither rises nor sets there that day (or the place is a pole)
};

// A compass error larger than this (degrees, either way) is no compass's:
// a time, a body or a bearing taken wrongly (a morning and an afternoon
// mixed, the wrong star) gives such figures.
inline constexpr double kLargestLikelyCompassError = 30;

struct CompassRequest {
  almanac::Body body;
  almanac::Moment moment;
  GeoPoint position;
  std::optional<double> compass;    // the compass bearing, degrees
  std::optional<double> variation;  // east positive
  bool amplitude = false;
  // For the amplitude: the height of eye and the weather, which place the
  // visible horizon and bend the light; its body, hs, limb, sd and hp are
  // set here.
  AltitudeRequest conditions;
};

// The true amplitude: the bearing's angle from east at rising or from west
// at setting, toward the declination's side, sin A = sin Dec / cos Lat.
struct Amplitude {
  double angle = 0;     // A, 0..90
  bool rising = false;  // E (rising) or W (setting)
  bool north = false;   // N or S of east or west
  double zn = 0;        // the true bearing it gives
  // The centre's apparent altitude above the visible horizon when it is on
  // the celestial horizon (true altitude 0), degrees; and for the Sun and
  // the Moon the lower limb's height then in diameters of the body.
  std::optional<double> centre_above_visible;
  std::optional<double> lower_limb_diameters;
};

struct CompassResult {
  CompassFault fault = CompassFault::none;
  almanac::Position position;
  double hc = 0;  // the body's altitude at the place, degrees
  double zn = 0;  // its true azimuth, exactly
  std::optional<Amplitude> amplitude;
  // With a compass bearing: the true bearing checked against it (the
  // amplitude's Zn with amplitude, else zn), the error true - compass in
  // -180..180, and with the variation the deviation, error - variation.
  std::optional<double> compass;
  std::optional<double> error;
  std::optional<double> variation;
  std::optional<double> deviation;
  // The error is past kLargestLikelyCompassError.
  bool unlikely_error = false;
  bool ok() const { return fault == CompassFault::none; }
};

// Given: the request.
// Returned: the azimuth, and the amplitude, error and deviation as asked;
//   or the fault.
// Notes: without amplitude the body must stand above the visible horizon:
//   its upper limb (a star's or planet's centre) at a sextant altitude
//   above 0 for the height of eye. With it, rising or setting is told by
//   the hour angle at the moment (east of the meridian: rising).
CompassResult compute_compass(const CompassRequest& request);

// A book of bearings: the mean of the errors and of the deviations where
// each row has one.
struct CompassMeans {
  std::optional<double> error;
  std::optional<double> deviation;
};
CompassMeans mean_of(const std::vector<CompassResult>& rows);

// The same means gathered a bearing at a time, as a book is worked.
class CompassMeanSum {
 public:
  void add(const CompassResult& r);
  CompassMeans means() const;

 private:
  double errors_ = 0, deviations_ = 0;
  int n_error_ = 0, n_deviation_ = 0;
};

}  // namespace karvelo

#endif  // KARVELO_FIX_COMPASS_H_
