// The altitude-crossing search against PyEphem (another ephemeris and its
// own rise and set search), from tests/data/sky_events_ephem.csv written by
// scripts/make-sky-events-reference: the eight events of the daily page at
// places off the Greenwich meridian from 69 S to 78 N, on dates in every
// season (the page's latitudes at Greenwich are held to the same file
// through the daily page, in sky_times_test.cc). Within one minute up to 60
// degrees of latitude and two above; where PyEphem finds no event, none,
// and the body on the same side all day. The largest differences are
// printed.
#include "almanac/sky_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/ephemeris.h"

namespace karvelo::almanac {
namespace {

struct Row {
  std::string date, event, time, mark;
  double lat = 0, lon = 0;
};

std::vector<Row> read_reference() {
  std::ifstream in(KARVELO_SKY_EVENTS_REFERENCE);
  std::vector<Row> rows;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::stringstream fields(line);
    Row r;
    std::string lat, lon;
    std::getline(fields, r.date, ',');
    std::getline(fields, lat, ',');
    std::getline(fields, lon, ',');
    std::getline(fields, r.event, ',');
    std::getline(fields, r.time, ',');
    std::getline(fields, r.mark, ',');
    if (lat.empty()) continue;  // the Moon's age and phase
    r.lat = std::stod(lat);
    r.lon = std::stod(lon);
    if (r.lon != 0) rows.push_back(r);
  }
  return rows;
}

struct EventKind {
  const char* name;
  BodyClass body;
  Threshold threshold;
  Crossing direction;
};
constexpr EventKind kEvents[] = {
    {"nautical_twilight_begin", BodyClass::sun, kNauticalTwilight, Crossing::rising},
    {"civil_twilight_begin", BodyClass::sun, kCivilTwilight, Crossing::rising},
    {"sunrise", BodyClass::sun, kRiseSet, Crossing::rising},
    {"sunset", BodyClass::sun, kRiseSet, Crossing::setting},
    {"civil_twilight_end", BodyClass::sun, kCivilTwilight, Crossing::setting},
    {"nautical_twilight_end", BodyClass::sun, kNauticalTwilight, Crossing::setting},
    {"moonrise", BodyClass::moon, kRiseSet, Crossing::rising},
    {"moonset", BodyClass::moon, kRiseSet, Crossing::setting},
};

const EventKind& kind_of(const std::string& name) {
  for (const EventKind& k : kEvents)
    if (name == k.name) return k;
  throw std::runtime_error("unknown event " + name);
}

UtcTime date_of(const std::string& text) {
  return parse_date(text).utc;
}

// Seconds from the day's start to an ISO time on that day or the next.
double seconds_into(const Moment& day, const std::string& iso) {
  const Moment m = moment_from_utc(parse_time(iso).utc);
  return ((m.utc1 - day.utc1) + (m.utc2 - day.utc2)) * 86400;
}

double seconds_between(const Moment& a, const Moment& b) {
  return ((b.utc1 - a.utc1) + (b.utc2 - a.utc2)) * 86400;
}

TEST(SkyEvents, MatchPyEphemOnEveryDayAndPlace) {
  const std::vector<Row> rows = read_reference();
  ASSERT_GT(rows.size(), 200u);
  double worst_low = 0, worst_high = 0;
  std::string worst_low_row, worst_high_row;
  // One set of places per body and date, as a daily page shares them.
  std::string places_date;
  std::vector<BodyPlaces> places;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.date + " " + std::to_string(r.lat) + " " + std::to_string(r.lon) + " " +
                 r.event);
    if (r.date != places_date) {
      places = {BodyPlaces({BodyClass::sun}), BodyPlaces({BodyClass::moon})};
      places_date = r.date;
    }
    const EventKind& kind = kind_of(r.event);
    BodyPlaces& body = places[kind.body == BodyClass::sun ? 0 : 1];
    const Moment day = start_of_day(date_of(r.date));
    const CrossingSearch search =
        find_crossings(body, fixed_observer({r.lat, r.lon}), kind.threshold, day, kSecondsPerDay);
    std::optional<Moment> found;
    for (const CrossingTime& c : search.crossings)
      if (c.direction == kind.direction) {
        found = c.moment;
        break;
      }
    const double bar = std::abs(r.lat) <= 60 ? 60 : 120;
    if (r.time.empty()) {
      // An event PyEphem puts just outside the day may fall just inside.
      if (found) {
        const double t = seconds_between(day, *found);
        EXPECT_TRUE(t < bar || t > kSecondsPerDay - bar) << iso_utc(*found);
      }
      if (r.mark == "above" || r.mark == "below") {
        EXPECT_TRUE(search.crossings.empty());
        EXPECT_EQ(search.above_at_start, r.mark == "above");
      }
      continue;
    }
    const double want = seconds_into(day, r.time);
    if (!found) {
      EXPECT_TRUE(want < bar || want > kSecondsPerDay - bar) << "none found, PyEphem " << r.time;
      continue;
    }
    const double error = std::abs(seconds_between(day, *found) - want);
    EXPECT_LE(error, bar) << "found " << iso_utc(*found) << ", PyEphem " << r.time;
    double& worst = std::abs(r.lat) <= 60 ? worst_low : worst_high;
    std::string& worst_row = std::abs(r.lat) <= 60 ? worst_low_row : worst_high_row;
    if (error > worst) {
      worst = error;
      worst_row = r.date + " " + std::to_string(r.lat) + " " + r.event;
    }
  }
  std::cout << "largest difference from PyEphem: " << worst_low << " s up to 60 degrees ("
            << worst_low_row << "), " << worst_high << " s above (" << worst_high_row << ")\n";
}

