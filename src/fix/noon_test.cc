// The noon sight closed: a true position and track give the body's exact
// altitude at the meridian, the corrections run backwards give the Hs a
// sextant would read, and the latitude must come back from a DR some miles
// off.
#include "fix/noon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "altitude/body_sight.h"
#include "core/angles.h"
#include "fix/fix.h"

namespace karvelo {
namespace {

almanac::Moment day(const char* date) {
  const almanac::TimeParse t = almanac::parse_date(date);
  EXPECT_EQ(t.error, "") << date;
  return almanac::moment_from_utc(t.utc);
}

almanac::Body named(const char* name) {
  return *almanac::find_body(name).body;
}

double seconds(const almanac::Moment& m) {
  return almanac::tt_seconds_from_j2000(m);
}

AltitudeRequest conditions() {
  AltitudeRequest q;
  q.limb = Limb::lower;
  q.index_error = 1.5;
  q.eye_height_m = 4;
  q.temperature_c = 25;
  return q;
}

// The sextant reading at a moment from the true track.
double hs_at(const almanac::Body& body, const Track& truth, const almanac::Moment& m) {
  const almanac::Position p = almanac::body_position(body, m);
  const double h = altitude_azimuth(position_at(truth, seconds(m)), p.gha, p.dec).hc;
  AltitudeRequest q = conditions();
  q.body = *correction_class(body);
  q.sd = p.sd;
  q.hp = p.hp;
  const AltitudeResult hs = sextant_altitude_for(q, h);
  EXPECT_TRUE(hs.ok());
  return hs.steps.hs;
}

// The true track, and the navigator's DR on it: 6' of latitude and 4' of
// longitude off, on the same course and speed.
struct Loop {
  const char* body;
  const char* date;
  GeoPoint truth;  // at 12:00 UT
  double course, speed;
  almanac::Passage passage;
};

Track track_of(const Loop& c, const almanac::Moment& from, double dlat = 0, double dlon = 0) {
  Track t;
  t.dr = {c.truth.lat + dlat / 60, c.truth.lon + dlon / 60};
  t.time = seconds(from) + 12 * 3600;
  t.course = c.course;
  t.speed = c.speed;
  return t;
}

const Loop kLoops[] = {
    {"Sun", "2024-06-02", {41.2, -70.4}, 135, 14, almanac::Passage::upper},  // bears S
    {"Sun", "2024-12-21", {-8.5, 150.0}, 200, 18, almanac::Passage::upper},  // bears S, lat S
    {"Sun", "2024-06-21", {5.0, -30.0}, 0, 20, almanac::Passage::upper},     // bears N
    {"Sun", "2024-06-21", {75.0, 20.0}, 90, 10, almanac::Passage::lower},    // midnight sun
    {"Moon", "2024-06-18", {-20.0, 60.0}, 300, 12, almanac::Passage::upper},
    {"Sirius", "2024-01-15", {30.0, -15.0}, 45, 8, almanac::Passage::upper},
    {"Kochab", "2024-03-10", {48.0, -40.0}, 270, 6, almanac::Passage::lower},
    // The midnight Sun south: its polar distance is 90 - |Dec|.
    {"Sun", "2024-12-21", {-75.0, 20.0}, 270, 10, almanac::Passage::lower},
};

TEST(Noon, LatitudeByMeridianAltitudeClosesOnTheTruth) {
  for (const Loop& c : kLoops) {
    SCOPED_TRACE(std::string(c.body) + " " + c.date);
    const almanac::Body body = named(c.body);
    const almanac::Moment from = day(c.date);
    NoonRequest q;
    q.body = body;
    q.from = from;
    q.passage = c.passage;
    q.sextant = conditions();
    // The true passage, where the navigator reads the altitude.
    q.track = track_of(c, from);
    const NoonResult true_noon = compute_noon(q);
    ASSERT_TRUE(true_noon.ok());
    q.hs = hs_at(body, q.track, true_noon.moment);
    q.track = track_of(c, from, 6, -4);
    const NoonResult r = compute_noon(q);
    ASSERT_TRUE(r.ok()) << static_cast<int>(r.fault);
    ASSERT_TRUE(r.sight);
    EXPECT_NEAR(r.sight->lat, true_noon.dr.lat, 0.2 / 60);
    // The plan's passage over the DR's meridian: 4 s of time a minute of
    // longitude the DR stands west of the truth then.
    EXPECT_NEAR(seconds(r.moment) - seconds(true_noon.moment), (true_noon.dr.lon - r.dr.lon) * 240,
                1);
    EXPECT_NEAR(r.sight->from_dr_min, (true_noon.dr.lat - r.dr.lat) * 60, 0.2);
    // The preset Hs corrects to the DR's meridian altitude.
    ASSERT_TRUE(r.preset);
    EXPECT_NEAR(r.preset->steps.ho, r.hc, 1e-6);
  }
}

TEST(Noon, ExMeridianReductionAgreesWithTheExactSolution) {
  // Sights up to twelve minutes either side of noon, the zenith distances
  // 15 to 50 degrees: the a t^2 reduction and the exact latitude from the
  // same sight, and both the truth. The DR is off in latitude only: an
  // error of longitude is one of the hour angle, which off the meridian
  // moves the latitude found (by 0.1' a minute of longitude at 12 minutes
  // from noon, 18 degrees from the zenith).
  struct Case {
    Loop loop;
    double minutes;
  };
  const Case cases[] = {
      {kLoops[0], -12}, {kLoops[0], 8},  {kLoops[1], 11},  {kLoops[2], -10},
      {kLoops[5], 10},  {kLoops[3], 20}, {kLoops[7], -20}, {kLoops[6], 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.loop.body) + " " + c.loop.date + " " + std::to_string(c.minutes));
    const almanac::Body body = named(c.loop.body);
    const almanac::Moment from = day(c.loop.date);
    NoonRequest q;
    q.body = body;
    q.from = from;
    q.sextant = conditions();
    q.passage = c.loop.passage;
    q.track = track_of(c.loop, from);
    const NoonResult true_noon = compute_noon(q);
    ASSERT_TRUE(true_noon.ok());
    const almanac::Moment when = almanac::later(true_noon.moment, c.minutes * 60);
    q.hs = hs_at(body, q.track, when);
    q.hs_time = when;
    const GeoPoint truth = position_at(q.track, seconds(when));
    q.track = track_of(c.loop, from, 3, 0);
    const NoonResult r = compute_noon(q);
    ASSERT_TRUE(r.ok()) << static_cast<int>(r.fault);
    const ExMeridian& ex = *r.sight->ex_meridian;
    // Under way the meridian angle runs on with the vessel's longitude.
    EXPECT_NEAR(ex.t_minutes, c.minutes, std::max(0.2, 0.05 * std::fabs(c.minutes)));
    EXPECT_NEAR(r.sight->lat, ex.exact_lat, 0.2 / 60);
    EXPECT_NEAR(ex.exact_lat, truth.lat, 0.05 / 60);
    EXPECT_NEAR(r.sight->lat, truth.lat, 0.2 / 60);
    // Off the meridian the body stands lower than at an upper passage and
    // higher than at a lower one.
    if (c.loop.passage == almanac::Passage::upper) {
      EXPECT_GT(ex.reduction, 0);
    } else {
      EXPECT_LT(ex.reduction, 0);
    }
  }
}

TEST(Noon, AnExMeridianSightTakenHoldsToItsLimit) {
  // Near the zenith the factor a hangs on the latitude it is worked with:
  // a DR 15' off at 0.6 degrees from the zenith put the latitude 1' out,
  // 45 seconds from noon. Each sight is either refused or within the
  // 0.1' promised (and a little for the sextant's rounding) of the truth.
  struct Case {
    Loop loop;
    double seconds_off, dr_off;  // the DR's error of latitude, minutes
    bool taken;
  };
  const Loop zenith{"Sun", "2024-06-02", {22.92, -30.0}, 0, 0, almanac::Passage::upper};
  const Case cases[] = {
      {zenith, -45, -15.4, false}, {zenith, -45, 0.5, true},     {zenith, 90, 5, false},
      {kLoops[0], 480, 15, true},  {kLoops[2], -600, 15, false}, {kLoops[2], -300, 15, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.loop.date) + " " + std::to_string(c.seconds_off) + " s, DR " +
                 std::to_string(c.dr_off) + "'");
    const almanac::Body body = named(c.loop.body);
    const almanac::Moment from = day(c.loop.date);
    NoonRequest q;
    q.body = body;
    q.from = from;
    q.sextant = conditions();
    q.track = track_of(c.loop, from);
    const NoonResult true_noon = compute_noon(q);
    ASSERT_TRUE(true_noon.ok());
    const almanac::Moment when = almanac::later(true_noon.moment, c.seconds_off);
    q.hs = hs_at(body, q.track, when);
    q.hs_time = when;
    const GeoPoint truth = position_at(q.track, seconds(when));
    q.track = track_of(c.loop, from, c.dr_off, 0);
    const NoonResult r = compute_noon(q);
    EXPECT_EQ(r.ok(), c.taken);
    if (r.ok()) {
      EXPECT_NEAR(r.sight->lat, truth.lat, 0.12 / 60);
    } else {
      EXPECT_EQ(r.fault, NoonFault::off_meridian);
    }
  }
}

