// The unknown body named: random sights of known bodies, their altitudes
// made with the tests' own reckoning of the sky and their bearings spoiled
// as a hand compass spoils them, named rightly; a bearing into empty sky
// names none; and the point the sight gives is the body's own place.
#include "fix/identify.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "almanac/ephemeris.h"
#include "altitude/body_sight.h"

namespace karvelo {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180;

struct Sky {
  std::string name;
  almanac::Body body;
  almanac::Position place;
  double hc = 0, zn = 0;
};

// The cosine formula for the altitude and the azimuth from its sine and
// cosine, written from the textbook.
void reckon(Sky& s, GeoPoint p) {
  const double lha = (s.place.gha + p.lon) * kRad, lat = p.lat * kRad, dec = s.place.dec * kRad;
  const double h =
      std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(lha));
  const double z =
      std::atan2(-std::cos(dec) * std::sin(lha),
                 std::sin(dec) * std::cos(lat) - std::cos(dec) * std::sin(lat) * std::cos(lha));
  s.hc = h / kRad;
  s.zn = std::fmod(z / kRad + 360, 360);
}

std::vector<Sky> sky_at(const almanac::Moment& m, GeoPoint p) {
  std::vector<Sky> out;
  const almanac::Body moon{almanac::BodyClass::moon};
  out.push_back({"Moon", moon, almanac::moon_position(m)});
  for (const almanac::Planet planet : almanac::kPlanets)
    out.push_back({almanac::planet_name(planet),
                   {almanac::BodyClass::planet, planet, 0},
                   almanac::planet_position(planet, m)});
  for (const almanac::StarPosition& s : almanac::star_positions(m))
    out.push_back(
        {s.name, {almanac::BodyClass::star, almanac::Planet::venus, s.number}, s.position});
  for (Sky& s : out)
    reckon(s, p);
  return out;
}

// The sextant reading that gives the body's altitude, as the body's own
// corrections take it back.
double reading_for(const Sky& s, const AltitudeRequest& conditions) {
  const AltitudeResult r =
      sextant_altitude_for(for_body(conditions, *correction_class(s.body), s.place), s.hc);
  EXPECT_TRUE(r.ok()) << s.name;
  return r.steps.hs;
}

// Never a wrong name: the body sighted, or none where a second body lies
// within the errors as well.
TEST(Identify, RandomSightsWithRoughBearingsAreNamedRightly) {
  std::mt19937 random(34);
  std::uniform_real_distribution<double> unit(0, 1);
  AltitudeRequest conditions;
  conditions.eye_height_m = 3;
  conditions.index_error = 1.2;
  int sights = 0, planets_and_moon = 0, ambiguities = 0;
  std::map<std::string, std::string> wrong;
  while (sights < 300) {
    const almanac::UtcTime t{1990 + int(unit(random) * 50), 1 + int(unit(random) * 12),
                             1 + int(unit(random) * 28),    int(unit(random) * 24),
                             int(unit(random) * 60),        0};
    const almanac::Moment m = almanac::moment_from_utc(t);
    const GeoPoint dr{unit(random) * 130 - 65, unit(random) * 360 - 180};
    const std::vector<Sky> sky = sky_at(m, dr);
    std::vector<const Sky*> up;
    for (const Sky& s : sky) {
      // A sextant sight: between 10 and 80 degrees, the Sun's glare aside.
      if (s.hc > 10 && s.hc < 80) up.push_back(&s);
    }
    if (up.empty()) continue;
    // One sight in three of the Moon or a planet where one is up.
    const Sky* chosen = up[std::size_t(unit(random) * double(up.size()))];
    if (unit(random) < 1.0 / 3 && up.front()->body.kind != almanac::BodyClass::star)
      chosen = up.front();
    if (chosen->body.kind != almanac::BodyClass::star) ++planets_and_moon;
    IdentifyRequest q;
    q.moment = m;
    q.dr = dr;
    q.sextant = conditions;
    q.sextant.hs = reading_for(*chosen, conditions);
    q.zn = std::fmod(chosen->zn + (unit(random) * 6 - 3) + 360, 360);
    const IdentifyResult r = identify_body(q);
    ASSERT_TRUE(r.ok());
    ++sights;
    const std::string named = r.named ? r.candidates[*r.named].name : "none";
    // Two bodies within the errors of one sight (Venus by Jupiter in June
    // 2002) name neither; the body sighted is then one of the two.
    const bool ambiguous =
        !r.named && r.candidates[0].score <= 1 && r.clearance < kClearBy &&
        (r.candidates[0].name == chosen->name || r.candidates[1].name == chosen->name);
    if (ambiguous) ++ambiguities;
    if (named != chosen->name && !ambiguous)
      wrong[almanac::iso_utc(m) + " " + chosen->name] =
          named + " (first " + r.candidates[0].name + " " + std::to_string(r.candidates[0].score) +
          ", second " + r.candidates[1].name + " " + std::to_string(r.candidates[1].score) + ")";
  }
  EXPECT_GT(planets_and_moon, 30);
  // Such pairs are rare: a few in a hundred at most.
  EXPECT_LE(ambiguities, 6);
  std::cout << "300 sights: " << ambiguities << " ambiguous, " << wrong.size() << " wrong\n";
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " of 300 not named rightly, e.g. "
                             << wrong.begin()->first << ": " << wrong.begin()->second;
}

