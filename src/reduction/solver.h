// The altitude-azimuth solver: everything one entry of an HO-229 table page
// holds, computed by spherical trigonometry, plus the checks the intercept
// screen shows.
//
// All angles are decimal degrees. Within one formula the arithmetic is
// carried in x87 extended precision (long double) and rounded to double
// where a value is stored, so the results agree with the printed tables to
// the last digit shown.
#ifndef KARVELO_REDUCTION_SOLVER_H_
#define KARVELO_REDUCTION_SOLVER_H_

#include <string>

#include "state/worksheet.h"

namespace karvelo {

// One table entry for the declination `dec`.
struct TableEntry {
  double hc = 0;           // altitude at dec, degrees
  double hc_next = 0;      // altitude at dec + 1
  double hc_mid = 0;       // altitude at dec + 0.5
  double hc_prev = 0;      // altitude at dec - 1
  double hc_next2 = 0;     // altitude at dec + 2
  double z = 0;            // azimuth angle at dec, 0..180, from the latitude's pole
  double z_next = 0;       // azimuth angle at dec + 1
  double zn_if_west = 0;   // true azimuth for an LHA of t_angle
  double zn_if_east = 0;   // true azimuth for an LHA of 360 - t_angle
  double d = 0;            // hc_next - hc, degrees
  double dsd = 0;          // double second difference, minutes
  double dsd_corr = 0;     // DSD correction for dec_min, degrees (tenths of a minute, or 0)
  double interp_mid = 0;   // d / 2 + hc: the linear interpolation at dec + 0.5
  int nonlinear_flag = 0;  // 1 when |interp_mid - hc_mid| >= kMarkerLimit
  double cor30 = 0;        // DSD correction at 30' of declination, minutes, unrounded
};

enum class HorizonCase { normal, skip_row, crossing };

struct VerifyResult {
  double verify_hc = 0;
  double verify_z = 0;
  double verify_zn = 0;
};

// Thresholds, at the single-precision values the program holds them at.
inline constexpr double kHorizonBand = 0.00083333335351198912;  // 0.05'
inline constexpr double kMarkerLimit = 0.0041499999351799488;   // about 0.25'

// Arc sine and arc cosine in radians, built from the arc tangent and the
// square root. Given |x| < 1 (every caller clamps first).
double arc_sine(double x);
double arc_cosine(double x);

// Solves one table entry.
// Given: ws.lat (degrees, negative for contrary name), ws.dec (degrees, not
//   negative), ws.t_angle (meridian angle, normally 0..180), ws.dec_min (the
//   declination minutes, for the DSD correction), ws.name_relation ("C" flips
//   the azimuth) and ws.lat_name (selects the Zn rule).
// Returned: the entry. Never fails: every inverse-function argument is
//   clamped to +-0.9999999999.
// Notes: where no row of the Zn rule applies (an LHA of exactly 180, or a
//   latitude name other than "N" or "S") the Zn comes from this solve all the
//   same; see true_azimuth().
TableEntry solve_table_entry(const Worksheet& ws);

// The true azimuth for an azimuth angle z at an LHA of `lha` (0..360).
// "N": z east of the meridian (LHA > 180), else 360 - z; "S": 180 - z east,
// else 180 + z. An LHA of exactly 180 is taken as west. A latitude name other
// than "N" or "S" takes the name the solve treated the latitude as: the
// declination's name for same name, the other one for contrary name (north
// when the declination's name is no help either).
double true_azimuth(double z, double lha, const std::string& lat_name, const std::string& dec_name,
                    const std::string& name_relation);

// The DSD correction for `dec_min` minutes of declination, in minutes, before
// any rounding: sin(dec_min * 3 / R) * 2.1 * dsd / 33, with the factor held
// at its single-precision value. Given: dec_min in minutes (0..60), dsd in
// minutes, signed. Returned: minutes, with the sign of dsd.
double dsd_correction_minutes(double dec_min, double dsd);

// The DSD correction a table entry keeps, from the unrounded correction m
// (minutes): m rounded to tenths of a minute with halves upward, then kept
// only when at least 0.099'. Returned: degrees (tenths of a minute / 60), or
// 0 (always 0 for a negative m).
double kept_dsd_correction(double m);

// 1 when the linear interpolation `interp_mid` is off the solved `hc_mid` by
// kMarkerLimit degrees or more, else 0.
int nonlinear_marker(double interp_mid, double hc_mid);

// The horizon test the table page makes after each solve.
HorizonCase classify_horizon(double hc, double lat);

// Hc, Z and Zn recomputed at the assumed position with the exact declination.
// Given: ap_lat and entered_dec in degrees (signs ignored), the two names
//   (a latitude named differently from the declination is contrary), ap_lha
//   0..360.
VerifyResult verify_fix(double ap_lat, const std::string& lat_name, const std::string& dec_name,
                        double entered_dec, double ap_lha);

// The longitude of the body's geographical position, east positive, for a
// GHA of 0..360: 360 - gha from 180 on, else -gha.
double body_longitude(double gha);

// Ho minus the body's altitude at the end point of the line of position.
// Given: ep_lat (north +), ep_lon (east +), entered_dec (north +), gha
//   (0..360) and ho, all degrees. Returned: degrees. The cosine of the
//   distance is held inside +-0.9999999999 at the lower end (an end point at
//   the antipode of the body) and below 0.999999999999 at the upper.
double lop_body_error(double ep_lat, double ep_lon, double entered_dec, double gha, double ho);

}  // namespace karvelo

#endif  // KARVELO_REDUCTION_SOLVER_H_
