// The times of `karvelo almanac`: those of a daily page (--day, --days),
// and the eight events at a position through a day (--times DATE --dr),
// fixed or on a vessel's track, in UT and zone time; as text, CSV and JSON.
#ifndef KARVELO_CLI_TIMES_OUTPUT_H_
#define KARVELO_CLI_TIMES_OUTPUT_H_

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "almanac/sky_times.h"
#include "cli/output.h"
#include "cli/zone_arg.h"
#include "core/geo_point.h"
#include "fix/track.h"

namespace karvelo::cli {

// The events at a position through one day, computed once for every view.
struct PositionTimes {
  almanac::UtcTime date;           // the day, in zone time with a zone
  std::optional<ZoneOffset> zone;  // --zone
  GeoPoint dr;                     // the DR as given
  bool under_way = false;          // a course and speed were given
  almanac::EventTimes events;      // each event at the position then
  // The Sun's upper meridian passage in the day (local apparent noon), where
  // the vessel is then, and the Sun's Hc there: the altitude of its centre
  // as the sight reduction computes it (geocentric, without refraction).
  std::optional<almanac::Moment> noon;
  GeoPoint noon_position;
  double noon_hc = 0;
};

// Given: the date (zone date with a zone), the track (its time TT seconds
//   from J2000, the DR's) and the zone.
// Returned: the day's times as compute_day_times (fix/day_times.h) gives
//   them, with what the views name them by.
PositionTimes compute_position_times(const almanac::UtcTime& date, const Track& track,
                                     std::optional<ZoneOffset> zone);
// The same with the Sun's and the Moon's places shared with other days.
PositionTimes compute_position_times(const almanac::UtcTime& date, const Track& track,
                                     std::optional<ZoneOffset> zone, almanac::TimesPlaces& places);

std::string position_times_output(const PositionTimes& times, Format format,
                                  const TextStyle& style);

// The times at a position for `days` days from `first`, each day written
// as soon as it is found, the Sun's and the Moon's places shared from day
// to day: the text each day's table after a blank line, CSV one header with
// each row's date before it, JSON {"first", "days", "times": [each day as
// one day gives it]}.
void write_position_days(std::ostream& os, const almanac::UtcTime& first, int days,
                         const Track& track, std::optional<ZoneOffset> zone, Format format,
                         const TextStyle& style);

// An event's moment as ISO 8601 to the second: UTC ("...Z"), or in zone
// time with its offset ("2024-06-21T03:12:00-05:00").
std::string event_iso(const almanac::Moment& m, std::optional<ZoneOffset> zone = std::nullopt);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_TIMES_OUTPUT_H_