TEST(Noon, TheDrGivenForNoonIsTheDrAtThePassage) {
  // The DR at the passage, its moment unknown beforehand: found so that
  // the track's DR stands at the passage itself.
  const Loop& c = kLoops[1];
  const almanac::Moment from = day(c.date);
  NoonRequest q;
  q.body = named(c.body);
  q.from = from;
  q.track = track_of(c, from);
  q.track.time = 0;
  q.dr_at_passage = true;
  const NoonResult r = compute_noon(q);
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(r.dr.lat, c.truth.lat, 1e-9);
  EXPECT_NEAR(r.dr.lon, c.truth.lon, 1e-9);
}

TEST(Noon, ExMeridianTooFarOffIsRefused) {
  // Fifteen minutes from noon with the Sun 18 degrees from the zenith: the
  // reduction of 21' would be 0.2' in error.
  const Loop& c = kLoops[2];
  const almanac::Moment from = day(c.date);
  NoonRequest q;
  q.body = named("Sun");
  q.from = from;
  q.sextant = conditions();
  q.track = track_of(c, from);
  const NoonResult noon = compute_noon(q);
  q.hs_time = almanac::later(noon.moment, 15 * 60);
  q.hs = hs_at(q.body, q.track, *q.hs_time);
  EXPECT_EQ(compute_noon(q).fault, NoonFault::off_meridian);
}

