// Printed almanac values (Bowditch 2024, section 2010) and published
// distances, each to the almanac's 0.1' rounding.
#include "almanac/ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace karvelo::almanac {
namespace {

Moment at(const char* text) {
  const TimeParse t = parse_time(text);
  EXPECT_EQ(t.error, "") << text;
  return moment_from_utc(t.utc);
}

// Degrees and minutes as printed, signed.
double printed(double degrees, double minutes) {
  return degrees < 0 ? degrees - minutes / 60 : degrees + minutes / 60;
}

// Within the half tenth of a minute that the printed digit rounds to, or
// `slack` minutes.
void expect_printed(double value, double degrees, double minutes, double slack = 0.05) {
  EXPECT_NEAR(value, printed(degrees, minutes), slack / 60)
      << "got " << std::floor(std::fabs(value)) << " " << std::fmod(std::fabs(value), 1.0) * 60;
}

TEST(PublishedValues, GhaAriesOn2024June2At8h) {
  expect_printed(aries_position(at("2024-06-02T08:00:00Z")).gha, 11, 17.0);
}

struct PrintedStar {
  int number;
  double sha_deg, sha_min, dec_deg, dec_min;
};

TEST(PublishedValues, StarsOn2024June2) {
  // Spica, Regulus, Canopus as printed for the date.
  const PrintedStar stars[] = {
      {33, 158, 22.6, -11, 17.4}, {26, 207, 35.1, 11, 50.9}, {17, 263, 53.1, -52, 42.6}};
  for (const char* time : {"2024-06-02T00:00Z", "2024-06-02T12:00Z"}) {
    for (const PrintedStar& s : stars) {
      SCOPED_TRACE(s.number);
      const Position p = star_position(s.number, at(time));
      ASSERT_TRUE(p.sha);
      expect_printed(*p.sha, s.sha_deg, s.sha_min);
      expect_printed(p.dec, s.dec_deg, s.dec_min);
      EXPECT_NEAR(p.gha, std::fmod(aries_position(at(time)).gha + *p.sha, 360.0), 1e-9);
    }
  }
}

TEST(PublishedValues, SunOn2024May31) {
  // The printed Sun's GHA may be up to 0.1' from the exact one.
  const Position sun = sun_position(at("2024-05-31T15:24:13Z"));
  expect_printed(sun.gha, 51, 36.5, 0.15);
  expect_printed(sun.dec, 22, 2.6);
  // The almanac's SD for early June.
  expect_printed(*sun.sd, 0, 15.8);
}

TEST(PublishedValues, SunDistanceOf1992October13) {
  // Meeus, Astronomical Algorithms, example 25.b: R = 0.99760775 au at
  // 1992 October 13.0 TD (TT - UTC = 59.184 s), within 300 km.
  const Position sun = sun_position(at("1992-10-12T23:59:00.816Z"));
  EXPECT_NEAR(sun.distance_au, 0.99760775, 2e-6);
  EXPECT_NEAR(*sun.sd * 3600, 959.63 / 0.99760775, 0.01);
  EXPECT_NEAR(*sun.hp * 3600, 8.794 / 0.99760775, 0.001);
}

TEST(PublishedValues, MoonParallaxOf1992April12) {
  // Meeus, example 47.a: distance 368409.7 km, parallax 0.991990 degrees at
  // 1992 April 12.0 TD. His series is abridged; the full one is within a
  // few km.
  const Position moon = moon_position(at("1992-04-11T23:59:01.816Z"));
  EXPECT_NEAR(moon.distance_au * 149597870.7, 368409.7, 10);
  EXPECT_NEAR(*moon.hp, 0.991990, 0.01 / 60);
  EXPECT_NEAR(*moon.sd, std::asin(0.2725 * std::sin(0.991990 * M_PI / 180)) * 180 / M_PI,
              0.01 / 60);
}

TEST(Positions, WhatEachClassCarries) {
  const Moment m = at("2024-06-02T08:24:03Z");
  const Position aries = aries_position(m);
  EXPECT_FALSE(aries.sha || aries.sd || aries.hp || aries.v || aries.d || aries.mag);
  const Position sun = sun_position(m);
  EXPECT_TRUE(sun.sd && sun.hp && sun.d && !sun.v && !sun.mag && !sun.sha);
  const Position moon = moon_position(m);
  EXPECT_TRUE(moon.sd && moon.hp && moon.v && moon.d && !moon.mag);
  for (const Planet p : kPlanets) {
    const Position pl = planet_position(p, m);
    EXPECT_TRUE(pl.v && pl.d && pl.mag && !pl.sd);
    EXPECT_EQ(pl.hp.has_value(), p == Planet::venus || p == Planet::mars);
  }
  const Position star = star_position(49, m);
  EXPECT_TRUE(star.sha && star.mag && !star.v && !star.d);
  EXPECT_FALSE(star_position(58, m).sha);
}

TEST(Positions, VAndDAreTheHoursChanges) {
  // v: the excess of the hour's GHA change over the adopted rate; d: the
  // hour's change of Dec, both in minutes.
  const Moment m = at("2024-06-02T08:00Z");
  const Moment next = later(m, 3600);
  const Position moon = moon_position(m), moon_next = moon_position(next);
  const double moon_gain = std::remainder(moon_next.gha - moon.gha - kMoonHourlyRate, 360.0);
  EXPECT_NEAR(*moon.v, moon_gain * 60, 1e-9);
  EXPECT_NEAR(*moon.d, (moon_next.dec - moon.dec) * 60, 1e-9);
  EXPECT_GT(*moon.v, 2);  // the Moon's v is always positive, 2' to 17'
  EXPECT_LT(*moon.v, 18);
  const Position venus = planet_position(Planet::venus, m);
  const Position venus_next = planet_position(Planet::venus, next);
  EXPECT_NEAR(*venus.v, std::remainder(venus_next.gha - venus.gha - 15, 360.0) * 60, 1e-9);
}

TEST(PublishedValues, PlanetMagnitudesOf1992December) {
  // Meeus, Astronomical Algorithms, examples 41.a and 45.a (TT - UTC =
  // 59.184 s). Venus on 1992 December 20.0 TD: -4.2 by Harris's formula.
  EXPECT_NEAR(*planet_position(Planet::venus, at("1992-12-19T23:59:00.816Z")).mag, -4.2, 0.06);
  // Saturn on December 16.0 TD: the formula on the example's geometry,
  // r = 9.867 au, distance 10.464 au, rings open by B = 16.442 degrees and
  // the Sun and Earth 4.198 degrees apart in the ring plane.
  const double b = std::sin(16.442 * M_PI / 180);
  const double saturn =
      -8.88 + 5 * std::log10(9.867 * 10.464) + 0.044 * 4.198 - 2.60 * b + 1.25 * b * b;
  EXPECT_NEAR(*planet_position(Planet::saturn, at("1992-12-15T23:59:00.816Z")).mag, saturn, 0.01);
}

TEST(SecondEphemeris, MarsAndJupiterMagnitudes) {
  // Harris's formulas, as the Astronomical Almanac adopted them, on the
  // distances and phase angle of PyEphem at 20 moments each, 1900 to 2099
  // (tests/data/planet_magnitudes.csv, by scripts/make-magnitude-reference).
  // Mars's phase angle reaches 43 degrees there, so the phase term counts.
  std::ifstream in(KARVELO_PLANET_MAGNITUDES);
  std::string line;
  std::getline(in, line);
  int rows = 0;
  while (std::getline(in, line)) {
    std::stringstream fields(line);
    std::string body, time, r, delta, phase, mag;
    for (std::string* f : {&body, &time, &r, &delta, &phase, &mag})
      std::getline(fields, *f, ',');
    SCOPED_TRACE(body + " " + time);
    const Planet planet = body == "mars" ? Planet::mars : Planet::jupiter;
    const Position p = planet_position(planet, at(time.c_str()));
    ASSERT_TRUE(p.mag);
    EXPECT_NEAR(*p.mag, std::stod(mag), 0.01);
    EXPECT_NEAR(p.distance_au, std::stod(delta), 1e-4);
    ++rows;
  }
  EXPECT_EQ(rows, 40);
}

TEST(Positions, DIsSignedNorthPositiveForTheSunAndThePlanets) {
  // d is the hour's change of Dec, north positive. The Sun climbs north
  // before the June solstice and runs south after it; each planet's d is
  // its own Dec an hour later less now, and over the moments below every
  // body goes both ways.
  const Position spring = sun_position(at("2024-05-20T00:00Z"));
  const Position autumn = sun_position(at("2024-09-20T00:00Z"));
  EXPECT_GT(*spring.d, 0.3);
  EXPECT_LT(*autumn.d, -0.9);
  const char* moments[] = {"2020-01-01T00:00Z", "2021-03-01T00:00Z", "2022-06-01T00:00Z",
                           "2023-09-01T00:00Z", "2024-12-01T00:00Z", "2026-04-01T00:00Z",
                           "2028-08-01T00:00Z", "2031-10-01T00:00Z"};
  struct Signs {
    int north = 0, south = 0;
  };
  Signs sun_signs;
  Signs planet_signs[4];
  for (const char* time : moments) {
    SCOPED_TRACE(time);
    const Moment m = at(time), next = later(m, 3600);
    const Position sun = sun_position(m);
    EXPECT_NEAR(*sun.d, (sun_position(next).dec - sun.dec) * 60, 1e-9);
    (*sun.d > 0 ? sun_signs.north : sun_signs.south)++;
    for (std::size_t i = 0; i < 4; ++i) {
      const Position p = planet_position(kPlanets[i], m);
      EXPECT_NEAR(*p.d, (planet_position(kPlanets[i], next).dec - p.dec) * 60, 1e-9)
          << planet_name(kPlanets[i]);
      (*p.d > 0 ? planet_signs[i].north : planet_signs[i].south)++;
    }
  }
  EXPECT_GT(sun_signs.north, 0);
  EXPECT_GT(sun_signs.south, 0);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_GT(planet_signs[i].north, 0) << planet_name(kPlanets[i]);
    EXPECT_GT(planet_signs[i].south, 0) << planet_name(kPlanets[i]);
  }
}

