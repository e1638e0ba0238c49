#include "text/sight_records.h"

#include "text/altitude_lines.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/fix_lines.h"

namespace karvelo {
namespace {

std::string u(const std::string& composed) {
  return to_utf8(composed);
}

// A field of the "table" object of the JSON, flat in the CSV.
Field in_table(Field f, std::string flat = {}) {
  f.within = "table";
  f.flat = std::move(flat);
  return f;
}

}  // namespace

Record ho_record(const std::string& body, const std::optional<std::string>& time,
                 const std::optional<std::string>& limb, const AltitudeRequest& q,
                 const AltitudeSteps& s) {
  auto text = [](const std::optional<double>& v) {
    return v ? std::optional<std::string>(correction_text(*v)) : std::nullopt;
  };
  auto angle = [](double v) { return u(altitude_text(v)); };
  // No "-0" in the output: a zero correction is written as 0.
  auto n = [](const char* key, const std::optional<double>& v) {
    return number_field(key, v ? std::optional<double>(*v + 0.0) : std::nullopt);
  };
  Record record;
  record.lines = altitude_lines({body, limb.value_or(""), time.value_or("")}, s, q.eye_height_m);
  record.fields = {
      text_field("body", body),
      text_field("limb", limb),
      text_field("time", time),
      n("hs", s.hs),
      n("ic", s.ic),
      n("dip", s.dip),
      n("ha", s.ha),
      n("refraction", s.refraction),
      n("refraction_standard", s.refraction_standard),
      n("refraction_factor", s.refraction_factor),
      n("sd", s.sd),
      n("sd_augmentation", s.sd_augmentation),
      n("parallax", s.parallax),
      n("additional", s.additional),
      n("total", s.total),
      n("ho", s.ho),
      n("ie_minutes", q.index_error),
      n("eye_m", q.artificial_horizon ? std::nullopt : std::optional<double>(q.eye_height_m)),
      n("temp_c", q.temperature_c),
      n("pressure_hpa", q.pressure_hpa),
      flag_field("artificial_horizon", q.artificial_horizon),
      text_field("hs_text", angle(s.hs)),
      text_field("ic_text", text(s.ic)),
      text_field("dip_text", text(s.dip)),
      text_field("ha_text", angle(s.ha)),
      text_field("refraction_text", text(s.refraction)),
      text_field("sd_text", text(s.sd)),
      text_field("parallax_text", text(s.parallax)),
      text_field("additional_text", text(s.additional)),
      text_field("total_text", text(s.total)),
      text_field("ho_text", angle(s.ho)),
      lines_field(record.lines)};
  return record;
}

Record polaris_record(const PolarisResult& r, const PolarisRequest& q, const std::string& time) {
  const double ho = r.altitude.steps.ho;
  const std::vector<std::string> correction =
      altitude_lines({"Polaris", "", time}, r.altitude.steps, q.sextant.eye_height_m);
  Record record;
  record.lines = polaris_lines(r, time, correction);
  record.fields = {{"time", time},
                   {"hs", q.sextant.hs},
                   {"ho", ho},
                   {"lat", r.lat},
                   {"lon", q.dr.lon},
                   {"zn", r.zn},
                   {"gha", r.position.gha},
                   {"dec", r.position.dec},
                   {"lha", r.lha},
                   in_table({"lha_aries", r.table.lha_aries}),
                   in_table({"a0", r.table.a0}),
                   in_table({"a1", r.table.a1}),
                   in_table({"a2", r.table.a2}),
                   in_table({"lat", r.table.lat}, "table_lat"),
                   {"difference_min", r.difference_min},
                   {"ho_text", u(altitude_text(ho))},
                   {"lat_text", u(latitude_named(r.lat))},
                   {"zn_text", u(bearing_text(r.zn))},
                   in_table({"lat_text", u(latitude_named(r.table.lat))}, "table_lat_text"),
                   lines_field(record.lines)};
  for (Field& f : record.fields)
    if (f.number) f.unit = f.name == "difference_min" ? "min" : "deg";
  return record;
}

}  // namespace karvelo
