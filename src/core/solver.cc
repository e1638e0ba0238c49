// The altitude-azimuth solver.
//
// Precision contract (see extended.h): every formula below is carried in
// extended precision and rounded to double only where its result is kept as
// a named value. Do not fold stored values back into a longer expression or
// reorder the operations.
#include "core/solver.h"

#include <cmath>

#include "core/angles.h"
#include "core/extended.h"
#include "core/numbers.h"

namespace karvelo {
namespace {

// Inverse-function argument clamp (the doubles nearest +-0.9999999999).
constexpr double kClampHigh = 0.9999999999;
constexpr double kClampLow = -0.9999999999;
// Upper clamp of the end-point distance cosine.
constexpr double kEndPointClampHigh = 0.999999999999;
// Declination the azimuth formula uses in place of exactly 90.
constexpr double kPoleDec = 89.999999;
// DSD correction constants, at the program's single-precision values.
constexpr double kDsdFactor = 2.0999999046325684;  // 2.1

// An angle in degrees in radians, extended; the divisor is deg_per_rad.
Ext rad(Ext deg) {
  return deg / Ext{kDegPerRad};
}

// The sine and cosine of an angle in degrees, from the angle in radians.
SinCos sin_cos(Ext deg) {
  return sin_cos_rad(rad(deg));
}

// A stored cosine or sine held strictly inside (-1, 1): at or above 1 it
// becomes 0.9999999999, at or below -1 -0.9999999999.
double clamp_unit(double x) {
  if (x >= 1) return kClampHigh;
  if (x <= -1) return kClampLow;
  return x;
}

// The terms of the altitude formula that do not depend on the declination,
// computed once per solve (the values are the same whichever offset uses
// them).
struct Site {
  SinCos lat;     // latitude
  Ext cos_t = 0;  // cosine of the meridian angle
};

// The altitude at dec + k in degrees, from the site terms and the sine and
// cosine of dec + k: cos(lat) * cos(dec + k) * cos(t) + sin(lat) *
// sin(dec + k), evaluated left to right; at most about 89.99919 (the clamp
// keeps the zenith finite).
double hc_at(const Site& site, const SinCos& dk) {
  // Sine of the altitude, stored.
  const double s = stored(site.lat.cos * dk.cos * site.cos_t + site.lat.sin * dk.sin);
  // Altitude in radians, stored, then in degrees.
  const double a = arc_sine(clamp_unit(s));
  return stored(Ext{a} * kDegPerRad);
}

// The azimuth angle in degrees, 0..180, from the latitude's sine and
// cosine, the sine of the azimuth declination and the stored altitude
// there; measured from the pole of the latitude's name (180 - z for
// contrary name).
double azimuth_angle(const SinCos& lat, Ext sin_decz, double hc, bool contrary) {
  const SinCos h = sin_cos(hc);
  // Cosine of the azimuth angle, stored, then clamped.
  const double w = stored((sin_decz - lat.sin * h.sin) / (lat.cos * h.cos));
  const double zr = arc_cosine(clamp_unit(w));
  double z = stored(Ext{zr} * kDegPerRad);
  // Contrary name measures from the other pole.
  if (contrary) z = stored(Ext{180} - z);
  return z;
}

// The stored DSD factor sin(dec_min * 3 / R) * 2.1, dec_min in minutes.
double dsd_factor(double dec_min) {
  return stored(sin_cos_rad(Ext{dec_min} * 3 / kDegPerRad).sin * kDsdFactor);
}

// factor * dsd / 33, minutes, stored.
double correction_from_factor(double f, double dsd) {
  return stored(Ext{f} * dsd / 33);
}

bool is_pole_name(const std::string& name) {
  return name == "N" || name == "S";
}

}  // namespace

double arc_sine(double x) {
  const Ext xe = x;
  return stored(atanl(xe / sqrtl(-xe * xe + 1)));
}

double arc_cosine(double x) {
  const Ext xe = x;
  return stored(-(atanl(xe / sqrtl(-xe * xe + 1))) + Ext{kPi} / 2);
}

ZnRule zn_rule_for(const std::string& lat_name, const std::string& dec_name, bool contrary) {
  if (lat_name == "N") return ZnRule::north;
  if (lat_name == "S") return ZnRule::south;
  if (!is_pole_name(dec_name)) return ZnRule::north;
  const bool dec_north = dec_name == "N";
  return contrary != dec_north ? ZnRule::north : ZnRule::south;
}

double true_azimuth(double z, double lha, ZnRule rule) {
  // East of the meridian (lha > 180) or west (lha <= 180).
  const bool east = lha > 180;
  if (rule == ZnRule::north) return east ? z : stored(Ext{360} - z);
  return east ? stored(Ext{180} - z) : stored(Ext{180} + z);
}

double true_azimuth(double z, double lha, const std::string& lat_name, const std::string& dec_name,
                    const std::string& name_relation) {
  return true_azimuth(z, lha, zn_rule_for(lat_name, dec_name, name_relation == "C"));
}

double dsd_correction_minutes(double dec_min, double dsd) {
  return correction_from_factor(dsd_factor(dec_min), dsd);
}

double kept_dsd_correction(double m) {
  // Nearest tenth of a minute, stored.
  const double tenths = stored(round_half_up(m, 10));
  // Small and negative corrections are dropped.
  if (tenths >= kSingle0099) return stored(Ext{tenths} / 60);
  return 0;
}

bool nonlinear_marker(double interp_mid, double hc_mid) {
  return fabsl(Ext{interp_mid} - hc_mid) >= kMarkerLimit;
}

namespace {

// The azimuth formula cannot take a declination of exactly 90.
Ext azimuth_sine(double dec, Ext offset, const SinCos& solved) {
  return dec == 90 ? sin_cos(Ext{kPoleDec} + offset).sin : solved.sin;
}

// The whole entry from the solve's inputs and its five altitudes and two
// azimuth angles: the remaining fields follow from these alone.
TableEntry complete_entry(const SolveInput& in, TableEntry e) {
  // True azimuths for the body west (LHA = t) and east (LHA = 360 - t).
  e.zn_if_west = true_azimuth(e.z, in.t_angle, in.zn_rule);
  e.zn_if_east = true_azimuth(e.z, 360 - in.t_angle, in.zn_rule);
  // Altitude difference and double second difference (minutes).
  e.d = stored(Ext{e.hc_next} - e.hc);
  e.dsd = stored(((Ext{e.hc} - e.hc_prev) - (Ext{e.hc_next2} - e.hc_next)) * 60);
  // DSD correction for the declination minutes, rounded and thresholded.
  e.dsd_corr = kept_dsd_correction(dsd_correction_minutes(in.dec_min, e.dsd));
  // Linear interpolation at dec + 0.5 and its test against the solved value.
  e.interp_mid = stored(Ext{e.d} / 2 + e.hc);
  e.nonlinear_flag = nonlinear_marker(e.interp_mid, e.hc_mid);
  // DSD correction at 30', unrounded, signed; its factor is a constant.
  static const double factor30 = dsd_factor(30);
  e.cor30 = correction_from_factor(factor30, e.dsd);
  return e;
}

}  // namespace

TableEntry solve_table_entry(const SolveInput& in) {
  TableEntry e;
  // Terms shared by the five altitudes.
  const Site site{sin_cos(in.lat), sin_cos(in.t_angle).cos};
  const Ext dec = in.dec;
  const SinCos d0 = sin_cos(dec);
  const SinCos d1 = sin_cos(dec + 1);
  e.hc = hc_at(site, d0);
  e.hc_next = hc_at(site, d1);
  e.hc_mid = hc_at(site, sin_cos(dec + 0.5L));
  e.hc_prev = hc_at(site, sin_cos(dec - 1));
  e.hc_next2 = hc_at(site, sin_cos(dec + 2));
  e.z = azimuth_angle(site.lat, azimuth_sine(in.dec, 0, d0), e.hc, in.contrary);
  e.z_next = azimuth_angle(site.lat, azimuth_sine(in.dec, 1, d1), e.hc_next, in.contrary);
  return complete_entry(in, e);
}

PageSolver::PageSolver(const SolveInput& site)
    : in_(site), lat_(sin_cos(site.lat)), cos_t_(sin_cos(site.t_angle).cos) {}

// The previous entry is reused only when its dec + 1, dec + 2 and dec are
// exactly this dec, dec + 1 and dec - 1 in extended precision, and neither
// is the pole, whose azimuth takes another declination.
TableEntry PageSolver::solve(double dec_in) {
  in_.dec = dec_in;
  const Site site{lat_, cos_t_};
  const Ext dec = dec_in;
  const Ext previous = previous_dec_;
  const bool follows = have_previous_ && previous + 1 == dec && previous + 2 == dec + 1 &&
                       previous == dec - 1 && dec_in != 90 && previous_dec_ != 90;
  TableEntry e;
  SinCos d1;
  if (follows) {
    d1 = previous_next2_;
    e.hc_prev = previous_.hc;
    e.hc = previous_.hc_next;
    e.hc_next = previous_.hc_next2;
    e.z = previous_.z_next;
  } else {
    const SinCos d0 = sin_cos(dec);
    d1 = sin_cos(dec + 1);
    e.hc = hc_at(site, d0);
    e.hc_next = hc_at(site, d1);
    e.hc_prev = hc_at(site, sin_cos(dec - 1));
    e.z = azimuth_angle(site.lat, azimuth_sine(dec_in, 0, d0), e.hc, in_.contrary);
  }
  const SinCos d2 = sin_cos(dec + 2);
  e.hc_mid = hc_at(site, sin_cos(dec + 0.5L));
  e.hc_next2 = hc_at(site, d2);
  e.z_next = azimuth_angle(site.lat, azimuth_sine(dec_in, 1, d1), e.hc_next, in_.contrary);
  e = complete_entry(in_, e);
  have_previous_ = true;
  previous_dec_ = dec_in;
  previous_ = e;
  previous_next2_ = d2;
  return e;
}

HorizonCase classify_horizon(double hc, double lat) {
  if (lat > 0 && hc < -kHorizonBand) return HorizonCase::skip_row;
  if (lat < 0 && hc <= kHorizonBand) return HorizonCase::crossing;
  return HorizonCase::normal;
}

VerifyResult verify_fix(double ap_lat, const std::string& lat_name, const std::string& dec_name,
                        double entered_dec, double ap_lha) {
  VerifyResult r;
  const bool contrary = lat_name != dec_name;
  // Signed latitude and declination magnitude.
  double latv = std::fabs(ap_lat);
  if (contrary) latv = -latv;
  const double decv = std::fabs(entered_dec);
  const double l = ap_lha;
  const SinCos dv = sin_cos(decv);
  const SinCos lv = sin_cos(latv);
  const Ext cos_l = sin_cos(l).cos;
  // Altitude.
  const double s = stored(dv.sin * lv.sin + dv.cos * cos_l * lv.cos);
  const double a = arc_sine(clamp_unit(s));
  r.verify_hc = stored(Ext{a} * kDegPerRad);
  // Azimuth angle, from the other pole for contrary name.
  const double w = stored((dv.sin * lv.cos - dv.cos * cos_l * lv.sin) / sin_cos(r.verify_hc).cos);
  double zr = arc_cosine(clamp_unit(w));
  if (contrary) zr = stored(Ext{kPi} - zr);
  r.verify_z = stored(Ext{zr} * kDegPerRad);
  r.verify_zn = true_azimuth(r.verify_z, l, lat_name == "N" ? ZnRule::north : ZnRule::south);
  return r;
}

double body_longitude(double gha) {
  return gha >= 180 ? stored(Ext{360} - gha) : -gha;
}

double lop_body_error(double ep_lat, double ep_lon, double entered_dec, double gha, double ho) {
  // Longitude of the geographical position, east positive.
  const double gp_lon = body_longitude(gha);
  // Cosine of the distance from the end point to the geographical position.
  const SinCos ep = sin_cos(ep_lat);
  const SinCos dec = sin_cos(entered_dec);
  double w =
      stored(ep.sin * dec.sin + ep.cos * dec.cos * sin_cos_rad(rad(ep_lon) - rad(gp_lon)).cos);
  if (w >= 1) {
    w = kEndPointClampHigh;
  } else if (w <= -1) {
    w = kClampLow;
  }
  // Distance and altitude, degrees.
  const double distance = stored(Ext{arc_cosine(w)} * kDegPerRad);
  const double altitude = stored(Ext{90} - distance);
  return stored(Ext{ho} - altitude);
}

}  // namespace karvelo
