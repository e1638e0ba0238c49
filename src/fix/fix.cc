// The fix by least squares over the lines of position, iterated from the
// estimate with each sight re-reduced exactly there.
#include "fix/fix.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/intercept.h"

namespace karvelo {
namespace {

using Ld = long double;

constexpr int kMaxRounds = 30;
// Lines whose G = AC - B^2 falls below this share of n^2 count as parallel.
constexpr Ld kParallelShare = 1e-12L;
// The warnings' and the faults' thresholds (see FixWarningKind, FixFault)
// and the step below which the iteration has settled.
constexpr double kShallowCrossing = 30;  // degrees
constexpr double kLargeResidualNm = 5;
constexpr double kLargeInterceptNm = 30;
constexpr double kLowestAltitudeAtDr = -1;  // degrees
constexpr double kFixConvergedNm = 0.01;
// The 95 % point of the chi-square distribution with two degrees of
// freedom: the ellipse's semi-axes are sqrt(k2 lambda) for the eigenvalues
// lambda of the fix's covariance.
constexpr double kEllipse95 = 5.991464547107979;

// The sight as the intercept command takes it, from its DR.
InterceptRequest intercept_request(GeoPoint dr, const Sight& s) {
  const double dec_min = s.dec_min ? *s.dec_min : declination_minutes(s.dec);
  InterceptOptions options;
  options.given_ap = s.given_ap;
  return karvelo::intercept_request(signed_latitude(dr.lat), signed_longitude(dr.lon),
                                    signed_latitude(s.dec), dec_min, signed_altitude(s.ho),
                                    normalized_degrees(s.gha), options);
}

// A line of position on the plane about a reference point: the point it
// was drawn from (offsets in nautical miles), its azimuth and its distance
// toward the body, Ho - Hc (the intercept with its sign turned).
struct PlaneLine {
  Ld north = 0;
  Ld east = 0;
  Ld zn = 0;
  Ld toward_nm = 0;
};

// The normal equations' sums and their solution.
struct LeastSquares {
  Ld a = 0, b = 0, c = 0, g = 0;
  Ld north = 0, east = 0;  // the step from the reference, nautical miles
  bool crossed = false;
};

// The normal equations, summed a line at a time: no list of the lines is
// held beside the sights.
class NormalEquations {
 public:
  void add(const PlaneLine& l) {
    const Ld cz = cos_deg(l.zn);
    const Ld sz = sin_deg(l.zn);
    // The intercept as seen from the reference rather than the line's point.
    const Ld p = l.toward_nm + cz * l.north + sz * l.east;
    s_.a += cz * cz;
    s_.b += sz * cz;
    s_.c += sz * sz;
    d_ += p * cz;
    e_ += p * sz;
    ++lines_;
  }

  LeastSquares solve() const {
    LeastSquares s = s_;
    s.g = s.a * s.c - s.b * s.b;
    const Ld n = static_cast<Ld>(lines_);
    if (!(s.g > kParallelShare * n * n)) return s;
    s.crossed = true;
    s.north = (s.c * d_ - s.b * e_) / s.g;
    s.east = (s.a * e_ - s.b * d_) / s.g;
    return s;
  }

