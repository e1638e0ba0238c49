// The almanac for a year as a book, computed once: the daily pages and
// their times (with the day after the year, whose moonrise and moonset the
// last opening gives for interpolating), the stars month by month, the
// Polaris tables, the altitude correction tables, the Moon's phases and the
// planets' visibility. The increments, the v or d corrections and the
// conversion of arc to time are the same every year (almanac/increments.h).
// Every view of the book (its drawing, each table's CSV and JSON) renders
// this value.
#ifndef KARVELO_FIX_ALMANAC_YEAR_H_
#define KARVELO_FIX_ALMANAC_YEAR_H_

#include <functional>
#include <optional>
#include <vector>

#include "almanac/daily_page.h"
#include "almanac/page_opening.h"
#include "almanac/sky_times.h"
#include "almanac/year_sky.h"
#include "altitude/correction_tables.h"
#include "fix/polaris_tables.h"

namespace karvelo {

struct AlmanacYear {
  int year = 0;
  std::vector<almanac::DailyPage> pages;  // 1 January to 31 December
  std::vector<almanac::PageTimes> times;  // one per page
  std::vector<almanac::PageOpening> openings;
  // The times of 1 January of the next year; empty in the span's last year.
  std::optional<almanac::PageTimes> next_year_first;
  std::vector<almanac::MonthStars> stars;
  PolarisTables polaris;
  CorrectionTables corrections;
  std::vector<almanac::PhaseTime> phases;
  std::vector<almanac::PlanetMonth> planets;

  // The times of the day after an opening's last: the next opening's
  // first day, or the next year's first.
  const almanac::PageTimes* day_after(const almanac::PageOpening& opening) const;
};

// Given: a year within the span.
// Returned: its days, 365 or 366.
int days_in_year(int year);

// Given: a year within the span.
// Returned: the Sun's mean semi-diameter over its October to March and its
//   April to September, minutes, for the altitude correction tables.
// Notes: the mean of the six months' semi-diameters at mid_month.
SunSeasons sun_seasons(int year);

// Given: a year within the span, and a function told the fraction done
//   (0..1) as the work goes on (may be empty).
// Returned: the year's book.
AlmanacYear compute_almanac_year(int year, const std::function<void(double)>& progress = {});

}  // namespace karvelo

#endif  // KARVELO_FIX_ALMANAC_YEAR_H_