TEST(Noon, Refusals) {
  NoonRequest q;
  q.body = named("Sun");
  q.from = day("2024-12-21");
  q.track.dr = {80, 0};
  EXPECT_EQ(compute_noon(q).fault, NoonFault::below_horizon);
  // The Moon's passage over Greenwich skips 2024-01-25.
  q.body = named("Moon");
  q.from = day("2024-01-25");
  q.track.dr = {0, 0};
  EXPECT_EQ(compute_noon(q).fault, NoonFault::no_passage);
  q.body = named("Aries");
  EXPECT_EQ(compute_noon(q).fault, NoonFault::not_observable);
  // A sight below the range of refraction.
  q.body = named("Sun");
  q.from = day("2024-06-02");
  q.hs = -3;
  EXPECT_EQ(compute_noon(q).fault, NoonFault::altitude);
}

TEST(Noon, TheSunAtNoonIsUpWhileItsUpperLimbClearsTheVisibleHorizon) {
  // At the winter solstice the noon Sun stands 90 - L - 23°26' high; with
  // the horizon's refraction of 34' and a semi-diameter of 16' its upper
  // limb shows to about 67°24' N, where the polar night begins.
  struct Case {
    double lat;
    bool up;
  };
  const Case cases[] = {{67, true}, {67 + 20.0 / 60, true}, {67.5, false}, {80, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lat);
    NoonRequest q;
    q.body = named("Sun");
    q.from = day("2024-12-21");
    q.track.dr = {c.lat, 0};
    const NoonResult r = compute_noon(q);
    EXPECT_EQ(r.ok(), c.up);
    if (!r.ok()) {
      EXPECT_EQ(r.fault, NoonFault::below_horizon);
    }
    EXPECT_LT(r.hc, 0);
  }
}

