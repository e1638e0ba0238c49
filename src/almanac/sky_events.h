// The moments a body's altitude at a position crosses a given altitude:
// rising and setting, the twilights, the Sun's centre at any depression
// below the horizon. The observer may stand still or move with the vessel.
//
// A crossing is reckoned on the body's topocentric place (its horizontal
// parallax applied, which matters for the Moon) and on the geometric
// altitude, with no refraction: a threshold on the visible horizon carries
// the refraction there as part of its altitude (kHorizonRefraction).
#ifndef KARVELO_ALMANAC_SKY_EVENTS_H_
#define KARVELO_ALMANAC_SKY_EVENTS_H_

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/ephemeris.h"
#include "almanac/time.h"
#include "core/geo_point.h"

namespace karvelo::almanac {

// The refraction at the visible horizon of an observer at sea level, the
// almanac's adopted 34', degrees.
inline constexpr double kHorizonRefraction = 34.0 / 60;

// Which point of the body's disc crosses.
enum class Limb { centre, upper };

// The altitude sought: degrees, topocentric and geometric (no refraction),
// of the body's centre or upper limb.
struct Threshold {
  double altitude = 0;
  Limb limb = Limb::centre;
};

// The almanac's definitions: sunrise, sunset, moonrise and moonset are the
// upper limb on the visible horizon; civil and nautical twilight the Sun's
// centre 6 and 12 degrees below the horizon.
inline constexpr Threshold kRiseSet{-kHorizonRefraction, Limb::upper};
inline constexpr Threshold kCivilTwilight{-6, Limb::centre};
inline constexpr Threshold kNauticalTwilight{-12, Limb::centre};

// The Sun's centre `depression` degrees below the horizon (9 for the
// moment stars and horizon are both seen).
inline constexpr Threshold sun_depression(double depression) {
  return {-depression, Limb::centre};
}

// Where the observer is at each moment: a fixed position, or the DR of a
// vessel under way. Positions in decimal degrees, north and east positive.
using ObserverAt = std::function<GeoPoint(const Moment&)>;
ObserverAt fixed_observer(GeoPoint where);

// Where a body's places at whole hours of UTC come from: body_place, or a
// run of pages' places (PagePlaces).
using HourlyPlace = std::function<Position(const Moment& whole_hour)>;

// One body's places through a span of time: computed at whole hours of UTC
// as they are first asked for, and kept, and between the hours by
// four-point interpolation. Many searches over the same days (the 31
// latitudes of a page, the eight events at a position) then share the
// ephemeris work.
//
// Notes: the interpolated GHA, Dec, SD and HP stay within 0.001' of the
//   single-body function's for every body class. v and d are not carried.
//   The hours kept are a bounded few around the last asked for (an hour
//   let go and asked for again is computed again, to the same bits): a
//   year's search holds no more than a day's. Not for several threads at
//   once (the ephemeris is not).
class BodyPlaces {
 public:
  // The places from body_place.
  explicit BodyPlaces(Body body);
  // The places from `source`, asked at each whole hour (utc_hour_moment).
  BodyPlaces(Body body, HourlyPlace source);

  // Given: a moment.
  // Returned: the body's place then: gha (0..360), dec, and sd, hp and
  //   distance_au where the body has them.
  Position at(const Moment& m);

  const Body& body() const { return body_; }

 private:
  const Position& node(long hour);
  Body body_;
  HourlyPlace source_;
  std::map<long, Position> nodes_;
  long last_hour_ = 0;
  std::array<const Position*, 4> last_nodes_{};
};

// Given: a body's place, the observer's position and the limb.
// Returned: the topocentric geometric altitude of that limb, degrees.
// Notes: the parallax in altitude is asin(sin HP cos h) for the geocentric
//   altitude h, on a spherical earth; the limb adds SD. A body without HP or
//   SD (a star, a planet without HP) is taken at its geocentric centre.
double topocentric_altitude(const Position& place, GeoPoint observer, Limb limb);

enum class Crossing { rising, setting };

struct CrossingTime {
  Moment moment;
  Crossing direction = Crossing::rising;
  GeoPoint observer;  // where the observer was then
};

// Every crossing in an interval, and the body's side of the threshold at the
// interval's start: with no crossings, where it stayed all through.
struct CrossingSearch {
  std::vector<CrossingTime> crossings;  // in time order
  bool above_at_start = false;
};

// Given: the body's places, the observer, the threshold, and the interval
//   from `start` for `seconds` (positive).
// Returned: the moments in the interval when the body's altitude (as
//   topocentric_altitude gives it, at the observer's position of that
//   moment) equals the threshold, rising or setting, to 0.1 s.
// Notes: the altitude is sampled at the interval's ends and at every
//   meridian passage, upper and lower, between (found from the hour angle
//   every hour); between two passages the altitude only rises or only
//   falls, so each stretch holds at most one crossing (to within the
//   body's own motion in declination, which only blurs crossings grazing
//   the threshold by less than a few seconds of time). The observer
//   function is asked at every trial moment, so a track that moves is
//   followed as it goes.
CrossingSearch find_crossings(BodyPlaces& places, const ObserverAt& observer, Threshold threshold,
                              const Moment& start, double seconds);

// The same searches for several thresholds of one body over one interval,
// in their order, sharing the samples (each result as find_crossings
// gives it alone).
std::vector<CrossingSearch> find_crossings(BodyPlaces& places, const ObserverAt& observer,
                                           const std::vector<Threshold>& thresholds,
                                           const Moment& start, double seconds);

// The moments the searches sample a body's altitude at through an
// interval: its ends and every meridian passage, upper and lower, between
// (seconds from its start). They hang on the observer's longitude alone, so
// searches at many latitudes of one meridian may share them.
std::vector<double> crossing_samples(BodyPlaces& places, const ObserverAt& observer,
                                     const Moment& start, double seconds);

// find_crossings for several thresholds on samples crossing_samples gave
// for the same body, interval and longitude (each result the same).
std::vector<CrossingSearch> find_crossings(BodyPlaces& places, const ObserverAt& observer,
                                           const std::vector<Threshold>& thresholds,
                                           const Moment& start, const std::vector<double>& samples);

// The first crossing in one direction, or none, within the interval, as
// find_crossings finds it.
std::optional<CrossingTime> first_crossing(BodyPlaces& places, const ObserverAt& observer,
                                           Threshold threshold, Crossing direction,
                                           const Moment& start, double seconds);

// The UT day that begins at 00:00 of the date's day (its time of day
// ignored), as the start of an interval of 86400 s.
Moment start_of_day(const UtcTime& date);
inline constexpr double kSecondsPerDay = 86400;

}  // namespace karvelo::almanac

#endif  // KARVELO_ALMANAC_SKY_EVENTS_H_
