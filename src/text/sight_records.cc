/*
 * Turns the results of compass, noon, equal altitude, run, star plan, altitude and Polaris work
 * into ordered fields and display lines. Each function that returns a Record fills record.lines
 * before the fields, and all but plan_record then copy those lines into a closing list field, so
 * that order must stay. Many angles appear twice, as a number and as a ready text. A value that
 * does not apply stays in place as an absent field, which keeps the CSV columns of a table's rows
 * alike. For runs the caller gets the pieces, run_field and runs_lines, instead of a Record.
 */
#include "text/sight_records.h"

#include "almanac/time.h"
#include "text/altitude_lines.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/fix_lines.h"

namespace karvelo {
namespace {

// Fields hold UTF-8 while the display lines stay composed, so a composed text is converted as it
// enters a field. Lines handed to lines_field must not pass through here first, since it converts
// them itself.
std::string u(const std::string& composed) {
  return to_utf8(composed);
}

// A field of the "table" object of the JSON, flat in the CSV.
Field in_table(Field f, const char* flat = nullptr) {
  // With no flat name the CSV falls back on the field's own name, so one is needed only where that
  // name is already taken in the record. Only the pointer is kept, so flat has to outlive the
  // field, as a string literal does.
  f.within = "table";
  f.flat = flat;
  return f;
}

}  // namespace

// Gives one bearing's fields in column order. compass_mean_fields takes its columns from here, so
// a field added to this list also appears, empty, in the mean row. Without an amplitude its five
// fields are absent but keep their places.
std::vector<Field> bearing_fields(const CompassResult& r, const CompassNames& names) {
  const std::string& name = names.body;
  const std::string& time = names.time;
  // Points into r and is null without an amplitude, so each use below tests it before reading.
  const Amplitude* a = r.amplitude ? &*r.amplitude : nullptr;
  auto t = [](const std::optional<double>& v) {
    return v ? std::optional<std::string>(u(named_error_text(*v))) : std::nullopt;
  };
  return {csv_only(text_field("kind", "bearing")),
          text_field("body", name),
          text_field("time", time),
          number_field("zn", r.zn),
          number_field("hc", r.hc),
          number_field("compass", r.compass),
          number_field("error", r.error),
          number_field("variation", r.variation),
          number_field("deviation", r.deviation),
          number_field("amplitude", a ? std::optional<double>(a->angle) : std::nullopt),
          number_field("amplitude_zn", a ? std::optional<double>(a->zn) : std::nullopt),
          number_field("centre_above_visible", a ? a->centre_above_visible : std::nullopt),
          number_field("lower_limb_diameters", a ? a->lower_limb_diameters : std::nullopt),
          text_field("zn_text", u(bearing_text(r.zn))),
          text_field("error_text", t(r.error)),
          text_field("variation_text", t(r.variation)),
          text_field("deviation_text", t(r.deviation)),
          text_field("amplitude_text",
                     a ? std::optional<std::string>(u(amplitude_text(*a))) : std::nullopt)};
}

// Borrows the column list by building the fields of a default result and then replacing every one
// of them, so nothing formatted from that default is ever shown.
std::vector<Field> compass_mean_fields(const CompassMeans& means) {
  // The mean: the CSV's last row, its kind "mean" and the other cells empty
  // but the mean error and deviation.
  std::vector<Field> mean = bearing_fields(CompassResult{}, {});
  // The fields are picked out by name, so "error", "deviation" and "kind" must match the names
  // bearing_fields gives. The rest, the "_text" fields of the two means included, become bare
  // leaves without a JSON key, which leaves the JSON's mean with at most "error" and "deviation".
  for (Field& f : mean) {
    const Field empty(f.name);
    f = f.name == "error"       ? number_field(f.name, means.error)
        : f.name == "deviation" ? number_field(f.name, means.deviation)
        : f.name == "kind"      ? csv_only(text_field(f.name, "mean"))
                                : empty;
  }
  return mean;
}

// For a book, results and names are paired by index, so names needs an entry for each result.
// Otherwise only the first of each is used, neither may be empty, and the means are ignored.
Record compass_record(const std::vector<CompassResult>& results,
                      const std::vector<CompassNames>& names, const CompassMeans& means,
                      bool book) {
  Record record;
  record.lines = book ? compass_book_lines(results, names, means)
                      : compass_lines(results.front(), names.front());
  // A single bearing has its fields at the top level of the record; a book puts them one level
  // down, as the groups of "bearings".
  if (!book) {
    record.fields = bearing_fields(results.front(), names.front());
    record.fields.push_back(lines_field(record.lines));
    return record;
  }
  std::vector<Field> rows;
  for (std::size_t i = 0; i < results.size(); ++i)
    rows.push_back(group_field("", bearing_fields(results[i], names[i])));
  record.fields = {list_field("bearings", std::move(rows)),
                   group_field("mean", compass_mean_fields(means)), lines_field(record.lines)};
  return record;
}

// Serves three cases with one list of fields: no sight, a sight on the meridian, and a sight off
// it. The pointers s and ex tell them apart, and ex is set only where s is, so a test of ex is
// enough before reading s->ho.
Record noon_record(const NoonResult& r, const NoonNames& names,
                   const std::vector<std::string>& correction) {
  Record record;
  record.lines = noon_lines(r, names, correction);
  const std::optional<double> none;
  const NoonSight* s = r.sight ? &*r.sight : nullptr;
  const ExMeridian* ex = s && s->ex_meridian ? &*s->ex_meridian : nullptr;
  // The sight's own hs goes before the preset: with a sight of 30.5 and a preset of 30.2 the field
  // shows 30.5. With neither, both "hs" and "hs_text" are absent.
  const std::optional<double> hs = s          ? std::optional<double>(s->altitude.steps.hs)
                                   : r.preset ? std::optional<double>(r.preset->steps.hs)
                                              : none;
  // The second argument is evaluated before has is looked at, so every call must guard its own
  // pointer, as in s ? s->lat : 0. The 0 or "" given for a null pointer is dropped here and never
  // shown as a value.
  auto opt = [](bool has, double v) { return has ? std::optional<double>(v) : std::nullopt; };
  auto opt_text = [](bool has, const std::string& v) {
    return has ? std::optional<std::string>(u(v)) : std::nullopt;
  };
  // For "zone_time" the test is on passage_zone alone, because the joined text holds at least the
  // blank and so is never empty.
  record.fields = {
      text_field("body", names.body),
      text_field("passage", names.lower ? "lower" : "upper"),
      text_field("time", names.passage_ut),
      text_field("zone_time",
                 opt_text(!names.passage_zone.empty(), names.passage_zone + " " + names.zone)),
      number_field("dr_lat", r.dr.lat),
      number_field("dr_lon", r.dr.lon),
      number_field("gha", r.position.gha),
      number_field("dec", r.position.dec),
      number_field("hc", r.hc),
      text_field("bearing", bearing_name(r.bears_north)),
      number_field("hs", hs),
      // The sight's own Ho, as the form's Ho line and `ho` give it; off
      // the meridian the altitude reduced to it beside.
      number_field("ho", opt(s, s ? s->altitude.steps.ho : 0)),
      number_field("lat", opt(s, s ? s->lat : 0)),
      number_field("lon", opt(s, s ? s->lon : 0)),
      number_field("from_dr_min", opt(s, s ? s->from_dr_min : 0)),
      text_field("hs_time", opt_text(ex, names.sight_time)),
      number_field("t_minutes", opt(ex, ex ? ex->t_minutes : 0)),
      number_field("a_arcsec", opt(ex, ex ? ex->a_arcsec : 0)),
      number_field("reduction", opt(ex, ex ? ex->reduction : 0)),
      number_field("ho_meridian", opt(ex, ex ? s->ho : 0)),
      number_field("exact_lat", opt(ex, ex ? ex->exact_lat : 0)),
      text_field("dr_text", u(latitude_named(r.dr.lat) + " " + longitude_named(r.dr.lon))),
      text_field("gha_text", u(gha_text(r.position.gha))),
      text_field("dec_text", u(dec_text(r.position.dec))),
      text_field("hc_text", u(altitude_text(r.hc))),
      text_field("hs_text", opt_text(hs.has_value(), hs ? altitude_text(*hs) : "")),
      text_field("ho_text", opt_text(s, s ? altitude_text(s->altitude.steps.ho) : "")),
      text_field("ho_meridian_text", opt_text(ex, ex ? altitude_text(s->ho) : "")),
      text_field("lat_text", opt_text(s, s ? latitude_named(s->lat) : "")),
      text_field("lon_text", opt_text(s, s ? longitude_named(s->lon) : "")),
      lines_field(record.lines),
  };
  return record;
}

Record equal_altitudes_record(const EqualAltitudesResult& r, const EqualAltitudesNames& names) {
  Record record;
  record.lines = equal_altitudes_lines(r, names);
  // The braces pick Field's constructor by the C++ type of the value, so a change of type in the
  // result changes how it is written: an int would become a whole number and a bool a flag. Each
  // field here has a value; one that may be missing needs number_field or text_field instead.
  record.fields = {
      {"body", names.body},
      {"time", names.passage},
      {"before", names.before},
      {"after", names.after},
      {"mean", names.mean},
      {"hs", names.hs},
      {"dec_change", r.dec_change},
      {"lat_change", r.lat_change},
      {"dec_correction_s", r.dec_correction_s},
      {"lat_correction_s", r.lat_correction_s},
      {"gha", r.gha},
      {"lon", r.lon},
      {"dr_lat", r.dr.lat},
      {"dr_lon", r.dr.lon},
      {"from_dr_min", r.from_dr_min},
      {"hs_text", u(altitude_text(names.hs))},
      {"gha_text", u(gha_text(r.gha))},
      {"lon_text", u(longitude_named(r.lon))},
      lines_field(record.lines),
  };
  return record;
}

std::vector<std::string> runs_lines(const std::vector<ShownRun>& runs,
                                    const std::vector<std::string>& too_few) {
  std::vector<std::string> lines;
  for (const ShownRun& w : runs) {
    // The blank line goes between runs, so none stands before the first.
    if (!lines.empty()) lines.push_back("");
    for (const std::string& line :
         run_lines(w.result, {w.body, w.times, almanac::iso_utc(w.result.best_moment)}))
      lines.push_back(line);
  }
  // The entries are joined by a comma and a blank: "Vega" and "Deneb" end the text with "Vega,
  // Deneb". With nothing to list, the closing blank line is left out as well.
  if (!too_few.empty()) {
    std::string list;
    for (const std::string& s : too_few)
      list += (list.empty() ? "" : ", ") + s;
    lines.push_back("");
    lines.push_back("Too few sights for a run: " + list);
  }
  return lines;
}

// Gives one run as a group with its sights and its best moment. The kind and the body go into each
// inner group for the CSV only, where a row has to stand by itself; the JSON has the body once, on
// the run. The sights and the best moment carry the same nine fields in the same order, so a
// change to one list belongs in the other too.
Field run_field(const ShownRun& run) {
  const std::string& body = run.body;
  const RunResult& r = run.result;
  const std::vector<std::string>& times = run.times;
  // The JSON's "residual" is "residual_min" in the CSV. An empty argument still gives the field
  // with both names, which keeps the column for the best moment.
  auto residual = [](std::optional<double> minutes) {
    Field f = number_field("residual", minutes);
    f.flat = "residual_min";
    return f;
  };
  std::vector<Field> sights;
  sights.reserve(r.points.size());
  // The times are matched to the points by index, so run.times needs at least as many entries as
  // r.points.
  for (std::size_t i = 0; i < r.points.size(); ++i) {
    const RunPoint& p = r.points[i];
    sights.push_back(group_field("", {csv_only({"kind", "sight"}),
                                      csv_only({"body", body}),
                                      {"time", times[i]},
                                      {"ho", p.ho},
                                      {"hc", p.hc},
                                      {"fitted", p.fitted},
                                      residual(p.residual_min),
                                      {"outlier", p.outlier},
                                      {"ho_text", u(altitude_text(p.ho))}}));
  }
  // The best moment has no hc, fitted value, residual or outlier flag of its own. Their absent
  // fields are listed all the same, to keep "ho_text" in the ninth place as in the sights; the
  // JSON shows no key for them.
  Field best = group_field("best", {csv_only({"kind", "best"}),
                                    csv_only({"body", body}),
                                    {"time", almanac::iso_utc(r.best_moment, 1)},
                                    {"ho", r.best_ho},
                                    Field("hc"),
                                    Field("fitted"),
                                    residual(std::nullopt),
                                    Field("outlier"),
                                    {"ho_text", u(altitude_text(r.best_ho))}});
  return group_field("", {{"body", body},
                          list_field("sights", std::move(sights)),
                          {"level_min", r.level_min},
                          {"median_abs_min", r.median_abs_min},
                          std::move(best)});
}

// A time, or JSON's null.
Field text_or_null(std::string name, std::optional<std::string> text) {
  Field f = text_field(std::move(name), std::move(text));
  // Looks at f.text because the parameter has already been moved from. With the flag set, a
  // missing time appears in the JSON as null rather than as no key.
  f.null = !f.text;
  return f;
}

// Passes a missing moment on as missing, and the caller decides how it shows: an empty cell in
// plan_body_fields, a null in plan_record.
std::optional<std::string> iso_of(const std::optional<almanac::Moment>& m) {
  return m ? std::optional<std::string>(almanac::iso_utc(*m)) : std::nullopt;
}

// Gives one body's row. The values that belong to the whole plan are repeated on it for the CSV
// only, since the JSON has them once, at the top level that plan_record builds.
std::vector<Field> plan_body_fields(const StarPlan& plan, const PlanBody& b,
                                    const std::optional<Twilight>& window) {
  // A body without hs ends up with two fields of that name: the absent number here, which holds
  // the CSV column, and the JSON's null added below. A lookup by name finds the first, the absent
  // one.
  std::vector<Field> row = {
      csv_only({"time", almanac::iso_utc(plan.moment)}),
      {"body", b.sky.name},
      {"mag", b.sky.mag},
      {"hc", b.sky.hc},
      {"zn", b.sky.zn},
      {"rate", b.rate},
      number_field("hs", b.hs),
      {"selected", b.selected},
      {"best", b.best},
      {"mark", mark_word(b.mark)},
      {"gha", b.gha},
      {"dec", b.dec},
      {"hc_text", u(altitude_text(b.sky.hc))},
      {"zn_text", u(bearing_text(b.sky.zn))},
      text_field("hs_text", b.hs ? std::optional(u(altitude_text(*b.hs))) : std::nullopt),
  };
  // A body without a preset says so in the JSON, at the end of its object.
  if (!b.hs) row.push_back(json_only(null_field("hs")));
  // The plan's own, on every row of the CSV.
  row.push_back(csv_only(number_field("lha_aries", plan.lha_aries)));
  // No window at all and a window without this moment give the same empty cell. The JSON tells
  // them apart: no "twilight_window" key in the first case, a null inside it in the second.
  row.push_back(
      csv_only(text_field("civil_twilight", window ? iso_of(window->civil) : std::nullopt)));
  row.push_back(
      csv_only(text_field("nautical_twilight", window ? iso_of(window->nautical) : std::nullopt)));
  return row;
}

Record plan_record(const StarPlan& plan, const PlanHeading& heading,
                   const std::optional<std::string>& zone_time, double eye_height_m,
                   double index_error, const std::optional<Twilight>& window) {
  Record record;
  record.lines = plan_lines(plan, heading, eye_height_m, index_error);
  std::vector<Field> bodies;
  for (const PlanBody& b : plan.bodies)
    bodies.push_back(group_field("", plan_body_fields(plan, b, window)));
  std::vector<Field> best;
  // The selection holds indexes into plan.bodies, used unchecked, so each must be below its size.
  // The names follow the selection's order: indexes 2 and 0 list the third body, then the first.
  for (const std::size_t i : plan.selection.best)
    best.emplace_back("", plan.bodies[i].sky.name);
  std::vector<Field> crossings;
  // A crossing also names its two bodies by index, so plan.bodies must not be reordered or
  // filtered after the selection is made, or the pairs would carry other names.
  for (const Crossing& c : plan.selection.crossings) {
    crossings.push_back(
        group_field("", {list_field("bodies", {Field("", plan.bodies[c.first].sky.name),
                                               Field("", plan.bodies[c.second].sky.name)}),
                         {"azimuth_difference", c.azimuth_difference},
                         {"angle", c.angle}}));
  }
  // An empty twilight text counts as missing, so the field is absent instead of showing "".
  // "twilight_window" is an object whenever a window is given, even when both its moments are
  // missing and both members are null.
  record.fields = {
      {"time", heading.time},
      text_field("zone_time", zone_time),
      text_field("twilight",
                 heading.twilight.empty() ? std::nullopt : std::optional(heading.twilight)),
      group_field(
          "dr", {{"lat", plan.dr.lat}, {"lon", plan.dr.lon}, {"text", u(position_text(plan.dr))}}),
      {"eye", eye_height_m},
      {"ie", index_error},
      {"sun_hc", plan.sun_hc},
      {"sun_hc_text", u(altitude_text(plan.sun_hc))},
      {"lha_aries", plan.lha_aries},
      {"lha_aries_text", u(gha_text(plan.lha_aries))},
      window ? group_field("twilight_window", {text_or_null("civil", iso_of(window->civil)),
                                               text_or_null("nautical", iso_of(window->nautical))})
             : Field("twilight_window"),
      group_field("moon", {{"illuminated", plan.moon.illuminated},
                           {"phase_angle", plan.moon.phase_angle},
                           {"waxing", plan.moon.waxing}}),
      list_field("bodies", std::move(bodies)),
      list_field("best", std::move(best)),
      list_field("crossings", std::move(crossings)),
  };
  return record;
}

Record ho_record(const std::string& body, const std::optional<std::string>& time,
                 const std::optional<std::string>& limb, const AltitudeRequest& q,
                 const AltitudeSteps& s) {
  auto text = [](const std::optional<double>& v) {
    return v ? std::optional<std::string>(correction_text(*v)) : std::nullopt;
  };
  auto angle = [](double v) { return u(altitude_text(v)); };
  // No "-0" in the output: a zero correction is written as 0.
  auto n = [](const char* key, const std::optional<double>& v) {
    // Adding 0.0 turns -0.0 into 0.0 and leaves every other value as it was. A missing value stays
    // missing and does not become 0.
    return number_field(key, v ? std::optional<double>(*v + 0.0) : std::nullopt);
  };
  Record record;
  // The lines take a missing limb or time as an empty string, while the fields below keep them
  // absent.
  record.lines = altitude_lines({body, limb.value_or(""), time.value_or("")}, s, q.eye_height_m);
  // With an artificial horizon "eye_m" is absent, whatever eye height the request holds. The
  // "artificial_horizon" flag comes from a plain bool and so is present either way, as false for a
  // natural horizon.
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
  // Composed first because polaris_lines takes these lines as an argument. The limb is left empty.
  const std::vector<std::string> correction =
      altitude_lines({"Polaris", "", time}, r.altitude.steps, q.sextant.eye_height_m);
  Record record;
  record.lines = polaris_lines(r, time, correction);
  // Two fields are called "lat": the result's own and the table's, which the CSV shows as
  // "table_lat". The result's must stay ahead of the table's, since a lookup by name returns the
  // first. The JSON gathers the in_table fields into one object at the place of "lha_aries", and
  // "lat_text" near the end joins it there.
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
  // Runs once the list is complete and marks every top-level number as degrees, "difference_min"
  // alone as minutes. A number added above in any other unit, or without one, needs its own case
  // here or it will be marked "deg".
  for (Field& f : record.fields)
    if (f.number) f.unit = f.name == "difference_min" ? "min" : "deg";
  return record;
}

}  // namespace karvelo
