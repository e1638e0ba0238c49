#include "text/intercept_lines.h"

#include <cmath>

#include "core/extended.h"
#include "text/angle_format.h"
#include "text/print_using.h"
#include "text/text_line.h"

namespace karvelo {
namespace {

// Rows 2 to 6: AP beside DR. Signed values show both a "-" and their name
// letter; the AP latitude and Ho show no sign position.
void position_block(std::vector<std::string>& lines, const InterceptResult& r) {
  const InterceptRequest& s = r.sight;
  const AssumedPosition& ap = r.ap;
  TextLine lat;
  // tab_to(25) starts the right-hand column at the same place in the four rows that have one; the
  // LHA row stands alone.
  lat.text(" AP Lat =  ").text(dm_tenths_unsigned(ap.ap_lat)).text(s.lat_name).tab_to(25);
  lat.text(" DR Lat = ").text(dm_tenths(s.dr_lat)).text(s.lat_name);
  TextLine dec;
  dec.text(" AP Dec = ").text(dm_tenths(ap.ap_dec)).text(s.dec_name).tab_to(25);
  dec.text(" Dec    = ").text(dm_tenths(s.body_dec)).text(s.dec_name);
  TextLine gha;
  gha.text(" GHA    =").text(dm3_tenths(s.gha)).tab_to(25);
  gha.text(" Ho     = " + s.ho_sign).text(dm_tenths_unsigned(s.ho));
  TextLine lon;
  lon.text(" AP Lon =").text(dm3_tenths(ap.shown_lon)).text(ap.lon_name).tab_to(25);
  lon.text(" DR Lon =").text(dm3_tenths(s.dr_lon)).text(s.dr_lon_name);
  TextLine lha;
  lha.text(" AP LHA =").text(dm3_tenths(ap.ap_lha));
  // The order of this list sets the order of the rows; the pointers avoid copying the lines.
  for (const TextLine* line : {&lat, &dec, &gha, &lon, &lha})
    lines.push_back(line->str());
}

// Rows 8 to 15: the table entry, the corrections under their rule lines, Hc,
// Z and Zn, and the intercept; at a given AP, Hc, Z and Zn as computed
// there in place of the table's lines.
void table_block(std::vector<std::string>& lines, const InterceptResult& r) {
  const AssumedPosition& ap = r.ap;
  const Interpolation& in = r.in;
  TextLine table;
  table.text(" Table: Lat ").number("##", std::fabs(std::trunc(ap.ap_lat)));
  table.text(kDegreeText + ", Dec ").number("##", std::fabs(std::trunc(ap.ap_dec)));
  table.text(kDegreeText + ", LHA ").number("###", std::trunc(ap.ap_lha)).text(kDegreeText);
  table.text(ap.contrary ? ", CONTRARY NAME" : ", SAME NAME");

  TextLine hc;
  hc.text(" Table: Hc = ").text(dm_tenths(in.hc)).tab_to(23);
  hc.text(" d = ").text(minutes_signed(in.d)).text(r.entry.nonlinear_flag ? "'*" : "' ");
  hc.tab_to(35).text(" Z = ").number("###.#", r.entry.z).text(kDegreeText);
  hc.tab_to(48).text("zd =").number("###.#", in.zd).text(kDegreeText);
  hc.tab_to(60).text("dsd = ").number("###.#", r.entry.dsd).text("'");

  TextLine d_corr;
  d_corr.text(" d corr    =    ").text(minutes_signed(in.d_corr)).text("'").tab_to(30);
  d_corr.text("zd corr = ").number("###.#", in.zd_corr).text(kDegreeText).tab_to(48);
  d_corr.text(" (Dec ").text(minutes_text(in.dec_increment)).text("')");

  TextLine dsd_corr;
  dsd_corr.text(" dsd corr  =    ").text(minutes_signed(in.dsd_corr)).text("'").tab_to(34);
  dsd_corr.text("      ------");

  TextLine z;
  z.text("             ---------").tab_to(34).text(" Z  =" + r.sight.lat_name);
  z.number("###.#", in.z_corrected).text(kDegreeText + ap.t_side);

  TextLine hc_corrected;
  hc_corrected.text(" Hc        = ").text(dm_tenths(in.hc_corrected)).tab_to(34);
  hc_corrected.text(" Zn = ").number("###.#", r.zn).text(kDegreeText);

  const InterceptPhrase phrase = intercept_phrase(r.intercept, r.toward);
  TextLine intercept;
  intercept.text(" Intercept =").text(phrase.miles).text(" NM ");
  intercept.text(phrase.direction).text(", ").text(phrase.rule).text(",");
  intercept.text(" Plot LOP from AP Lat and AP Lon");

  if (r.sight.given_ap) {
    // Reduced exactly at the navigator's AP: no table entry, no corrections.
    TextLine exact;
    exact.text(" Exact at the AP: Hc and Z from Dec and AP LHA, no table");
    TextLine z_exact;
    z_exact.tab_to(34).text(" Z  =" + r.sight.lat_name);
    z_exact.number("###.#", in.z_corrected).text(kDegreeText + ap.t_side);
    for (const TextLine* line : {&exact, &z_exact, &hc_corrected})
      lines.push_back(line->str());
  } else {
    for (const TextLine* line : {&table, &hc, &d_corr, &dsd_corr, &z, &hc_corrected})
      lines.push_back(line->str());
  }
  lines.emplace_back();
  lines.push_back(intercept.str());
}

// Rows 17 to 20: the end point, its distance from the circle of equal
// altitude, and Hc, Z and Zn recomputed at the AP from the exact
// declination.
void checks_block(std::vector<std::string>& lines, const InterceptResult& r) {
  const EndPoint& ep = r.end_point;
  TextLine end;
  end.text(" LOP EP: Lat = ").text(dm_tenths(ep.lat)).text(" " + ep.lat_name + ",  Lon = ");
  end.text(dm3_tenths(ep.lon)).text(" " + ep.lon_name);
  TextLine error;
  // Degrees times 60 gives minutes of arc, read as nautical miles: 0.005 shows as 0.3.
  error.text(" LOP to body error =").number("###.#", stored(Ext(r.lop_error) * 60)).text(" NM");
  TextLine verify;
  verify.text(" Verify: Hc = ").text(dm_tenths(r.verify.verify_hc));
  verify.text(",  Z  = " + r.sight.lat_name + " ").number("###.#", r.verify.verify_z);
  verify.text(kDegreeText + " " + r.ap.t_side + ",  Zn = ").number("###.#", r.verify.verify_zn);
  verify.text(kDegreeText);
  lines.push_back(end.str());
  lines.push_back(error.str());
  lines.emplace_back();
  lines.push_back(verify.str());
}

}  // namespace

InterceptPhrase intercept_phrase(double intercept, bool toward) {
  // The sign stays in the miles: Ho half a degree above Hc gives -30.0 with "Toward". The words
  // follow the flag alone, so the caller must pass one that agrees with the sign.
  return {format_using("####.#", stored(Ext(intercept) * 60)), toward ? "Toward" : "Away",
          toward ? "Ho>Hc" : "Ho<Hc"};
}

std::vector<std::string> intercept_lines(const InterceptResult& r) {
  std::vector<std::string> lines;
  position_block(lines, r);
  // This is row 7 and the next empty row is 16; a row added to a block shifts everything below it.
  lines.emplace_back();
  table_block(lines, r);
  lines.emplace_back();
  checks_block(lines, r);
  return lines;
}

}  // namespace karvelo
