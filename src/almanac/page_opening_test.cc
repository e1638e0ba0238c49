// The feet of the planets' columns on a three-day opening: v and d the
// mean over the three days, as the planet's own GHA and Dec 72 hours apart
// give them, where one day's figure differs by up to a few hundredths of a
// minute; and a run that does not fill its last opening.
#include "almanac/page_opening.h"

#include <gtest/gtest.h>

#include <cmath>

#include "almanac/ephemeris.h"

namespace karvelo::almanac {
namespace {

TEST(PageOpening, PlanetsFeetAreTheMeanOverTheThreeDays) {
  const std::vector<DailyPage> pages = compute_daily_pages({2024, 6, 1}, 7);
  const std::vector<PageOpening> openings = page_openings(pages);
  ASSERT_EQ(openings.size(), 3u);
  EXPECT_EQ(openings[0].count, 3u);
  EXPECT_EQ(openings[2].first, 6u);
  EXPECT_EQ(openings[2].count, 1u);
  const Moment start = moment_from_utc({2024, 6, 4, 0, 0, 0});
  const Moment end = later(start, 72 * 3600.0);
  for (std::size_t p = 0; p < 4; ++p) {
    SCOPED_TRACE(planet_name(kPlanets[p]));
    const Position a = planet_position(kPlanets[p], start);
    const Position b = planet_position(kPlanets[p], end);
    // GHA gains 3 x 360 degrees and the excess over 15 degrees an hour.
    const double v = std::remainder(b.gha - a.gha, 360.0) * 60 / 72;
    const double d = (b.dec - a.dec) * 60 / 72;
    EXPECT_NEAR(openings[1].planets[p].v, v, 0.001);
    EXPECT_NEAR(openings[1].planets[p].d, d, 0.001);
    EXPECT_EQ(openings[1].planets[p].mer_pass, pages[4].planets[p].mer_pass);
  }
}

}  // namespace
}  // namespace karvelo::almanac
