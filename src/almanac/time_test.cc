#include "almanac/time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace karvelo::almanac {
namespace {

// The expected fields are in UTC after the offset is removed, so the day, month or year may differ
// from the one written in the text.
struct Parsed {
  const char* text;
  int year, month, day, hour, minute;
  double second;
};

class ParseTime : public testing::TestWithParam<Parsed> {};

TEST_P(ParseTime, ReadsTheUtcFields) {
  const Parsed& c = GetParam();
  const TimeParse t = parse_time(c.text);
  // A refused text stops its case here, since comparing the fields would then say nothing useful.
  ASSERT_EQ(t.error, "") << c.text;
  EXPECT_EQ(t.utc.year, c.year);
  EXPECT_EQ(t.utc.month, c.month);
  EXPECT_EQ(t.utc.day, c.day);
  EXPECT_EQ(t.utc.hour, c.hour);
  EXPECT_EQ(t.utc.minute, c.minute);
  EXPECT_DOUBLE_EQ(t.utc.second, c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseTime,
    testing::Values(
        // The forms of the command line.
        Parsed{"2024-06-02T08:24:03Z", 2024, 6, 2, 8, 24, 3},
        Parsed{"2024-06-02 08:24:03", 2024, 6, 2, 8, 24, 3},
        Parsed{"2024-06-02T08:24:03", 2024, 6, 2, 8, 24, 3},
        Parsed{"2024-06-02T08:24Z", 2024, 6, 2, 8, 24, 0},
        Parsed{"2024-06-02 08:24", 2024, 6, 2, 8, 24, 0},
        Parsed{"2024-06-02T08:24:03.25Z", 2024, 6, 2, 8, 24, 3.25},
        // Fractions as most languages write them, to the microsecond.
        Parsed{"2024-06-02T08:24:03.123456+00:00", 2024, 6, 2, 8, 24, 3.123456},
        Parsed{"2024-06-02T08:24:03.1234567Z", 2024, 6, 2, 8, 24, 3.123457},
        Parsed{"2024-06-02T08:24:59.9999999Z", 2024, 6, 2, 8, 24, 59.999999},
        Parsed{"2024-06-02T10:24:03.000001+02:00", 2024, 6, 2, 8, 24, 3.000001},
        Parsed{" 2024-06-02T08:24:03Z ", 2024, 6, 2, 8, 24, 3},
        // Offsets: east of Greenwich is ahead of UTC.
        Parsed{"2024-06-02T10:24:03+02:00", 2024, 6, 2, 8, 24, 3},
        Parsed{"2024-06-02T03:54:03-04:30", 2024, 6, 2, 8, 24, 3},
        Parsed{"2024-06-02T01:00+02:00", 2024, 6, 1, 23, 0, 0},
        Parsed{"2024-12-31T20:00-05:00", 2025, 1, 1, 1, 0, 0},
        Parsed{"2024-06-02T22:24+14:00", 2024, 6, 2, 8, 24, 0},
        Parsed{"2024-06-01T18:24-14:00", 2024, 6, 2, 8, 24, 0},
        // 24:00 is the end of the day, the next day's 00:00.
        Parsed{"2024-02-28T24:00Z", 2024, 2, 29, 0, 0, 0},
        Parsed{"2024-12-31T24:00:00", 2025, 1, 1, 0, 0, 0},
        // Leap seconds where UTC has them, whatever the offset written.
        Parsed{"2016-12-31T23:59:60Z", 2016, 12, 31, 23, 59, 60},
        Parsed{"2015-06-30T23:59:60.5Z", 2015, 6, 30, 23, 59, 60.5},
        Parsed{"2017-01-01T01:59:60+02:00", 2016, 12, 31, 23, 59, 60},
        // The ends of the span.
        Parsed{"1900-01-01T00:00Z", 1900, 1, 1, 0, 0, 0},
        Parsed{"2100-12-31T23:59:59Z", 2100, 12, 31, 23, 59, 59}));

struct Refused {
  const char* text;
  const char* reason;  // a part of the error
};

class RefuseTime : public testing::TestWithParam<Refused> {};

TEST_P(RefuseTime, SaysWhy) {
  const TimeParse t = parse_time(GetParam().text);
  // An accepted text fails here too: its error is empty, and no reason in the table can be found
  // in an empty string.
  EXPECT_NE(t.error.find(GetParam().reason), std::string::npos)
      << GetParam().text << ": " << t.error;
}

// Leap seconds and the span are judged after conversion to UTC. 23:59:60+02:00 is 21:59:60 UTC,
// where no leap second falls, and 2100-12-31T23:30-01:00 is already 00:30 on 2101-01-01. The
// offset +02:60 is refused for its minutes, though it would add up to three hours.
INSTANTIATE_TEST_SUITE_P(
    Errors, RefuseTime,
    testing::Values(
        Refused{"", "ISO 8601"}, Refused{"noon", "ISO 8601"}, Refused{"2024-06-02", "ISO 8601"},
        Refused{"2024-06-02T8:24", "ISO 8601"}, Refused{"2024-06-02T08", "ISO 8601"},
        Refused{"2024-06-02T08:24:03Zulu", "ISO 8601"}, Refused{"02/06/2024 08:24", "ISO 8601"},
        // Dates that do not exist.
        Refused{"2023-02-29T00:00Z", "ISO 8601"}, Refused{"2024-13-01T00:00Z", "ISO 8601"},
        Refused{"2024-04-31T00:00Z", "ISO 8601"}, Refused{"2024-06-02T25:00Z", "ISO 8601"},
        Refused{"2024-06-02T08:61Z", "ISO 8601"},
        // 24:00 and nothing past it.
        Refused{"2024-06-02T24:01Z", "ISO 8601"}, Refused{"2024-06-02T24:00:01Z", "end of the day"},
        // Second 60 only where UTC has a leap second.
        Refused{"2024-06-02T08:24:60Z", "no leap second"},
        Refused{"2016-12-30T23:59:60Z", "no leap second"},
        Refused{"2016-12-31T23:59:60+02:00", "no leap second"},
        Refused{"2016-12-31T23:59:61Z", "ISO 8601"},
        // Offsets no zone keeps.
        Refused{"2024-06-02T08:24+02:60", "outside -14:00..+14:00"},
        Refused{"2024-06-02T08:24+25:00", "outside -14:00..+14:00"},
        Refused{"2024-06-02T08:24:03+99:59", "outside -14:00..+14:00"},
        Refused{"2024-06-02T08:24-14:01", "outside -14:00..+14:00"},
        Refused{"2024-06-02T08:24:03.5+15:00", "outside -14:00..+14:00"},
        // Outside the span.
        Refused{"1899-12-31T23:59:59Z", "1900-01-01 to 2100-12-31"},
        Refused{"2101-01-01T00:00Z", "1900-01-01 to 2100-12-31"},
        Refused{"2100-12-31T23:30-01:00", "1900-01-01 to 2100-12-31"}));

TEST(ParseDate, ADayOrWhyNot) {
  const TimeParse t = parse_date("2024-06-02");
  ASSERT_EQ(t.error, "");
  EXPECT_EQ(t.utc.year, 2024);
  EXPECT_EQ(t.utc.month, 6);
  EXPECT_EQ(t.utc.day, 2);
  EXPECT_NE(parse_date("2024-06-02T08:00Z").error, "");
  EXPECT_NE(parse_date("2024-02-30").error, "");
  // Looking for "span" separates a real date out of range from a malformed one, which would also
  // leave an error.
  EXPECT_NE(parse_date("1899-12-31").error.find("span"), std::string::npos);
}

// Adding the parts costs precision: near 2.45 million days a double steps by about 40
// microseconds. Differences of these sums are therefore compared to 1e-4 s and no closer.
double jd(double a, double b) {
  return a + b;
}

TEST(Moment, TtAndUt1FromUtc) {
  // 2024: TAI - UTC = 37 s, so TT = UTC + 69.184 s; UT1 = UTC + DUT1.
  const Moment m = moment_from_utc({2024, 6, 2, 8, 24, 3}, 0.2);
  EXPECT_NEAR((jd(m.tt1, m.tt2) - jd(m.utc1, m.utc2)) * 86400, 69.184, 1e-4);
  EXPECT_NEAR((jd(m.ut1_1, m.ut1_2) - jd(m.utc1, m.utc2)) * 86400, 0.2, 1e-4);
  EXPECT_NEAR(delta_t(m), 68.984, 1e-4);
  // 1970-01-01 (MJD 40587): TAI - UTC = 4.2131700 + (MJD - 39126) * 0.002592 s
  // (the USNO table's line from 1968 February 1).
  const Moment s = moment_from_utc({1970, 1, 1, 0, 0, 0});
  // 1461 days at 0.002592 s add 3.786912 s, so Delta T is 4.21317 + 3.786912 + 32.184 = 40.184082
  // s, with DUT1 left at 0. The 1e-6 tolerance is finer than a summed Julian date could resolve.
  EXPECT_NEAR(delta_t(s), 4.21317 + (40587 - 39126) * 0.002592 + 32.184, 1e-6);
  // Before UTC, Delta T from Espenak and Meeus's polynomials, against the
  // observed values tabulated in Meeus's Astronomical Algorithms (table 10.A).
  const std::pair<int, double> observed[] = {
      {1910, 10.46}, {1920, 21.16}, {1930, 24.02}, {1940, 24.33}, {1950, 29.15}};
  for (const auto& [year, dt] : observed)
    EXPECT_NEAR(delta_t(moment_from_utc({year, 1, 1, 0, 0, 0})), dt, 0.5) << year;
}

TEST(Moment, BackToUtcAcrossALeapSecond) {
  const Moment leap = moment_from_utc({2016, 12, 31, 23, 59, 60.5});
  EXPECT_EQ(iso_utc(leap, 1), "2016-12-31T23:59:60.5Z");
  const Moment after = moment_from_utc({2017, 1, 1, 0, 0, 0});
  // Midnight comes half a second after 23:59:60.5. Without the leap second the same fields would
  // lie half a second past midnight and the difference would be -0.5.
  EXPECT_NEAR((jd(after.tt1, after.tt2) - jd(leap.tt1, leap.tt2)) * 86400, 0.5, 1e-4);
  EXPECT_EQ(iso_utc(after), "2017-01-01T00:00:00Z");
  EXPECT_EQ(iso_utc(moment_from_utc({1955, 3, 4, 5, 6, 7})), "1955-03-04T05:06:07Z");
  EXPECT_EQ(iso_utc(later(moment_from_utc({2024, 6, 2, 23, 0, 0}), 3600)), "2024-06-03T00:00:00Z");
}

// Time arithmetic across a leap second counts the day's real seconds: the
// day of 2016-12-31 and of 1972-06-30 each has 86401.
TEST(Moment, LaterCountsTheRealSecondsOfTheDay) {
  struct Case {
    UtcTime from;
    double seconds;
    const char* expected;
  };
  // The 1972 row starts at 06:00, 21600 s into the day; 64801 s more make 86401, exactly the
  // length of that day, so it lands on midnight. Going back 2 s from the 2017 midnight passes
  // through 23:59:60 to reach 23:59:59.
  const Case cases[] = {
      {{2016, 12, 31, 0, 0, 0}, 12 * 3600.0, "2016-12-31T12:00:00Z"},
      {{2016, 12, 31, 12, 0, 0}, 11 * 3600.0, "2016-12-31T23:00:00Z"},
      {{2016, 12, 31, 23, 59, 59}, 1, "2016-12-31T23:59:60Z"},
      {{2016, 12, 31, 23, 0, 0}, 3601, "2017-01-01T00:00:00Z"},
      {{2017, 1, 1, 0, 0, 0}, -2, "2016-12-31T23:59:59Z"},
      {{1972, 6, 30, 6, 0, 0}, 18 * 3600.0 + 1, "1972-07-01T00:00:00Z"},
      {{1955, 3, 4, 5, 6, 7}, 86400, "1955-03-05T05:06:07Z"},
  };
  for (const Case& c : cases) {
    const Moment m = later(moment_from_utc(c.from), c.seconds);
    // Position 19 is just before the Z. Three decimals expose a day fraction taken over 86400 s:
    // half of an 86401 s day is 43200.5 s, so noon would read 12:00:00.500.
    EXPECT_EQ(iso_utc(m, 3), std::string(c.expected).insert(19, ".000")) << c.expected;
    // TT moved by exactly the seconds asked.
    const Moment from = moment_from_utc(c.from);
    EXPECT_NEAR((jd(m.tt1, m.tt2) - jd(from.tt1, from.tt2)) * 86400, c.seconds, 1e-4);
  }
}

TEST(Moment, TheHoursOfAPageAreTheClocksHours) {
  // Two days with a leap second and one ordinary day.
  for (const UtcTime day : {UtcTime{2016, 12, 31}, UtcTime{1972, 6, 30}, UtcTime{2024, 2, 28}}) {
    for (int h = 0; h < 24; ++h) {
      const UtcTime t = utc_of(moment_at_hour(day, 0, h), 3);
      EXPECT_EQ(t.hour, h);
      EXPECT_EQ(t.minute, 0);
      // Exact equality works because the seconds come back rounded to three decimals.
      EXPECT_EQ(t.second, 0) << day.year << " " << h;
    }
  }
  // Hour 24 must be the next midnight; 86400 s after the start of this day the clock still reads
  // 23:59:60.
  EXPECT_EQ(iso_utc(moment_at_hour({2016, 12, 31}, 0, 24)), "2017-01-01T00:00:00Z");
  // Two days after 28 February 2024 is 1 March, since 29 February lies between.
  EXPECT_EQ(iso_utc(moment_at_hour({2024, 2, 28}, 2, 5)), "2024-03-01T05:00:00Z");
}

TEST(Moment, AnHourCountedFromJ2000IsItsCalendarHour) {
  // utc_hour_moment agrees with the calendar's hour to the bit, asked in
  // any order: each hour, then the one 64 hours on (which takes its place
  // among those kept), then it again; across the leap seconds of 1972 and
  // 2016, and before 1960 (UT).
  for (const UtcTime day : {UtcTime{2016, 12, 31}, UtcTime{1972, 6, 30}, UtcTime{1955, 3, 4}}) {
    for (int h = 0; h <= 24; ++h) {
      const Moment m = moment_at_hour(day, 0, h);
      const long hour = utc_hour_of(m);
      for (const long asked : {hour, hour + 64, hour}) {
        const Moment got = utc_hour_moment(asked);
        const Moment want = asked == hour ? m : moment_at_hour(day, 0, h + 64);
        EXPECT_EQ(got.utc1 + got.utc2, want.utc1 + want.utc2) << day.year << " " << h;
        EXPECT_EQ(got.tt2, want.tt2) << day.year << " " << h;
        EXPECT_EQ(got.ut1_2, want.ut1_2) << day.year << " " << h;
      }
    }
  }
}

// The Espenak-Meeus polynomials (NASA eclipse site, 2006) against the
// figures that site prints from them: 93 s in 2050, 203 s in 2100 and 442 s
// in 2200; and at 2030 the first polynomial's value, 62.92 + 0.32217 t +
// 0.005589 t^2 at t = 30 worked by hand. The long-term parabola beyond
// 2150 against PyEphem's (delta_t: 328.48 s in 2150, 442.08 s in 2200).
// Each piece meets the next within a hundredth of a second, a check on the
// coefficients of both.
TEST(DeltaTModel, TheModelsOwnFigures) {
  const std::pair<double, double> figures[] = {
      {2030, 77.615}, {2050, 93.0}, {2100, 202.7}, {2150, 328.48}, {2200, 442.08}};
  for (const auto& [year, seconds] : figures)
    EXPECT_NEAR(espenak_meeus_delta_t(year), seconds, 0.05) << year;
  for (const double join : {2050.0, 2150.0})
    EXPECT_NEAR(espenak_meeus_delta_t(join - 1e-9), espenak_meeus_delta_t(join), 0.01) << join;
}

// Past the table the model is joined to the table's last value without a
// step, and taken as it stands from 2050; UT1 - UTC is what makes TT - UT1
// the model's with TT - UTC carried on.
TEST(DeltaTModel, JoinedToTheTableAndCarriedIntoUt1) {
  const double end = 2000 + (2461222.5 - 2451545.0) / 365.25;  // 2026-07-01
  EXPECT_NEAR(modelled_delta_t(end - 1e-6), 69.184, 1e-6);
  EXPECT_NEAR(modelled_delta_t(end + 1e-6), 69.184, 1e-4);
  // Delta T leaves the table at rest, as TT - UTC stood in its last years:
  // no kink, and UT1 - UTC still within a tenth of a second half a year on
  // (the model alone climbs 0.6 s a year there).
  const double slope = (modelled_delta_t(end + 0.01) - modelled_delta_t(end)) / 0.01;
  EXPECT_NEAR(slope, 0, 0.02);
  EXPECT_NEAR(modelled_delta_t(end + 0.5), 69.184, 0.1);
  EXPECT_GT(espenak_meeus_delta_t(end + 0.01) - espenak_meeus_delta_t(end), 0.005);
  for (const double year : {2050.0, 2075.5, 2100.0})
    EXPECT_DOUBLE_EQ(modelled_delta_t(year), espenak_meeus_delta_t(year)) << year;
  // Monotonic through the fade: no dip where the difference dies away.
  for (double y = end; y < 2050; y += 0.25)
    EXPECT_LT(modelled_delta_t(y), modelled_delta_t(y + 0.25)) << y;

  const Moment m = moment_from_utc({2050, 1, 1, 0, 0, 0});
  EXPECT_NEAR((jd(m.tt1, m.tt2) - jd(m.utc1, m.utc2)) * 86400, 69.184, 1e-4);
  const TimeScales s = time_scales(m);
  EXPECT_TRUE(s.beyond_table);
  EXPECT_NEAR(s.delta_t, espenak_meeus_delta_t(2050.0), 0.01);
  EXPECT_NEAR(s.dut1, 69.184 - s.delta_t, 1e-4);
  EXPECT_NEAR((jd(m.ut1_1, m.ut1_2) - jd(m.utc1, m.utc2)) * 86400, s.dut1, 1e-4);
  // The navigator's DUT1 still overrides; TT - UTC stays.
  const Moment given = moment_from_utc({2050, 1, 1, 0, 0, 0}, -20.5);
  EXPECT_DOUBLE_EQ(time_scales(given).dut1, -20.5);
  EXPECT_NEAR(time_scales(given).delta_t, 69.184 + 20.5, 1e-4);
}

TEST(DeltaTModel, BeforeTheTablesEndNothingMoves) {
  for (const UtcTime t : {UtcTime{2024, 6, 2, 8, 24, 3}, UtcTime{2026, 6, 30, 23, 59, 59}}) {
    const Moment m = moment_from_utc(t);
    EXPECT_EQ(m.ut1_1, m.utc1);
    EXPECT_EQ(m.ut1_2, m.utc2);
    const TimeScales s = time_scales(m);
    EXPECT_FALSE(s.beyond_table);
    EXPECT_EQ(s.dut1, 0);
    EXPECT_EQ(s.delta_t, 69.184);
    EXPECT_EQ(s.uncertainty_s, 0);
    EXPECT_EQ(dut1_bound(t), 0.9);
  }
  EXPECT_TRUE(time_scales(moment_from_utc({2026, 7, 1, 0, 0, 0})).beyond_table);
  // At the join the model's UT1 - UTC is 0 to the microsecond, never -0.
  const double at_join = time_scales(moment_from_utc({2026, 7, 1, 0, 0, 0})).dut1;
  EXPECT_EQ(at_join, 0);
  EXPECT_FALSE(std::signbit(at_join));
}

// The uncertainty starts at the 0.9 s DUT1 is kept within, reaches several
// seconds by 2050, and the bound on a given DUT1 widens with it.
TEST(DeltaTModel, UncertaintyGrowsPastTheTable) {
  EXPECT_NEAR(delta_t_uncertainty(2026.5), 0.9, 0.01);
  EXPECT_GT(delta_t_uncertainty(2050), 3);
  EXPECT_LT(delta_t_uncertainty(2050), 15);
  double last = 0;
  for (int year = 2027; year <= 2100; ++year) {
    EXPECT_GT(delta_t_uncertainty(year), last) << year;
    last = delta_t_uncertainty(year);
  }
  EXPECT_GT(dut1_bound({2050, 1, 1, 0, 0, 0}), 23.8);
}

}  // namespace
}  // namespace karvelo::almanac
