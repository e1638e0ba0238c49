// The daily page of a nautical almanac, computed once for a date: the
// hourly GHA and Dec of Aries, the planets, the Sun and the Moon, the stars'
// SHA and Dec, the semi-diameters, the equation of time and the meridian
// passages. The text, CSV, JSON and the drawing are all views of this value.
#ifndef KARVELO_ALMANAC_DAILY_PAGE_H_
#define KARVELO_ALMANAC_DAILY_PAGE_H_

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/ephemeris.h"
#include "almanac/time.h"

namespace karvelo::almanac {

inline constexpr int kPageHours = 24;

// One hour's row of the page: each body's Position at that whole hour of
// UT, as the single-body functions give it (body_position at the same
// moment).
struct PageHour {
  Moment moment;
  double aries_gha = 0;
  std::array<Position, 4> planets;  // in kPlanets order
  Position sun;
  Position moon;
};

// The foot of a planet's column: the day's mean v and d (minutes per hour,
// from 0 h to 24 h), its magnitude at 12 h, and its meridian passage.
struct PlanetDay {
  double v = 0;
  double d = 0;
  double mag = 0;
  std::optional<double> mer_pass;  // hours of UT, 0 <= t < 24
};

// A star's line: SHA and Dec at 12 h UT of the date.
struct PageStar {
  int number = 0;
  std::string name;
  double sha = 0;
  double dec = 0;
  double mag = 0;
  double gha = 0;  // at 12 h, the page's GHA of Aries then + SHA, 0..360
};

struct DailyPage {
  UtcTime date;  // the date at 00:00
  std::array<PageHour, kPageHours> hours;
  std::array<PlanetDay, 4> planets;
  std::vector<PageStar> stars;  // the 57 in order, then Polaris
  double sun_sd = 0;            // degrees, at 12 h
  double sun_d = 0;             // minutes per hour, the day's mean
  double moon_sd = 0;           // degrees, at 12 h
  // The equation of time at 00 h and 12 h: apparent minus mean solar time,
  // minutes of time (positive when the Sun passes before 12 h).
  double eqn_of_time_00 = 0;
  double eqn_of_time_12 = 0;
  // Meridian passages at Greenwich, hours of UT (absent when the body does
  // not pass that day, as the Moon once a month).
  std::optional<double> aries_mer_pass;
  std::optional<double> sun_mer_pass;
  std::optional<double> moon_upper;
  std::optional<double> moon_lower;
};

// The places pages are made of, at whole hours of UTC: the frame from its
// shared series, the Sun from it, the planets from VSOP87 at each UTC
// midnight and the Moon from ELP 2000-82B at it and every 6 hours of TT
// after, read between those nodes by the cubic through the four around. The nodes lie on a
// fixed grid of time, so an hour's places are the same whichever run of
// pages (or a page alone) asks for them; the hours and nodes near the last
// asked for are kept, a bounded few, so a run of any length holds no more.
//
// Not for several threads at once (the ephemeris is not).
class PagePlaces {
 public:
  PagePlaces();
  ~PagePlaces();
  PagePlaces(const PagePlaces&) = delete;
  PagePlaces& operator=(const PagePlaces&) = delete;

  // Given: a date (its time of day ignored) within the span.
  // Returned: its page, UT1 = UTC.
  // Notes: every place within 0.001' of what the single-body functions
  //   give at that hour. The passages are found between the hours by
  //   linear interpolation of GHA, to well under a minute of time.
  DailyPage page(const UtcTime& date);

  // Given: a whole hour of UTC (utc_hour_moment).
  // Returned: the Sun's, the Moon's or Aries's place then as a page gives
  //   it (gha, dec, sd, hp, distance_au; no v and d): the places a page's
  //   times are found on.
  Position sun_at(const Moment& whole_hour);
  Position moon_at(const Moment& whole_hour);
  Position aries_at(const Moment& whole_hour);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Given: a date (hour, minute and second are ignored) within the span.
// Returned: its page, as PagePlaces makes it.
DailyPage compute_daily_page(const UtcTime& date);

// Given: the first date and a number of days.
// Returned: the pages of those consecutive days, each the same as
//   compute_daily_page gives for its date, from one PagePlaces.
std::vector<DailyPage> compute_daily_pages(const UtcTime& first, int days);

}  // namespace karvelo::almanac

#endif  // KARVELO_ALMANAC_DAILY_PAGE_H_
