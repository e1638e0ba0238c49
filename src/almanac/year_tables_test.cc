// The year's interpolation tables by their definitions and against printed
// lines, the Moon's phases against PyEphem, and the planets' visibility
// against the conjunctions of 2024.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/increments.h"
#include "almanac/time.h"
#include "almanac/year_sky.h"

namespace karvelo::almanac {
namespace {

// Degrees and minutes to decimal degrees: dm(3, 52.5) is 3.875. The minutes are added, so a
// negative d would need negative minutes too.
double dm(int d, double m) {
  return d + m / 60;
}

// Lines of the printed increments: each value to a tenth of a minute.
struct PrintedIncrement {
  int minute, second;
  double sun, aries, moon;  // degrees
};

// The first and last entries are the ends of the table, 0 s and 3599 s; the two between check
// ordinary rows.
const PrintedIncrement kPrinted[] = {
    {0, 0, 0, 0, 0},
    {15, 30, dm(3, 52.5), dm(3, 53.1), dm(3, 41.9)},
    {4, 17, dm(1, 4.3), dm(1, 4.4), dm(1, 1.3)},
    {59, 59, dm(14, 59.8), dm(15, 2.2), dm(14, 18.8)},
};

TEST(Increments, MatchTheirDefinitionAndThePrintedLines) {
  const std::vector<IncrementRow> rows = increments_table();
  ASSERT_EQ(rows.size(), 3600u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const IncrementRow& r = rows[i];
    // Row i stands for second i of the hour, so 15m 30s is row 930.
    ASSERT_EQ(r.minute * 60 + r.second, static_cast<int>(i));
    const double seconds = static_cast<double>(i);
    // 15 degrees an hour; the sidereal day of 23h 56m 04.0905s; 14 deg
    // 19.0' an hour.
    EXPECT_NEAR(r.sun, seconds / 240, 1e-12);
    // Looser than the Sun and Moon checks because the sidereal day here is written to 0.0001 s:
    // that rounding alone can shift the hour's 15.04 degrees by nearly 1e-8.
    EXPECT_NEAR(r.aries, seconds * 360 / 86164.0905, 1e-8);
    EXPECT_NEAR(r.moon, seconds * (14 + 19.0 / 60) / 3600, 1e-12);
  }
  for (const PrintedIncrement& p : kPrinted) {
    SCOPED_TRACE(std::to_string(p.minute) + "m " + std::to_string(p.second) + "s");
    const IncrementRow r = increment(p.minute, p.second);
    // Compared in minutes of arc, within half the last printed digit. The extra 1e-9 is needed for
    // exact ties: 4m 17s gives the Sun 64.25', printed as 64.3'.
    EXPECT_NEAR(r.sun * 60, p.sun * 60, 0.05 + 1e-9);
    EXPECT_NEAR(r.aries * 60, p.aries * 60, 0.05 + 1e-9);
    EXPECT_NEAR(r.moon * 60, p.moon * 60, 0.05 + 1e-9);
  }
}

TEST(Increments, VOrDCorrectionIsTheMinutesShareOfTheHourAtItsMiddle) {
  struct Case {
    int minute;
    double v, printed;  // minutes, the correction to a tenth
  };
  const Case cases[] = {{0, 0.0, 0.0},   {0, 19.9, 0.2}, {15, 10.0, 2.6},
                        {30, 12.0, 6.1}, {45, 3.3, 2.5}, {59, 19.9, 19.7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.minute) + "m v " + std::to_string(c.v));
    const double corr = v_correction(c.minute, c.v);
    // Half a minute is added to stand for the middle of the minute: for 15m and v 10.0, 10 * 15.5
    // / 60 = 2.583, printed as 2.6.
    EXPECT_NEAR(corr, c.v * (c.minute + 0.5) / 60, 1e-12);
    EXPECT_NEAR(corr, c.printed, 0.05);
  }
  const std::vector<CorrectionRow> rows = corrections_table();
  ASSERT_EQ(rows.size(), 60u * kCorrectionTenths);
  // Rows run minute by minute, with v rising by a tenth within each, so offset 60 in minute 15's
  // block is v 6.0.
  EXPECT_EQ(rows[15 * kCorrectionTenths + 60].minute, 15);
  EXPECT_NEAR(rows[15 * kCorrectionTenths + 60].v, 6.0, 1e-12);
}

TEST(ArcToTime, FourMinutesToTheDegreeAndFourSecondsToTheMinute) {
  const std::vector<ArcTimeRow> rows = arc_to_time_table();
  // 360 rows of whole degrees come first, then 240 rows of quarter minutes of arc. A quarter
  // minute of arc is one second of time, so row 360 + k holds k seconds.
  ASSERT_EQ(rows.size(), 360u + 240u);
  EXPECT_DOUBLE_EQ(rows[15].seconds, 3600);
  EXPECT_DOUBLE_EQ(rows[359].seconds, 23 * 3600 + 56 * 60);
  EXPECT_TRUE(rows[359].degrees);
  EXPECT_FALSE(rows[360].degrees);
  EXPECT_DOUBLE_EQ(rows[360 + 1].seconds, 1);      // 0.25'
  EXPECT_DOUBLE_EQ(rows[360 + 4].seconds, 4);      // 1'
  EXPECT_DOUBLE_EQ(rows[360 + 239].seconds, 239);  // 59.75'
}

// PyEphem's phases, written by scripts/make-phases-reference.
std::map<int, std::vector<std::pair<std::string, std::string>>> reference_phases() {
  std::map<int, std::vector<std::pair<std::string, std::string>>> out;
  std::ifstream in(KARVELO_MOON_PHASES_REFERENCE);
  std::string line;
  // Drops the header line. The rows after it are grouped by the first four characters of the time,
  // the year.
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string phase, time;
    std::getline(fields, phase, ',');
    std::getline(fields, time, ',');
    out[std::stoi(time.substr(0, 4))].emplace_back(phase, time);
  }
  return out;
}

