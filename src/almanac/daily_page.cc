#include "almanac/daily_page.h"

#include <cmath>

#include "almanac/places.h"
#include "almanac/stars.h"

namespace karvelo::almanac {
namespace {

using detail::Place;
using detail::Sky;

// The hour of UT, 0 <= t < 24, at which an hourly series of GHA passes
// `target` degrees (0 for the upper meridian, 180 for the lower).
std::optional<double> passage(const std::array<double, kPageHours + 1>& gha, double target) {
  for (int h = 0; h < kPageHours; ++h) {
    const double from = std::fmod(gha[h] - target + 360, 360.0);
    double to = std::fmod(gha[h + 1] - target + 360, 360.0);
    if (to < from) {
      // Crossed the target in this hour: GHA grew by (to + 360 - from).
      const double t = h + (360 - from) / (to + 360 - from);
      if (t < kPageHours) return t;
    }
  }
  return std::nullopt;
}

}  // namespace

DailyPage compute_daily_page(const UtcTime& date) {
  DailyPage page;
  page.date = {date.year, date.month, date.day, 0, 0, 0};
  const Moment midnight = moment_from_utc(page.date);
  // The 25 hours 0 h to 24 h: each hour's places serve that row and, as the
  // hour after, the row before it.
  std::array<Sky, kPageHours + 1> skies;
  std::array<std::array<Place, 4>, kPageHours + 1> planets;
  std::array<Place, kPageHours + 1> sun, moon;
  std::array<double, kPageHours + 1> aries{};
  for (int h = 0; h <= kPageHours; ++h) {
    skies[h] = detail::sky_at(later(midnight, 3600.0 * h));
    for (std::size_t p = 0; p < 4; ++p) planets[h][p] = detail::planet_place(kPlanets[p], skies[h]);
    sun[h] = detail::sun_place(skies[h]);
    moon[h] = detail::moon_place(skies[h]);
    aries[h] = detail::aries_gha(skies[h]);
  }
  for (int h = 0; h < kPageHours; ++h) {
    PageHour& row = page.hours[h];
    row.moment = skies[h].moment;
    row.aries_gha = aries[h];
    for (std::size_t p = 0; p < 4; ++p)
      row.planets[p] = detail::planet_from(kPlanets[p], planets[h][p], planets[h + 1][p], row.moment);
    row.sun = detail::sun_from(sun[h], sun[h + 1]);
    row.moon = detail::moon_from(moon[h], moon[h + 1]);
  }
  for (std::size_t p = 0; p < 4; ++p) {
    std::array<double, kPageHours + 1> gha{};
    double turned = 0;
    for (int h = 0; h <= kPageHours; ++h) gha[h] = planets[h][p].gha;
    for (int h = 0; h < kPageHours; ++h)
      turned += std::fmod(gha[h + 1] - gha[h] + 360, 360.0);
    page.planets[p].v = (turned / kPageHours - kSunHourlyRate) * 60;
    page.planets[p].d = (planets[kPageHours][p].dec - planets[0][p].dec) / kPageHours * 60;
    page.planets[p].mag = *page.hours[12].planets[p].mag;
    page.planets[p].mer_pass = passage(gha, 0);
  }
  std::array<double, kPageHours + 1> sun_gha{}, moon_gha{};
  for (int h = 0; h <= kPageHours; ++h) {
    sun_gha[h] = sun[h].gha;
    moon_gha[h] = moon[h].gha;
  }
  page.sun_sd = *page.hours[12].sun.sd;
  page.sun_d = (sun[kPageHours].dec - sun[0].dec) / kPageHours * 60;
  page.moon_sd = *page.hours[12].moon.sd;
  // The Sun's GHA less the mean Sun's (180 degrees at 0 h, 0 at 12 h), in
  // minutes of time.
  auto eqn_of_time = [](double gha, double mean) {
    return (std::fmod(gha - mean + 540, 360.0) - 180) * 4;
  };
  page.eqn_of_time_00 = eqn_of_time(sun[0].gha, 180);
  page.eqn_of_time_12 = eqn_of_time(sun[12].gha, 0);
  page.aries_mer_pass = passage(aries, 0);
  page.sun_mer_pass = passage(sun_gha, 0);
  page.moon_upper = passage(moon_gha, 0);
  page.moon_lower = passage(moon_gha, 180);
  const Sky& noon = skies[12];
  for (const CatalogueStar& s : navigational_stars()) {
    const detail::StarPlace place = detail::star_place(s, noon);
    page.stars.push_back({s.number, s.name, place.sha, place.place.dec, s.vmag});
  }
  return page;
}

}  // namespace karvelo::almanac
