// The altitude-azimuth solver: everything one entry of an HO-229 table page
// holds, computed by spherical trigonometry, plus the checks the intercept
// screen shows.
//
// All angles are decimal degrees. Within one formula the arithmetic is
// carried in x87 extended precision (long double) and rounded to double
// where a value is stored, so the results agree with the printed tables to
// the last digit shown.
#ifndef KARVELO_CORE_SOLVER_H_
#define KARVELO_CORE_SOLVER_H_

#include <string>

#include "core/extended.h"

namespace karvelo {

// One table entry for the declination `dec`.
struct TableEntry {
  double hc = 0;                // altitude at dec, degrees
  double hc_next = 0;           // altitude at dec + 1
  double hc_mid = 0;            // altitude at dec + 0.5
  double hc_prev = 0;           // altitude at dec - 1
  double hc_next2 = 0;          // altitude at dec + 2
  double z = 0;                 // azimuth angle at dec, 0..180, from the latitude's pole
  double z_next = 0;            // azimuth angle at dec + 1
  double zn_if_west = 0;        // true azimuth for an LHA of t_angle
  double zn_if_east = 0;        // true azimuth for an LHA of 360 - t_angle
  double d = 0;                 // hc_next - hc, degrees
  double dsd = 0;               // double second difference, minutes
  double dsd_corr = 0;          // DSD correction for dec_min, degrees (tenths of a minute, or 0)
  double interp_mid = 0;        // d / 2 + hc: the linear interpolation at dec + 0.5
  bool nonlinear_flag = false;  // |interp_mid - hc_mid| >= kMarkerLimit
  double cor30 = 0;             // DSD correction at 30' of declination, minutes, unrounded
};

enum class HorizonCase { normal, skip_row, crossing };

// Which of the two Zn rules applies: the north rule (Zn = Z east of the
// meridian, 360 - Z west) or the south rule (180 - Z east, 180 + Z west).
enum class ZnRule { north, south };

// What one solve needs: the latitude, declination and meridian angle with
// the sign convention of the tables, the declination minutes for the DSD
// correction, and the names as far as they matter.
struct SolveInput {
  double lat = 0;         // degrees; negative for contrary name
  double dec = 0;         // degrees; never negative
  double t_angle = 0;     // meridian angle, normally 0..180
  double dec_min = 0;     // declination minutes as entered, for the DSD correction
  bool contrary = false;  // measures Z from the other pole
  ZnRule zn_rule = ZnRule::north;
};

struct VerifyResult {
  double verify_hc = 0;
  double verify_z = 0;
  double verify_zn = 0;
};

// Thresholds, at the single-precision values the program holds them at.
inline constexpr double kHorizonBand = 0.00083333335351198912;  // 0.05'
inline constexpr double kMarkerLimit = 0.0041499999351799488;   // about 0.25'

// Arc sine and arc cosine, built from the arc tangent and the square root.
// Given: x, |x| < 1 (every caller clamps first).
// Returned: asin(x), and acos(x) in 0..pi, radians, stored as doubles.
// Notes: asin is atan(x / sqrt(1 - x^2)) in extended precision, written as
//   -x*x + 1 to keep the tables' order of operations; acos is -asin + pi / 2,
//   pi the stored double and pi / 2 formed in extended precision.
double arc_sine(double x);
double arc_cosine(double x);

// Solves one table entry.
// Given: the solve's inputs (see SolveInput); the offsets dec - 1 to dec + 2
//   are added in extended precision and may pass 90 or 0.
// Returned: the entry. Never fails: every inverse-function argument is
//   clamped to +-0.9999999999.
// Notes: an LHA of exactly 180 takes the west row of the Zn rule; see
//   true_azimuth().
TableEntry solve_table_entry(const SolveInput& in);

// Solves the entries of one page, declination after declination, for one
// latitude, meridian angle and pair of names. Each entry needs the
// altitudes at dec - 1, dec, dec + 0.5, dec + 1 and dec + 2; when dec is the
// previous declination plus exactly 1, three of them and the azimuth at dec
// are the previous entry's, bit for bit, and are taken from it. Every entry
// equals solve_table_entry's for the same inputs to the last bit.
class PageSolver {
 public:
  // `site` gives everything but the declination.
  explicit PageSolver(const SolveInput& site);
  TableEntry solve(double dec);

