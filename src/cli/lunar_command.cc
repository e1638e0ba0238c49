// `karvelo lunar`: lunar distances. With --ld, the clearing of a measured
// distance to the Greenwich time and the watch's error (fix/lunar.h), as a
// lunar work form shows it; without, the prediction of the distances at a
// moment (and at a DR the apparent ones, to preset the sextant). And the
// table of `karvelo almanac --lunars DATE`.
#include "cli/lunar_command.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "almanac/time.h"
#include "cli/almanac_command.h"
#include "cli/angle_arg.h"
#include "cli/commands.h"
#include "cli/faults.h"
#include "cli/fields.h"
#include "cli/sight_args.h"
#include "cli/sight_options.h"
#include "cli/time_args.h"
#include "cli/track_options.h"
#include "cli/usage_error.h"
#include "core/angles.h"
#include "fix/lunar.h"
#include "text/almanac_text.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/figures.h"
#include "text/time_scale_text.h"

namespace karvelo::cli {
namespace {

// The options as they were typed, before any of them is read. An empty string here stands for an
// option not given, and the checks in predict and clear_request rest on that. The parser writes
// into these fields by reference, so the object has to outlive the parse; define_lunar keeps it in
// a shared pointer.
struct LunarArgs {
  std::string time, body, limb, moon_hs, body_hs, moon_limb, body_limb, altitudes, longitude_from;
  std::optional<std::string> ld;  // given empty: refused, not taken for a prediction
  TrackOptions track;             // --dr, and a vessel under way
  TimeKeepingArgs keeping;
  SightOptions sight;  // --ie, --ic, --eye, --temp, --pressure
};

// Angle texts bound for a field or an error message pass through here. The lines of the text view
// keep the composed form, since their columns are padded by its byte count.
std::string u(const std::string& composed) {
  return to_utf8(composed);
}

// "53°30.8'": a distance to tenths of a minute, as the tables give it.
std::string distance_text(double degrees) {
  return gha_text(degrees);
}

// Takes degrees an hour and shows minutes of arc: 0.5 degrees an hour is 30' an hour.
std::string rate_text(double degrees_an_hour) {
  return signed_arcmin_text(degrees_an_hour * kMinutesPerDegree);
}

// The DR at the moment, where one was given.
std::optional<GeoPoint> dr_given(const LunarArgs& a, const almanac::Moment& m,
                                 const ParseContext& context) {
  // Without --dr the other track options have nothing to act on, so the first one given is refused
  // by name rather than ignored.
  if (a.track.dr.empty()) {
    if (const char* option = a.track.first_given())
      throw UsageError(std::string(option) + ": goes with --dr, e.g. --dr 41:30N 70:12W");
    return std::nullopt;
  }
  // A DR with no time of its own is taken to be the position at the moment m. For a vessel under
  // way the position is then worked out along the track for m, on the TT scale position_at is
  // given; otherwise the DR stands as typed.
  TrackArgs track = a.track.read(context, time_keeping_of(a.keeping));
  if (!track.dr_time) track.at(m);
  return track.under_way() ? position_at(track.track, almanac::tt_seconds_from_j2000(m))
                           : track.track.dr;
}

// The prediction's table, line by line.
std::vector<std::string> predicted_lines(const std::vector<PredictedLunar>& all,
                                         const std::string& time,
                                         const std::optional<GeoPoint>& dr) {
  std::vector<std::string> lines;
  lines.push_back("Lunar distances  " + time + "  (geocentric, the Moon's centre)" +
                  (dr ? "  DR " + latitude_named(dr->lat) + " " + longitude_named(dr->lon) : ""));
  // The heading gains its extra columns when a DR was given, while a row gains them when its
  // p.apparent is set. The two conditions have to agree or the table loses its shape.
  lines.push_back(std::string("Body              Distance   Rate/h") +
                  (dr ? "    Near       Far      Lit   Moon Hc   Body Hc" : ""));
  for (const PredictedLunar& p : all) {
    std::string name = p.name;
    // Sets the name's column to 16 bytes: "Vega" gets 12 spaces after it, and a name longer than
    // 16 would be cut.
    name.resize(16, ' ');
    std::string d = distance_text(p.distance);
    // Right-aligns in 10 bytes: a text of 8 gets 2 spaces in front. The size test comes first
    // because 10 - d.size() is unsigned, and for a longer text it would wrap round to an enormous
    // count.
    d.insert(0, d.size() < 10 ? 10 - d.size() : 0, ' ');
    std::string line = name + d + fixed_text(p.rate * 60, 1, {.width = 8, .plus = true}) + "'";
    if (p.apparent) {
      const ApparentLunar& x = *p.apparent;
      auto pad = [](std::string s, std::size_t w) {
        s.insert(0, s.size() < w ? w - s.size() : 0, ' ');
        return s;
      };
      line += pad(distance_text(x.near), 10) + pad(distance_text(x.far), 10) +
              pad(x.near_lit ? "near" : "far", 7) + pad(altitude_text(x.moon_hc), 10) +
              pad(altitude_text(x.body_hc), 10);
    }
    lines.push_back(line);
  }
  if (all.empty()) lines.push_back("(no body at 20 to 120 degrees from the Moon)");
  return lines;
}

// A predicted distance's row of the CSV and object of the JSON.
std::vector<Field> predicted_fields(const PredictedLunar& p, const std::string& time) {
  // The time is repeated in each CSV row, which has to stand by itself. The JSON has it once, at
  // the top of the record that predict builds, so it is left out of the objects there.
  std::vector<Field> f = {csv_only(word({"time", time})),
                          {"body", p.name},
                          {"distance", p.distance},
                          {"rate", p.rate},
                          text_field("distance_text", u(distance_text(p.distance))),
                          text_field("rate_text", rate_text(p.rate))};
  // These fields are added as a block or not at all, so a prediction without apparent distances
  // gives shorter rows, not empty cells.
  if (p.apparent) {
    f.push_back({"apparent", p.apparent->near});
    f.push_back({"apparent_far", p.apparent->far});
    f.push_back(word({"lit_limb", p.apparent->near_lit ? "near" : "far"}));
    f.push_back({"moon_hc", p.apparent->moon_hc});
    f.push_back({"body_hc", p.apparent->body_hc});
    f.push_back(number_field("moon_hs", p.apparent->moon_hs));
    f.push_back(number_field("body_hs", p.apparent->body_hs));
    f.push_back({"apparent_text", u(distance_text(p.apparent->near))});
  }
  return f;
}

// The prediction.
CommandOutput predict(const LunarArgs& a, const almanac::Moment& m, Format format,
                      const ParseContext& context) {
  // Without --ld these options would have no effect, so a value in one of them most likely means
  // that --ld was forgotten. The first one found in this order is named: --body sun with --limb
  // near is refused for --body.
  for (const auto& [given, name] : {std::pair{&a.body, "--body"},
                                    {&a.limb, "--limb"},
                                    {&a.moon_hs, "--moon-hs"},
                                    {&a.body_hs, "--body-hs"},
                                    {&a.moon_limb, "--moon-limb"},
                                    {&a.body_limb, "--body-limb"},
                                    {&a.altitudes, "--altitudes"},
                                    {&a.longitude_from, "--longitude-from"}})
    if (!given->empty())
      throw UsageError(std::string(name) + " '" + *given +
                       "': belongs to the clearing of a measured distance; give --ld too");
  const std::optional<GeoPoint> dr = dr_given(a, m, context);
  const AltitudeRequest weather = a.sight.request(context);
  const std::vector<PredictedLunar> all = predict_lunars(m, dr, weather);
  const std::string time = almanac::iso_utc(m);
  std::vector<std::string> lines = predicted_lines(all, time, dr);
  // With no bodies there is no row to take the column names from, so a default prediction supplies
  // them and the output is a header alone.
  if (format == Format::csv && all.empty())
    return {fields_csv_header(predicted_fields(PredictedLunar{}, time))};
  std::vector<Field> list;
  for (const PredictedLunar& p : all)
    list.push_back(group_field("", predicted_fields(p, time)));
  Record record;
  // After this move the local lines are spent; whatever follows has to read record.lines.
  record.lines = std::move(lines);
  record.fields.push_back(word({"time", time}));
  if (dr) record.fields.push_back(group_field("dr", {{"lat", dr->lat}, {"lon", dr->lon}}));
  record.fields.push_back(list_field("distances", std::move(list)));
  record.fields.push_back(lines_field(record.lines));
  add_time_scales(record, m);
  // The CSV is made from the list of distances, one row a body, not from the whole record. The
  // result of find is dereferenced unchecked, which holds because the field was pushed above under
  // the same name; rename both together.
  if (format == Format::csv) return {fields_csv_rows(record.find("distances")->items)};
  return {record_output(record, format, context.style)};
}

constexpr AngleKind kDistance{"a lunar distance", 180, "", false, "52:47.8"};

std::string signed_seconds(double s) {
  return fixed_text(s, 1, {.plus = true}) + " s";
}

// The clearing's request, from the options: each refused as it is read.
LunarRequest clear_request(const LunarArgs& a, const almanac::Moment& watch,
                           const ParseContext& context) {
  const std::string_view local_degree = context.local_degree();
  LunarRequest q;
  q.body = body_of(a.body.empty() ? "" : a.body, "--body");
  if (a.body.empty()) throw UsageError("--body: needed with --ld, e.g. --body sun");
  // The DR is worked out for the watch's time, because the Greenwich time is not known until the
  // distance is cleared. It is not moved afterwards to the time found.
  const std::optional<GeoPoint> dr = dr_given(a, watch, context);
  if (!dr) throw UsageError("--dr: needed to clear a distance, e.g. --dr 41:30N 70:12W");
  q.dr = *dr;
  // The dereference relies on run_lunar, which comes here just when --ld was given.
  q.distance_hs = parse_angle(*a.ld, kDistance, "--ld", local_degree).degrees;
  // There is no default limb, since a wrong guess would pass unnoticed. Near adds the Moon's
  // semidiameter and far takes it off, so mistaking one for the other shifts the distance by about
  // half a degree. The Moon needs roughly an hour to move that far against the stars.
  if (a.limb.empty() || (a.limb != "near" && a.limb != "far"))
    throw UsageError("--limb '" + a.limb + "': the Moon's limb the distance was measured from, " +
                     "near or far, e.g. --limb near");
  q.limb = a.limb == "near" ? LunarLimb::near : LunarLimb::far;
  if (!a.altitudes.empty() && a.altitudes != "observed" && a.altitudes != "computed")
    throw UsageError("--altitudes '" + a.altitudes + "': observed or computed");
  // An empty --altitudes falls through to false here, which makes observed altitudes the default.
  q.computed_altitudes = a.altitudes == "computed";
  const AltitudeRequest conditions = a.sight.request(context);
  // Both sights start from the same conditions, as one observer with one sextant took them. The
  // limbs and altitudes differ by body and are set below, so these copies have to come first.
  q.moon = conditions;
  q.other = conditions;
  if (!a.moon_limb.empty()) q.moon.limb = parse_limb(a.moon_limb, "--moon-limb");
  if (!a.body_limb.empty()) q.other.limb = parse_limb(a.body_limb, "--body-limb");
  // Observed altitudes are needed for both bodies. If both are missing the message names
  // --moon-hs, the first to be tested.
  if (!q.computed_altitudes) {
    if (a.moon_hs.empty() || a.body_hs.empty())
      throw UsageError(std::string(a.moon_hs.empty() ? "--moon-hs" : "--body-hs") +
                       ": the altitudes are needed to clear the distance (or --altitudes "
                       "computed), e.g. --moon-hs 61:50 --body-hs 22:05");
    q.moon.hs = parse_sextant_reading(a.moon_hs, "--moon-hs", local_degree);
    q.other.hs = parse_sextant_reading(a.body_hs, "--body-hs", local_degree);
  } else {
    // An altitude typed beside --altitudes computed would go unused, so it is refused instead of
    // being dropped silently.
    for (const auto& [given, name] :
         {std::pair{&a.moon_hs, "--moon-hs"}, {&a.body_hs, "--body-hs"}})
      if (!given->empty())
        throw UsageError(std::string(name) + " '" + *given +
                         "': the altitudes are computed (--altitudes computed)");
  }
  if (!a.longitude_from.empty()) {
    if (a.longitude_from != "moon" && a.longitude_from != "body")
      throw UsageError("--longitude-from '" + a.longitude_from +
                       "': the time sight's body, moon or body (the other one)");
    // An altitude computed from the DR already contains the DR's longitude, so a time sight worked
    // from it would merely give that longitude back.
    if (q.computed_altitudes)
      throw UsageError("--longitude-from '" + a.longitude_from +
                       "': a time sight needs an observed altitude, not --altitudes computed");
    q.longitude_from = a.longitude_from == "moon" ? LongitudeFrom::moon : LongitudeFrom::body;
  }
  q.watch = watch;
  return q;
}

// A clearing that failed, told in the terms of the options given.
void refuse_fault(const LunarResult& r, const LunarArgs& a, const std::string& name) {
  // The caller relies on each fault other than none ending in a throw, because it goes on to use
  // the result's times. A new fault therefore needs a case here; there is no default to catch it.
  switch (r.fault) {
    case LunarFault::none:
      break;
    case LunarFault::not_a_lunar_body:
      throw UsageError("--body '" + a.body + "': a lunar is the Moon's distance from the Sun, " +
                       "a planet or a star");
    case LunarFault::moon_altitude:
    case LunarFault::body_altitude: {
      const bool moon = r.fault == LunarFault::moon_altitude;
      // The altitude fault is explained by the same text as for an ordinary sight. That text names
      // options, so the altitude and limb entries are replaced with those of the body at fault:
      // --moon-hs and --moon-limb, or --body-hs and --body-limb.
      SightArguments given = option_arguments(a.sight);
      given.hs = {moon ? "--moon-hs" : "--body-hs", moon ? a.moon_hs : a.body_hs};
      given.limb = {moon ? "--moon-limb" : "--body-limb", moon ? a.moon_limb : a.body_limb};
      throw UsageError(sight_fault_text(BodySightFault::altitude, r.altitude_fault,
                                        moon ? "Moon" : name, given));
    }
    case LunarFault::below_horizon:
      throw UsageError("--altitudes 'computed': the Moon or " + name +
                       " is below the horizon at the DR at the watch's time; no sight to clear");
    case LunarFault::no_solution:
      throw UsageError("--ld '" + *a.ld + "': the almanac's distance of the Moon from " + name +
                       " does not reach the cleared " + u(distance_text(r.steps.cleared)) +
                       " within a day of the watch's time");
  }
}

// A line of the work form: the label in its column, then the value.
std::string form_row(const std::string& label, const std::string& value) {
  std::string l = label;
  // The value starts at byte 34: "Distance Hs" is 11 long and gets 23 spaces. A longer label would
  // be cut, so keep new ones shorter than the column.
  l.resize(34, ' ');
  return l + value;
}

// The clearing's work form, line by line.
std::vector<std::string> clear_lines(const LunarRequest& q, const LunarResult& r,
                                     const LunarArgs& a, const std::string& name,
                                     const std::string& watch_text, const std::string& time) {
  const LunarSteps& s = r.steps;
  std::vector<std::string> lines;
  lines.push_back("Lunar distance, Moon and " + name + "  watch " + watch_text + "  DR " +
                  latitude_named(q.dr.lat) + " " + longitude_named(q.dr.lon));
  lines.push_back(form_row("Distance Hs", distance_text(q.distance_hs)));
  // A correction has the opposite sign to the error: an index error of 1.5' is shown as -1.5'. It
  // is already in minutes, unlike the semidiameters and parallax below, which are in degrees and
  // are multiplied by 60. The Moon's copy serves for both bodies, as clear_request gave them the
  // same conditions.
  lines.push_back(form_row("Index correction", signed_arcmin_text(-q.moon.index_error)));
  lines.push_back(form_row("Observed", distance_text(s.observed)));
  // The near limb lies short of the Moon's centre, so its semidiameter is added; the far limb lies
  // beyond it, so it is taken off. A semidiameter of 0.26 degrees gives 15.6' for near and -15.6'
  // for far.
  lines.push_back(
      form_row(std::string("Moon's SD (augmented, ") + a.limb + " limb)",
               signed_arcmin_text((q.limb == LunarLimb::near ? 1 : -1) * s.moon_sd * 60)));
  // A body with no semidiameter, such as a star, has no line here, though clear_fields still
  // writes its zero.
  if (s.body_sd > 0) lines.push_back(form_row(name + "'s SD", signed_arcmin_text(s.body_sd * 60)));
  lines.push_back(form_row("Apparent, centres", distance_text(s.apparent)));
  lines.push_back(
      form_row(std::string("Moon: apparent ") + (q.computed_altitudes ? "(computed)" : ""),
               altitude_text(s.moon_ha) + "  true " + altitude_text(s.moon_h) + "  parallax " +
                   signed_arcmin_text(s.moon_parallax * 60)));
  lines.push_back(form_row(name + ": apparent",
                           altitude_text(s.body_ha) + "  true " + altitude_text(s.body_h)));
  lines.push_back(form_row("Difference of azimuth", gha_text(s.azimuth_difference)));
  lines.push_back(form_row("Cleared (geocentric)", distance_text(s.cleared)));
  lines.push_back(
      form_row("Greenwich time", time + "  (" + std::to_string(r.iterations) +
                                     (r.iterations == 1 ? " clearing)" : " clearings)")));
  // A positive error means the watch is ahead of the Greenwich time found. An error of exactly
  // zero is also marked fast.
  lines.push_back(form_row(
      "Watch error", signed_seconds(r.watch_error) + (r.watch_error >= 0 ? " (fast)" : " (slow)")));
  // Shows what an error in the measured distance costs in time: at 30' an hour, 0.1' of distance
  // is 12 seconds.
  lines.push_back(form_row("Rate", rate_text(r.rate) + " an hour: 0.1' of distance is " +
                                       fixed_text(r.seconds_per_tenth, 1) + " s of time"));
  // A longitude that was asked for but could not be found still gets its line, with the reason in
  // place of the value.
  if (q.longitude_from != LongitudeFrom::none)
    lines.push_back(
        form_row(std::string("Longitude (time sight of ") +
                     (q.longitude_from == LongitudeFrom::moon ? "the Moon)" : name + ")"),
                 r.longitude ? longitude_named(*r.longitude)
                             : "none: the altitude does not reach the DR's latitude"));
  return lines;
}

// The clearing's fields of the CSV and the JSON.
std::vector<Field> clear_fields(const LunarRequest& q, const LunarResult& r, const LunarArgs& a,
                                const std::string& name, const std::string& watch_text,
                                const std::string& time) {
  const LunarSteps& s = r.steps;
  std::vector<Field> fields = {{"body", name},
                               word({"watch", watch_text}),
                               {"distance_hs", q.distance_hs},
                               word({"limb", a.limb}),
                               {"observed", s.observed},
                               {"moon_sd", s.moon_sd},
                               {"body_sd", s.body_sd},
                               {"apparent", s.apparent},
                               {"moon_ha", s.moon_ha},
                               {"moon_h", s.moon_h},
                               {"body_ha", s.body_ha},
                               {"body_h", s.body_h},
                               {"moon_parallax", s.moon_parallax},
                               {"azimuth_difference", s.azimuth_difference},
                               {"cleared", s.cleared},
                               word({"time", time}),
                               {"watch_error", r.watch_error},
                               {"rate", r.rate},
                               {"seconds_per_tenth", r.seconds_per_tenth},
                               word({"altitudes", q.computed_altitudes ? "computed" : "observed"}),
                               {"observed_text", u(distance_text(s.observed))},
                               {"cleared_text", u(distance_text(s.cleared))},
                               {"watch_error_text", signed_seconds(r.watch_error)}};
  // When --longitude-from was not given these fields are absent; when it was given but the sight
  // has no solution they are present without a value. A reader can so tell the two apart.
  if (q.longitude_from != LongitudeFrom::none) {
    fields.push_back(number_field("longitude", r.longitude));
    fields.push_back(text_field(
        "longitude_text",
        r.longitude ? std::optional<std::string>(u(longitude_named(*r.longitude))) : std::nullopt));
  }
  fields.push_back(json_only(group_field("dr", {{"lat", q.dr.lat}, {"lon", q.dr.lon}})));
  return fields;
}

// The clearing.
CommandOutput clear(const LunarArgs& a, const almanac::Moment& watch, Format format,
                    const ParseContext& context) {
  const LunarRequest q = clear_request(a, watch, context);
  const LunarResult r = clear_lunar(q);
  const std::string name = almanac::body_name(q.body);
  // This has to stay ahead of the lines below, which use the time and steps of a clearing that
  // succeeded.
  if (r.fault != LunarFault::none) refuse_fault(r, a, name);
  const std::string time = almanac::iso_utc(r.time, 1);
  const std::string watch_text = almanac::iso_utc(watch, 1);
  // The fields and the lines are built from the same request and result, so the views agree. They
  // are given in the order of Record's members, fields first.
  Record record{clear_fields(q, r, a, name, watch_text, time),
                clear_lines(q, r, a, name, watch_text, time)};
  record.fields.push_back(lines_field(record.lines));
  // The time scales belong to the Greenwich time found, not to the watch's reading, which may be
  // wrong.
  add_time_scales(record, r.time);
  return {record_output(record, format, context.style)};
}

CommandOutput run_lunar(const LunarArgs& a, Format format, const ParseContext& context) {
  // One option serves two purposes: the moment is the time to predict for, or with --ld the
  // watch's reading, whose error is still to be found.
  const almanac::Moment m = kept_moment(a.time, time_keeping_of(a.keeping), 0, "--time");
  if (!a.ld) return predict(a, m, format, context);
  return clear(a, m, format, context);
}

// A body's row of the day's table: its distance from the Moon every three
// hours, and the distance's rate an hour.
struct TableRow {
  almanac::Body body;
  std::string name;
  // Entry i belongs to hour 3 * i, so entry 5 is 15h. Distances are in degrees and rates in
  // degrees an hour.
  double distance[8] = {}, rate[8] = {};
};

std::vector<TableRow> table_rows(const almanac::TimeParse& date, const almanac::Moment& noon) {
  std::vector<TableRow> rows;
  // The bodies are chosen once, by the prediction for noon, so that each row runs through the
  // whole day. The Moon moves some 6 degrees in half a day, so at the ends of the day a distance
  // may lie a little outside the range that admitted the body at noon.
  for (const PredictedLunar& p : predict_lunars(noon, std::nullopt)) {
    TableRow r{p.body, p.name};
    for (int i = 0; i < 8; ++i) {
      const almanac::Moment m = almanac::moment_at_hour(date.utc, 0, 3 * i);
      r.distance[i] = geocentric_lunar_distance(p.body, m);
      // The distance half an hour after less the distance half an hour before. The span is exactly
      // one hour, so no division is needed: 50.25 less 49.75 is 0.5 degrees an hour. For 0h the
      // earlier moment falls on the day before.
      r.rate[i] = geocentric_lunar_distance(p.body, almanac::later(m, 1800)) -
                  geocentric_lunar_distance(p.body, almanac::later(m, -1800));
    }
    rows.push_back(r);
  }
  return rows;
}

// The day's table, line by line.
std::vector<std::string> table_lines(const std::vector<TableRow>& rows, const std::string& day) {
  std::vector<std::string> lines;
  lines.push_back("Lunar distances  " + day +
                  "  (geocentric, the Moon's centre; rate an hour below each)");
  std::string head = "Body             ";
  for (int i = 0; i < 8; ++i) {
    std::string h = std::to_string(3 * i) + "h";
    // The subtraction needs no guard, as the longest heading, "21h", has 3 characters.
    h.insert(0, 10 - h.size(), ' ');
    head += h;
  }
  lines.push_back(head);
  for (const TableRow& r : rows) {
    // Each body takes two lines, filled side by side in the loop below. The rates start with 17
    // spaces so that they stand under the distances, past the name's column.
    std::string name = r.name, rates(17, ' ');
    name.resize(17, ' ');
    for (int i = 0; i < 8; ++i) {
      std::string d = distance_text(r.distance[i]);
      d.insert(0, d.size() < 10 ? 10 - d.size() : 0, ' ');
      name += d;
      // Width 9 and the minute mark make 10, the width of a distance's column.
      rates += fixed_text(r.rate[i] * 60, 1, {.width = 9, .plus = true}) + "'";
    }
    lines.push_back(name);
    lines.push_back(rates);
  }
  if (rows.empty()) lines.push_back("(no body at 20 to 120 degrees from the Moon)");
  return lines;
}

// The day's table in CSV: a row a body and hour.
std::string table_csv(const std::vector<TableRow>& rows, const std::string& day) {
  // The names here have to keep the order in which the loop below writes the cells. A day with no
  // bodies gives this header alone.
  std::string out = "date,hour,body,distance,rate,distance_text,rate_text\r\n";
  for (const TableRow& r : rows)
    for (int i = 0; i < 8; ++i)
      out += day + "," + std::to_string(3 * i) + "," + csv_quoted(r.name) + "," +
             number(r.distance[i]) + "," + number(r.rate[i]) + "," +
             csv_quoted(u(distance_text(r.distance[i]))) + "," + csv_quoted(rate_text(r.rate[i])) +
             "\r\n";
  return out;
}

}  // namespace

// Makes the almanac's table of lunar distances for one day in the format asked for. The parameter
// hides the function of the same name, which is why the call below is written with its full
// qualification.
std::string lunar_table_output(const std::string& date_text, Format format,
                               const TextStyle& style) {
  const almanac::TimeParse date = almanac::parse_date(date_text);
  if (!date.error.empty()) throw UsageError("--lunars '" + date_text + "': " + date.error);
  const almanac::Moment noon = almanac::moment_at_hour(date.utc, 0, 12);
  const std::vector<TableRow> rows = table_rows(date, noon);
  // The day as the almanac writes it, whatever its form typed ("2024-6-2").
  const std::string day = ::karvelo::date_text(date.utc);
  std::vector<std::string> lines = table_lines(rows, day);
  // The CSV is written straight from the rows and returns before the record is built, so it
  // carries neither the time scales nor the text lines.
  if (format == Format::csv) return table_csv(rows, day);
  // The JSON's lists run in parallel: entry i of each body's distances, rates and texts belongs to
  // entry i of hours, so the third entry is 6h.
  std::vector<Field> bodies, hours;
  for (int i = 0; i < 8; ++i)
    hours.push_back(Field("", 3 * i));
  for (const TableRow& r : rows) {
    std::vector<Field> d, rate, texts;
    for (int i = 0; i < 8; ++i) {
      d.push_back(Field("", r.distance[i]));
      rate.push_back(Field("", r.rate[i]));
      texts.push_back(Field("", u(distance_text(r.distance[i]))));
    }
    bodies.push_back(group_field("", {{"body", r.name},
                                      list_field("distances", std::move(d)),
                                      list_field("rates", std::move(rate)),
                                      list_field("distance_texts", std::move(texts))}));
  }
  Record record;
  record.lines = std::move(lines);
  record.fields = {word({"date", day}), list_field("hours", std::move(hours)),
                   list_field("bodies", std::move(bodies)), lines_field(record.lines)};
  // The table covers a whole day, so the time scales are given for noon, the moment that also
  // chose the bodies.
  add_time_scales(record, noon);
  return record_output(record, format, style);
}

CommandRun define_lunar(CLI::App& app) {
  struct Command {
    LunarArgs args;
    FormatOption format;
  };
  // The options hold references into this object and are filled in after this function has
  // returned. The returned function captures the pointer by value, which keeps the object alive
  // until the command has run.
  auto c = std::make_shared<Command>();
  LunarArgs& a = c->args;
  app.add_option("--time", a.time,
                 "the moment (a prediction) or the watch's time of the distance, ISO 8601")
      ->option_text("TIME")
      ->required();
  // This and the options below are not marked as required, because what is needed depends on
  // whether --ld was given. predict and clear_request make those checks.
  app.add_option("--body", a.body, "the Sun, a planet or a star the distance is measured to")
      ->option_text("BODY");
  app.add_option("--ld", a.ld, "the sextant's distance between the limbs, degrees")
      ->option_text("ANGLE");
  app.add_option("--limb", a.limb, "the Moon's limb measured from: near or far")
      ->option_text("near|far");
  app.add_option("--moon-hs", a.moon_hs, "the Moon's sextant altitude")->option_text("ANGLE");
  app.add_option("--body-hs", a.body_hs, "the other body's sextant altitude")->option_text("ANGLE");
  app.add_option("--moon-limb", a.moon_limb, "the Moon's limb of --moon-hs (default lower)")
      ->option_text("LIMB");
  app.add_option("--body-limb", a.body_limb, "the Sun's limb of --body-hs (default lower)")
      ->option_text("LIMB");
  app.add_option("--altitudes", a.altitudes,
                 "observed (the default: --moon-hs and --body-hs) or computed from the DR")
      ->option_text("observed|computed");
  app.add_option("--longitude-from", a.longitude_from,
                 "the longitude by a time sight of the Moon or the other body at the time found")
      ->option_text("moon|body");
  a.track.define(app, {false, "the DR: the apparent distances there; needed to clear one",
                       "the watch's time"});
  define_time_keeping(app, a.keeping);
  a.sight.define(app, {false, false, ""});
  c->format.define(app);
  return [c](const ParseContext& context) {
    CommandOutput out = run_lunar(c->args, c->format.format(), context);
    // The zone warning concerns the DR's track, so it is asked for just when --dr was given, and
    // after the run, so that bad arguments are refused first.
    if (!c->args.track.dr.empty())
      out.warnings = with_zone_warning({}, c->args.track, c->args.keeping, context);
    return out;
  };
}

}  // namespace karvelo::cli
