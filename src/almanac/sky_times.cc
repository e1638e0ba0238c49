/*
 * Turns altitude crossings of the Sun and the Moon into event times or marks, and works out the
 * Moon's age and lit fraction. The path for events runs from samples over an interval, through a
 * crossing search for each threshold, to an array indexed by SkyEvent. The samples depend on the
 * longitude and not the latitude, so a daily page takes them once and searches them again for each
 * latitude. The Moon's side rests on one quantity, the difference of ecliptic longitudes, whose
 * zero is the new moon. The places passed in by reference are shared from call to call.
 */
#include "almanac/sky_times.h"

#include <erfa.h>

#include <algorithm>
#include <cmath>

#include "almanac/places.h"
#include "almanac/sky.h"
#include "core/angles.h"
#include "core/extended.h"

namespace karvelo::almanac {
namespace {

// The mean synodic month's gain of the Moon on the Sun, degrees a day.
constexpr double kElongationPerDay = 360 / 29.530589;

// The first crossing one way, or none.
std::optional<CrossingTime> first_of(const CrossingSearch& search, Crossing direction) {
  // Takes the first match in list order, so it is the interval's earliest only because the search
  // lists crossings in time order.
  for (const CrossingTime& c : search.crossings)
    if (c.direction == direction) return c;
  return std::nullopt;
}

// The mark of an event that did not happen: the body kept one side all
// through, or it crossed only the other way.
TimeMark side_kept(const CrossingSearch& search) {
  // A crossing either way means the body was on both sides, so neither above nor below would be
  // true.
  if (!search.crossings.empty()) return TimeMark::none;
  return search.above_at_start ? TimeMark::above : TimeMark::below;
}

// The caller works out the mark whether or not it is needed; it is stored only when no crossing is
// found, and otherwise the field keeps its default.
EventTime event_of(const CrossingSearch& search, Crossing direction, TimeMark mark) {
  EventTime e;
  if (const auto c = first_of(search, direction)) {
    e.time = c->moment;
    e.observer = c->observer;
  } else {
    e.mark = mark;
  }
  return e;
}

// A twilight's mark: the Sun above the horizon all day marks every column
// as sunrise's; above the twilight's depression all night, twilight lasts
// all night.
TimeMark twilight_mark(const CrossingSearch& twilight, const CrossingSearch& horizon) {
  const TimeMark kept = side_kept(twilight);
  // Only a Sun that never sank to the twilight's depression needs the second look at the horizon.
  // At 60 N in June it stays above 12 degrees below yet still rises and sets, so
  // side_kept(horizon) is none and the mark becomes twilight_all_night.
  if (kept != TimeMark::above) return kept;
  return side_kept(horizon) == TimeMark::above ? TimeMark::above : TimeMark::twilight_all_night;
}

// The apparent ecliptic longitude, degrees, of a place on the true equator
// and equinox, with the obliquity of the date.
double ecliptic_longitude(double ra, double dec, double obliquity) {
  // The obliquity is already in radians, unlike the other two arguments, so it is not scaled.
  const Ext a = ra * kRadPerDeg, d = dec * kRadPerDeg, e = obliquity;
  return static_cast<double>(
      std::atan2(std::sin(a) * std::cos(e) + std::tan(d) * std::sin(e), std::cos(a)) / kRadPerDeg);
}

// The Moon's ecliptic longitude less the Sun's, -180..180.
double elongation_in_longitude(const Moment& m, TimesPlaces& places) {
  // All three places must be for the same moment, since right ascension is formed from the
  // difference of two hour angles.
  return moon_elongation_of(m, places.sun.at(m), places.moon.at(m), places.aries.at(m).gha);
}

}  // namespace

const char* event_key(SkyEvent event) {
  switch (event) {
    case SkyEvent::nautical_twilight_begin:
      return "nautical_twilight_begin";
    case SkyEvent::civil_twilight_begin:
      return "civil_twilight_begin";
    case SkyEvent::sunrise:
      return "sunrise";
    case SkyEvent::sunset:
      return "sunset";
    case SkyEvent::civil_twilight_end:
      return "civil_twilight_end";
    case SkyEvent::nautical_twilight_end:
      return "nautical_twilight_end";
    case SkyEvent::moonrise:
      return "moonrise";
    case SkyEvent::moonset:
      return "moonset";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

const char* mark_key(TimeMark mark) {
  switch (mark) {
    case TimeMark::above:
      return "above";
    case TimeMark::below:
      return "below";
    case TimeMark::twilight_all_night:
      return "twilight_all_night";
    case TimeMark::none:
      return "none";
  }
  return "";
}

EventSamples event_samples(BodyPlaces& sun, BodyPlaces& moon, const ObserverAt& observer,
                           const Moment& start, double seconds) {
  return {crossing_samples(sun, observer, start, seconds),
          crossing_samples(moon, observer, start, seconds)};
}

EventTimes sky_event_times(BodyPlaces& sun, BodyPlaces& moon, const ObserverAt& observer,
                           const Moment& start, double seconds) {
  return sky_event_times(sun, moon, observer, start,
                         event_samples(sun, moon, observer, start, seconds));
}

EventTimes sky_event_times(BodyPlaces& sun, BodyPlaces& moon, const ObserverAt& observer,
                           const Moment& start, const EventSamples& samples) {
  // The order of the thresholds here fixes the indices 0, 1 and 2 read below; change both
  // together.
  const std::vector<CrossingSearch> sun_searches = find_crossings(
      sun, observer, {kNauticalTwilight, kCivilTwilight, kRiseSet}, start, samples.sun);
  const CrossingSearch& nautical = sun_searches[0];
  const CrossingSearch& civil = sun_searches[1];
  const CrossingSearch& horizon = sun_searches[2];
  // The returned vector is a temporary, so its one element is moved out into an object; a
  // reference to it would dangle.
  const CrossingSearch lunar =
      std::move(find_crossings(moon, observer, {kRiseSet}, start, samples.moon).front());
  const TimeMark nautical_mark = twilight_mark(nautical, horizon);
  const TimeMark civil_mark = twilight_mark(civil, horizon);
  EventTimes out;
  out[static_cast<int>(SkyEvent::nautical_twilight_begin)] =
      event_of(nautical, Crossing::rising, nautical_mark);
  out[static_cast<int>(SkyEvent::civil_twilight_begin)] =
      event_of(civil, Crossing::rising, civil_mark);
  out[static_cast<int>(SkyEvent::sunrise)] =
      event_of(horizon, Crossing::rising, side_kept(horizon));
  out[static_cast<int>(SkyEvent::sunset)] =
      event_of(horizon, Crossing::setting, side_kept(horizon));
  out[static_cast<int>(SkyEvent::civil_twilight_end)] =
      event_of(civil, Crossing::setting, civil_mark);
  out[static_cast<int>(SkyEvent::nautical_twilight_end)] =
      event_of(nautical, Crossing::setting, nautical_mark);
  out[static_cast<int>(SkyEvent::moonrise)] = event_of(lunar, Crossing::rising, side_kept(lunar));
  out[static_cast<int>(SkyEvent::moonset)] = event_of(lunar, Crossing::setting, side_kept(lunar));
  return out;
}

TimesPlaces::TimesPlaces()
    : sun(Body{BodyClass::sun}), moon(Body{BodyClass::moon}), aries(Body{BodyClass::aries}) {}

// The functions hold pages by reference, so the PagePlaces must outlive this object.
TimesPlaces::TimesPlaces(PagePlaces& pages)
    : sun(Body{BodyClass::sun}, [&pages](const Moment& m) { return pages.sun_at(m); }),
      moon(Body{BodyClass::moon}, [&pages](const Moment& m) { return pages.moon_at(m); }),
      aries(Body{BodyClass::aries}, [&pages](const Moment& m) { return pages.aries_at(m); }) {}

PageTimes compute_page_times(const DailyPage& page, TimesPlaces& places) {
  PageTimes out;
  const Moment day = start_of_day(page.date);
  // Every latitude on the Greenwich meridian: one set of samples for all.
  const EventSamples samples = event_samples(
      places.sun, places.moon, fixed_observer({kTimesLatitudes[0], 0}), day, kSecondsPerDay);
  for (std::size_t i = 0; i < kTimesLatitudes.size(); ++i) {
    out.latitudes[i] = sky_event_times(places.sun, places.moon,
                                       fixed_observer({kTimesLatitudes[i], 0}), day, samples);
  }
  out.moon = moon_phase(later(day, kSecondsPerDay / 2), places);
  return out;
}

MoonPhase moon_phase(const Moment& m, TimesPlaces& places) {
  // The last new moon: back from the moment by the elongation at the mean
  // rate, then by the secant on the elongation to a second.
  const double elongation = elongation_in_longitude(m, places);
  // A negative elongation is a waning Moon, counted from the previous new moon: -90 becomes 270,
  // and 270 / 12.19 is about 22.15 days.
  double age = (elongation < 0 ? elongation + 360 : elongation) / kElongationPerDay;
  // Here t is in days from m, negative for the past. Near the new moon f is close to 0, well away
  // from the jump at 180 degrees that would mislead the secant.
  double t = -age, f = elongation_in_longitude(later(m, t * 86400), places);
  // The secant needs a second point; 0.01 day is far more than the one-second tolerance, so the
  // loop runs at least once.
  double t_prev = t + 0.01, f_prev = elongation_in_longitude(later(m, t_prev * 86400), places);
  for (int iter = 0; iter < 20 && std::abs(t - t_prev) > 1.0 / 86400; ++iter) {
    const double slope = (f - f_prev) / (t - t_prev);
    // The elongation grows with time, so a slope of zero or less is unusable and the mean rate
    // stands in, which also avoids dividing by zero. With f = 2 and a slope of 12.19, t moves back
    // about 0.16 day.
    const double next = t - f / (slope > 0 ? slope : kElongationPerDay);
    t_prev = t;
    f_prev = f;
    t = next;
    f = elongation_in_longitude(later(m, t * 86400), places);
  }
  MoonPhase out;
  out.age = -t;
  out.phase = moon_lit_percent(places.sun.at(m), places.moon.at(m));
  return out;
}

double moon_elongation_of(const Moment& m, const Position& sun, const Position& moon,
                          double aries_gha) {
  // eraObl06 takes the date in Terrestrial Time and returns radians.
  const double obliquity = eraObl06(m.tt1, m.tt2);
  // Hour angle grows westward and right ascension eastward, hence Aries less the body. The result
  // may lie outside 0 to 360, which the sines and cosines absorb.
  const double sun_lon = ecliptic_longitude(aries_gha - sun.gha, sun.dec, obliquity);
  const double moon_lon = ecliptic_longitude(aries_gha - moon.gha, moon.dec, obliquity);
  // Brings the difference across the wrap: the Moon at -170 and the Sun at 170 give -340, which
  // becomes 20.
  return std::remainder(moon_lon - sun_lon, 360.0);
}

double moon_lit_percent(const Position& sun, const Position& moon) {
  // The phase angle from the elongation and the distances.
  const Ext cos_elong = sin_deg(sun.dec) * sin_deg(moon.dec) +
                        cos_deg(sun.dec) * cos_deg(moon.dec) * cos_deg(sun.gha - moon.gha);
  // Rounding can push the cosine just past 1 in size, where acos would give NaN.
  const Ext elong = std::acos(std::clamp(cos_elong, Ext(-1), Ext(1)));
  const Ext r = sun.distance_au, delta = moon.distance_au;
  // The angle at the Moon between the Sun and the Earth; both distances must be set and in the
  // same unit. At zero elongation the second argument is negative, giving 180 degrees and 0
  // percent lit; at 180 the angle is 0 and the disc is full.
  const Ext phase_angle = std::atan2(r * std::sin(elong), delta - r * std::cos(elong));
  return static_cast<double>((1 + std::cos(phase_angle)) / 2 * 100);
}

double moon_elongation(const Moment& m) {
  const detail::Sky sky = detail::exact_sky_at(m);
  const detail::Place sun = detail::sun_place(sky), moon = detail::moon_place(sky);
  // Only gha and dec are filled in, which is all moon_elongation_of reads; moon_lit_percent would
  // need the distances too.
  Position s, l;
  s.gha = sun.gha;
  s.dec = sun.dec;
  l.gha = moon.gha;
  l.dec = moon.dec;
  return moon_elongation_of(m, s, l, detail::aries_gha(sky));
}

double moon_elongation(const Moment& m, TimesPlaces& places) {
  return elongation_in_longitude(m, places);
}

}  // namespace karvelo::almanac
