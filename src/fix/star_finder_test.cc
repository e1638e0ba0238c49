// The star finder: the bodies' altitudes and bearings against the table
// sight reduction of the almanac's own places, the rate of altitude against
// the rotation of the sky, the presets back through the corrections, and the
// selection on skies made up to show each part of its rule.
#include "fix/star_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "almanac/ephemeris.h"
#include "almanac/sky_times.h"
#include "altitude/body_sight.h"
#include "core/page.h"

namespace karvelo {
namespace {

using almanac::Body;
using almanac::BodyClass;
using almanac::Planet;

constexpr double kRad = std::numbers::pi / 180;

almanac::Moment at(const char* iso) {
  const almanac::TimeParse t = almanac::parse_time(iso);
  EXPECT_EQ(t.error, "") << iso;
  return almanac::moment_from_utc(t.utc);
}

StarPlan plan_at(const char* iso, double lat, double lon) {
  PlanRequest q;
  q.moment = at(iso);
  q.track.dr = {lat, lon};
  q.track.time = almanac::tt_seconds_from_j2000(q.moment);
  q.conditions.eye_height_m = 4;
  q.conditions.index_error = -1.5;
  return plan_sights(q);
}

const PlanBody* find(const StarPlan& p, const std::string& name) {
  for (const PlanBody& b : p.bodies) {
    if (b.sky.name == name) return &b;
  }
  return nullptr;
}

// --- The plan against the sight reduction the tables make.

struct PlanCase {
  const char* name;
  const char* time;
  double lat, lon;
};

class PlanAgainstReduction : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanAgainstReduction, HcAndZnAreTheReductionOfTheAlmanacsPlace) {
  const PlanCase& c = GetParam();
  const StarPlan plan = plan_at(c.time, c.lat, c.lon);
  ASSERT_FALSE(plan.bodies.empty());
  const almanac::Moment m = at(c.time);
  for (const PlanBody& b : plan.bodies) {
    const almanac::Position p = almanac::body_position(b.sky.body, m);
    EXPECT_NEAR(b.gha, p.gha, 1e-12) << b.sky.name;
    SightRequest s;
    s.lat = std::fabs(c.lat);
    s.lat_name = c.lat < 0 ? "S" : "N";
    s.dec = std::fabs(p.dec);
    s.dec_name = p.dec < 0 ? "S" : "N";
    s.lha = std::fmod(p.gha + c.lon + 720, 360);
    const SightResult r = compute_sight(s);
    EXPECT_NEAR(b.sky.hc, r.entry.hc, 1e-9) << b.sky.name;
    EXPECT_NEAR(b.sky.zn, r.zn, 1e-7) << b.sky.name;
    EXPECT_GT(b.sky.hc, 0) << b.sky.name;
  }
  // Every body up is listed, and in order of azimuth.
  EXPECT_TRUE(
      std::is_sorted(plan.bodies.begin(), plan.bodies.end(),
                     [](const PlanBody& a, const PlanBody& b) { return a.sky.zn < b.sky.zn; }));
  int up = 0;
  for (const almanac::StarPosition& s : almanac::star_positions(m)) {
    const double sin_h = std::sin(c.lat * kRad) * std::sin(s.position.dec * kRad) +
                         std::cos(c.lat * kRad) * std::cos(s.position.dec * kRad) *
                             std::cos((s.position.gha + c.lon) * kRad);
    if (sin_h > 0) ++up;
  }
  const auto stars = std::count_if(plan.bodies.begin(), plan.bodies.end(), [](const PlanBody& b) {
    return b.sky.body.kind == BodyClass::star;
  });
  EXPECT_EQ(stars, up);
}

INSTANTIATE_TEST_SUITE_P(
    Skies, PlanAgainstReduction,
    ::testing::Values(PlanCase{"EveningOffNewEngland", "2024-06-03T01:14:00Z", 40.4, -70.9},
                      PlanCase{"SouthernMorning", "2024-09-10T04:30:00Z", -33.9, 151.2},
                      PlanCase{"HighArcticWinter", "2024-12-21T12:00:00Z", 78.2, 15.6},
                      PlanCase{"EquatorDaylight", "2024-03-20T12:00:00Z", 0.5, -10}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(StarFinder, RateIsTheSkysTurnAtTheDr) {
  // A star's altitude changes by 15.04' a minute times cos lat sin Zn,
  // rising in the east; the Moon lags the stars by about half a minute of
  // arc a minute.
  const StarPlan plan = plan_at("2024-06-03T01:14:00Z", 40.4, -70.9);
  for (const PlanBody& b : plan.bodies) {
    const double turn = 15.0411 * std::cos(40.4 * kRad) * std::sin(b.sky.zn * kRad);
    const double tolerance = b.sky.body.kind == BodyClass::star ? 0.002 : 0.6;
    EXPECT_NEAR(b.rate, turn, tolerance) << b.sky.name;
  }
}

TEST(StarFinder, TheVesselsOwnMotionIsInTheRate) {
  // Steaming at 20 knots toward a body lifts it by a third of a minute of
  // arc a minute more than at rest.
  PlanRequest q;
  q.moment = at("2024-06-03T01:14:00Z");
  q.track.dr = {40.4, -70.9};
  q.track.time = almanac::tt_seconds_from_j2000(q.moment);
  const StarPlan still = plan_sights(q);
  const PlanBody* vega = find(still, "Vega");
  ASSERT_NE(vega, nullptr);
  q.track.course = vega->sky.zn;
  q.track.speed = 20;
  const StarPlan moving = plan_sights(q);
  EXPECT_NEAR(find(moving, "Vega")->rate - vega->rate, 20.0 / 60, 0.01);
}

TEST(StarFinder, EachPresetCorrectsBackToHc) {
  const StarPlan plan = plan_at("2024-06-14T20:00:00Z", 40.4, -70.9);  // the Sun and the Moon up
  ASSERT_NE(find(plan, "Sun"), nullptr);
  ASSERT_NE(find(plan, "Moon"), nullptr);
  for (const PlanBody& b : plan.bodies) {
    ASSERT_TRUE(b.hs) << b.sky.name;
    BodySightRequest q;
    q.body = b.sky.body;
    q.moment = plan.moment;
    q.altitude.hs = *b.hs;
    q.altitude.eye_height_m = 4;
    q.altitude.index_error = -1.5;
    const BodySightResult r = correct_body_sight(q);
    ASSERT_TRUE(r.ok()) << b.sky.name;
    EXPECT_NEAR(r.altitude.steps.ho, b.sky.hc, 1e-8) << b.sky.name;
  }
  // The Moon's preset is below its Hc by less than its parallax and more
  // than nothing: the lower limb, lifted by refraction and the dip.
  const PlanBody* moon = find(plan, "Moon");
  EXPECT_LT(*moon->hs, moon->sky.hc);
}

TEST(StarFinder, MarksAndDaylight) {
  const StarPlan plan = plan_at("2024-03-20T12:00:00Z", 0.5, -10);
  ASSERT_GT(plan.sun_hc, 60);
  for (const PlanBody& b : plan.bodies) {
    EXPECT_EQ(b.mark, mark_of(b.sky)) << b.sky.name;
    if (b.selected) {
      EXPECT_NE(b.sky.body.kind, BodyClass::star) << b.sky.name;
    }
  }
  EXPECT_EQ(find(plan, "Sun")->mark, SkyMark::high);
  EXPECT_EQ(mark_for(9.99), SkyMark::low);
  EXPECT_EQ(mark_for(10), SkyMark::none);
  EXPECT_EQ(mark_for(75), SkyMark::none);
  EXPECT_EQ(mark_for(75.01), SkyMark::high);
}

// --- The selection on made-up skies.

SkyBody star(const char* name, double zn, double hc, double mag) {
  return {Body{BodyClass::star, Planet::venus, 1}, name, mag, hc, zn};
}
SkyBody planet(const char* name, Planet which, double zn, double hc, double mag) {
  return {Body{BodyClass::planet, which, 0}, name, mag, hc, zn};
}
SkyBody moon(double zn, double hc) {
  return {Body{BodyClass::moon}, "Moon", -10, hc, zn};
}
SkyBody sun(double zn, double hc) {
  return {Body{BodyClass::sun}, "Sun", -26.7, hc, zn};
}

std::vector<std::string> names(const std::vector<SkyBody>& sky,
                               const std::vector<std::size_t>& at) {
  std::vector<std::string> out;
  for (const std::size_t i : at)
    out.push_back(sky[i].name);
  std::sort(out.begin(), out.end());
  return out;
}

struct SkyCase {
  const char* name;
  std::vector<SkyBody> sky;
  bool daylight;
  std::vector<std::string> best;  // sorted
  std::size_t selected;           // how many of the seven there are
};

class Selecting : public ::testing::TestWithParam<SkyCase> {};

TEST_P(Selecting, PicksTheBestThreeAndSpreadsTheSeven) {
  const SkyCase& c = GetParam();
  const Selection s = select_bodies(c.sky, c.daylight);
  EXPECT_EQ(names(c.sky, s.best), c.best);
  EXPECT_EQ(s.selected.size(), c.selected);
  for (const std::size_t i : s.best)
    EXPECT_NE(std::find(s.selected.begin(), s.selected.end(), i), s.selected.end());
  const std::size_t n = s.best.size();
  EXPECT_EQ(s.crossings.size(), n * (n - 1) / 2);
}

// Stars on the eastern half only, so a western body is needed.
const std::vector<SkyBody> kEasternStars = {
    star("Vega", 30, 40, 0.0),      star("Deneb", 45, 30, 1.3),    star("Altair", 95, 35, 0.8),
    star("Arcturus", 120, 50, 0.0), star("Antares", 150, 25, 1.0), star("Nunki", 140, 20, 2.0)};

std::vector<SkyBody> with(std::vector<SkyBody> sky, const std::vector<SkyBody>& more) {
  sky.insert(sky.end(), more.begin(), more.end());
  return sky;
}

INSTANTIATE_TEST_SUITE_P(
    Skies, Selecting,
    ::testing::Values(
        // Jupiter alone in the west makes the only wide crossing.
        SkyCase{"NeedsAPlanet",
                with(kEasternStars, {planet("Jupiter", Planet::jupiter, 270, 35, -2.2)}),
                false,
                {"Antares", "Jupiter", "Vega"},
                7},
        // The Moon likewise, with Jupiter too low to count.
        SkyCase{
            "NeedsTheMoon",
            with(kEasternStars, {moon(265, 30), planet("Jupiter", Planet::jupiter, 270, 6, -2.2)}),
            false,
            {"Antares", "Moon", "Vega"},
            7},
        // High latitude: a star near the zenith would spread perfectly but
        // is marked high, and the low ones round the horizon are marked low;
        // the three left between them are taken though their spread is poor.
        SkyCase{
            "HighLatitude",
            {star("Capella", 0, 78, 0.1), star("Kochab", 120, 8, 2.1), star("Dubhe", 240, 9, 1.8),
             star("Vega", 60, 30, 0.0), star("Deneb", 100, 45, 1.3), star("Schedar", 330, 60, 2.2)},
            false,
            {"Deneb", "Schedar", "Vega"},
            3},
        // Daylight: only the Sun, the Moon and Venus are seen, and the stars
        // in the list are passed over.
        SkyCase{"FewUpInDaylight",
                {sun(200, 40), moon(80, 25), planet("Venus", Planet::venus, 320, 20, -4.0),
                 star("Sirius", 100, 40, -1.5), star("Vega", 300, 40, 0.0)},
                true,
                {"Moon", "Sun", "Venus"},
                3},
        // Two bodies only: they are the best there is.
        SkyCase{"TwoUp",
                {sun(200, 40), moon(110, 25), star("Vega", 300, 40, 0.0)},
                true,
                {"Moon", "Sun"},
                2},
        // Of two stars on one bearing, the brighter; of two equally bright,
        // the one in the preferred band.
        SkyCase{"BrighterAndBetterPlaced",
                {star("Faint", 0, 40, 2.5), star("Bright", 1, 40, 0.5), star("East", 120, 40, 0.5),
                 star("WestLow", 240, 12, 0.5), star("WestMid", 241, 30, 0.5)},
                false,
                {"Bright", "East", "WestMid"},
                5}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(StarFinder, TheSevenFillTheGapsAndTheCrossingsAreShown) {
  // Twelve stars every 30 degrees, the same height and brightness: the best
  // three 120 degrees apart, the others chosen each in the widest gap left.
  std::vector<SkyBody> sky;
  for (int i = 0; i < 12; ++i)
    sky.push_back(star("s", i * 30.0, 40, 1.0));
  const Selection s = select_bodies(sky, false);
  ASSERT_EQ(s.best.size(), 3u);
  for (const Crossing& c : s.crossings) {
    EXPECT_DOUBLE_EQ(c.azimuth_difference, 120);
    EXPECT_DOUBLE_EQ(c.angle, 60);
  }
  ASSERT_EQ(s.selected.size(), 7u);
  std::vector<double> zn;
  for (const std::size_t i : s.selected)
    zn.push_back(sky[i].zn);
  // No two of the seven are neighbours but for the one gap seven in twelve
  // forces.
  int neighbours = 0;
  for (std::size_t i = 0; i < zn.size(); ++i) {
    const double next = i + 1 < zn.size() ? zn[i + 1] : zn[0] + 360;
    if (next - zn[i] < 31) ++neighbours;
  }
  EXPECT_LE(neighbours, 2);
}

TEST(StarFinder, ABodyNearTheSunIsListedMarkedAndNeverChosen) {
  // 2024-06-14 16 UT off Cape Cod: Venus ten days past its superior
  // conjunction stands 2°45' from the Sun, high in the afternoon sky.
  const StarPlan plan = plan_at("2024-06-14T16:00:00Z", 40 + 25.0 / 60, -(70 + 55.0 / 60));
  const PlanBody* the_sun = find(plan, "Sun");
  const PlanBody* venus = find(plan, "Venus");
  ASSERT_TRUE(the_sun && venus);
  EXPECT_EQ(venus->mark, SkyMark::near_sun);
  EXPECT_FALSE(venus->selected);
  EXPECT_NEAR(venus->sky.sun_distance * 60, 165, 1);
  int near = 0;
  for (const PlanBody& b : plan.bodies) {
    // The angle from the Sun on the sphere, by the cosine formula.
    const double c = std::sin(b.dec * kRad) * std::sin(the_sun->dec * kRad) +
                     std::cos(b.dec * kRad) * std::cos(the_sun->dec * kRad) *
                         std::cos((b.gha - the_sun->gha) * kRad);
    const double distance = std::acos(std::clamp(c, -1.0, 1.0)) / kRad;
    EXPECT_NEAR(b.sky.sun_distance, distance, 1e-6) << b.sky.name;
    const bool too_near = &b != the_sun && distance < kLeastSunDistance;
    EXPECT_EQ(b.mark == SkyMark::near_sun, too_near) << b.sky.name;
    if (too_near) {
      ++near;
      EXPECT_FALSE(b.selected) << b.sky.name;
    }
  }
  EXPECT_GE(near, 1);
  // On a made-up sky: the brightest planet 14 degrees from the Sun is
  // passed over, one 15 degrees off is taken.
  std::vector<SkyBody> sky = {sun(100, 40), planet("Venus", Planet::venus, 110, 45, -4),
                              planet("Jupiter", Planet::jupiter, 220, 40, -2),
                              planet("Mars", Planet::mars, 340, 40, 1)};
  sky[1].sun_distance = 14;
  const Selection taken = select_bodies(sky, true);
  EXPECT_EQ(std::count(taken.selected.begin(), taken.selected.end(), 1u), 0);
  sky[1].sun_distance = 15;
  const Selection passed = select_bodies(sky, true);
  EXPECT_EQ(std::count(passed.selected.begin(), passed.selected.end(), 1u), 1);
}

TEST(StarFinder, RealTwilightSkyIsSelected) {
  // An evening at 40 N: seven picked, the best three within the band and
  // spread within 30 degrees of 120 apart.
  const StarPlan plan = plan_at("2024-06-03T01:14:00Z", 40.4, -70.9);
  ASSERT_LT(plan.sun_hc, -6);
  EXPECT_EQ(plan.selection.selected.size(), 7u);
  ASSERT_EQ(plan.selection.best.size(), 3u);
  for (const std::size_t i : plan.selection.best) {
    EXPECT_TRUE(plan.bodies[i].best);
    EXPECT_TRUE(plan.bodies[i].selected);
    EXPECT_EQ(plan.bodies[i].mark, SkyMark::none);
  }
  for (const Crossing& c : plan.selection.crossings)
    EXPECT_NEAR(c.azimuth_difference, 120, 30);
}

TEST(StarFinder, TheMoonsPhaseAndMagnitude) {
  // Near the first quarter of 2024-06-14 the Moon waxes about half lit, at
  // a phase angle near 90 degrees and a magnitude near -10.
  const StarPlan plan = plan_at("2024-06-14T20:00:00Z", 40.4, -70.9);
  EXPECT_TRUE(plan.moon.waxing);
  EXPECT_NEAR(plan.moon.illuminated, 0.5, 0.06);
  EXPECT_NEAR(plan.moon.phase_angle, 90, 7);
  EXPECT_NEAR(find(plan, "Moon")->sky.mag, -10.0, 0.5);
  EXPECT_FALSE(plan_at("2024-06-28T22:00:00Z", 40.4, -70.9).moon.waxing);
}

TEST(StarFinder, TheMoonWaxesAsItsAgeSays) {
  // Whether the Moon waxes against its age from the search for the last
  // new moon (younger than half the mean synodic month), every six hours
  // through two lunations: the one to the full moon of 2024-06-22, and the
  // one to 2024-10-17's at perigee, when the Moon runs fastest. The share
  // lit is the times' own phase then.
  constexpr double kHalfSynodicMonth = 29.530589 / 2;
  int waxing = 0, waning = 0;
  for (const char* first : {"2024-06-08T00:00:00Z", "2024-10-03T00:00:00Z"}) {
    for (int i = 0; i < 25 * 4; ++i) {
      PlanRequest q;
      q.moment = almanac::later(at(first), 6 * 3600.0 * i);
      q.track.dr = {40.4, -70.9};
      q.track.time = almanac::tt_seconds_from_j2000(q.moment);
      const StarPlan plan = plan_sights(q);
      almanac::TimesPlaces places;
      const almanac::MoonPhase phase = almanac::moon_phase(q.moment, places);
      SCOPED_TRACE(almanac::iso_utc(q.moment) + " age " + std::to_string(phase.age));
      EXPECT_EQ(plan.moon.waxing, phase.age < kHalfSynodicMonth);
      EXPECT_NEAR(plan.moon.illuminated, phase.phase / 100, 1e-9);
      (plan.moon.waxing ? waxing : waning)++;
    }
  }
  EXPECT_GT(waxing, 60);
  EXPECT_GT(waning, 60);
}

}  // namespace
}  // namespace karvelo
