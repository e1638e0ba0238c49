// A running fix across a course change: three stars taken over five hours
// from a vessel that turns after three, in a current, each Ho exact at the
// true position. With the passage's legs the fix lands on the true
// position, as the same lines advanced by hand leg by leg (in this test's
// own plane sailing) cross; with one course and speed for the whole run it
// misses by miles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "fix/fix.h"
#include "fix/passage.h"
#include "reckoning.h"

namespace karvelo {
namespace {

using testing::altitude_at;
using testing::kRadian;
using testing::LatLon;
using testing::miles_between;
using testing::sailed;

constexpr double kHour = 3600;
constexpr double kSet = 110, kDrift = 0.5;

struct Leg {
  double start_h, course, speed;
};
const Leg kLegs[] = {{0, 240, 6}, {3, 330, 6}};
constexpr LatLon kDeparture{38, -30};

// The vessel's velocity over the ground on a leg, knots north and east.
void velocity(const Leg& leg, double& north, double& east) {
  north = leg.speed * std::cos(leg.course * kRadian) + kDrift * std::cos(kSet * kRadian);
  east = leg.speed * std::sin(leg.course * kRadian) + kDrift * std::sin(kSet * kRadian);
}

// The true position at `hours`, sailed leg by leg in small steps.
LatLon truly_at(double hours) {
  LatLon p = kDeparture;
  for (std::size_t i = 0; i < std::size(kLegs); ++i) {
    const double end = i + 1 < std::size(kLegs) ? kLegs[i + 1].start_h : 1e9;
    const double run = std::min(hours, end) - kLegs[i].start_h;
    if (run <= 0) break;
    double n = 0, e = 0;
    velocity(kLegs[i], n, e);
    for (int k = 0; k < 500; ++k)
      p = sailed(p, std::atan2(e, n) / kRadian, std::hypot(n, e) * run / 500);
  }
  return p;
}

double azimuth(LatLon p, double gha, double dec) {
  const double lha = (gha + p.lon) * kRadian, lat = p.lat * kRadian, d = dec * kRadian;
  const double z =
      std::atan2(-std::cos(d) * std::sin(lha),
                 std::cos(lat) * std::sin(d) - std::sin(lat) * std::cos(d) * std::cos(lha));
  return std::fmod(z / kRadian + 360, 360);
}

struct Star {
  double hours, gha, dec;
};
const Star kStars[] = {{0.5, 90, 45}, {2.5, -20, 10}, {5, 210, 70}};
constexpr double kFixHours = 5;

TEST(RunningFix, AcrossACourseChangeAlongTheLegsSailed) {
  // The log: the departure and the change of course, the current given.
  std::vector<LogEntry> log(2);
  log[0].time = 0;
  log[0].fix = GeoPoint{kDeparture.lat, kDeparture.lon};
  log[0].course = kLegs[0].course;
  log[0].speed = kLegs[0].speed;
  log[0].current_set = kSet;
  log[0].current_drift = kDrift;
  log[1].time = kLegs[1].start_h * kHour;
  log[1].course = kLegs[1].course;
  const auto passage = std::make_shared<const Passage>(Passage::worked(log));
  ASSERT_TRUE(passage->ok());

  FixRequest q;
  q.track.along = reckoning_along(passage);
  q.time = kFixHours * kHour;
  for (const Star& s : kStars) {
    const LatLon there = truly_at(s.hours);
    q.sights.push_back(
        {"star", s.hours * kHour, s.gha, s.dec, altitude_at(there, s.gha, s.dec), {}});
  }
  const FixResult r = compute_fix(q);
  ASSERT_TRUE(r.ok());
  const LatLon truth = truly_at(kFixHours);
  EXPECT_LT(miles_between({r.position.lat, r.position.lon}, truth), 0.1);

  // By hand: each line through the true position at its sight, advanced by
  // the vessel's run to the fix leg by leg, then the lines crossed by least
  // squares on a plane about the truth (miles north and east).
  double a = 0, b = 0, c = 0, d = 0, e = 0;
  for (const Star& s : kStars) {
    const LatLon at = truly_at(s.hours);
    const double zn = azimuth(at, s.gha, s.dec) * kRadian;
    // The run from the sight to the fix, leg by leg.
    double north = 0, east = 0;
    for (std::size_t i = 0; i < std::size(kLegs); ++i) {
      const double end = i + 1 < std::size(kLegs) ? kLegs[i + 1].start_h : 1e9;
      const double run = std::min(kFixHours, end) - std::max(s.hours, kLegs[i].start_h);
      if (run <= 0) continue;
      double n = 0, ee = 0;
      velocity(kLegs[i], n, ee);
      north += n * run;
      east += ee * run;
    }
    const double pn = (at.lat - truth.lat) * 60 + north;
    const double pe = (at.lon - truth.lon) * 60 * std::cos(truth.lat * kRadian) + east;
    // The line: x cos Z + y sin Z = p.
    const double p = pn * std::cos(zn) + pe * std::sin(zn);
    a += std::cos(zn) * std::cos(zn);
    b += std::cos(zn) * std::sin(zn);
    c += std::sin(zn) * std::sin(zn);
    d += p * std::cos(zn);
    e += p * std::sin(zn);
  }
  const double g = a * c - b * b;
  const double by_hand_n = (c * d - b * e) / g, by_hand_e = (a * e - b * d) / g;
  const LatLon by_hand{truth.lat + by_hand_n / 60,
                       truth.lon + by_hand_e / 60 / std::cos(truth.lat * kRadian)};
  EXPECT_LT(miles_between(by_hand, truth), 0.1);
  EXPECT_LT(miles_between({r.position.lat, r.position.lon}, by_hand), 0.1);

  // One course and speed for the whole run (the first leg's) misses.
  FixRequest one;
  one.track.dr = {kDeparture.lat, kDeparture.lon};
  one.track.course = kLegs[0].course;
  one.track.speed = kLegs[0].speed;
  one.track.current_set = kSet;
  one.track.current_drift = kDrift;
  one.sights = q.sights;
  one.time = q.time;
  const FixResult wrong = compute_fix(one);
  ASSERT_TRUE(wrong.ok());
  EXPECT_GT(miles_between({wrong.position.lat, wrong.position.lon}, truth), 2);
}

}  // namespace
}  // namespace karvelo
