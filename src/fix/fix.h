// A fix from several sights: each sight reduced the table way from its DR
// on the vessel's track, its line of position advanced (or retired) along
// the track to the time of the fix, and the lines crossed by least squares,
// the Nautical Almanac's "position from intercept and azimuth by
// calculation":
//   A = sum cos^2 Z, B = sum sin Z cos Z, C = sum sin^2 Z,
//   D = sum p cos Z, E = sum p sin Z, G = AC - B^2,
//   dlat = (CD - BE) / G,  dlon = (AE - BD) / (G cos lat)
// with Z the true azimuth and p = Ho - Hc the distance toward the body:
// the intercept (Hc - Ho, negative toward, as intercept_nm and the intercept
// command sign it) with its sign turned. The first
// estimate crosses the lines of the table reductions; each further round
// re-reduces every sight exactly (Hc and Zn by spherical trigonometry) at
// the estimate, retired to the sight's time, and stops when the estimate
// moves less than 0.01'. The result converges to the position that makes
// the sum of the squared residuals least.
//
// Angles in degrees (latitude and declination north positive, longitude
// east positive), distances in nautical miles, times in seconds on the
// caller's one scale (see track.h).
#ifndef KARVELO_FIX_FIX_H_
#define KARVELO_FIX_FIX_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/alt_az.h"
#include "core/intercept.h"
#include "fix/track.h"

namespace karvelo {

// A sight already reduced to the body's place and the observed altitude.
struct Sight {
  std::string label;  // the body's name or any text; carried through
  double time = 0;    // seconds
  double gha = 0;     // degrees, any value (brought into 0..360)
  double dec = 0;     // degrees, north positive
  double ho = 0;      // degrees
  // An assumed position chosen by the navigator: the sight is reduced from
  // there (Hc and Zn exact at it, see InterceptRequest::given_ap) rather
  // than from the AP the tables choose about its DR.
  std::optional<GeoPoint> given_ap;
  // The declination's minutes as typed, where it was typed; else those of
  // `dec` are taken.
  std::optional<double> dec_min = std::nullopt;
};

struct FixRequest {
  // Speed 0 for a vessel at rest; with its legs (Track::along) for the
  // legs of a passage (fix/passage.h).
  Track track;
  std::vector<Sight> sights;
  std::optional<double> time;  // of the fix; the latest sight's time when empty
};

// What the fix keeps of a sight's table reduction at its DR (the rest of
// compute_intercept's result is the intercept screen's, and is not held for
// every sight of a long book).
struct TableReduction {
  struct Ap {
    double ap_lat = 0;     // whole degrees, north positive
    double ap_lon = 0;     // east positive, not reduced to -180..180
    double ap_lha = 0;     // 0..360
    double shown_lon = 0;  // as the intercept screen shows it, -180..180
  } ap;
  double hc = 0;         // Hc with its d and dsd corrections, degrees
  double zn = 0;         // degrees true
  double intercept = 0;  // Hc - Ho, degrees
};

// One sight as the fix uses it.
struct ReducedSight {
  Sight sight;
  GeoPoint dr;               // the track at the sight's time
  TableReduction reduction;  // compute_intercept at the DR: the AP, Hc, Zn as the tables give
  double intercept_nm = 0;   // Hc - Ho: negative toward, as the intercept command signs it
  bool toward = false;
  GeoPoint ap_at_fix;   // the AP moved along the track to the fix time
  double hc_at_dr = 0;  // the exact altitude at the DR, degrees
  // At the fix, retired to the sight's time: Hc - Ho (signed like the
  // intercept; 0 when the line passes through the fix) and Zn.
  double residual_nm = 0;
  double zn_at_fix = 0;
};

struct ErrorEllipse {
  double major_nm = 0;  // semi-axes of the 95 % ellipse
  double minor_nm = 0;
  double orientation = 0;  // of the major axis, degrees true, 0..180
};

enum class FixWarningKind {
  shallow_crossing,  // no two lines cross at 30 degrees or more
  large_residual,    // a line passes more than 5 NM from the fix
  large_intercept,   // an intercept over 30 NM: the tangent lines strain, the iteration copes
};

struct FixWarning {
  FixWarningKind kind = FixWarningKind::shallow_crossing;
  std::size_t sight = 0;  // index of the sight (shallow_crossing: the first of the best pair)
  std::size_t other = 0;  // shallow_crossing: the second of the pair
  double value = 0;       // degrees for a crossing, nautical miles otherwise
};

enum class FixFault {
  none,
  too_few_lines,   // fewer than two sights
  below_horizon,   // the body's exact altitude at the DR is below -1 degree (`sight` names it)
  parallel_lines,  // the lines do not cross (all azimuths equal or opposite)
  no_convergence,  // the estimate kept moving
};

struct FixResult {
  FixFault fault = FixFault::none;
  std::size_t fault_sight = 0;  // for below_horizon
  std::vector<ReducedSight> sights;
  double time = 0;
  GeoPoint first_estimate;              // the table lines crossed, before any re-reduction
  GeoPoint position;                    // the fix
  int rounds = 0;                       // re-reductions after the first estimate
  double rms_nm = 0;                    // root mean square of the residuals
  std::optional<ErrorEllipse> ellipse;  // with three or more lines
  double crossing_angle = 0;            // the widest angle between two lines, 0..90 degrees
  GeoPoint dr;                          // the track at the fix time
  CourseDistance from_dr;               // rhumb line from the DR to the fix
  std::vector<FixWarning> warnings;
  bool ok() const { return fault == FixFault::none; }
};

// Works the fix.
// Given: the track, at least two sights, optionally the fix time.
// Returned: every sight reduced (its DR, the table reduction, the line at
//   the fix time, its residual), the fix, its RMS residual, with three or
//   more lines the 95 % error ellipse, the distance and course from the DR
//   and the warnings; or a fault (see FixFault), with the sights reduced so
//   far.
// Notes: each sight's AP is its given_ap, or else chosen from its DR as the
//   intercept command chooses it, and its Hc, Zn and intercept come from compute_intercept
//   with both table corrections on. The first estimate crosses those lines
//   on the mid-latitude plane about the DR at the fix time. The covariance
//   is s^2 (M^T M)^-1 with M the rows (cos Zn, sin Zn) and s^2 the sum of
//   squared residuals over n - 2 (the lines' own scatter); with exactly
//   consistent lines the ellipse is a point.
FixResult compute_fix(const FixRequest& request);

// A short English sentence for a fault, without the sight's name.
std::string fault_message(FixFault fault);

}  // namespace karvelo

#endif  // KARVELO_FIX_FIX_H_