 private:
  SolveInput in_;
  SinCos lat_;
  Ext cos_t_ = 0;
  bool have_previous_ = false;
  double previous_dec_ = 0;
  TableEntry previous_;
  SinCos previous_next2_;  // sine and cosine of the previous dec + 2
};

// The Zn rule for a latitude name: "N" north, "S" south; any other name
// takes the name the solve treats the latitude as: the declination's name
// for same name, the other one for contrary name, and north when the
// declination's name is no help either.
ZnRule zn_rule_for(const std::string& lat_name, const std::string& dec_name, bool contrary);

// The true azimuth of an azimuth angle by a Zn rule: the one place the rule
// is written.
// Given: z, the azimuth angle (degrees, 0..180); lha, the LHA the Zn is for
//   (degrees, 0..360); the rule.
// Returned: the true azimuth, degrees. North: z when lha > 180, else
//   360 - z; south: 180 - z when lha > 180, else 180 + z.
// Notes: east of the meridian is an LHA above 180; exactly 180 is west.
double true_azimuth(double z, double lha, ZnRule rule);

// The true azimuth by the rule zn_rule_for() picks for the names, with
// name_relation "C" meaning contrary name.
double true_azimuth(double z, double lha, const std::string& lat_name, const std::string& dec_name,
                    const std::string& name_relation);

// The DSD correction for `dec_min` minutes of declination, before any
// rounding.
// Given: dec_min in minutes (0..60), dsd in minutes, signed.
// Returned: sin(dec_min * 3 / R) * 2.1 * dsd / 33, minutes, with the sign
//   of dsd.
// Notes: the factor sin(dec_min * 3 / R) * 2.1 is stored before it is used,
//   at its single-precision 2.1; it is 0 (to rounding) at 0' and 60' and 2.1
//   at 30'.
double dsd_correction_minutes(double dec_min, double dsd);

// The DSD correction a table entry keeps.
// Given: m, the unrounded correction, minutes.
// Returned: degrees: m rounded to a tenth of a minute (halves upward) / 60
//   when that is at least 0.099', else 0 (always 0 for a negative m).
double kept_dsd_correction(double m);

// The marker of a row that interpolates badly.
// Given: interp_mid and hc_mid, degrees.
// Returned: whether |interp_mid - hc_mid| >= kMarkerLimit (inclusive).
bool nonlinear_marker(double interp_mid, double hc_mid);

// The horizon test the table page makes after each solve.
// Given: hc (degrees) just solved and the solve's lat (signed).
// Returned: skip_row for a same-name altitude below -0.05'; crossing for a
//   contrary-name altitude at or below +0.05'; else normal (always for lat 0).
HorizonCase classify_horizon(double hc, double lat);

// Hc, Z and Zn recomputed at the assumed position with the exact declination.
// Given: ap_lat and entered_dec in degrees (signs ignored), the two names
//   (a latitude named differently from the declination is contrary), ap_lha
//   0..360.
// Returned: Hc, Z (0..180, from the latitude's pole) and Zn, degrees.
// Notes: Zn by true_azimuth, the north rule for "N" and the south rule for
//   any other latitude name; an LHA of exactly 180 is not east.
VerifyResult verify_fix(double ap_lat, const std::string& lat_name, const std::string& dec_name,
                        double entered_dec, double ap_lha);

// The longitude of the body's geographical position.
// Given: gha, degrees 0..360.
// Returned: the longitude, east positive: 360 - gha from 180 on, else -gha.
double body_longitude(double gha);

// Ho minus the body's altitude at the end point of the line of position.
// Given: ep_lat (north +), ep_lon (east +), entered_dec (north +), gha
//   (0..360) and ho, all degrees.
// Returned: degrees, always finite.
// Notes: the cosine of the distance is held above -0.9999999999 (an end
//   point at or within rounding of the antipode of the body's geographical
//   position) and below 0.999999999999.
double lop_body_error(double ep_lat, double ep_lon, double entered_dec, double gha, double ho);

}  // namespace karvelo

#endif  // KARVELO_CORE_SOLVER_H_
