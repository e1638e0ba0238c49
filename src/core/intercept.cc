// A line of position by the intercept method.
//
// The computation works the sight the way a navigator does with the printed
// tables: it picks the assumed position (whole-degree latitude, whole-degree
// LHA, declination cut to whole degrees), takes that table entry from the
// solver, interpolates it for the declination minutes, and works out the
// intercept, the true azimuth, the end point of the line and two checks.
//
// Precision contract, as in the solver: each formula converts its first
// operand to long double so the whole expression is carried in extended
// precision, and rounds to double only where a value is kept. The rounding
// to tenths of a minute or of a degree sends halves toward plus infinity,
// also for negative values. The printed digits depend on both.
#include "core/intercept.h"

#include <algorithm>
#include <cmath>

#include "core/alt_az.h"
#include "core/angles.h"
#include "core/extended.h"
#include "core/numbers.h"
#include "core/page.h"

namespace karvelo {
namespace {

// Below this |cos(AP latitude)| the AP is at a pole and a plane-chart
// longitude offset means nothing.
constexpr double kPoleCosine = 1e-9;

// From this latitude poleward the end point is worked on the sphere: the
// plane chart's offset, scaled by the cosine of the AP's latitude alone,
// strays from the circle of equal altitude by miles there (and past the
// pole itself). Nearer the equator the plane chart's point stands, as the
// navigator plots it, unless it would leave the chart.
constexpr double kSphereEndPointLatitude = 80;

// Nearest tenth of a minute of a value in degrees, halves upward.
double round_tenth_minute(Ext x) {
  return stored(round_half_up(x, 600));
}

// Nearest tenth of a degree, halves upward.
double round_tenth_degree(Ext x) {
  return stored(round_half_up(x, 10));
}

// -1 west, +1 east, 0 for no side (a longitude of 0 named neither E nor W).
int dr_side(const InterceptRequest& s) {
  if (s.dr_lon != 0) return s.dr_lon < 0 ? -1 : 1;
  if (s.dr_lon_name == "E") return 1;
  if (s.dr_lon_name == "W") return -1;
  return 0;
}

// The AP longitude as the screen shows it, with its letter.
void name_ap_longitude(AssumedPosition& ap, const InterceptRequest& s) {
  ap.shown_lon = reduce_lon(ap.ap_lon);
  ap.lon_name = s.dr_lon_name;
  if (ap.shown_lon == 0) return;
  const int own = ap.shown_lon < 0 ? -1 : 1;
  const bool across_180 = ap.shown_lon != ap.ap_lon;
  const int dr = dr_side(s);
  if (across_180 || (dr != 0 && dr != own)) ap.lon_name = own < 0 ? "W" : "E";
}

// Contrary name is decided on the names as texts.
AssumedPosition place_assumed_position(const InterceptRequest& s) {
  AssumedPosition ap;
  ap.dr_lha = local_hour_angle(s.gha, s.dr_lon);
  // The declination the Hc is worked for: the table's whole degrees, or
  // at a given AP the body's own.
  ap.ap_dec = s.given_ap ? s.body_dec : std::trunc(s.body_dec);
  if (s.given_ap) {
    ap.ap_lat = s.given_ap->lat;
    ap.ap_lon = s.given_ap->lon;
  } else {
    ap.ap_lat = stored(round_half_up(s.dr_lat, 1));
    // The DR longitude moved by at most half a degree so the LHA is whole.
    ap.ap_lon = stored(round_half_up(ap.dr_lha, 1) - ap.dr_lha + s.dr_lon);
  }
  // From the GHA again, not copied from the rounded LHA.
  ap.ap_lha = local_hour_angle(s.gha, ap.ap_lon);
  if (ap.ap_lha > 180) {
    ap.t_angle = stored(360 - Ext(ap.ap_lha));
    ap.t_side = "E";
  } else {
    ap.t_angle = ap.ap_lha;
    ap.t_side = "W";
  }
  ap.contrary = s.lat_name != s.dec_name;
  name_ap_longitude(ap, s);
  return ap;
}

// The solve at the AP: the table's entry for its latitude, whole
// declination and meridian angle. An AP on a pole is solved just clear of
// it, as a table page for latitude 90 is: at the pole itself the azimuth
// has no meaning and the solver's would be noise.
TableEntry solve_at(const InterceptRequest& s, const AssumedPosition& ap) {
  double magnitude = std::fabs(ap.ap_lat);
  if (magnitude == 90) magnitude = clamp_pole(magnitude);
  const double lat = ap.contrary ? -magnitude : magnitude;
  return solve_table_entry({lat, std::fabs(ap.ap_dec), ap.t_angle, s.dec_min, ap.contrary,
                            zn_rule_for(s.lat_name, s.dec_name, ap.contrary)});
}

// The d, DSD and Z corrections for the declination minutes. The DSD
// correction is the solver's, from dec_min as entered; d and Z use the
// increment of the exact declination over the AP's.
Interpolation interpolate(const InterceptRequest& s, const TableEntry& e,
                          const AssumedPosition& ap) {
  Interpolation in;
  in.d = s.book_d ? book_d(e.hc, e.hc_next) : round_tenth_minute(Ext(e.hc_next) - e.hc);
  in.dec_increment = stored(fabsl(Ext(ap.ap_dec) - s.body_dec));
  in.d_corr = round_tenth_minute(Ext(in.d) * in.dec_increment);
  in.dsd_corr = s.dsd_correction ? e.dsd_corr : 0;
  in.hc = round_tenth_minute(e.hc);
  in.hc_corrected = stored(Ext(in.hc) + in.d_corr + in.dsd_corr);

  double zd = stored(Ext(round_tenth_degree(e.z_next)) - round_tenth_degree(e.z));
  if (std::fabs(zd) < kSingle0099) zd = 0;
  // Only clears the rounding error of the subtraction.
  in.zd = round_tenth_degree(zd);
  in.zd_corr = round_tenth_degree(Ext(in.zd) * in.dec_increment);
  if (!s.z_correction) in.zd_corr = 0;
  in.z = round_tenth_degree(e.z);
  in.z_corrected = stored(Ext(in.z) + in.zd_corr);
  return in;
}

// The AP moved |intercept| along Zn (toward) or against it (away) on the
// sphere: the great circle's destination. Longitude not yet reduced.
GeoPoint sphere_end_point(double ap_lat, double ap_lon, double zn, double intercept) {
  const Ext bearing = (intercept < 0 ? Ext(zn) : Ext(zn) + 180) / kDegPerRad;
  const Ext distance = fabsl(Ext(intercept)) / kDegPerRad;
  const Ext lat1 = Ext(ap_lat) / kDegPerRad;
  const Ext sin_lat2 = sinl(lat1) * cosl(distance) + cosl(lat1) * sinl(distance) * cosl(bearing);
  const Ext lat2 = asinl(std::clamp(sin_lat2, Ext(-1), Ext(1)));
  const Ext dlon =
      atan2l(sinl(bearing) * sinl(distance) * cosl(lat1), cosl(distance) - sinl(lat1) * sinl(lat2));
  return {stored(lat2 * kDegPerRad), stored(Ext(ap_lon) + dlon * kDegPerRad)};
}

// At a pole every direction is south (or north), so the plane-chart offset
// is meaningless: the end point lies |intercept| from the pole on the
// meridian of the body's geographical position (toward) or the opposite one
// (away). Longitude not yet reduced.
void end_point_from_pole(EndPoint& ep, const InterceptRequest& s, const AssumedPosition& ap,
                         double intercept) {
  const double pole = sinl(Ext(ap.ap_lat) / kDegPerRad) < 0 ? -1 : 1;
  ep.lat = stored(pole * (90 - fabsl(Ext(intercept))));
  const double gp_lon = body_longitude(s.gha);
  ep.lon = intercept < 0 ? gp_lon : stored(Ext(gp_lon) + 180);
}

EndPoint end_point(const InterceptRequest& s, const AssumedPosition& ap, double zn,
                   double intercept) {
  EndPoint ep;
  if (fabsl(cosl(Ext(ap.ap_lat) / kDegPerRad)) < kPoleCosine) {
    end_point_from_pole(ep, s, ap, intercept);
  } else {
    GeoPoint moved = chart_end_point(ap.ap_lat, ap.ap_lon, zn, intercept);
    const double dlon = stored(Ext(moved.lon) - ap.ap_lon);
    if (std::fabs(ap.ap_lat) >= kSphereEndPointLatitude || std::fabs(moved.lat) > 90 ||
        std::fabs(dlon) >= 180) {
      moved = sphere_end_point(ap.ap_lat, ap.ap_lon, zn, intercept);
    }
    ep.lat = moved.lat;
    ep.lon = moved.lon;
  }
  ep.lon = reduce_lon(ep.lon);
  ep.lon_name = ep.lon >= 0 ? "E" : "W";
  ep.lat_name = ep.lat >= 0 ? "N" : "S";
  return ep;
}

}  // namespace

GeoPoint chart_end_point(double ap_lat, double ap_lon, double zn, double intercept) {
  double back_bearing = stored(Ext(zn) + 180);
  if (back_bearing > 360) back_bearing = stored(Ext(back_bearing) - 360);
  double dlon = stored(sinl(Ext(back_bearing) / kDegPerRad) * intercept);
  const double dlat = stored(cosl(Ext(back_bearing) / kDegPerRad) * intercept);
  dlon = stored(Ext(dlon) / cosl(Ext(ap_lat) / kDegPerRad));
  return {stored(Ext(ap_lat) + dlat), stored(Ext(ap_lon) + dlon)};
}

namespace {

// Hc and Z exactly at a given AP: Z measured from the elevated pole of the
// AP's latitude name, east or west as the meridian angle's side.
Interpolation exact_at(const InterceptRequest& s, const AssumedPosition& ap, double& zn) {
  const AltAz exact = altitude_azimuth(*s.given_ap, s.gha, s.body_dec);
  zn = exact.zn;
  const bool south = s.lat_name == "S";
  const bool east = ap.t_side == "E";
  double z = south ? (east ? 180 - exact.zn : exact.zn - 180) : (east ? exact.zn : 360 - exact.zn);
  if (z < 0) z += 360;
  Interpolation in;
  in.hc = in.hc_corrected = exact.hc;
  in.z = in.z_corrected = z;
  return in;
}

}  // namespace

InterceptResult compute_intercept(const InterceptRequest& sight) {
  InterceptResult r;
  r.sight = sight;
  r.ap = place_assumed_position(sight);
  if (sight.given_ap) {
    // No table entry: the exact values stand in its place.
    r.in = exact_at(sight, r.ap, r.zn);
    r.entry.hc = r.entry.hc_next = r.in.hc;
    r.entry.z = r.entry.z_next = r.in.z;
  } else {
    r.entry = solve_at(sight, r.ap);
    r.in = interpolate(sight, r.entry, r.ap);
    // Where no row of the usual Zn rule applies (an LHA of exactly 180, a
    // latitude name other than N or S) the solver's fallback gives the Zn
    // of this sight.
    r.zn = true_azimuth(r.in.z_corrected, r.ap.ap_lha,
                        zn_rule_for(sight.lat_name, sight.dec_name, r.ap.contrary));
  }
  r.intercept = stored(Ext(r.in.hc_corrected) - sight.ho);
  r.toward = sight.ho > r.in.hc_corrected;
  r.end_point = end_point(sight, r.ap, r.zn, r.intercept);
  r.lop_error =
      lop_body_error(r.end_point.lat, r.end_point.lon, sight.body_dec, sight.gha, sight.ho);
  r.verify = verify_fix(r.ap.ap_lat, sight.lat_name, sight.dec_name, sight.body_dec, r.ap.ap_lha);
  return r;
}

InterceptRequest intercept_request(const EnteredAngle& dr_lat, const EnteredAngle& dr_lon,
                                   const EnteredAngle& dec, double dec_min, const EnteredAngle& ho,
                                   double gha, const InterceptOptions& options) {
  InterceptRequest q;
  q.dr_lat = dr_lat.degrees;
  q.lat_name = dr_lat.name;
  q.body_dec = dec.degrees;
  q.dec_name = dec.name;
  q.dec_min = dec_min;
  q.ho = ho.degrees;
  q.ho_sign = ho.name;
  q.gha = gha;
  q.dr_lon = dr_lon.degrees;
  q.dr_lon_name = dr_lon.name;
  q.z_correction = options.z_correction;
  q.dsd_correction = options.dsd_correction;
  q.book_d = options.book_d;
  q.given_ap = options.given_ap;
  return q;
}

EnteredAngle signed_latitude(double degrees) {
  return {degrees, degrees < 0 ? "S" : "N"};
}

EnteredAngle signed_longitude(double degrees) {
  return {degrees, degrees < 0 ? "W" : "E"};
}

EnteredAngle signed_altitude(double degrees) {
  return {degrees, degrees < 0 ? "-" : "+"};
}

double declination_minutes(double dec) {
  const long double magnitude = std::fabs(static_cast<long double>(dec));
  return static_cast<double>((magnitude - std::trunc(magnitude)) * 60);
}

}  // namespace karvelo
