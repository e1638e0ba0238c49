// A run of sights: several altitudes of one body taken within a few
// minutes, judged against the curve the body's altitude must follow. The
// curve's shape is the body's computed altitude at the DR for each moment
// (the vessel's run included); its level is fitted to the sights, so that
// an error of the DR, of the index or of the dip shifts the curve without
// bending it. A sight that stands out from the curve is marked, and the
// run's best single sight is the fitted altitude at the run's mean time.
#ifndef KARVELO_FIX_SIGHT_RUN_H_
#define KARVELO_FIX_SIGHT_RUN_H_

#include <cstddef>
#include <string>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/ephemeris.h"
#include "almanac/time.h"
#include "fix/fix.h"
#include "fix/track.h"

namespace karvelo {

// The most time between two successive sights of one run, seconds.
inline constexpr double kRunGapSeconds = 10 * 60;
// The fewest sights that make a run.
inline constexpr std::size_t kFewestRunSights = 3;
// A sight is an outlier when its residual is more than this many times the
// run's median absolute residual, and more than kOutlierFloorMin.
inline constexpr double kOutlierFactor = 3;
inline constexpr double kOutlierFloorMin = 1;

// Given: each sight's body (any key naming it) and time in seconds, in any
//   order.
// Returned: the runs, each the indices of one body's sights in time order
//   whose successive times are at most kRunGapSeconds apart; runs of every
//   size, in order of their first sight's time.
std::vector<std::vector<std::size_t>> split_runs(const std::vector<std::string>& bodies,
                                                 const std::vector<double>& times);

struct RunObservation {
  almanac::Moment moment;
  double ho = 0;  // degrees
};

struct RunRequest {
  almanac::Body body;
  Track track;                         // times TT seconds from J2000
  std::vector<RunObservation> sights;  // in time order
};

struct RunPoint {
  almanac::Moment moment;
  double ho = 0;
  double hc = 0;            // at the DR then
  double fitted = 0;        // the curve: hc + the level
  double residual_min = 0;  // ho - fitted, minutes of arc
  bool outlier = false;
};

// The curve drawn through the run, from a little before its first sight to
// a little after its last.
struct CurvePoint {
  double seconds = 0;  // from the first sight
  double altitude = 0;
};

enum class RunFault { none, too_few };

struct RunResult {
  RunFault fault = RunFault::none;
  std::vector<RunPoint> points;
  double level_min = 0;       // Ho - Hc fitted over the sights kept, minutes
  double median_abs_min = 0;  // the median absolute residual about the curve, minutes
  std::size_t outliers = 0;
  almanac::Moment best_moment;      // the mean time of the sights kept
  double best_ho = 0;               // the curve there
  almanac::Position best_position;  // the body's place then
  std::vector<CurvePoint> curve;
  bool ok() const { return fault == RunFault::none; }
};

// Given: the body, the track and at least kFewestRunSights sights.
// Returned: each sight against the fitted curve, the outliers, the best
//   sight and the curve; or too_few.
// Notes: the level starts at the median of Ho - Hc, which one bad sight
//   cannot pull; the residuals about it give the median absolute residual
//   and the outliers, and the level is then the mean of Ho - Hc over the
//   sights kept, the residuals reported about it.
RunResult compute_run(const RunRequest& request);

// A book's sights with each run put in the place of its best sight, for a
// fix that takes one line a run.
struct AveragedRun {
  std::string body;
  std::size_t first = 0;              // the index of its first sight in the book
  std::vector<std::size_t> sights;    // the book's sights it replaced
  std::vector<std::size_t> outliers;  // those of them left out as outliers
};
// A book's sight and the moment it was taken.
struct TimedSight {
  Sight sight;  // labelled by the body's name, its time TT seconds from J2000
  almanac::Moment moment;
};
// A sight of the averaged book: one of the book's as it was, or a run's
// best sight.
struct AveragedSight {
  Sight sight;
  almanac::Moment moment;
  std::size_t from = 0;  // its index in the book, or the run's first sight's
};
struct AveragedSights {
  std::vector<AveragedSight> sights;
  std::vector<AveragedRun> runs;
};

// Given: the book's sights with their moments, and the track.
// Returned: the sights in book order with every run of kFewestRunSights or
//   more of a named body replaced, where its first sight stood, by its best
//   sight (its time, the body's place then, the fitted Ho); other sights as
//   they were.
AveragedSights average_runs(const std::vector<TimedSight>& book, const Track& track);

}  // namespace karvelo

#endif  // KARVELO_FIX_SIGHT_RUN_H_