TEST(PlacesAround, EachBodyAMinuteEitherSideAsItsPlaceThen) {
  // The places a minute either side of a moment against each body's place
  // then from its theory: a planet read from the quadratic through three
  // values of VSOP87 within 1e-10 degrees (its light time near Venus's
  // inferior conjunction of 2023-08-13 is two minutes, near its superior of
  // 2024-06-04 fourteen, Saturn's over an hour), the Moon from ELP itself at
  // each moment; the place now to the bit, the Moon's as body_position's.
  const char* moments[] = {"2023-08-13T11:00Z", "2024-06-04T15:00Z", "1911-12-29T19:05Z",
                           "2087-03-01T05:33Z"};
  const Body bodies[] = {{BodyClass::sun},
                         {BodyClass::moon},
                         {BodyClass::planet, Planet::venus, 0},
                         {BodyClass::planet, Planet::mars, 0},
                         {BodyClass::planet, Planet::jupiter, 0},
                         {BodyClass::planet, Planet::saturn, 0},
                         {BodyClass::star, Planet::venus, 33}};
  constexpr double kStep = 60;
  for (const char* time : moments) {
    const Moment m = at(time);
    for (const Body& body : bodies) {
      SCOPED_TRACE(std::string(time) + " " + body_name(body));
      const PlacesAround around = body_places_around(body, m, kStep);
      const bool moon = body.kind == BodyClass::moon;
      const Position now = moon ? moon_position(m) : body_place(body, m);
      EXPECT_EQ(around.now.gha, now.gha);
      EXPECT_EQ(around.now.dec, now.dec);
      EXPECT_EQ(around.now.hp, now.hp);
      EXPECT_EQ(around.now.sd, now.sd);
      EXPECT_EQ(around.now.mag, now.mag);
      EXPECT_FALSE(around.now.v || around.now.d);
      const std::pair<Moment, const Position*> sides[] = {{later(m, -kStep), &around.before},
                                                          {later(m, kStep), &around.after}};
      for (const auto& [then, got] : sides) {
        const Position exact = moon ? moon_place_from_theory(then) : body_place(body, then);
        EXPECT_NEAR(got->gha, exact.gha, 1e-10);
        EXPECT_NEAR(got->dec, exact.dec, 1e-10);
        EXPECT_NEAR(got->distance_au, exact.distance_au, 1e-12);
        // Not the place now: the minute moves every body by far more.
        EXPECT_GT(std::fabs(got->gha - now.gha), 0.2);
      }
    }
  }
}

}  // namespace
}  // namespace karvelo::almanac
