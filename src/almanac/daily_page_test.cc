#include "almanac/daily_page.h"

#include <gtest/gtest.h>

#include <cmath>

namespace karvelo::almanac {
namespace {

// The page interpolates the theories between exact places: within 0.001'.
constexpr double kWithin = 0.001 / 60;

void expect_same(const Position& page, const Position& single, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(page.gha, single.gha, kWithin);
  EXPECT_NEAR(page.dec, single.dec, kWithin);
  ASSERT_EQ(page.v.has_value(), single.v.has_value());
  if (page.v) {
    EXPECT_NEAR(*page.v, *single.v, 2 * kWithin * 60);
  }
  ASSERT_EQ(page.d.has_value(), single.d.has_value());
  if (page.d) {
    EXPECT_NEAR(*page.d, *single.d, 2 * kWithin * 60);
  }
  ASSERT_EQ(page.hp.has_value(), single.hp.has_value());
  if (page.hp) {
    EXPECT_NEAR(*page.hp, *single.hp, kWithin);
  }
}

TEST(DailyPage, EachHourIsTheSinglePositionAtThatHour) {
  const DailyPage page = compute_daily_page({2024, 6, 2});
  for (int h = 0; h < kPageHours; h += 5) {
    const Moment m = moment_from_utc({2024, 6, 2, h, 0, 0});
    const PageHour& row = page.hours[h];
    EXPECT_NEAR(row.aries_gha, aries_position(m).gha, kWithin);
    for (std::size_t p = 0; p < 4; ++p)
      expect_same(row.planets[p], planet_position(kPlanets[p], m), planet_name(kPlanets[p]));
    expect_same(row.sun, sun_position(m), "Sun");
    expect_same(row.moon, moon_position(m), "Moon");
  }
  // The stars at 12 h.
  const Moment noon = moment_from_utc({2024, 6, 2, 12, 0, 0});
  ASSERT_EQ(page.stars.size(), 58u);
  EXPECT_EQ(page.stars[32].name, "Spica");
  EXPECT_NEAR(page.stars[32].sha, *star_position(33, noon).sha, 1e-9);
  EXPECT_NEAR(page.stars[32].dec, star_position(33, noon).dec, 1e-9);
  EXPECT_NEAR(page.sun_sd, *sun_position(noon).sd, kWithin);
  EXPECT_NEAR(page.moon_sd, *moon_position(noon).sd, kWithin);
}

TEST(DailyPage, MeridianPassagesWhereGhaPassesZero) {
  const DailyPage page = compute_daily_page({2024, 6, 2});
  // At each passage the body's GHA is 0 (or 180 at the Moon's lower one),
  // to a few tenths of a minute of arc (linear between hours).
  auto gha_at = [](double hours, auto place) {
    const int h = int(hours);
    const double s = (hours - h) * 3600;
    return place(later(moment_from_utc({2024, 6, 2, h, 0, 0}), s)).gha;
  };
  auto near_meridian = [](double gha, double target) {
    return std::fabs(std::remainder(gha - target, 360.0)) * 60;
  };
  ASSERT_TRUE(page.sun_mer_pass);
  EXPECT_LT(near_meridian(gha_at(*page.sun_mer_pass, sun_position), 0), 0.5);
  // Early June the Sun passes at about 11:58 (equation of time +2 minutes).
  EXPECT_NEAR(*page.sun_mer_pass, 11 + 58.0 / 60, 2.0 / 60);
  EXPECT_NEAR(page.eqn_of_time_12, 2.0, 0.3);
  ASSERT_TRUE(page.aries_mer_pass);
  EXPECT_LT(near_meridian(gha_at(*page.aries_mer_pass, aries_position), 0), 0.5);
  for (const auto& [passage, target] :
       {std::pair{page.moon_upper, 0.0}, {page.moon_lower, 180.0}}) {
    if (passage) {
      EXPECT_LT(near_meridian(gha_at(*passage, moon_position), target), 3.0);
    }
  }
  for (std::size_t p = 0; p < 4; ++p) {
    ASSERT_TRUE(page.planets[p].mer_pass);
    const Planet planet = kPlanets[p];
    EXPECT_LT(
        near_meridian(gha_at(*page.planets[p].mer_pass,
                             [planet](const Moment& m) { return planet_position(planet, m); }),
                      0),
        0.5);
  }
}

TEST(DailyPage, TheMoonMissesOnePassageAMonth) {
  // The Moon comes to the meridian about 50 minutes later each day, so in
  // a month one day has no upper passage and one no lower.
  int missing_upper = 0, missing_lower = 0;
  for (int day = 1; day <= 30; ++day) {
    const DailyPage page = compute_daily_page({2024, 6, day});
    missing_upper += !page.moon_upper;
    missing_lower += !page.moon_lower;
  }
  EXPECT_EQ(missing_upper, 1);
  EXPECT_EQ(missing_lower, 1);
}

}  // namespace
}  // namespace karvelo::almanac
