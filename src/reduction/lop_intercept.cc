// Menu item 3: a line of position by the intercept method.
//
// The procedure works the sight the way a navigator does with the printed
// tables: it picks the assumed position (whole-degree latitude, whole-degree
// LHA, declination cut to whole degrees), takes that table entry from the
// solver, interpolates it for the declination minutes, and prints the
// intercept, the true azimuth, the end point of the line and two checks.
//
// Precision contract, as in the solver: each formula converts its first
// operand to long double so the whole expression is carried in extended
// precision, and rounds to double only where a value is kept. The rounding
// to tenths of a minute or of a degree sends halves toward plus infinity,
// also for negative values. The printed digits depend on both.
#include "reduction/lop_intercept.h"

#include <cmath>
#include <string>

#include "console/angle_format.h"
#include "console/input.h"
#include "console/result_log.h"
#include "reduction/answers.h"
#include "reduction/extended.h"
#include "reduction/solver.h"

namespace karvelo {
namespace {

// Changes of Z below this (0.099 degrees at single precision) count as none.
constexpr double kZdThreshold = 0.098999999463558197;
// Below this |cos(AP latitude)| the AP is at a pole and a plane-chart
// longitude offset means nothing.
constexpr double kPoleCosine = 1e-9;

const std::string kDegree(1, kDegreeSign);

// The sight as entered, in signed degrees: north and east positive.
struct Sight {
  double dr_lat = 0;
  double body_dec = 0;
  double ho = 0;
  double gha = 0;  // never negative
  double dr_lon = 0;
};

// The assumed position and its LHA.
struct AssumedPosition {
  double dr_lha = 0;  // 0..360, only to place the AP
  double ap_lat = 0;  // whole degrees, north positive
  double ap_dec = 0;  // the declination cut to whole degrees toward zero
  double ap_lon = 0;  // east positive, not reduced to -180..180
  double ap_lha = 0;  // 0..360, whole up to a rounding error in the last bit
  bool contrary = false;
};

// The table entry interpolated for the declination minutes. Angles in
// degrees; hc, d, d_corr and dsd_corr are whole tenths of a minute, z, zd and
// zd_corr whole tenths of a degree (up to the last bit).
struct Interpolation {
  double hc = 0;
  double d = 0;
  double z = 0;
  double dsd_corr = 0;
  double dec_increment = 0;  // 0 <= value < 1 for ordinary minutes
  double d_corr = 0;
  double hc_corrected = 0;
  double zd = 0;
  double zd_corr = 0;
  double z_corrected = 0;
};

struct EndPoint {
  double lat = 0;
  double lon = 0;  // -180..180
  std::string lat_name;
  std::string lon_name;
};

// Nearest tenth of a minute of a value in degrees, halves upward.
double round_tenth_minute(Ext x) {
  return stored(floorl(x * 600 + 0.5L) / 600);
}

// Nearest tenth of a degree, halves upward.
double round_tenth_degree(Ext x) {
  return stored(floorl(x * 10 + 0.5L) / 10);
}

// Brings an LHA past 360 or below 0 back once each way; exactly 360 stays.
double reduce_lha(double lha) {
  if (lha > 360) lha = stored(Ext(lha) - 360);
  if (lha < 0) lha = stored(Ext(lha) + 360);
  return lha;
}

// The fourteen prompts. A latitude or longitude name other than "S" or "W"
// counts as north or east; a sign other than "-" as positive.
Sight read_sight(Console& console, Worksheet& ws) {
  Screen& screen = console.screen();
  Sight s;
  screen.print_line();
  ask_number(console, "ENTER DR LATITUDE (DEG) ", ws.lat_deg);
  ask_number(console, "ENTER DR LATITUDE (MIN) ", ws.lat_min);
  ask_text(console, "ENTER DR LATITUDE NAME (N/S) ", ws.lat_name);
  s.dr_lat = angle_magnitude(ws.lat_deg, ws.lat_min);
  upper_letter(ws.lat_name, "n", "N");
  upper_letter(ws.lat_name, "s", "S");
  if (ws.lat_name == "S") s.dr_lat = -s.dr_lat;

  screen.print_line();
  ask_number(console, "ENTER DECLINATION (DEG) ", ws.dec_deg);
  ask_number(console, "ENTER DECLINATION (MIN) ", ws.dec_min);
  ask_text(console, "ENTER DECLINATION NAME (N/S) ", ws.dec_name);
  s.body_dec = angle_magnitude(ws.dec_deg, ws.dec_min);
  upper_letter(ws.dec_name, "n", "N");
  upper_letter(ws.dec_name, "s", "S");
  if (ws.dec_name == "S") s.body_dec = -s.body_dec;

  screen.print_line();
  ask_number(console, "ENTER Ho (DEG) ", ws.ho_deg);
  ask_number(console, "ENTER Ho (MIN) ", ws.ho_min);
  ask_text(console, "ENTER Ho SIGN (+/-) ", ws.ho_sign);
  s.ho = angle_magnitude(ws.ho_deg, ws.ho_min);
  if (ws.ho_sign == "-") s.ho = -s.ho;

  screen.print_line();
  screen.print_line(" (IF DR LONGITUDE IS 0, THEN LHA CAN BE ENTERED)");
  ask_number(console, "ENTER GHA (DEG) ", ws.gha_deg);
  ask_number(console, "ENTER GHA (MIN) ", ws.gha_min);
  s.gha = angle_magnitude(ws.gha_deg, ws.gha_min);

  screen.print_line();
  ask_number(console, "ENTER DR LONGITUDE (DEG) ", ws.dr_lon_deg);
  ask_number(console, "ENTER DR LONGITUDE (MIN) ", ws.dr_lon_min);
  ask_text(console, "ENTER DR LONGITUDE NAME (W/E) ", ws.dr_lon_name);
  s.dr_lon = angle_magnitude(ws.dr_lon_deg, ws.dr_lon_min);
  upper_letter(ws.dr_lon_name, "w", "W");
  upper_letter(ws.dr_lon_name, "e", "E");
  if (ws.dr_lon_name == "W") s.dr_lon = -s.dr_lon;
  return s;
}

// Chooses the AP and hands the solver its inputs: ws.lha, ws.t_angle,
// ws.t_side, ws.lat (negative for contrary name), ws.dec and
// ws.name_relation. Contrary name is decided on the names as texts.
AssumedPosition place_assumed_position(Worksheet& ws, const Sight& s) {
  AssumedPosition ap;
  ap.dr_lha = reduce_lha(stored(Ext(s.gha) + s.dr_lon));
  ap.ap_lat = stored(floorl(Ext(s.dr_lat) + 0.5L));
  ap.ap_dec = std::trunc(s.body_dec);
  // The DR longitude moved by at most half a degree so the LHA is whole.
  ap.ap_lon = stored(floorl(Ext(ap.dr_lha) + 0.5L) - ap.dr_lha + s.dr_lon);
  // From the GHA again, not copied from the rounded LHA.
  ap.ap_lha = reduce_lha(stored(Ext(s.gha) + ap.ap_lon));

  ws.lha = ap.ap_lha;
  if (ap.ap_lha > 180) {
    ws.t_angle = stored(360 - Ext(ap.ap_lha));
    ws.t_side = "E";
  } else {
    ws.t_angle = ap.ap_lha;
    ws.t_side = "W";
  }
  ap.contrary = ws.lat_name != ws.dec_name;
  ws.name_relation = ap.contrary ? "C" : "S";
  ws.lat = ap.contrary ? -std::fabs(ap.ap_lat) : std::fabs(ap.ap_lat);
  ws.dec = std::fabs(ap.ap_dec);
  return ap;
}

// What the intercept screen keeps of the solve at the AP: the table's Z as
// solved, before the interpolation rounds it. (The true azimuth is worked
// out later from the corrected Z, so nothing else is handed over.)
void hand_over_to_intercept(Worksheet& ws, const TableEntry& entry) {
  ws.table_z = entry.z;
}

// Rows 1 to 6: AP beside DR. Signed values show both a "-" and their name
// letter; the AP latitude and Ho show no sign position.
void print_position_block(Screen& screen, const Worksheet& ws, const Sight& s,
                          const AssumedPosition& ap) {
  screen.print_line();
  screen.print_text(" AP Lat =  ");
  print_dm_tenths_unsigned(screen, ap.ap_lat);
  screen.print_text(ws.lat_name);
  screen.tab_to(25);
  screen.print_text(" DR Lat = ");
  print_dm_tenths(screen, s.dr_lat);
  screen.print_line(ws.lat_name);

  screen.print_text(" AP Dec = ");
  print_dm_tenths(screen, ap.ap_dec);
  screen.print_text(ws.dec_name);
  screen.tab_to(25);
  screen.print_text(" Dec    = ");
  print_dm_tenths(screen, s.body_dec);
  screen.print_line(ws.dec_name);

  screen.print_text(" GHA    =");
  print_dm3_tenths(screen, s.gha);
  screen.tab_to(25);
  screen.print_text(" Ho     = " + ws.ho_sign);
  print_dm_tenths_unsigned(screen, s.ho);
  screen.end_line();

  screen.print_text(" AP Lon =");
  print_dm3_tenths(screen, ap.ap_lon);
  screen.print_text(ws.dr_lon_name);
  screen.tab_to(25);
  screen.print_text(" DR Lon =");
  print_dm3_tenths(screen, s.dr_lon);
  screen.print_line(ws.dr_lon_name);

  screen.print_text(" AP LHA =");
  print_dm3_tenths(screen, ap.ap_lha);
  screen.end_line();
}

// The d, DSD and Z corrections for the declination minutes. The DSD
// correction is the solver's, from dec_min as entered; d and Z use the
// increment of the exact declination over the AP's.
Interpolation interpolate(const Worksheet& ws, const TableEntry& e, const Sight& s,
                          const AssumedPosition& ap) {
  Interpolation in;
  in.d = round_tenth_minute(Ext(e.hc_next) - e.hc);
  in.dec_increment = stored(fabsl(Ext(ap.ap_dec) - s.body_dec));
  in.d_corr = round_tenth_minute(Ext(in.d) * in.dec_increment);
  in.dsd_corr = ws.dsd_correction == kOff ? 0 : e.dsd_corr;
  in.hc = round_tenth_minute(e.hc);
  in.hc_corrected = stored(Ext(in.hc) + in.d_corr + in.dsd_corr);

  double zd = stored(Ext(round_tenth_degree(e.z_next)) - round_tenth_degree(e.z));
  if (std::fabs(zd) < kZdThreshold) zd = 0;
  // Only clears the rounding error of the subtraction.
  in.zd = round_tenth_degree(zd);
  in.zd_corr = round_tenth_degree(Ext(in.zd) * in.dec_increment);
  if (ws.z_correction == kOff) in.zd_corr = 0;
  in.z = round_tenth_degree(e.z);
  in.z_corrected = stored(Ext(in.z) + in.zd_corr);
  return in;
}

// Rows 8 to 15: the table entry, the corrections under their rule lines, Hc,
// Z and Zn, and the intercept. `intercept` is hc_corrected - ho in degrees.
void print_table_lines(Screen& screen, const Worksheet& ws, const TableEntry& e,
                       const AssumedPosition& ap, const Interpolation& in, double zn,
                       double intercept, bool toward) {
  screen.print_line();
  screen.print_text(" Table: Lat ");
  screen.print_using("##", std::fabs(std::trunc(ap.ap_lat)));
  screen.print_text(kDegree + ", Dec ");
  screen.print_using("##", std::fabs(std::trunc(ap.ap_dec)));
  screen.print_text(kDegree + ", LHA ");
  screen.print_using("###", std::trunc(ap.ap_lha));
  screen.print_text(kDegree);
  screen.print_line(ap.contrary ? ", CONTRARY NAME" : ", SAME NAME");

  screen.print_text(" Table: Hc = ");
  print_dm_tenths(screen, in.hc);
  screen.tab_to(23);
  screen.print_text(" d = ");
  print_minutes_signed(screen, in.d);
  screen.print_text(e.nonlinear_flag == 1 ? "'*" : "' ");
  screen.tab_to(35);
  screen.print_text(" Z = ");
  screen.print_using("###.#", ws.table_z);
  screen.print_text(kDegree);
  screen.tab_to(48);
  screen.print_text("zd =");
  screen.print_using("###.#", in.zd);
  screen.print_text(kDegree);
  screen.tab_to(60);
  screen.print_text("dsd = ");
  screen.print_using("###.#", e.dsd);
  screen.print_line("'");

  screen.print_text(" d corr    =    ");
  print_minutes_signed(screen, in.d_corr);
  screen.print_text("'");
  screen.tab_to(30);
  screen.print_text("zd corr = ");
  screen.print_using("###.#", in.zd_corr);
  screen.print_text(kDegree);
  screen.tab_to(48);
  screen.print_text(" (Dec ");
  print_minutes(screen, in.dec_increment);
  screen.print_line("')");

  screen.print_text(" dsd corr  =    ");
  print_minutes_signed(screen, in.dsd_corr);
  screen.print_text("'");
  screen.tab_to(34);
  screen.print_line("      ------");

  screen.print_text("             ---------");
  screen.tab_to(34);
  screen.print_text(" Z  =" + ws.lat_name);
  screen.print_using("###.#", in.z_corrected);
  screen.print_line(kDegree + ws.t_side);

  screen.print_text(" Hc        = ");
  print_dm_tenths(screen, in.hc_corrected);
  screen.tab_to(34);
  screen.print_text(" Zn = ");
  screen.print_using("###.#", zn);
  screen.print_line(kDegree);

  screen.print_line();
  screen.print_text(" Intercept =");
  screen.print_using("####.#", stored(Ext(intercept) * 60));
  screen.print_text(" NM ");
  screen.print_text(toward ? "Toward, Ho>Hc," : "Away, Ho<Hc,");
  screen.print_line(" Plot LOP from AP Lat and AP Lon");
}

// At a pole every direction is south (or north), so the plane-chart offset
// is meaningless: the end point lies |intercept| from the pole on the
// meridian of the body's geographical position (toward) or the opposite one
// (away). Longitude not yet reduced.
void end_point_from_pole(EndPoint& ep, const Sight& s, const AssumedPosition& ap,
                         double intercept) {
  const double pole = sinl(Ext(ap.ap_lat) / kDegPerRad) < 0 ? -1 : 1;
  ep.lat = stored(pole * (90 - fabsl(Ext(intercept))));
  const double gp_lon = body_longitude(s.gha);
  ep.lon = intercept < 0 ? gp_lon : stored(Ext(gp_lon) + 180);
}

// The AP moved by |intercept| along Zn (toward) or against it (away) on a
// plane chart, the longitude offset scaled by the cosine of the AP latitude.
EndPoint end_point(const Sight& s, const AssumedPosition& ap, double zn, double intercept) {
  EndPoint ep;
  if (fabsl(cosl(Ext(ap.ap_lat) / kDegPerRad)) < kPoleCosine) {
    end_point_from_pole(ep, s, ap, intercept);
  } else {
    double back_bearing = stored(Ext(zn) + 180);
    if (back_bearing > 360) back_bearing = stored(Ext(back_bearing) - 360);
    double ep_dlon = stored(sinl(Ext(back_bearing) / kDegPerRad) * intercept);
    const double ep_dlat = stored(cosl(Ext(back_bearing) / kDegPerRad) * intercept);
    ep_dlon = stored(Ext(ep_dlon) / cosl(Ext(ap.ap_lat) / kDegPerRad));
    ep.lon = stored(Ext(ap.ap_lon) + ep_dlon);
    ep.lat = stored(Ext(ap.ap_lat) + ep_dlat);
  }
  if (ep.lon > 180) ep.lon = stored(Ext(ep.lon) - 360);
  if (ep.lon < -180) ep.lon = stored(Ext(ep.lon) + 360);
  ep.lon_name = ep.lon >= 0 ? "E" : "W";
  ep.lat_name = ep.lat >= 0 ? "N" : "S";
  return ep;
}

// Rows 17 to 20: the end point, its distance from the circle of equal
// altitude, and Hc, Z and Zn recomputed at the AP from the exact
// declination.
void print_end_point_and_checks(Screen& screen, const Worksheet& ws, const Sight& s,
                                const AssumedPosition& ap, const EndPoint& ep) {
  screen.print_line();
  screen.print_text(" LOP EP: Lat = ");
  print_dm_tenths(screen, ep.lat);
  screen.print_text(" " + ep.lat_name + ",  Lon = ");
  print_dm3_tenths(screen, ep.lon);
  screen.print_line(" " + ep.lon_name);

  const double error = lop_body_error(ep.lat, ep.lon, s.body_dec, s.gha, s.ho);
  screen.print_text(" LOP to body error =");
  screen.print_using("###.#", stored(Ext(error) * 60));
  screen.print_line(" NM");

  screen.print_line();
  const VerifyResult v = verify_fix(ap.ap_lat, ws.lat_name, ws.dec_name, s.body_dec, ap.ap_lha);
  screen.print_text(" Verify: Hc = ");
  print_dm_tenths(screen, v.verify_hc);
  screen.print_text(",  Z  = " + ws.lat_name + " ");
  screen.print_using("###.#", v.verify_z);
  screen.print_text(kDegree + " " + ws.t_side + ",  Zn = ");
  screen.print_using("###.#", v.verify_zn);
  screen.print_line(kDegree);
}

}  // namespace

void run_lop_by_intercept(Console& console, Worksheet& ws) {
  Screen& screen = console.screen();
  const Sight sight = read_sight(console, ws);
  const AssumedPosition ap = place_assumed_position(ws, sight);
  const TableEntry entry = solve_table_entry(ws);
  hand_over_to_intercept(ws, entry);

  screen.clear_viewport();
  print_position_block(screen, ws, sight, ap);
  const Interpolation in = interpolate(ws, entry, sight, ap);
  // Where no row of the usual Zn rule applies (an LHA of exactly 180, a
  // latitude name other than N or S) the solver's fallback gives the Zn of
  // this sight, so the screen never shows a value left by an earlier run.
  const double zn =
      true_azimuth(in.z_corrected, ap.ap_lha, ws.lat_name, ws.dec_name, ws.name_relation);
  const double intercept = stored(Ext(in.hc_corrected) - sight.ho);
  const bool toward = sight.ho > in.hc_corrected;
  print_table_lines(screen, ws, entry, ap, in, zn, intercept, toward);

  const EndPoint ep = end_point(sight, ap, zn, intercept);
  print_end_point_and_checks(screen, ws, sight, ap, ep);

  screen.print_line();
  record_screen(console, 3);
  wait_yes_key(console);
  screen.set_viewport_whole();
  screen.clear_viewport();
}

}  // namespace karvelo
