// The day at sea as the navigator plans it: where the vessel is at each
// moment on its track, the sky's events of a day there (twilight, sunrise,
// sunset, moonrise and moonset, and local apparent noon), and the twilight
// of a morning or evening with the moment chosen for star sights.
//
// One time convention throughout: a Track's time is TT seconds from J2000
// (almanac::tt_seconds_from_j2000), as the fix, the run and the star
// finder keep it.
#ifndef KARVELO_FIX_DAY_TIMES_H_
#define KARVELO_FIX_DAY_TIMES_H_

#include <optional>

#include "almanac/sky_events.h"
#include "almanac/sky_times.h"
#include "almanac/time.h"
#include "core/geo_point.h"
#include "fix/track.h"

namespace karvelo {

// Given: a track whose time is TT seconds from J2000, and a moment.
// Returned: the DR then, run along the track (position_at); the track's
//   own DR where it neither sails nor drifts.
GeoPoint dr_at(const Track& track, const almanac::Moment& m);

// Given: a track whose time is TT seconds from J2000.
// Returned: the observer at each moment, the DR run along the track to it
//   (position_at); a track with no speed and no drift stays at its DR.
almanac::ObserverAt track_observer(const Track& track);

// Given: a date (its time of day ignored) and the offset, seconds, of the
//   clock that keeps it from UT (zone time = UT + offset).
// Returned: the UT moment of that clock's midnight starting the date.
almanac::Moment day_start(const almanac::UtcTime& date, double offset_seconds);

// Given: a moment. Returned: whether it lies in the almanac's span
//   (almanac::kFirstYear to kLastYear, in UTC).
bool within_almanac(const almanac::Moment& m);

// The events of one day at the vessel's position of each moment.
struct DayTimes {
  almanac::Moment start;       // the day's first moment, UT
  almanac::EventTimes events;  // each event at the position then
  // The Sun's upper meridian passage in the day (local apparent noon),
  // where the vessel is then, and the Sun's Hc there: the altitude of its
  // centre as the sight reduction computes it (geocentric, no refraction).
  std::optional<almanac::Moment> noon;
  GeoPoint noon_position;
  double noon_hc = 0;
};

// Given: the date, the offset of the clock whose day it is (zone time = UT
//   + offset, seconds; 0 for the UT day) and the track.
// Returned: the eight events in the 24 hours from the clock's midnight, and
//   the Sun's upper meridian passage in them with its Hc.
DayTimes compute_day_times(const almanac::UtcTime& date, double offset_seconds, const Track& track);

// The same with the Sun's and the Moon's places shared with other days
// (the days of a run, each found on the places the one before left).
DayTimes compute_day_times(const almanac::UtcTime& date, double offset_seconds, const Track& track,
                           almanac::TimesPlaces& places);

enum class TwilightSide { morning, evening };

// The Sun's centre below the horizon at the moment chosen for star sights
// at twilight, degrees: halfway between civil and nautical twilight, when
// the stars and the horizon are both seen.
inline constexpr double kStarSightDepression = 9;

// A morning's or evening's twilight at the vessel: the moment the Sun's
// centre crosses kStarSightDepression, and the window it lies in, the
// civil twilight (6 degrees) and the nautical (12) of the same side.
struct Twilight {
  bool found = false;
  almanac::Moment moment;                   // when found
  std::optional<almanac::Moment> civil;     // none where the Sun does not
  std::optional<almanac::Moment> nautical;  //   cross that depression that day
  // Where none was found: whether the Sun crossed 9 degrees at all that
  // day (only the other way), and its side of it at the day's start; and
  // the vessel's position then.
  bool crossed = false;
  bool above_at_start = false;
  GeoPoint at;
};

// Given: the date, the offset of the clock whose day it is (zone time = UT
//   + offset, seconds), the track, and the side.
// Returned: the first crossing of the side's direction (setting in the
//   evening, rising in the morning) in that day, the window's two
//   twilights beside it; or why there is none.
// Notes: the window's twilights are sought within six hours either side of
//   the moment, so that a window across the clock's midnight is whole.
Twilight find_twilight(const almanac::UtcTime& date, double offset_seconds, const Track& track,
                       TwilightSide side);

}  // namespace karvelo

#endif  // KARVELO_FIX_DAY_TIMES_H_
