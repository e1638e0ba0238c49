// The almanac's tables for a year that follow the sky rather than the
// hour: the stars' SHA and Dec month by month, the Moon's phases to the
// minute, and the planets' visibility month by month.
#ifndef KARVELO_ALMANAC_YEAR_SKY_H_
#define KARVELO_ALMANAC_YEAR_SKY_H_

#include <array>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/ephemeris.h"
#include "almanac/sky_times.h"
#include "almanac/time.h"

namespace karvelo::almanac {

// The moment a month's line stands for: the 15th at 00:00 UT.
Moment mid_month(int year, int month);

// The 57 stars and Polaris for one month.
struct MonthStars {
  int month = 1;                    // 1..12
  Moment moment;                    // mid_month
  std::vector<StarPosition> stars;  // in navigational_stars() order
};

// Given: a year within the span.
// Returned: the twelve months' star places, each at mid_month.
std::vector<MonthStars> stars_by_month(int year);

enum class LunarPhase { new_moon, first_quarter, full_moon, last_quarter };

// "new", "first_quarter", "full", "last_quarter": the phase's key.
const char* lunar_phase_key(LunarPhase phase);
// "New Moon", "First Quarter", "Full Moon", "Last Quarter".
const char* lunar_phase_name(LunarPhase phase);

struct PhaseTime {
  LunarPhase phase = LunarPhase::new_moon;
  Moment time;  // to the minute of UTC
};

// Given: a year within the span and the shared places.
// Returned: every phase whose minute falls in the year, in order.
// Notes: a phase is the moment the Moon's apparent ecliptic longitude less
//   the Sun's is 0, 90, 180 or 270 degrees (moon_elongation), found to a
//   second and rounded to the nearest minute.
std::vector<PhaseTime> moon_phases(int year, TimesPlaces& places);

// Closer to the Sun than this, degrees, a planet is too close to the Sun
// to be observed.
inline constexpr double kTooCloseToSun = 15;

enum class Visibility { morning, evening, too_close };

// "morning", "evening", "too_close".
const char* visibility_key(Visibility visibility);

struct PlanetMonth {
  int month = 1;
  Planet planet = Planet::venus;
  double elongation = 0;  // degrees from the Sun, 0..180
  double mag = 0;
  Visibility visibility = Visibility::too_close;
};

// Given: a year within the span.
// Returned: for each month (at mid_month) each planet in kPlanets order:
//   its angular distance from the Sun, magnitude and where it is seen: a
//   morning planet west of the Sun (it passes the meridian before the Sun
//   and rises before it), an evening one east of it, or too close.
std::vector<PlanetMonth> planets_by_month(int year);

}  // namespace karvelo::almanac

#endif  // KARVELO_ALMANAC_YEAR_SKY_H_
