/*
 * Fits runs of sights to the altitude curve computed from the DR track and swaps each run in a
 * book for one fitted sight. average_runs hands labels and times to split_runs, turns each long
 * enough run into a RunRequest for compute_run, then rebuilds the book from the results. Between
 * these steps sights are known by their index in the book, and track times are TT seconds from
 * J2000.
 */
#include "fix/sight_run.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "core/angles.h"
#include "fix/fix.h"

namespace karvelo {
namespace {

// Takes its own copy, so the caller's order survives the sort. The vector must not be empty; an
// even count gives the mean of the middle two.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double track_seconds(const almanac::Moment& m) {
  return almanac::tt_seconds_from_j2000(m);
}

double hc_at(const RunRequest& q, const almanac::Moment& m) {
  const almanac::Position p = almanac::body_position(q.body, m);
  return altitude_azimuth(position_at(q.track, track_seconds(m)), p.gha, p.dec).hc;
}

// The curve's samples, and the margin it runs on beyond the sights.
constexpr int kCurveSamples = 48;
constexpr double kCurveMarginFraction = 0.1;

}  // namespace

std::vector<std::vector<std::size_t>> split_runs(const std::vector<std::string>& bodies,
                                                 const std::vector<double>& times) {
  std::map<std::string, std::vector<std::size_t>> by_body;
  for (std::size_t i = 0; i < bodies.size(); ++i)
    by_body[bodies[i]].push_back(i);
  std::vector<std::vector<std::size_t>> runs;
  for (auto& [body, indices] : by_body) {
    // Stable, so sights with equal times keep their input order.
    std::stable_sort(indices.begin(), indices.end(),
                     [&](std::size_t a, std::size_t b) { return times[a] < times[b]; });
    for (std::size_t i = 0; i < indices.size(); ++i) {
      // The gap is measured from the previous sight, not the run's first, so times 0, 500 and 1000
      // stay one run. The i == 0 test also makes sure runs.back() exists.
      if (i == 0 || times[indices[i]] - times[indices[i - 1]] > kRunGapSeconds) runs.emplace_back();
      runs.back().push_back(indices[i]);
    }
  }
  // The map yields runs by body key; this puts them in time order, ties staying in key order.
  std::stable_sort(runs.begin(), runs.end(), [&](const auto& a, const auto& b) {
    return times[a.front()] < times[b.front()];
  });
  return runs;
}

RunResult compute_run(const RunRequest& q) {
  RunResult r;
  // Returning here also keeps the medians and front() below from meeting an empty list.
  if (q.sights.size() < kFewestRunSights) {
    r.fault = RunFault::too_few;
    return r;
  }
  std::vector<double> differences;
  for (const RunObservation& s : q.sights) {
    RunPoint p;
    p.moment = s.moment;
    p.ho = s.ho;
    p.hc = hc_at(q, s.moment);
    differences.push_back((p.ho - p.hc) * kMinutesPerDegree);
    r.points.push_back(p);
  }
  const double start = median(differences);
  std::vector<double> spread;
  for (const double d : differences)
    spread.push_back(std::fabs(d - start));
  const double mad = median(spread);
  double kept_sum = 0, kept_seconds = 0;
  std::size_t kept = 0;
  const double t0 = track_seconds(q.sights.front().moment);
  for (std::size_t i = 0; i < r.points.size(); ++i) {
    // Noise of 0.2, -0.3, 0.1, 3.5, -0.2, 0.3, -0.1 has median 0.1 and median spread 0.2, so only
    // 3.5, with spread 3.4, passes both 0.6 and 1. The smallest spread cannot exceed the median
    // spread, so at least one sight is kept and the divisions by kept hold.
    r.points[i].outlier = spread[i] > kOutlierFactor * mad && spread[i] > kOutlierFloorMin;
    if (r.points[i].outlier) {
      ++r.outliers;
      continue;
    }
    kept_sum += differences[i];
    kept_seconds += track_seconds(r.points[i].moment) - t0;
    ++kept;
  }
  r.level_min = kept_sum / static_cast<double>(kept);
  std::vector<double> residuals;
  for (RunPoint& p : r.points) {
    p.fitted = p.hc + r.level_min / kMinutesPerDegree;
    p.residual_min = (p.ho - p.fitted) * kMinutesPerDegree;
    residuals.push_back(std::fabs(p.residual_min));
  }
  // Outliers count in this median too.
  r.median_abs_min = median(residuals);
  r.best_moment = almanac::later(q.sights.front().moment, kept_seconds / static_cast<double>(kept));
  // Hc is computed afresh at the mean time, since averaging the altitudes would ignore the curve's
  // bend.
  r.best_ho = hc_at(q, r.best_moment) + r.level_min / kMinutesPerDegree;
  r.best_position = almanac::body_position(q.body, r.best_moment);

  const double span = track_seconds(q.sights.back().moment) - t0;
  // A span of 240 s gives 24 s each side; below 100 s the 10 s floor applies.
  const double margin = std::max(span * kCurveMarginFraction, 10.0);
  for (int i = 0; i <= kCurveSamples; ++i) {
    const double s = -margin + (span + 2 * margin) * i / kCurveSamples;
    r.curve.push_back({s, hc_at(q, almanac::later(q.sights.front().moment, s)) +
                              r.level_min / kMinutesPerDegree});
  }
  return r;
}

AveragedSights average_runs(const std::vector<TimedSight>& book, const Track& track) {
  std::vector<std::string> bodies;
  std::vector<double> times;
  for (const TimedSight& s : book) {
    bodies.push_back(s.sight.label);
    times.push_back(s.sight.time);
  }
  // The run each sight belongs to, when it is averaged.
  std::vector<int> run_of(book.size(), -1);
  std::vector<AveragedRun> runs;
  std::vector<RunResult> results;
  for (const std::vector<std::size_t>& run : split_runs(bodies, times)) {
    const almanac::BodyLookup body = almanac::find_body(book[run.front()].sight.label);
    // Sights skipped here keep run_of at -1 and pass through unchanged.
    if (run.size() < kFewestRunSights || !body.body) continue;
    RunRequest q{*body.body, track, {}};
    for (const std::size_t i : run)
      q.sights.push_back({book[i].moment, book[i].sight.ho});
    results.push_back(compute_run(q));
    // The run is in time order but the book may not be, so the smallest index marks the place to
    // fill.
    AveragedRun a{
        book[run.front()].sight.label, *std::min_element(run.begin(), run.end()), run, {}};
    for (std::size_t k = 0; k < run.size(); ++k) {
      if (results.back().points[k].outlier) a.outliers.push_back(run[k]);
      // Read before the push_back below, runs.size() is this run's index in both runs and results.
      run_of[run[k]] = static_cast<int>(runs.size());
    }
    runs.push_back(a);
  }
  AveragedSights out;
  for (std::size_t i = 0; i < book.size(); ++i) {
    if (run_of[i] < 0) {
      out.sights.push_back({book[i].sight, book[i].moment, i});
      continue;
    }
    const AveragedRun& a = runs[static_cast<std::size_t>(run_of[i])];
    // The run's other sights are dropped.
    if (a.first != i) continue;
    const RunResult& r = results[static_cast<std::size_t>(run_of[i])];
    Sight best = book[i].sight;
    best.time = track_seconds(r.best_moment);
    best.gha = r.best_position.gha;
    best.dec = r.best_position.dec;
    best.ho = r.best_ho;
    out.sights.push_back({std::move(best), r.best_moment, i});
  }
  // Moved only now because the loop above still reads runs.
  out.runs = std::move(runs);
  return out;
}

}  // namespace karvelo
