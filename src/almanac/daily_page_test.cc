#include "almanac/daily_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "almanac/sky_times.h"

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

TEST(DailyPage, TheMoonsSemiDiameterIsThatOfNoon) {
  // On 2024 October 22 the Moon, two days past perigee, shrinks by 0.13'
  // from 0 h to 12 h (15.85' to 15.72'), so the hour the page takes it
  // at shows in its tenth.
  const DailyPage page = compute_daily_page({2024, 10, 22});
  const double at_0h = *moon_position(moment_from_utc({2024, 10, 22, 0, 0, 0})).sd;
  const double at_12h = *moon_position(moment_from_utc({2024, 10, 22, 12, 0, 0})).sd;
  ASSERT_GT((at_0h - at_12h) * 60, 0.1);
  EXPECT_NEAR(page.moon_sd, at_12h, kWithin);
  EXPECT_NEAR(page.sun_sd, *sun_position(moment_from_utc({2024, 10, 22, 12, 0, 0})).sd, kWithin);
}

TEST(DailyPage, TheFootsDIsTheDaysMeanChangeOfDecSigned) {
  // In late October the Sun runs south by nearly 0.9' an hour; a planet's
  // d goes the way its own Dec goes over the day.
  const DailyPage page = compute_daily_page({2024, 10, 22});
  const Moment start = moment_from_utc({2024, 10, 22, 0, 0, 0});
  const Moment end = later(start, 24 * 3600);
  EXPECT_NEAR(page.sun_d, (sun_position(end).dec - sun_position(start).dec) / 24 * 60, 1e-3);
  EXPECT_LT(page.sun_d, -0.8);
  for (std::size_t p = 0; p < 4; ++p) {
    const double change =
        planet_position(kPlanets[p], end).dec - planet_position(kPlanets[p], start).dec;
    EXPECT_NEAR(page.planets[p].d, change / 24 * 60, 1e-3) << planet_name(kPlanets[p]);
  }
}

// Every number of two pages the same to the bit.
void expect_identical(const Position& a, const Position& b, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(a.gha, b.gha);
  EXPECT_EQ(a.dec, b.dec);
  EXPECT_EQ(a.sd, b.sd);
  EXPECT_EQ(a.hp, b.hp);
  EXPECT_EQ(a.v, b.v);
  EXPECT_EQ(a.d, b.d);
  EXPECT_EQ(a.mag, b.mag);
  EXPECT_EQ(a.distance_au, b.distance_au);
}

void expect_identical(const DailyPage& a, const DailyPage& b) {
  for (int h = 0; h < kPageHours; ++h) {
    const std::string hour = "hour " + std::to_string(h);
    EXPECT_EQ(a.hours[h].aries_gha, b.hours[h].aries_gha) << hour;
    for (std::size_t p = 0; p < 4; ++p)
      expect_identical(a.hours[h].planets[p], b.hours[h].planets[p], hour);
    expect_identical(a.hours[h].sun, b.hours[h].sun, hour);
    expect_identical(a.hours[h].moon, b.hours[h].moon, hour);
  }
  for (std::size_t p = 0; p < 4; ++p) {
    EXPECT_EQ(a.planets[p].v, b.planets[p].v);
    EXPECT_EQ(a.planets[p].d, b.planets[p].d);
    EXPECT_EQ(a.planets[p].mer_pass, b.planets[p].mer_pass);
  }
  ASSERT_EQ(a.stars.size(), b.stars.size());
  for (std::size_t i = 0; i < a.stars.size(); ++i) {
    EXPECT_EQ(a.stars[i].sha, b.stars[i].sha) << a.stars[i].name;
    EXPECT_EQ(a.stars[i].dec, b.stars[i].dec) << a.stars[i].name;
  }
  EXPECT_EQ(a.sun_d, b.sun_d);
  EXPECT_EQ(a.eqn_of_time_00, b.eqn_of_time_00);
  EXPECT_EQ(a.eqn_of_time_12, b.eqn_of_time_12);
  EXPECT_EQ(a.moon_upper, b.moon_upper);
  EXPECT_EQ(a.moon_lower, b.moon_lower);
}

TEST(DailyPage, ADayAloneIsTheSameDayWithinARunToTheBit) {
  // 2024-02-28's Venus once read 200.64665299874716 within a run from
  // 02-27 and 200.6466530115799 alone; and across the leap second at the
  // end of 2016 the nodes of a run spaced whole days from its first.
  for (const UtcTime first : {UtcTime{2024, 2, 27}, UtcTime{2016, 12, 29}}) {
    const std::vector<DailyPage> run = compute_daily_pages(first, 4);
    PagePlaces places;
    TimesPlaces times(places);
    for (std::size_t i = 0; i < run.size(); ++i) {
      SCOPED_TRACE(iso_utc(moment_from_utc(run[i].date)));
      const DailyPage alone = compute_daily_page(run[i].date);
      expect_identical(run[i], alone);
      // The times of the page within a run (places shared from its first
      // day) and alone.
      const PageTimes in_run = compute_page_times(places.page(run[i].date), times);
      PagePlaces own;
      TimesPlaces own_times(own);
      const PageTimes own_day = compute_page_times(own.page(run[i].date), own_times);
      EXPECT_EQ(in_run.moon.age, own_day.moon.age);
      EXPECT_EQ(in_run.moon.phase, own_day.moon.phase);
      for (std::size_t lat = 0; lat < kTimesLatitudes.size(); ++lat) {
        for (int e = 0; e < kSkyEventCount; ++e) {
          const EventTime& a = in_run.latitudes[lat][e];
          const EventTime& b = own_day.latitudes[lat][e];
          ASSERT_EQ(a.time.has_value(), b.time.has_value()) << kTimesLatitudes[lat] << " " << e;
          if (a.time) {
            EXPECT_EQ(a.time->utc2, b.time->utc2) << kTimesLatitudes[lat] << " " << e;
          } else {
            EXPECT_EQ(a.mark, b.mark);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace karvelo::almanac