// The moment after `start` at which the body's true altitude falls back to
// `h`, by bisection over the next `hours`.
almanac::Moment when_altitude_falls_to(const almanac::Body& body, const Track& truth,
                                       const almanac::Moment& start, double hours, double h) {
  double lo = 0, hi = hours * 3600;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    const almanac::Moment m = almanac::later(start, mid);
    const almanac::Position p = almanac::body_position(body, m);
    const double alt = altitude_azimuth(position_at(truth, seconds(m)), p.gha, p.dec).hc;
    (alt > h ? lo : hi) = mid;
  }
  return almanac::later(start, lo);
}

TEST(EqualAltitudes, LongitudeClosesOnTheTruth) {
  // Near an equinox the Sun's declination moves 1' an hour; the second
  // case runs south at 20 knots, 1 1/2 hours either side of noon.
  struct Case {
    Loop loop;
    double hours;
  };
  const Case cases[] = {
      {{"Sun", "2024-03-20", {40.0, -30.0}, 0, 0, almanac::Passage::upper}, 2},
      {{"Sun", "2024-09-22", {35.0, 140.0}, 180, 20, almanac::Passage::upper}, 1.5},
      {{"Sun", "2024-06-02", {-10.0, -5.0}, 60, 15, almanac::Passage::upper}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop.date);
    const almanac::Body sun = named("Sun");
    const almanac::Moment from = day(c.loop.date);
    NoonRequest noon;
    noon.body = sun;
    noon.from = from;
    noon.track = track_of(c.loop, from);
    const NoonResult true_noon = compute_noon(noon);
    ASSERT_TRUE(true_noon.ok());
    const almanac::Moment before = almanac::later(true_noon.moment, -c.hours * 3600);
    const almanac::Position p = almanac::body_position(sun, before);
    const double h = altitude_azimuth(position_at(noon.track, seconds(before)), p.gha, p.dec).hc;
    const almanac::Moment after =
        when_altitude_falls_to(sun, noon.track, true_noon.moment, c.hours + 0.5, h);
    EqualAltitudesRequest q{sun, track_of(c.loop, from, 5, 0), before, after};
    const EqualAltitudesResult r = compute_equal_altitudes(q);
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(r.lon, true_noon.dr.lon, 0.5 / 60);
    EXPECT_NEAR(seconds(r.passage), seconds(true_noon.moment), 2);
  }
}

TEST(EqualAltitudes, MomentsThatDoNotStraddleNoonAreRefused) {
  const almanac::Moment from = day("2024-06-02");
  EqualAltitudesRequest q{named("Sun"), Track{}, almanac::later(from, 3 * 3600.0),
                          almanac::later(from, 5 * 3600.0)};
  EXPECT_FALSE(compute_equal_altitudes(q).ok);
  std::swap(q.before, q.after);
  EXPECT_FALSE(compute_equal_altitudes(q).ok);
}

// At the pole tan L has no end: the corrections ran to 1e17 seconds and
// the passage to no date at all. Nearer than the first order serves, the
// passage falls outside the two sights: refused, not a longitude.
TEST(EqualAltitudes, NearThePoleTheFirstOrderIsRefused) {
  const almanac::Moment from = day("2024-06-02");
  for (const double lat : {90.0, 89.9999}) {
    Track track;
    track.dr = {lat, 0};
    const EqualAltitudesRequest q{named("Sun"), track, almanac::later(from, 6 * 3600.0),
                                  almanac::later(from, 18 * 3600.0)};
    const EqualAltitudesResult r = compute_equal_altitudes(q);
    EXPECT_FALSE(r.ok) << lat;
    EXPECT_TRUE(r.beyond_first_order) << lat;
  }
}

}  // namespace
}  // namespace karvelo
