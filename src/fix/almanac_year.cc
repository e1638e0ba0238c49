/*
 * Fills one value with a whole year's tables, reporting progress between stages. The daily pages
 * come first, since the times and the openings are both worked from them. One day beyond the year
 * is worked alongside and then split off, and day_after hands it out for the final opening.
 */
#include "fix/almanac_year.h"

#include <cmath>

#include "almanac/ephemeris.h"

namespace karvelo {

const almanac::PageTimes* AlmanacYear::day_after(const almanac::PageOpening& opening) const {
  // With 365 times, an opening at index 363 of 2 days gives next = 365, past the end, so the extra
  // day answers, or null where there is none. The pointer is into this object and lasts no longer
  // than it.
  const std::size_t next = opening.first + opening.count;
  if (next < times.size()) return &times[next];
  return next_year_first ? &*next_year_first : nullptr;
}

int days_in_year(int year) {
  const almanac::Moment start = almanac::moment_from_utc({year, 1, 1, 0, 0, 0});
  const almanac::Moment end = almanac::moment_from_utc({year + 1, 1, 1, 0, 0, 0});
  // Rounding to nearest, not truncating, keeps a difference a hair under 365 from becoming 364.
  return static_cast<int>(std::lround(end.utc1 - start.utc1 + end.utc2 - start.utc2));
}

SunSeasons sun_seasons(int year) {
  double winter = 0, summer = 0;
  for (int month = 1; month <= 12; ++month) {
    const double sd = almanac::sun_position(almanac::mid_month(year, month)).sd.value_or(0) * 60;
    (month >= 4 && month <= 9 ? summer : winter) += sd / 6;
  }
  return {winter, summer};
}

AlmanacYear compute_almanac_year(int year, const std::function<void(double)>& progress) {
  auto report = [&progress](double done) {
    if (progress) progress(done);
  };
  AlmanacYear y;
  y.year = year;
  const almanac::UtcTime first{year, 1, 1, 0, 0, 0};
  const int days = days_in_year(year);
  const bool next_year = year < almanac::kLastYear;
  y.pages = almanac::compute_daily_pages(first, days + (next_year ? 1 : 0));
  report(0.3);
  almanac::TimesPlaces places;
  for (std::size_t i = 0; i < y.pages.size(); ++i) {
    y.times.push_back(almanac::compute_page_times(y.pages[i], places));
    if (i % 16 == 0)
      report(0.3 + 0.5 * static_cast<double>(i) / static_cast<double>(y.pages.size()));
  }
  // The extra day must leave both lists before page_openings runs, or it would be laid out as a
  // day of this year.
  if (next_year) {
    y.next_year_first = y.times.back();
    y.times.pop_back();
    y.pages.pop_back();
  }
  y.openings = almanac::page_openings(y.pages);
  y.phases = almanac::moon_phases(year, places);
  report(0.85);
  y.stars = almanac::stars_by_month(year);
  y.planets = almanac::planets_by_month(year);
  y.polaris = compute_polaris_tables(year);
  report(0.9);
  y.corrections = compute_correction_tables(sun_seasons(year));
  report(1);
  return y;
}

}  // namespace karvelo