// Positive when a is the later. The large day parts are subtracted first so that the small parts
// keep their precision.
double seconds_between(const Moment& a, const Moment& b) {
  return (a.utc1 - b.utc1 + a.utc2 - b.utc2) * 86400;
}

TEST(MoonPhases, AgreeWithPyEphemWithinAMinute) {
  const auto reference = reference_phases();
  // A reference file that failed to open yields an empty map, and the loop below would then pass
  // without checking a single phase.
  ASSERT_FALSE(reference.empty());
  for (const auto& [year, phases] : reference) {
    SCOPED_TRACE(year);
    TimesPlaces places;
    const std::vector<PhaseTime> ours = moon_phases(year, places);
    ASSERT_EQ(ours.size(), phases.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
      SCOPED_TRACE(phases[i].second);
      EXPECT_EQ(lunar_phase_key(ours[i].phase), phases[i].first);
      const Moment theirs = moment_from_utc(parse_time(phases[i].second).utc);
      // Rounding to the minute can by itself move our time by 30 s, which leaves about half of
      // this allowance for differences between the two ephemerides.
      EXPECT_LE(std::abs(seconds_between(ours[i].time, theirs)), 60);
      EXPECT_EQ(utc_of(ours[i].time).second, 0);  // to the minute
    }
  }
}

TEST(PlanetsByMonth, FollowTheConjunctionsOf2024) {
  // Venus: morning until its superior conjunction on 4 June, evening
  // after; Jupiter in conjunction on 18 May; Saturn on 28 February; Mars
  // a morning planet the whole year, past its conjunction of November 2023.
  std::map<std::pair<int, Planet>, Visibility> seen;
  for (const PlanetMonth& p : planets_by_month(2024)) {
    seen[{p.month, p.planet}] = p.visibility;
    EXPECT_GE(p.elongation, 0);
    EXPECT_LE(p.elongation, 180);
  }
  // Twelve months of four planets; a repeated pair would overwrite its entry and shrink the count.
  // It is asserted before the lookups because operator[] would insert a missing pair as morning,
  // the enum's zero value.
  ASSERT_EQ(seen.size(), 48u);
  auto at = [&seen](int month, Planet planet) { return seen[{month, planet}]; };
  EXPECT_EQ(at(1, Planet::venus), Visibility::morning);
  EXPECT_EQ(at(6, Planet::venus), Visibility::too_close);
  EXPECT_EQ(at(11, Planet::venus), Visibility::evening);
  EXPECT_EQ(at(5, Planet::jupiter), Visibility::too_close);
  EXPECT_EQ(at(1, Planet::jupiter), Visibility::evening);
  EXPECT_EQ(at(8, Planet::jupiter), Visibility::morning);
  EXPECT_EQ(at(2, Planet::saturn), Visibility::too_close);
  // Mid-September is a week past opposition, so the GHA difference has just gone from near 180 to
  // near -180, turning morning into evening.
  EXPECT_EQ(at(9, Planet::saturn), Visibility::evening);  // opposition 8 September
  EXPECT_EQ(at(4, Planet::mars), Visibility::morning);
}

TEST(StarsByMonth, GiveEachMonthAtItsFifteenth) {
  const std::vector<MonthStars> months = stars_by_month(2024);
  ASSERT_EQ(months.size(), 12u);
  for (const MonthStars& m : months) {
    // Converts the stored moment back to a calendar date, so a month number paired with another
    // month's moment would fail here.
    const UtcTime t = utc_of(m.moment);
    EXPECT_EQ(t.month, m.month);
    EXPECT_EQ(t.day, 15);
    EXPECT_EQ(m.stars.size(), 58u);
  }
}

}  // namespace
}  // namespace karvelo::almanac
