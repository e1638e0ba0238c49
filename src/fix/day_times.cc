/*
 * Finds the sky's events for a vessel that may be moving. The track becomes an observer function
 * giving the position at each moment, and the searches call on it, so that events are met where
 * the vessel then is. The clock's offset fixes the UT start of the 24 hours searched. Twilight is
 * found in two passes: first the moment for star sights, then the civil and nautical crossings
 * nearest to it.
 */
#include "fix/day_times.h"

#include <cmath>

#include "almanac/ephemeris.h"
#include "almanac/meridian_passage.h"
#include "core/alt_az.h"

namespace karvelo {

GeoPoint dr_at(const Track& track, const almanac::Moment& m) {
  // A track that neither sails nor drifts gives back its DR exactly, with no run to compute.
  if (!track.along && track.speed == 0 && track.current_drift == 0) return track.dr;
  return position_at(track, almanac::tt_seconds_from_j2000(m));
}

almanac::ObserverAt track_observer(const Track& track) {
  if (!track.along && track.speed == 0 && track.current_drift == 0)
    return almanac::fixed_observer(track.dr);
  // The track is captured by value, so the observer does not depend on the caller's track staying
  // alive.
  return [track](const almanac::Moment& m) { return dr_at(track, m); };
}

almanac::Moment day_start(const almanac::UtcTime& date, double offset_seconds) {
  // The offset is taken away because UT = zone time - offset: for a clock at -4 h, midnight falls
  // at 04:00 UT.
  return almanac::later(almanac::start_of_day(date), -offset_seconds);
}

bool within_almanac(const almanac::Moment& m) {
  const int year = almanac::utc_of(m).year;
  return year >= almanac::kFirstYear && year <= almanac::kLastYear;
}

DayTimes compute_day_times(const almanac::UtcTime& date, double offset_seconds,
                           const Track& track) {
  // Fresh places serve this one day; a caller working several days passes its own to the other
  // overload.
  almanac::TimesPlaces places;
  return compute_day_times(date, offset_seconds, track, places);
}

DayTimes compute_day_times(const almanac::UtcTime& date, double offset_seconds, const Track& track,
                           almanac::TimesPlaces& places) {
  DayTimes out;
  out.start = day_start(date, offset_seconds);
  const almanac::ObserverAt observer = track_observer(track);
  out.events = almanac::sky_event_times(places.sun, places.moon, observer, out.start,
                                        almanac::kSecondsPerDay);
  out.noon = almanac::meridian_passage(
      {almanac::BodyClass::sun}, out.start,
      [&observer](const almanac::Moment& m) { return observer(m).lon; }, almanac::Passage::upper,
      24);
  // A vessel making westing has more than 24 hours between noons, so a day can hold none; noon_hc
  // then stays 0 and noon_position keeps its default.
  if (out.noon) {
    out.noon_position = observer(*out.noon);
    const almanac::Position place = almanac::sun_position(*out.noon);
    out.noon_hc = altitude_azimuth(out.noon_position, place.gha, place.dec).hc;
  }
  return out;
}

Twilight find_twilight(const almanac::UtcTime& date, double offset_seconds, const Track& track,
                       TwilightSide side) {
  Twilight out;
  const almanac::Moment start = day_start(date, offset_seconds);
  const almanac::ObserverAt observer = track_observer(track);
  // One set of Sun places serves all three depression searches below.
  almanac::BodyPlaces sun(almanac::Body{almanac::BodyClass::sun});
  const almanac::Crossing direction =
      side == TwilightSide::evening ? almanac::Crossing::setting : almanac::Crossing::rising;
  const almanac::CrossingSearch search = almanac::find_crossings(
      sun, observer, almanac::sun_depression(kStarSightDepression), start, almanac::kSecondsPerDay);
  for (const almanac::CrossingTime& c : search.crossings) {
    // Both directions come back from the search, so those of the other side are skipped and the
    // first match is taken.
    if (c.direction != direction) continue;
    out.found = true;
    out.moment = c.moment;
    break;
  }
  if (!out.found) {
    // Reaching here with any crossing listed means that each went the other way; an empty list
    // means that the Sun stayed on one side of the depression, which above_at_start tells.
    out.crossed = !search.crossings.empty();
    out.above_at_start = search.above_at_start;
    out.at = observer(start);
    return out;
  }
  // The window: the crossings of 6 and 12 degrees nearest the moment on its
  // side, sought six hours either way of it.
  constexpr double kHalfWindow = 6 * 3600;
  // The span is centred on the chosen moment, not on the day: for a moment at 23:40, a nautical
  // crossing at 00:10 the next day is still found.
  const almanac::Moment from = almanac::later(out.moment, -kHalfWindow);
  const auto nearest = [&](almanac::Threshold threshold) -> std::optional<almanac::Moment> {
    std::optional<almanac::Moment> best;
    double best_gap = 0;
    for (const almanac::CrossingTime& c :
         almanac::find_crossings(sun, observer, threshold, from, 2 * kHalfWindow).crossings) {
      if (c.direction != direction) continue;
      // The nearest crossing is wanted, not the first, as the 12 hours may hold another in the
      // same direction. On equal gaps the earlier one listed stays.
      const double gap = std::abs(almanac::tt_seconds_from_j2000(c.moment) -
                                  almanac::tt_seconds_from_j2000(out.moment));
      if (!best || gap < best_gap) {
        best = c.moment;
        best_gap = gap;
      }
    }
    return best;
  };
  out.civil = nearest(almanac::kCivilTwilight);
  // Either bound may be empty with the moment still found, as when the Sun passes 9 degrees down
  // but never reaches 12.
  out.nautical = nearest(almanac::kNauticalTwilight);
  return out;
}

}  // namespace karvelo
