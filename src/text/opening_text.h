// A run of daily pages as text, three days to a page-opening as the
// printed almanac binds them: the left page the hourly GHA of Aries and of
// Venus, Mars and Jupiter (with their Dec) for the three days, the feet of
// the planets' columns with the mean v and d over the three, and the stars;
// the right page Saturn, the Sun and the Moon for the three days, their
// semi-diameters and passages, and each day's times. Lines under 80
// columns, composed with the degree byte of text/characters.h.
#ifndef KARVELO_TEXT_OPENING_TEXT_H_
#define KARVELO_TEXT_OPENING_TEXT_H_

#include <optional>
#include <string>
#include <vector>

#include "almanac/daily_page.h"
#include "almanac/page_opening.h"
#include "almanac/sky_times.h"

namespace karvelo {

// Given: the run's pages and their times (one for each page), and an
//   opening of the run.
// Returned: the opening's lines, its left page then its right.
std::vector<std::string> opening_lines(const std::vector<almanac::DailyPage>& pages,
                                       const std::vector<almanac::PageTimes>& times,
                                       const almanac::PageOpening& opening);

// Given: the run's pages and an opening of it.
// Returned: the opening's line of the time scales (time_scale_line): that
//   of its middle day's noon; where that day is within the leap-second
//   table but its last is past it, that of its last day's noon; nothing
//   where every day is within the table.
std::optional<std::string> opening_scale_line(const std::vector<almanac::DailyPage>& pages,
                                              const almanac::PageOpening& opening);

}  // namespace karvelo

#endif  // KARVELO_TEXT_OPENING_TEXT_H_