 private:
  LeastSquares s_;
  Ld d_ = 0, e_ = 0;
  std::size_t lines_ = 0;
};

// Offsets of `p` from `ref` on the mid-latitude plane, nautical miles.
void offsets(GeoPoint ref, GeoPoint p, Ld& north, Ld& east) {
  const Ld dlat = Ld(p.lat) - ref.lat;
  north = dlat * kNmPerDegree;
  east = signed_degrees(static_cast<double>(Ld(p.lon) - ref.lon)) * kNmPerDegree *
         cos_deg(ref.lat + dlat / 2);
}

// The point at the given offsets from `ref`, the inverse of offsets().
GeoPoint offset_point(GeoPoint ref, Ld north, Ld east) {
  const Ld dlat = north / kNmPerDegree;
  const Ld lat = std::clamp(Ld(ref.lat) + dlat, -90.0L, 90.0L);
  const Ld c = cos_deg(ref.lat + dlat / 2);
  const Ld dlon = c == 0 ? 0 : east / kNmPerDegree / c;
  return {static_cast<double>(lat), signed_degrees(static_cast<double>(ref.lon + dlon))};
}

// The widest crossing over all pairs, and its pair: the lines' directions
// sorted on the half circle, each paired with the first direction at or
// after a right angle from it. The direction just before that right angle
// need not be tried: if it crossed wider, the pair would be found from its
// own side, where the first direction pairs it.
void widest_crossing(const std::vector<ReducedSight>& sights, FixResult& r) {
  std::vector<std::pair<Ld, std::size_t>> dirs;
  dirs.reserve(sights.size());
  for (std::size_t i = 0; i < sights.size(); ++i) {
    dirs.emplace_back(folded_half_turn(sights[i].zn_at_fix), i);
  }
  std::sort(dirs.begin(), dirs.end());
  Ld best = -1;
  std::size_t first = 0, second = 0;
  for (const auto& [dir, index] : dirs) {
    const Ld target = folded_half_turn(dir + 90);
    auto it = std::lower_bound(dirs.begin(), dirs.end(), std::pair<Ld, std::size_t>{target, 0});
    const auto& candidate = it == dirs.end() ? dirs.front() : *it;
    const Ld angle = crossing_angle(dir, candidate.first);
    if (angle > best) {
      best = angle;
      first = std::min(index, candidate.second);
      second = std::max(index, candidate.second);
    }
  }
  r.crossing_angle = static_cast<double>(best);
  if (best < kShallowCrossing) {
    r.warnings.push_back({FixWarningKind::shallow_crossing, first, second, r.crossing_angle});
  }
}

// Every sight reduced exactly at the estimate, retired to its time: the
// residuals, the azimuths, and the lines through the estimate solved.
LeastSquares reduce_at(const FixRequest& q, GeoPoint estimate, double time,
                       std::vector<ReducedSight>& sights) {
  NormalEquations lines;
  for (ReducedSight& s : sights) {
    const GeoPoint there = moved_with(q.track, estimate, time, s.sight.time);
    const AltAz aa = altitude_azimuth(there, s.sight.gha, s.sight.dec);
    s.residual_nm = static_cast<double>((Ld(aa.hc) - s.sight.ho) * kNmPerDegree);
    s.zn_at_fix = aa.zn;
    lines.add({0, 0, aa.zn, -Ld(s.residual_nm)});
  }
  return lines.solve();
}

void fit_statistics(FixResult& r, const LeastSquares& s) {
  Ld sum = 0;
  for (const ReducedSight& rs : r.sights) {
    sum += Ld(rs.residual_nm) * rs.residual_nm;
    if (std::fabs(rs.residual_nm) > kLargeResidualNm) {
      r.warnings.push_back({FixWarningKind::large_residual,
                            static_cast<std::size_t>(&rs - &r.sights[0]), 0, rs.residual_nm});
    }
  }
  const Ld n = static_cast<Ld>(r.sights.size());
  r.rms_nm = static_cast<double>(std::sqrt(sum / n));
  if (r.sights.size() < 3) return;
  const Ld variance = sum / (n - 2);
  const Ld nn = variance * s.c / s.g;
  const Ld ee = variance * s.a / s.g;
  const Ld ne = -variance * s.b / s.g;
  const Ld mean = (nn + ee) / 2;
  const Ld spread = std::hypot((nn - ee) / 2, ne);
  ErrorEllipse el;
  el.major_nm = static_cast<double>(std::sqrt(kEllipse95 * (mean + spread)));
  el.minor_nm = static_cast<double>(std::sqrt(kEllipse95 * std::max(mean - spread, 0.0L)));
  el.orientation =
      static_cast<double>(folded_half_turn(std::atan2(2 * ne, nn - ee) / 2 / kRadPerDeg));
  r.ellipse = el;
}

}  // namespace

FixResult compute_fix(const FixRequest& q) {
  FixResult r;
  if (q.sights.size() < 2) {
    r.fault = FixFault::too_few_lines;
    return r;
  }
  r.time = q.time.value_or(
      std::max_element(q.sights.begin(), q.sights.end(), [](const Sight& a, const Sight& b) {
        return a.time < b.time;
      })->time);
  r.dr = position_at(q.track, r.time);

  NormalEquations lines;
  r.sights.reserve(q.sights.size());
  for (std::size_t i = 0; i < q.sights.size(); ++i) {
    ReducedSight s;
    s.sight = q.sights[i];
    s.sight.gha = normalized_degrees(s.sight.gha);
    s.dr = position_at(q.track, s.sight.time);
    s.hc_at_dr = altitude_azimuth(s.dr, s.sight.gha, s.sight.dec).hc;
    if (s.hc_at_dr < kLowestAltitudeAtDr) {
      r.fault = FixFault::below_horizon;
      r.fault_sight = i;
      return r;
    }
    const InterceptResult table = compute_intercept(intercept_request(s.dr, s.sight));
    s.reduction = {{table.ap.ap_lat, table.ap.ap_lon, table.ap.ap_lha, table.ap.shown_lon},
                   table.in.hc_corrected,
                   table.zn,
                   table.intercept};
    s.intercept_nm = static_cast<double>(Ld(s.reduction.intercept) * kNmPerDegree);
    s.toward = table.toward;
    const GeoPoint ap{s.reduction.ap.ap_lat, signed_degrees(s.reduction.ap.ap_lon)};
    s.ap_at_fix = moved_with(q.track, ap, s.sight.time, r.time);
    if (std::fabs(s.intercept_nm) > kLargeInterceptNm) {
      r.warnings.push_back({FixWarningKind::large_intercept, i, 0, s.intercept_nm});
    }
    PlaneLine line;
    offsets(r.dr, s.ap_at_fix, line.north, line.east);
    line.zn = s.reduction.zn;
    line.toward_nm = -Ld(s.intercept_nm);
    lines.add(line);
    r.sights.push_back(std::move(s));
  }

  LeastSquares step = lines.solve();
  if (!step.crossed) {
    r.fault = FixFault::parallel_lines;
    return r;
  }
  r.first_estimate = offset_point(r.dr, step.north, step.east);
  GeoPoint estimate = r.first_estimate;
  bool converged = false;
  while (!converged && r.rounds < kMaxRounds) {
    step = reduce_at(q, estimate, r.time, r.sights);
    if (!step.crossed) {
      r.fault = FixFault::parallel_lines;
      return r;
    }
    estimate = offset_point(estimate, step.north, step.east);
    ++r.rounds;
    converged = std::hypot(step.north, step.east) < kFixConvergedNm;
  }
  if (!converged) {
    r.fault = FixFault::no_convergence;
    return r;
  }
  r.position = estimate;
  // The residuals and azimuths at the fix itself.
  step = reduce_at(q, estimate, r.time, r.sights);
  fit_statistics(r, step);
  widest_crossing(r.sights, r);
  r.from_dr = rhumb_between(r.dr, r.position);
  return r;
}

std::string fault_message(FixFault fault) {
  switch (fault) {
    case FixFault::none:
      return "";
    case FixFault::too_few_lines:
      return "a fix needs at least two lines of position";
    case FixFault::below_horizon:
      return "the body is below the horizon at the DR (Hc below -1 degree)";
    case FixFault::parallel_lines:
      return "the lines of position are parallel and do not cross";
    case FixFault::no_convergence:
      return "the fix does not settle; the sights disagree too much";
  }
  return "";
}

}  // namespace karvelo
