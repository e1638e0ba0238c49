// The times of the day a navigator plans by: the beginning and end of
// nautical and civil twilight, sunrise, sunset, moonrise and moonset, with
// the almanac's marks where an event does not happen; at the almanac's
// latitudes on the Greenwich meridian for a daily page, or at a position
// (fixed, or on a vessel's track). And the Moon's age and phase.
#ifndef KARVELO_ALMANAC_SKY_TIMES_H_
#define KARVELO_ALMANAC_SKY_TIMES_H_

#include <array>
#include <optional>
#include <vector>

#include "almanac/daily_page.h"
#include "almanac/sky_events.h"
#include "almanac/time.h"

namespace karvelo::almanac {

// The eight events, in the order of the daily page's columns.
enum class SkyEvent {
  nautical_twilight_begin,
  civil_twilight_begin,
  sunrise,
  sunset,
  civil_twilight_end,
  nautical_twilight_end,
  moonrise,
  moonset,
};
inline constexpr int kSkyEventCount = 8;
inline constexpr std::array<SkyEvent, kSkyEventCount> kSkyEvents = {
    SkyEvent::nautical_twilight_begin,
    SkyEvent::civil_twilight_begin,
    SkyEvent::sunrise,
    SkyEvent::sunset,
    SkyEvent::civil_twilight_end,
    SkyEvent::nautical_twilight_end,
    SkyEvent::moonrise,
    SkyEvent::moonset};

// "nautical_twilight_begin", ..., "moonset": the event's key in JSON and CSV.
const char* event_key(SkyEvent event);

// Where an event does not happen in the day, why, as the almanac marks it:
// the body above (or below) the event's altitude all day; twilight lasting
// all night (the Sun stays above the twilight's depression but not above
// the horizon); or none, the body crossing that day only the other way
// (the Moon once a month rises, or sets, in no UT day).
enum class TimeMark { above, below, twilight_all_night, none };

// "above", "below", "twilight_all_night", "none".
const char* mark_key(TimeMark mark);

// One event: its moment (and where the observer was then), or its mark.
struct EventTime {
  std::optional<Moment> time;
  GeoPoint observer;
  TimeMark mark = TimeMark::none;  // meaningful only without a time
};

using EventTimes = std::array<EventTime, kSkyEventCount>;

// Given: the Sun's and the Moon's places (shared by every search over the
//   same days), the observer, and an interval (a UT day, or a zone's day).
// Returned: each event's first moment in the interval, or its mark.
// Notes: the definitions are kRiseSet for the Sun's and Moon's upper limb,
//   kCivilTwilight and kNauticalTwilight for the Sun's centre. A twilight
//   that does not begin (or end) because the Sun stays above the horizon
//   all day is marked `above`, like sunrise.
EventTimes sky_event_times(BodyPlaces& sun, BodyPlaces& moon, const ObserverAt& observer,
                           const Moment& start, double seconds);

// The Sun's and the Moon's samples of an interval at one longitude
// (crossing_samples), for the events at many latitudes of it.
struct EventSamples {
  std::vector<double> sun;
  std::vector<double> moon;
};
EventSamples event_samples(BodyPlaces& sun, BodyPlaces& moon, const ObserverAt& observer,
                           const Moment& start, double seconds);

// sky_event_times on the samples event_samples gave for the same interval
// at the observer's longitude (an observer standing still): the same
// events.
EventTimes sky_event_times(BodyPlaces& sun, BodyPlaces& moon, const ObserverAt& observer,
                           const Moment& start, const EventSamples& samples);

// The almanac's 31 latitudes, 72 N to 60 S, north positive.
inline constexpr std::array<double, 31> kTimesLatitudes = {
    72, 70, 68, 66,  64,  62,  60,  58,  56,  54,  52,  50,  45,  40,  35, 30,
    20, 10, 0,  -10, -20, -30, -35, -40, -45, -50, -52, -54, -56, -58, -60};

// The Moon's age and phase at 12 h UT of a date.
struct MoonPhase {
  double age = 0;    // days since the last new moon (conjunction in ecliptic longitude)
  double phase = 0;  // percent of the disc lit, geocentric
};

// The times of a daily page: for each latitude in kTimesLatitudes, at the
// Greenwich meridian through the UT day, and the Moon's age and phase.
struct PageTimes {
  std::array<EventTimes, kTimesLatitudes.size()> latitudes;
  MoonPhase moon;
};

// The places of the Sun, the Moon and Aries shared by the times of many
// days: from body_place, or from a run of pages' own places (the same
// hourly places as the pages are made of, whatever day the run began).
struct TimesPlaces {
  TimesPlaces();
  explicit TimesPlaces(PagePlaces& pages);
  BodyPlaces sun;
  BodyPlaces moon;
  BodyPlaces aries;
};

// Given: a daily page (its date) and the shared places (those of the
//   page's PagePlaces, for the times of the page as printed).
// Returned: its times and the Moon's age and phase.
PageTimes compute_page_times(const DailyPage& page, TimesPlaces& places);

// Given: a moment and the shared places.
// Returned: the Moon's age and phase then.
// Notes: the new moon is the moment the Moon's apparent ecliptic longitude
//   equals the Sun's, found to a second on the places; the phase is
//   (1 + cos i) / 2 for the phase angle i from the elongation and both
//   distances.
MoonPhase moon_phase(const Moment& m, TimesPlaces& places);

// Given: a moment and the shared places.
// Returned: the Moon's apparent ecliptic longitude less the Sun's,
//   degrees, -180..180: 0 at new moon, 90 at first quarter, 180 full.
double moon_elongation(const Moment& m, TimesPlaces& places);

// Given: a moment.
// Returned: the same from the Sun's and the Moon's places then computed in
//   full (the frame's own model, the Moon's theory itself, no series and no
//   interpolation): for a moment far from any other a run asks for, where a
//   series would work a segment for one value.
double moon_elongation(const Moment& m);

// Given: a moment, the Sun's and the Moon's places then (gha, dec) and
//   GHA Aries then.
// Returned: moon_elongation's value from them.
double moon_elongation_of(const Moment& m, const Position& sun, const Position& moon,
                          double aries_gha);

// Given: the Sun's and the Moon's places at a moment (gha, dec,
//   distance_au).
// Returned: the percent of the Moon's disc lit, as moon_phase gives it.
double moon_lit_percent(const Position& sun, const Position& moon);

}  // namespace karvelo::almanac

#endif  // KARVELO_ALMANAC_SKY_TIMES_H_
