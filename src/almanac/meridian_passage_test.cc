// Meridian passages against PyEphem's own search over its own ephemeris
// (tests/data/meridian_passages.csv, from scripts/make-meridian-reference),
// and a vessel under way against the fixed meridian it stands on.
#include "almanac/meridian_passage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/ephemeris.h"

namespace karvelo::almanac {
namespace {

Moment day_start(const std::string& date) {
  const TimeParse t = parse_date(date);
  EXPECT_EQ(t.error, "") << date;
  return moment_from_utc(t.utc);
}

// Seconds from a to b on UT1.
double seconds_between(const Moment& a, const Moment& b) {
  return ((b.ut1_1 - a.ut1_1) + (b.ut1_2 - a.ut1_2)) * 86400;
}

std::vector<std::vector<std::string>> read_csv(const char* path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    std::string cell;
    while (std::getline(s, cell, ','))
      cells.push_back(cell);
    if (line.back() == ',') cells.emplace_back();
    rows.push_back(cells);
  }
  return rows;
}

TEST(MeridianPassage, AgreesWithASecondEphemerisAndSearch) {
  const auto rows = read_csv(KARVELO_MERIDIAN_REFERENCE);
  ASSERT_GE(rows.size(), 10u);
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 6u);
    SCOPED_TRACE(r[0] + " " + r[1] + " " + r[3] + " " + r[4]);
    const BodyLookup body = find_body(r[0]);
    ASSERT_TRUE(body.body);
    const Moment from = day_start(r[1]);
    const auto got = meridian_passage(*body.body, from, std::stod(r[3]),
                                      r[4] == "upper" ? Passage::upper : Passage::lower);
    if (r[5].empty()) {
      EXPECT_FALSE(got) << iso_utc(*got);
      continue;
    }
    ASSERT_TRUE(got);
    const TimeParse want = parse_time(r[5]);
    ASSERT_EQ(want.error, "");
    // PyEphem's places agree with ours to about an arcsecond, its Moon's to
    // a few: a tenth of a second of time is 1.5" of hour angle, which near
    // the pole (Polaris) is far less on the sky.
    const double on_sky = std::cos(body_position(*body.body, *got).dec * M_PI / 180);
    const double tolerance = (r[0] == "Moon" ? 0.3 : 0.1) / on_sky;
    const double off = seconds_between(moment_from_utc(want.utc), *got);
    EXPECT_NEAR(off, 0, tolerance) << iso_utc(*got, 3);
  }
}

TEST(MeridianPassage, HourAngleAtThePassage) {
  // Upper passage: LHA 0; lower: 180, each to a hundredth of a second of
  // time (0.15").
  const Body sun{BodyClass::sun};
  const Moment from = day_start("2024-06-02");
  for (const auto which : {Passage::upper, Passage::lower}) {
    const auto t = meridian_passage(sun, from, -70.0, which);
    ASSERT_TRUE(t);
    const double lha = std::fmod(sun_position(*t).gha - 70.0 + 360.0, 360.0);
    const double want = which == Passage::upper ? 0.0 : 180.0;
    EXPECT_NEAR(std::remainder(lha - want, 360.0), 0, 0.15 / 3600);
  }
}

TEST(MeridianPassage, UnderWayThePassageIsOverTheMeridianThenReached) {
  // Steaming west at 10 degrees of longitude a day (a fast ship in low
  // latitudes, 25 knots): noon comes later than over the morning's
  // meridian, and at the longitude reached then, as a fixed observer there
  // would have it.
  const Body sun{BodyClass::sun};
  const Moment from = day_start("2024-06-02");
  const double lon0 = -30.0;
  const LongitudeAt westward = [&](const Moment& m) {
    return lon0 - 10.0 * seconds_between(from, m) / 86400;
  };
  const auto moving = meridian_passage(sun, from, westward);
  ASSERT_TRUE(moving);
  const double reached = westward(*moving);
  const auto fixed_there = meridian_passage(sun, from, reached);
  ASSERT_TRUE(fixed_there);
  EXPECT_NEAR(seconds_between(*fixed_there, *moving), 0, 0.01);
  const auto fixed_start = meridian_passage(sun, from, lon0);
  ASSERT_TRUE(fixed_start);
  // 4 minutes of time per degree of longitude made good.
  EXPECT_NEAR(seconds_between(*fixed_start, *moving), (lon0 - reached) * 240, 1.0);
}

TEST(MeridianPassage, OnlyWithinTheSpan) {
  // Noon at 70 W is near 16:38 UT: not within the day's first twelve hours,
  // found in a span that begins at 12:00 UT.
  const Body sun{BodyClass::sun};
  const Moment from = day_start("2024-06-02");
  EXPECT_FALSE(meridian_passage(sun, from, -70.0, Passage::upper, 12));
  const auto afternoon = meridian_passage(sun, later(from, 12 * 3600.0), -70.0, Passage::upper, 12);
  ASSERT_TRUE(afternoon);
  EXPECT_NEAR(seconds_between(from, *afternoon), 16 * 3600 + 38 * 60 + 7, 2);
}

}  // namespace
}  // namespace karvelo::almanac