// The interpolated places against the body's own function, between the
// hours and across a day's end.
TEST(SkyEvents, InterpolatedPlacesKeepToTheEphemeris) {
  const Body bodies[] = {{BodyClass::sun},
                         {BodyClass::moon},
                         {BodyClass::planet, Planet::venus},
                         {BodyClass::star, Planet::venus, 33}};
  for (const Body& body : bodies) {
    BodyPlaces places(body);
    const Moment start = moment_from_utc({2024, 3, 9, 21, 0, 0});
    for (int i = 0; i < 12; ++i) {
      const Moment m = later(start, i * 1111.0 + 7);
      const Position want = body_position(body, m);
      const Position got = places.at(m);
      SCOPED_TRACE(body_name(body) + " " + iso_utc(m));
      EXPECT_NEAR(std::remainder(got.gha - want.gha, 360.0) * 60, 0, 0.001);
      EXPECT_NEAR((got.dec - want.dec) * 60, 0, 0.001);
      if (want.hp) {
        EXPECT_NEAR((*got.hp - *want.hp) * 60, 0, 0.001);
      }
      if (want.sd) {
        EXPECT_NEAR((*got.sd - *want.sd) * 60, 0, 0.001);
      }
    }
  }
}

// A vessel under way: the crossing is where the vessel is at that moment.
// Steaming east at a degree of longitude an hour, sunrise comes earlier
// than at the morning's first position, by about 4 minutes for each degree
// made good to the east, and the Sun's limb is on the horizon at the
// position reached.
TEST(SkyEvents, FollowsAVesselUnderWay) {
  const Moment day = start_of_day({2024, 10, 5});
  const GeoPoint first{20, -30};
  const ObserverAt steaming = [&](const Moment& m) {
    const double hours = seconds_between(day, m) / 3600;
    return GeoPoint{first.lat, first.lon + hours};
  };
  BodyPlaces sun({BodyClass::sun});
  const auto moving =
      first_crossing(sun, steaming, kRiseSet, Crossing::rising, day, kSecondsPerDay);
  const auto fixed =
      first_crossing(sun, fixed_observer(first), kRiseSet, Crossing::rising, day, kSecondsPerDay);
  ASSERT_TRUE(moving && fixed);
  const double hours = seconds_between(day, moving->moment) / 3600;
  EXPECT_NEAR(moving->observer.lon, first.lon + hours, 1e-6);
  const double alt =
      topocentric_altitude(sun_position(moving->moment), moving->observer, Limb::upper);
  EXPECT_NEAR((alt - kRiseSet.altitude) * 60, 0, 0.01);
  // At 4 minutes of time per degree, the Sun rises 4/(60 + 4) of the way
  // toward the vessel: made good east d = hours, earlier by 4 d minutes.
  const double earlier = seconds_between(moving->moment, fixed->moment) / 60;
  EXPECT_NEAR(earlier, 4 * hours, 0.5);
}

// The marks' cases: a search that finds nothing says which side the body
// kept; a twilight at 9 degrees below is found where stars are taken.
TEST(SkyEvents, SaysWhereTheBodyStayedWithoutACrossing) {
  BodyPlaces sun({BodyClass::sun});
  const Moment june = start_of_day({2024, 6, 21});
  const CrossingSearch midsummer =
      find_crossings(sun, fixed_observer({80, 0}), sun_depression(9), june, kSecondsPerDay);
  EXPECT_TRUE(midsummer.crossings.empty());
  EXPECT_TRUE(midsummer.above_at_start);
  BodyPlaces winter_sun({BodyClass::sun});
  const Moment december = start_of_day({2024, 12, 21});
  const CrossingSearch polar_night =
      find_crossings(winter_sun, fixed_observer({80, 0}), kRiseSet, december, kSecondsPerDay);
  EXPECT_TRUE(polar_night.crossings.empty());
  EXPECT_FALSE(polar_night.above_at_start);
  const CrossingSearch stars = find_crossings(winter_sun, fixed_observer({40, 0}),
                                              sun_depression(9), december, kSecondsPerDay);
  ASSERT_EQ(stars.crossings.size(), 2u);
  EXPECT_EQ(stars.crossings[0].direction, Crossing::rising);
  EXPECT_EQ(stars.crossings[1].direction, Crossing::setting);
  for (const CrossingTime& c : stars.crossings) {
    EXPECT_NEAR(topocentric_altitude(sun_position(c.moment), {40, 0}, Limb::centre) * 60, -540,
                0.01);
  }
}

}  // namespace
}  // namespace karvelo::almanac
