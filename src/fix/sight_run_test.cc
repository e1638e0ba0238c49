// A run of sights made from a true track with a little noise and one bad
// sight: the bad one is found, the good ones kept, and the best sight lies
// on the true altitude curve.
#include "fix/sight_run.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fix/fix.h"

namespace karvelo {
namespace {

almanac::Moment at(const char* text) {
  const almanac::TimeParse t = almanac::parse_time(text);
  EXPECT_EQ(t.error, "") << text;
  return almanac::moment_from_utc(t.utc);
}

double seconds(const almanac::Moment& m) {
  return almanac::tt_seconds_from_j2000(m);
}

double true_ho(const almanac::Body& body, const Track& truth, const almanac::Moment& m) {
  const almanac::Position p = almanac::body_position(body, m);
  return altitude_azimuth(position_at(truth, seconds(m)), p.gha, p.dec).hc;
}

struct Fixture {
  almanac::Body body;
  Track truth, dr;
  RunRequest request;
};

// Seven sights 40 s apart of a body climbing fast in the east, the noise
// given in minutes; the DR 4' and 3' from the truth.
Fixture make_run(const char* body, const char* start, GeoPoint truth,
                 const std::vector<double>& noise) {
  Fixture f;
  f.body = *almanac::find_body(body).body;
  const almanac::Moment t0 = at(start);
  f.truth = {truth, seconds(t0), 250, 16};
  f.dr = f.truth;
  f.dr.dr = {truth.lat + 4.0 / 60, truth.lon - 3.0 / 60};
  f.request.body = f.body;
  f.request.track = f.dr;
  for (std::size_t i = 0; i < noise.size(); ++i) {
    const almanac::Moment m = almanac::later(t0, 40.0 * static_cast<double>(i));
    f.request.sights.push_back({m, true_ho(f.body, f.truth, m) + noise[i] / 60});
  }
  return f;
}

TEST(SightRun, TheBadSightIsFoundAndTheBestLiesOnTheTrueCurve) {
  struct Case {
    const char* body;
    const char* start;
    GeoPoint truth;
    std::vector<double> noise;
    std::size_t bad;
  };
  const Case cases[] = {
      {"Sun", "2024-06-02T11:30Z", {41, -70}, {0.2, -0.3, 0.1, 3.5, -0.2, 0.3, -0.1}, 3},
      {"Sirius", "2024-01-15T20:00Z", {30, -15}, {-0.4, 0.3, -2.4, 0.2, 0.0, -0.3, 0.4}, 2},
      {"Moon", "2024-06-18T10:00Z", {-20, 60}, {0.1, 0.2, -0.2, -0.1, 0.3, -0.3, -5.0}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const Fixture f = make_run(c.body, c.start, c.truth, c.noise);
    const RunResult r = compute_run(f.request);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.points.size(), c.noise.size());
    EXPECT_EQ(r.outliers, 1u);
    for (std::size_t i = 0; i < r.points.size(); ++i)
      EXPECT_EQ(r.points[i].outlier, i == c.bad) << i;
    // The kept sights' noise averages out: within 0.2' of the truth at the
    // mean time, though the curve is the DR's.
    EXPECT_NEAR(r.best_ho, true_ho(f.body, f.truth, r.best_moment), 0.2 / 60);
    // The bad sight stands out by about its own error.
    EXPECT_NEAR(r.points[c.bad].residual_min, c.noise[c.bad], 0.4);
    EXPECT_LT(r.median_abs_min, 0.4);
    // The curve passes through the fitted values at the sights' times.
    EXPECT_NEAR(r.curve.front().seconds, -24, 1e-9);
  }
}

TEST(SightRun, ASteadyRunHasNoOutliers) {
  // Scatter of half a minute and no bad sight: nothing beyond 1' is marked,
  // however small the median residual.
  const Fixture f =
      make_run("Sun", "2024-06-02T11:30Z", {41, -70}, {0.02, -0.01, 0.6, 0.0, -0.02, 0.01, 0.0});
  const RunResult r = compute_run(f.request);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.outliers, 0u);
}

TEST(SightRun, TooFewSights) {
  const Fixture f = make_run("Sun", "2024-06-02T11:30Z", {41, -70}, {0, 0});
  EXPECT_EQ(compute_run(f.request).fault, RunFault::too_few);
}

TEST(SightRun, RunsSplitByBodyAndByGap) {
  // Two bodies interleaved; the Sun's sights at 0-2 minutes and again an
  // hour later.
  const std::vector<std::string> bodies = {"sun", "moon", "sun", "moon", "sun", "sun", "moon"};
  const std::vector<double> times = {60, 30, 0, 90, 120, 3720, 150};
  const auto runs = split_runs(bodies, times);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0], (std::vector<std::size_t>{2, 0, 4}));
  EXPECT_EQ(runs[1], (std::vector<std::size_t>{1, 3, 6}));
  EXPECT_EQ(runs[2], (std::vector<std::size_t>{5}));
}

}  // namespace
}  // namespace karvelo