TEST(Identify, TheSightsPointIsTheBodysPlace) {
  const almanac::Moment m = almanac::moment_from_utc({2024, 6, 2, 1, 10, 0});
  const GeoPoint dr{41.5, -70.2};
  for (const Sky& s : sky_at(m, dr)) {
    if (s.name != "Vega" && s.name != "Arcturus") continue;
    IdentifyRequest q;
    q.moment = m;
    q.dr = dr;
    q.sextant.hs = reading_for(s, {});
    q.zn = s.zn;
    const IdentifyResult r = identify_body(q);
    ASSERT_TRUE(r.named) << s.name;
    EXPECT_EQ(r.candidates[0].name, s.name);
    EXPECT_NEAR(r.dec, s.place.dec, 1e-6) << s.name;
    EXPECT_NEAR(std::remainder(r.gha - s.place.gha, 360), 0, 1e-6) << s.name;
    EXPECT_NEAR(std::remainder(r.sha - *s.place.sha, 360), 0, 1e-6) << s.name;
    EXPECT_NEAR(r.candidates[0].distance, 0, 1e-6);
    EXPECT_GT(r.clearance, kClearBy);
  }
}

// A bearing and altitude 8 degrees or more from every body by the tests'
// own reckoning names none, and says how far the nearest lies.
TEST(Identify, EmptySkyNamesNone) {
  const almanac::Moment m = almanac::moment_from_utc({2024, 6, 2, 1, 10, 0});
  const GeoPoint dr{41.5, -70.2};
  const std::vector<Sky> sky = sky_at(m, dr);
  bool found = false;
  for (double zn = 0; zn < 360 && !found; zn += 1) {
    for (double h = 20; h <= 60 && !found; h += 1) {
      double nearest = 180;
      for (const Sky& s : sky) {
        const double c = std::sin(h * kRad) * std::sin(s.hc * kRad) +
                         std::cos(h * kRad) * std::cos(s.hc * kRad) * std::cos((zn - s.zn) * kRad);
        nearest = std::min(nearest, std::acos(std::min(1.0, c)) / kRad);
      }
      if (nearest < 8) continue;
      found = true;
      IdentifyRequest q;
      q.moment = m;
      q.dr = dr;
      q.sextant.hs = h;
      q.zn = zn;
      const IdentifyResult r = identify_body(q);
      EXPECT_FALSE(r.named) << zn << " " << h << ": " << r.candidates[0].name;
      EXPECT_GT(r.candidates[0].score, 1);
      EXPECT_GT(r.candidates[0].distance, 7);
    }
  }
  EXPECT_TRUE(found);
}

// Two bodies within the errors of one sight: neither is named.
TEST(Identify, TwoBodiesWithinTheErrorsAreAmbiguous) {
  const almanac::Moment m = almanac::moment_from_utc({2024, 6, 2, 1, 10, 0});
  const GeoPoint dr{41.5, -70.2};
  const std::vector<Sky> sky = sky_at(m, dr);
  const Sky& first = sky[5 + 20];  // any star
  IdentifyRequest q;
  q.moment = m;
  q.dr = dr;
  q.sextant.hs = reading_for(first, {});
  q.zn = first.zn;
  // A bearing error as wide as the sky: every body up lies within it.
  q.zn_error = 180;
  q.altitude_error = 90;
  const IdentifyResult r = identify_body(q);
  EXPECT_EQ(r.candidates[0].name, first.name);
  EXPECT_FALSE(r.named);
  EXPECT_LT(r.clearance, kClearBy);
}

}  // namespace
}  // namespace karvelo
