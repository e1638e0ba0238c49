// `karvelo identify`: the unknown body of a sight named from its altitude
// and rough bearing at the DR (fix/identify.h). Text (the sight's point, the
// nearest bodies and the name), CSV (one row per body, best first) or JSON.
#include <memory>
#include <nlohmann/json.hpp>

#include "almanac/time.h"
#include "cli/angle_arg.h"
#include "cli/commands.h"
#include "cli/faults.h"
#include "cli/fields.h"
#include "cli/sight_args.h"
#include "cli/sight_options.h"
#include "cli/time_args.h"
#include "cli/track_options.h"
#include "cli/usage_error.h"
#include "fix/identify.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/figures.h"
#include "text/fix_lines.h"
#include "text/time_scale_text.h"

namespace karvelo::cli {
namespace {

// run_identify folds a bearing of 360 to 0 after parsing with this kind, so both spellings of
// north give one value.
constexpr AngleKind kBearing{"a true bearing", 360, "", false, "247"};
// The bodies the text lists; the CSV and JSON list them all.
constexpr std::size_t kListed = 5;

// The arguments stay as typed until run_identify parses them, so a refusal can quote the
// navigator's own text. An absent zn_error leaves the request's default in place.
struct IdentifyArgs {
  std::string hs, zn, time;
  std::optional<std::string> zn_error;
  TrackOptions track;
  TimeKeepingArgs keeping;
  SightOptions sight;
};

// The composed texts hold the degree sign as a single byte; the text fields of the record pass
// through here to become UTF-8.
std::string u(const std::string& composed) {
  return to_utf8(composed);
}

std::string degrees_text(double x, int decimals) {
  return fixed_text(x, decimals) + kDegreeText;
}

// Reads the first two candidates without checking, so the list must hold at least two, best first.
// Scores are in units of the errors given: 1 is the edge of what the sight allows.
std::string verdict(const IdentifyResult& r) {
  const IdentifyCandidate& first = r.candidates[0];
  const IdentifyCandidate& second = r.candidates[1];
  if (r.named)
    return "Named: " + first.name + ", " + fixed_text(first.score, 2) +
           " of the errors off; the next, " + second.name + ", " + fixed_text(second.score, 2) +
           ": clear by " + fixed_text(r.clearance, 2);
  // A best score of 1.30 ends here as too far off; one of exactly 1.00 still counts as within the
  // errors.
  if (first.score > 1)
    return "Named: none; nothing lies within the errors (the nearest, " + first.name + ", " +
           fixed_text(first.score, 2) + " of the errors, " + degrees_text(first.distance, 1) +
           " away)";
  return "Named: none; " + first.name + " and " + second.name + " both lie within the errors (" +
         fixed_text(first.score, 2) + " and " + fixed_text(second.score, 2) + ")";
}

// Builds the text view, which the record also carries as its lines field. The column widths below
// are matched by hand to the heading row, so change both together.
std::vector<std::string> identify_lines(const IdentifyRequest& q, const IdentifyResult& r,
                                        const std::string& time) {
  std::vector<std::string> lines;
  lines.push_back("Unknown body  " + time + "  DR " + latitude_named(q.dr.lat) + " " +
                  longitude_named(q.dr.lon));
  lines.push_back("Hs " + altitude_text(q.sextant.hs) + "  Ho " +
                  altitude_text(r.altitude.steps.ho) + " (as a star)  Zn " + bearing_text(q.zn) +
                  " +/- " + degrees_text(q.zn_error, 1) + "  Ho +/- " +
                  degrees_text(q.altitude_error, 1));
  lines.push_back("The sight's point: Dec " + dec_text(r.dec) + "  LHA " + gha_text(r.lha) +
                  "  GHA " + gha_text(r.gha) + "  SHA " + gha_text(r.sha));
  lines.emplace_back();
  lines.push_back("Body              Hc        Zn      Ho-Hc   Zn off  Distance  Errors");
  // Stops at the shorter of the list and kListed.
  for (std::size_t i = 0; i < r.candidates.size() && i < kListed; ++i) {
    const IdentifyCandidate& c = r.candidates[i];
    std::string name = c.name;
    // Pads or cuts to 16 bytes, so a longer name loses its tail rather than pushing the columns
    // out: "Vega" gains 12 spaces.
    name.resize(16, ' ');
    std::string hc = altitude_text(c.hc);
    // The degree sign is one byte here: pad by bytes.
    hc.insert(0, hc.size() < 9 ? 9 - hc.size() : 0, ' ');
    // The altitude difference is held in degrees and shown in minutes, so 0.25 prints as +15.0';
    // the bearing difference stays in degrees.
    lines.push_back(name + " " + hc + "  " + bearing_text(c.zn) + "  " +
                    fixed_text(c.d_alt * 60, 1, {.width = 7, .plus = true}) + "'" +
                    fixed_text(c.d_zn, 1, {.width = 7, .plus = true}) + kDegreeText +
                    fixed_text(c.distance, 1, {.width = 8}) + kDegreeText +
                    fixed_text(c.score, 2, {.width = 8}));
  }
  lines.emplace_back();
  lines.push_back(verdict(r));
  return lines;
}

// One body's fields, serving both the CSV row and the JSON list item. A CSV row has to stand
// alone, so it repeats the time and adds rank and named; JSON gives time and name once on the
// record and shows rank by list order.
std::vector<Field> candidate_fields(const IdentifyCandidate& c, std::size_t rank, bool named,
                                    const std::string& time) {
  return {csv_only({"rank", int(rank)}),
          csv_only(word({"time", time})),
          {"body", c.name},
          {"hc", c.hc},
          {"zn", c.zn},
          {"ho", c.ho},
          {"d_alt", c.d_alt},
          {"d_zn", c.d_zn},
          {"distance", c.distance},
          {"score", c.score},
          csv_only({"named", named}),
          {"hc_text", u(altitude_text(c.hc))},
          {"zn_text", u(bearing_text(c.zn))}};
}

// Parses the arguments into one request, has identify_body rank the bodies, then builds a single
// record for every format. A bad argument or a refused altitude leaves as a UsageError before any
// output exists.
CommandOutput run_identify(const IdentifyArgs& a, Format format, const ParseContext& context) {
  const std::string_view local_degree = typed_degree(context.style);
  // One zone and watch error serve both the sight's time and the track's times.
  const TimeKeeping keeping = time_keeping_of(a.keeping);
  IdentifyRequest q;
  q.moment = kept_moment(a.time, keeping, 0, "--time");
  TrackArgs track = a.track.read(context, keeping);
  // A DR given without a time is taken as the position at the sight, so this must come before the
  // position is worked out below.
  if (!track.dr_time) track.at(q.moment);
  // Under way, the DR is carried along the track to the moment of the sight; otherwise it is used
  // as given.
  q.dr = track.under_way() ? position_at(track.track, almanac::tt_seconds_from_j2000(q.moment))
                           : track.track.dr;
  // This assignment replaces the whole sextant request, so the reading has to be stored after it
  // or it would be lost.
  q.sextant = a.sight.request(context);
  q.sextant.hs = parse_sextant_reading(a.hs, "--hs", local_degree);
  q.zn = parse_angle(a.zn, kBearing, "--zn", local_degree).degrees;
  if (q.zn >= 360) q.zn -= 360;
  if (a.zn_error)
    q.zn_error =
        parse_quantity(*a.zn_error, "--zn-error", 0.1, 90, "a bearing's error in degrees", "5");
  const IdentifyResult r = identify_body(q);
  if (!r.ok()) {
    // Gathers the arguments as typed so that the message can name the one at fault. The body has
    // no name yet, hence "the body".
    SightArguments given = option_arguments(a.sight);
    given.hs.text = a.hs;
    given.time.text = a.time;
    throw UsageError(
        sight_fault_text(BodySightFault::altitude, r.altitude.fault, "the body", given));
  }
  // This is UTC after zone and watch error: 03:25:17 with --zd +5 and --watch-error +17 becomes
  // 08:25:00Z.
  const std::string time = almanac::iso_utc(q.moment);
  Record record;
  record.lines = identify_lines(q, r, time);
  std::vector<Field> candidates;
  // Rank counts from 1, and only the first row can be marked named, and then only if the result
  // names a body.
  for (std::size_t i = 0; i < r.candidates.size(); ++i)
    candidates.push_back(
        group_field("", candidate_fields(r.candidates[i], i + 1, r.named && i == 0, time)));
  // The lines must already be filled in, since the last field is made from them. With no body
  // named, the field is present as null.
  record.fields = {word({"time", time}),
                   group_field("dr", {{"lat", q.dr.lat}, {"lon", q.dr.lon}}),
                   {"hs", q.sextant.hs},
                   {"ho", r.altitude.steps.ho},
                   {"zn", q.zn},
                   {"zn_error", q.zn_error},
                   {"altitude_error", q.altitude_error},
                   {"dec", r.dec},
                   {"lha", r.lha},
                   {"gha", r.gha},
                   {"sha", r.sha},
                   {"dec_text", u(dec_text(r.dec))},
                   {"lha_text", u(gha_text(r.lha))},
                   list_field("candidates", std::move(candidates)),
                   r.named ? Field("named", r.candidates[0].name) : null_field("named"),
                   {"clearance", r.clearance},
                   lines_field(record.lines)};
  add_time_scales(record, q.moment);
  // CSV takes only the candidate rows, so the sight's own fields and the time scales do not appear
  // there.
  if (format == Format::csv) return {fields_csv_rows(record.find("candidates")->items)};
  return {record_output(record, format, context.style)};
}

}  // namespace

CommandRun define_identify(CLI::App& app) {
  struct Command {
    IdentifyArgs args;
    FormatOption format;
  };
  // The options are bound to members of this object and filled in when the command line is parsed,
  // after this function has returned. The returned callback shares ownership, which keeps them
  // alive until the run.
  auto c = std::make_shared<Command>();
  IdentifyArgs& a = c->args;
  app.add_option("--hs", a.hs, "the sextant altitude of the unknown body, degrees")
      ->option_text("ANGLE")
      ->required();
  app.add_option("--zn", a.zn, "its true bearing, degrees (a hand-bearing compass's, corrected)")
      ->option_text("ANGLE")
      ->required();
  app.add_option("--time", a.time, "the moment of the sight, ISO 8601 (2024-06-02T08:24:03Z)")
      ->option_text("TIME")
      ->required();
  app.add_option("--zn-error", a.zn_error, "the bearing's error, degrees (default 3)")
      ->option_text("DEG");
  a.track.define(app, {true, "the DR (needed): latitude and longitude", "the sight's time"});
  define_time_keeping(app, a.keeping);
  a.sight.define(app);
  c->format.define(app);
  return [c](const ParseContext& context) {
    CommandOutput out = run_identify(c->args, c->format.format(), context);
    // Reached only when the run succeeds; a refusal throws past it, without the zone warning.
    out.warnings = with_zone_warning({}, c->args.track, c->args.keeping, context);
    return out;
  };
}

}  // namespace karvelo::cli
