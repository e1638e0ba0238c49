// Daily pages as the printed almanac binds them: three days to a
// page-opening, the left page Aries, the planets and the stars, the right
// the Sun, the Moon and the times. The foot of a planet's column on an
// opening gives the mean v and d over its days.
#ifndef KARVELO_ALMANAC_PAGE_OPENING_H_
#define KARVELO_ALMANAC_PAGE_OPENING_H_

#include <array>
#include <cstddef>
#include <vector>

#include "almanac/daily_page.h"

namespace karvelo::almanac {

inline constexpr std::size_t kDaysPerOpening = 3;

struct PageOpening {
  std::size_t first = 0;  // the index of its first page in the run
  std::size_t count = 0;  // 3, or fewer at the run's end
  // The planets' feet: v and d the mean over the opening's days (minutes
  // per hour), magnitude and meridian passage those of its middle day, as
  // the almanac prints them once for the three.
  std::array<PlanetDay, 4> planets;
  std::size_t middle() const { return first + count / 2; }
};

// Given: a run of consecutive pages.
// Returned: its openings, three days each from the first, the last holding
//   what remains.
std::vector<PageOpening> page_openings(const std::vector<DailyPage>& pages);

}  // namespace karvelo::almanac

#endif  // KARVELO_ALMANAC_PAGE_OPENING_H_
