// The shared frame and the Moon's series held against the exact frame and
// the theory itself, every body on a grid of moments over the almanac's
// span: the interpolation must stay far below the almanac's own error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "almanac/ephemeris.h"
#include "almanac/places.h"
#include "almanac/sky.h"
#include "almanac/sky_events.h"
#include "almanac/stars.h"
#include "almanac/theories.h"

namespace karvelo::almanac::detail {
namespace {

// The moments: from 1900-01-01 to 2100-12-31 every 37 days, each at an
// hour and minute that wander through the day.
std::vector<Moment> grid() {
  std::vector<Moment> out;
  const Moment first = moment_from_utc({1900, 1, 1, 0, 0, 0});
  for (int i = 0; i * 37 < 73400; ++i)
    out.push_back(later(first, (i * 37.0 + (i % 24) / 24.0 + (i % 60) / 1440.0) * 86400));
  return out;
}

// The largest differences of GHA and Dec as written (degrees), and on the
// sky (the GHA's times the cosine of Dec, which near the pole is far less).
struct Worst {
  std::string what;
  double gha = 0;
  double dec = 0;
  double sky = 0;
  void take(const std::string& body, const Place& a, const Place& b) {
    const double g = std::fabs(std::remainder(a.gha - b.gha, 360.0));
    const double d = std::fabs(a.dec - b.dec);
    const double on_sky = std::max(g * std::cos(b.dec * 3.14159265358979 / 180), d);
    gha = std::max(gha, g);
    dec = std::max(dec, d);
    if (on_sky > sky) sky = on_sky, what = body;
  }
};

TEST(SharedFrame, EveryBodyWithinANanodegreeOfTheExactFrameOnTheSky1900To2100) {
  Worst worst;
  for (const Moment& m : grid()) {
    const Sky exact = exact_sky_at(m), shared = sky_at(m);
    const std::string when = iso_utc(m);
    EXPECT_NEAR(aries_gha(shared), aries_gha(exact), 1e-9) << when;
    worst.take("Sun " + when, sun_place(shared), sun_place(exact));
    double moon[3];
    moon_vector(tt_jd(m), moon);
    worst.take("Moon " + when, moon_place(shared, moon), moon_place(exact, moon));
    for (const Planet p : kPlanets)
      worst.take(planet_name(p) + " " + when, planet_place(p, shared), planet_place(p, exact));
    for (const int star : {0, 11, 30, 57}) {
      const CatalogueStar& s = *star_by_number(star);
      const StarPlace a = star_place(s, shared), b = star_place(s, exact);
      worst.take(std::string(s.name) + " " + when, a.place, b.place);
      EXPECT_NEAR(a.sha, b.sha, 2e-8) << s.name << " " << when;
    }
  }
  // On the sky within a nanodegree; as written, Polaris's GHA within
  // 2e-8 degrees (0.000001'), every other within a nanodegree too.
  EXPECT_LT(worst.sky, 1e-9) << worst.what;
  EXPECT_LT(worst.gha, 2e-8);
  EXPECT_LT(worst.dec, 1e-9);
}

TEST(SharedFrame, TheMoonsSeriesWithinTenNanodegreesOfItsTheory1900To2100) {
  Worst worst;
  for (const Moment& m : grid()) {
    const Sky sky = exact_sky_at(m);
    double theory[3], series[3];
    moon_vector(tt_jd(m), theory);
    moon_vector_series(m.tt1, m.tt2, series);
    const Place a = moon_place(sky, series), b = moon_place(sky, theory);
    worst.take("Moon " + iso_utc(m), a, b);
    EXPECT_NEAR(a.distance_au * kAuKm, b.distance_au * kAuKm, 1e-3) << iso_utc(m);
  }
  EXPECT_LT(worst.sky, 1e-8) << worst.what;
  EXPECT_LT(worst.gha, 1e-8);
}

TEST(SharedFrame, APlaceAloneIsThePlaceOfTheFullPosition) {
  // body_place gives what body_position gives, less v and d.
  const Moment m = moment_from_utc({2024, 6, 2, 8, 24, 3});
  for (const Body& b : {Body{BodyClass::sun}, Body{BodyClass::planet, Planet::mars, 0},
                        Body{BodyClass::aries}, Body{BodyClass::star, Planet::venus, 33}}) {
    const Position full = body_position(b, m), alone = body_place(b, m);
    EXPECT_EQ(alone.gha, full.gha) << body_name(b);
    EXPECT_EQ(alone.dec, full.dec) << body_name(b);
    EXPECT_EQ(alone.sd, full.sd) << body_name(b);
    EXPECT_EQ(alone.hp, full.hp) << body_name(b);
    EXPECT_FALSE(alone.v || alone.d) << body_name(b);
  }
  const Position moon = body_position({BodyClass::moon}, m),
                 alone = body_place({BodyClass::moon}, m);
  EXPECT_NEAR(std::remainder(alone.gha - moon.gha, 360.0), 0, 1e-8);
  EXPECT_NEAR(alone.dec, moon.dec, 1e-8);
  EXPECT_NEAR(*alone.hp, *moon.hp, 1e-9);
}

TEST(SharedFrame, AnHourLetGoAndAskedForAgainIsTheSameToTheBit) {
  // A long search keeps only the hours near those last asked for: asked
  // again, an hour let go is made again exactly, as a fresh search makes it.
  BodyPlaces long_search(Body{BodyClass::moon});
  const Moment first = moment_from_utc({2024, 3, 1, 0, 0, 0});
  const Moment early = later(first, 86400 + 1234.5);
  const Position before = long_search.at(early);
  for (int h = 0; h < 60 * 24; ++h)
    long_search.at(later(first, h * 3600.0 + 600));
  const Position again = long_search.at(early);
  BodyPlaces fresh(Body{BodyClass::moon});
  const Position anew = fresh.at(early);
  EXPECT_EQ(again.gha, before.gha);
  EXPECT_EQ(again.dec, before.dec);
  EXPECT_EQ(again.hp, before.hp);
  EXPECT_EQ(anew.gha, before.gha);
  EXPECT_EQ(anew.dec, before.dec);
}

}  // namespace
}  // namespace karvelo::almanac::detail
