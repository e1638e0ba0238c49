// The daily page's times against PyEphem, from the same file as
// sky_events_test.cc (tests/data/sky_events_ephem.csv): the 31 latitudes at
// Greenwich on ten dates in every season, 1975 to 2061, found on the page's
// own hourly places; the almanac's marks where an event does not happen
// (the Sun above or below all day at 72 N and 70 N in June and December,
// twilight all night); and the Moon's age and phase at 12 h.
#include "almanac/sky_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace karvelo::almanac {
namespace {

struct Row {
  std::string date, lat, lon, event, time, mark;
};

std::vector<Row> read_reference() {
  std::ifstream in(KARVELO_SKY_EVENTS_REFERENCE);
  std::vector<Row> rows;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::stringstream fields(line);
    Row r;
    std::getline(fields, r.date, ',');
    std::getline(fields, r.lat, ',');
    std::getline(fields, r.lon, ',');
    std::getline(fields, r.event, ',');
    std::getline(fields, r.time, ',');
    std::getline(fields, r.mark, ',');
    rows.push_back(r);
  }
  return rows;
}

int event_index(const std::string& key) {
  for (SkyEvent e : kSkyEvents)
    if (key == event_key(e)) return static_cast<int>(e);
  throw std::runtime_error("unknown event " + key);
}

int latitude_index(double lat) {
  for (std::size_t i = 0; i < kTimesLatitudes.size(); ++i)
    if (kTimesLatitudes[i] == lat) return static_cast<int>(i);
  throw std::runtime_error("not a page latitude");
}

double seconds_from(const Moment& a, const Moment& b) {
  return ((b.utc1 - a.utc1) + (b.utc2 - a.utc2)) * 86400;
}

bool is_twilight(const std::string& event) {
  return event.find("twilight") != std::string::npos;
}

TEST(PageTimes, MatchPyEphemAtTheAlmanacsLatitudes) {
  const std::vector<Row> rows = read_reference();
  // PyEphem's side of the horizon at each date and latitude, for the marks
  // of the twilight columns.
  std::map<std::string, std::string> sunrise_mark;
  for (const Row& r : rows)
    if (r.event == "sunrise") sunrise_mark[r.date + "/" + r.lat] = r.mark;

  std::map<std::string, PageTimes> pages;
  TimesPlaces places;
  double worst_low = 0, worst_high = 0;
  int times = 0, marks = 0;
  for (const Row& r : rows) {
    if (r.lon != "0") continue;
    SCOPED_TRACE(r.date + " " + r.lat + " " + r.event);
    const UtcTime date = parse_date(r.date).utc;
    if (!pages.count(r.date)) pages[r.date] = compute_page_times(compute_daily_page(date), places);
    const double lat = std::stod(r.lat);
    const EventTime& e = pages[r.date].latitudes[latitude_index(lat)][event_index(r.event)];
    const Moment day = start_of_day(date);
    const double bar = std::abs(lat) <= 60 ? 60 : 120;
    if (r.time.empty()) {
      ++marks;
      if (e.time) {
        // PyEphem's event just past midnight may be ours just before.
        const double t = seconds_from(day, *e.time);
        EXPECT_TRUE(t < bar || t > kSecondsPerDay - bar) << iso_utc(*e.time);
        continue;
      }
      std::string want = r.mark;
      if (is_twilight(r.event) && r.mark == "above" &&
          sunrise_mark[r.date + "/" + r.lat] != "above") {
        want = "twilight_all_night";
      }
      EXPECT_EQ(mark_key(e.mark), want);
      continue;
    }
    ++times;
    const double want = seconds_from(day, moment_from_utc(parse_time(r.time).utc));
    if (!e.time) {
      EXPECT_TRUE(want < bar || want > kSecondsPerDay - bar)
          << "none found (" << mark_key(e.mark) << "), PyEphem " << r.time;
      continue;
    }
    const double error = std::abs(seconds_from(day, *e.time) - want);
    EXPECT_LE(error, bar) << "found " << iso_utc(*e.time) << ", PyEphem " << r.time;
    double& worst = std::abs(lat) <= 60 ? worst_low : worst_high;
    worst = std::max(worst, error);
  }
  EXPECT_GT(times, 2000);
  EXPECT_GT(marks, 100);
  std::cout << "largest difference from PyEphem on the page: " << worst_low
            << " s up to 60 degrees, " << worst_high << " s above\n";
}

// The marks as the almanac prints them at the high latitudes: midsummer and
// midwinter at 72 N, and the night that never darkens at 60 N.
TEST(PageTimes, MarksTheDaysWithoutAnEvent) {
  TimesPlaces places;
  const PageTimes june = compute_page_times(compute_daily_page({2024, 6, 21}), places);
  const PageTimes december = compute_page_times(compute_daily_page({2024, 12, 21}), places);
  const EventTimes& june72 = june.latitudes[latitude_index(72)];
  for (SkyEvent e :
       {SkyEvent::nautical_twilight_begin, SkyEvent::civil_twilight_begin, SkyEvent::sunrise,
        SkyEvent::sunset, SkyEvent::civil_twilight_end, SkyEvent::nautical_twilight_end}) {
    EXPECT_FALSE(june72[static_cast<int>(e)].time) << event_key(e);
    EXPECT_EQ(june72[static_cast<int>(e)].mark, TimeMark::above) << event_key(e);
  }
  const EventTimes& june60 = june.latitudes[latitude_index(60)];
  EXPECT_EQ(june60[0].mark, TimeMark::twilight_all_night);
  EXPECT_TRUE(june60[static_cast<int>(SkyEvent::sunrise)].time);
  const EventTimes& december72 = december.latitudes[latitude_index(72)];
  EXPECT_EQ(december72[static_cast<int>(SkyEvent::sunrise)].mark, TimeMark::below);
  EXPECT_EQ(december72[static_cast<int>(SkyEvent::sunset)].mark, TimeMark::below);
  EXPECT_TRUE(december72[static_cast<int>(SkyEvent::nautical_twilight_begin)].time);
}

TEST(PageTimes, MoonsAgeAndPhaseMatchPyEphem) {
  std::map<std::string, double> age, phase;
  for (const Row& r : read_reference()) {
    if (r.event == "moon_age") age[r.date] = std::stod(r.time);
    if (r.event == "moon_phase") phase[r.date] = std::stod(r.time);
  }
  ASSERT_GE(age.size(), 10u);
  TimesPlaces places;
  for (const auto& [date, want_age] : age) {
    SCOPED_TRACE(date);
    const Moment noon = later(start_of_day(parse_date(date).utc), kSecondsPerDay / 2);
    const MoonPhase got = moon_phase(noon, places);
    EXPECT_NEAR(got.age, want_age, 2.0 / 1440) << "days";
    EXPECT_NEAR(got.phase, phase[date], 0.1) << "percent";
  }
}

}  // namespace
}  // namespace karvelo::almanac
