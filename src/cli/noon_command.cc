// `karvelo noon`: the noon sight. Without --hs the plan: the moment of the
// body's meridian passage at the vessel, its altitude and bearing there and
// the Hs to preset; with --hs the latitude by meridian altitude (off the
// meridian with --hs-time, by the ex-meridian reduction); with
// --equal-altitudes the longitude from the same altitude before and after
// noon. Text (the sight form), CSV (one row) or JSON.
#include <memory>
#include <string>
#include <vector>

#include "almanac/bodies.h"
#include "altitude/body_sight.h"
#include "cli/almanac_command.h"
#include "cli/angle_arg.h"
#include "cli/commands.h"
#include "cli/faults.h"
#include "cli/fields.h"
#include "cli/sight_args.h"
#include "cli/sight_options.h"
#include "cli/time_args.h"
#include "cli/track_options.h"
#include "cli/zone_arg.h"
#include "fix/day_times.h"
#include "fix/noon.h"
#include "text/almanac_text.h"
#include "text/altitude_lines.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/figures.h"
#include "text/sight_records.h"
#include "text/time_scale_text.h"

namespace karvelo::cli {
namespace {

// The command's arguments as given.
struct NoonArgs {
  // An empty string stands for an option not given: run() and equal_altitudes() test these with
  // empty() to choose the mode and to find what is missing. Only the body has a default.
  std::string body = "sun", date, hs, hs_time;
  bool lower = false;
  std::vector<std::string> equal_altitudes;  // H1@T1 H2@T2
  TrackOptions track;
  TimeKeepingArgs keeping;  // --zd, --zone, --watch-error
  SightOptions sight;
  FormatOption format;
};

// Error messages are plain strings to which no TextStyle is applied, so composed angles are
// converted here before they are joined in.
std::string u(const std::string& composed) {
  return to_utf8(composed);
}

// "2024-06-02 11:38:07": a moment's clock time in a zone.
std::string zone_clock(const almanac::Moment& m, ZoneOffset zone) {
  // The moment is shifted by the zone and then written as if it were UTC: 15:38:07 UT in a zone
  // four hours west gives 11:38:07. The two cuts take the date and the time to whole seconds,
  // leaving out the "T" and whatever follows.
  const std::string iso = almanac::iso_utc(almanac::later(m, zone.seconds()));
  return iso.substr(0, 10) + " " + iso.substr(11, 8);
}

// H@T of --equal-altitudes.
struct TimedAltitude {
  double hs = 0;
  almanac::Moment moment;
};

// Splits at the first "@": "52:10@2024-06-02T15:10:12Z" gives the altitude 52:10 and the time
// after it. Both parts are parsed under the option's own name, so a fault in either is reported
// against --equal-altitudes.
TimedAltitude timed_altitude(const std::string& text, const TimeKeeping& keeping,
                             std::string_view local_degree) {
  const std::size_t at = text.find('@');
  if (at == std::string::npos)
    throw UsageError("--equal-altitudes '" + text +
                     "': expected an altitude and its time as H@T, e.g. "
                     "--equal-altitudes 52:10@2024-06-02T15:10:12Z 52:10@2024-06-02T18:05:40Z");
  return {parse_sextant_reading(text.substr(0, at), "--equal-altitudes", local_degree),
          kept_moment(text.substr(at + 1), keeping, 0, "--equal-altitudes")};
}

// Checks the arguments, reads both sights, places the DR in time and leaves the longitude to
// compute_equal_altitudes. The result goes out as one record, as in run(), with faults thrown as
// UsageError.
CommandOutput equal_altitudes(const NoonArgs& a, const almanac::Body& body, Format format,
                              const ParseContext& context) {
  const TextStyle& style = context.style;
  const std::string_view local_degree = context.local_degree();
  const TimeKeeping keeping = time_keeping_of(a.keeping);
  // These options belong to the noon sight and are not used in this mode, so they are refused
  // rather than passed over in silence.
  if (!a.hs.empty() || !a.hs_time.empty() || a.lower)
    throw UsageError(
        "--equal-altitudes: given with --hs, --hs-time or --lower; expected "
        "either the noon sight or equal altitudes");
  if (a.equal_altitudes.size() != 2)
    throw UsageError(
        "--equal-altitudes: expected two altitudes with their times, before and "
        "after noon, e.g. --equal-altitudes 52:10@15:10:12Z 52:10@18:05:40Z");
  const TimedAltitude before = timed_altitude(a.equal_altitudes[0], keeping, local_degree);
  const TimedAltitude after = timed_altitude(a.equal_altitudes[1], keeping, local_degree);
  // The computation below receives only the two moments and not the altitudes, so it rests on
  // their being equal. The margin of 1e-9 allows for rounding and nothing more.
  if (std::fabs(before.hs - after.hs) > 1e-9)
    throw UsageError("--equal-altitudes '" + a.equal_altitudes[1] +
                     "': not the altitude of the first sight; the sextant stays set at one "
                     "altitude for both");
  TrackArgs track = a.track.read(context, keeping);
  const double t1 = almanac::tt_seconds_from_j2000(before.moment);
  const double t2 = almanac::tt_seconds_from_j2000(after.moment);
  // Without --dr-time the DR counts for the moment midway between the sights: for 15:10:12 and
  // 18:05:40 that is 16:37:56, close to the passage.
  if (!track.dr_time) track.at_seconds((t1 + t2) / 2);
  const EqualAltitudesResult r =
      compute_equal_altitudes({body, track.track, before.moment, after.moment});
  // Tested ahead of r.ok, so that this cause gets its own explanation and not the general message
  // about the two times.
  if (r.beyond_first_order)
    throw UsageError(
        "--equal-altitudes: the corrections for the change of declination and the "
        "run in latitude carry the passage outside the two times, as they do near "
        "the pole (the DR's latitude " +
        u(latitude_named(position_at(track.track, (t1 + t2) / 2).lat)) +
        "); work the two sights as ordinary sights");
  if (!r.ok)
    throw UsageError("--equal-altitudes: the two times do not lie either side of the " +
                     almanac::body_name(body) +
                     "'s meridian passage within twelve hours; the first is before noon, the "
                     "second after");
  const std::string name = almanac::body_name(body);
  // Filled by position: the moments run before, after, mean, passage, and swapping two of them
  // would still compile.
  const EqualAltitudesNames names{name,
                                  moment_text(before.moment),
                                  moment_text(after.moment),
                                  moment_text(r.mean),
                                  moment_text(r.passage),
                                  before.hs};
  Record record = equal_altitudes_record(r, names);
  add_time_scales(record, r.passage);
  CommandOutput out{record_output(record, format, style)};
  // A warning goes beside the finished output and does not stop the command.
  if (const std::string w = far_zone_warning(keeping, track.track.dr.lon); !w.empty())
    out.warnings.push_back(w);
  return out;
}

// Gathers the arguments as typed, so that sight_fault_text can quote the user's own words. An
// --hs-time not given becomes nullopt, which keeps it distinct from an empty text.
SightArguments noon_arguments(const NoonArgs& a) {
  SightArguments given = option_arguments(a.sight);
  given.body.text = a.body;
  given.hs.text = a.hs;
  given.time = {"--hs-time", a.hs_time.empty() ? std::nullopt : std::optional(a.hs_time)};
  return given;
}

// Turns a fault of compute_noon into the message run() throws. The caller picks the position,
// since the one to name depends on the fault.
std::string refusal(const NoonArgs& a, const NoonResult& r, const std::string& name, GeoPoint dr,
                    const std::string& date, bool lower) {
  const std::string where = u(latitude_named(dr.lat)) + " " + u(longitude_named(dr.lon));
  const std::string passage = lower ? "lower meridian passage" : "meridian passage";
  // There is no default, so that a compiler can warn when a new NoonFault has no case here.
  switch (r.fault) {
    case NoonFault::not_observable:
      return sight_fault_text(BodySightFault::not_observable, AltitudeFault::none, name,
                              noon_arguments(a));
    case NoonFault::no_passage:
      return "the " + name + " makes no " + passage + " at " + where + " on " + date +
             " (it passes about 50 minutes later each day); try the day before or after";
    case NoonFault::below_horizon:
      return std::string("no ") + (lower ? "lower " : "") + "meridian altitude for the " + name +
             " at " + u(latitude_named(dr.lat)) + " on " + date + ": it " +
             (lower ? "is below the horizon at its lower passage" : "stays below the horizon");
    // This case reads r.sight, so a result with this fault must carry the sight.
    case NoonFault::altitude:
      return sight_fault_text(BodySightFault::altitude, r.sight->altitude.fault, name,
                              noon_arguments(a));
    // Both r.sight and its ex_meridian must be set with this fault. The time from the passage has
    // a sign, before or after, and the message gives only its size.
    case NoonFault::off_meridian:
      return "--hs-time '" + a.hs_time +
             "': " + fixed_text(std::fabs(r.sight->ex_meridian->t_minutes), 1) +
             " minutes of time from the passage at " + moment_text(r.moment) +
             ", too far off the meridian for the ex-meridian reduction to hold to 0.1' (the "
             "nearer the zenith and the farther the latitude found from the DR's, the nearer "
             "noon it must be); work it as an ordinary sight (karvelo fix)";
    case NoonFault::no_latitude:
      return "--hs '" + a.hs + "': no latitude on the DR's meridian has the " + name +
             " at that altitude; check the reading, the body and the DR";
    // Not reached from run(), which asks for a message only when the result is not ok.
    case NoonFault::none:
      break;
  }
  return "";
}

// The arguments are checked first, then gathered into one NoonRequest; compute_noon does the work,
// and its result becomes either a refusal or a record. Whether q.hs and q.hs_time are set decides
// between plan, meridian altitude and ex-meridian sight.
CommandOutput run(const NoonArgs& a, const ParseContext& context) {
  const Format format = a.format.format();
  const TextStyle& style = context.style;
  const std::string_view local_degree = context.local_degree();
  const almanac::Body body = body_of(a.body, "--body");
  // Has to come before the check of --date, which equal altitudes do not need: their times say
  // when they were taken.
  if (!a.equal_altitudes.empty()) return equal_altitudes(a, body, format, context);
  if (a.date.empty()) throw UsageError("--date: missing; expected the day, e.g. --date 2024-06-02");
  const almanac::TimeParse date = almanac::parse_date(a.date);
  if (!date.error.empty()) throw UsageError("--date '" + a.date + "': " + date.error);
  const TimeKeeping keeping = time_keeping_of(a.keeping);
  // With no zone given the offset is 0, and the day is then the UT day.
  const ZoneOffset zone{keeping.zone_minutes().value_or(0)};
  if (!a.hs_time.empty() && a.hs.empty())
    throw UsageError("--hs-time '" + a.hs_time + "': given without --hs, the altitude taken then");

  NoonRequest q;
  q.body = body;
  // The start of the zone's day in UT. Offsets count positive to the east, so they are subtracted:
  // 2024-06-02 in a zone four hours west starts at 04:00 UT.
  q.from = almanac::later(almanac::moment_from_utc(date.utc), -zone.seconds());
  q.passage = a.lower ? almanac::Passage::lower : almanac::Passage::upper;
  TrackArgs track = a.track.read(context, keeping);
  // With a log, the track about the zone's noon.
  if (track.log) track.at(almanac::later(q.from, almanac::kSecondsPerDay / 2));
  // Both ends are tested because the zone can push either one over the limit: 2100-12-31 in a zone
  // four hours west ends at 04:00 UT on 2101-01-01.
  if (!within_almanac(q.from) || !within_almanac(almanac::later(q.from, almanac::kSecondsPerDay)))
    throw UsageError("--date '" + a.date + "': its day in zone " + zone_text(zone) +
                     " runs outside the almanac's span 1900-01-01 to 2100-12-31 UT");
  q.track = track.track;
  // With neither --dr-time nor a log nothing says when the DR held, so it is taken as the position
  // at the passage itself.
  q.dr_at_passage = !track.dr_time && !track.log;
  q.sextant = a.sight.request(context);
  if (!a.hs.empty()) {
    q.hs = parse_sextant_reading(a.hs, "--hs", local_degree);
  }
  // Set only together with q.hs, as --hs-time alone was refused above.
  if (!a.hs_time.empty()) q.hs_time = kept_moment(a.hs_time, keeping, 0, "--hs-time");
  const NoonResult r = compute_noon(q);
  const std::string name = almanac::body_name(body);
  // With no passage there is no position at one, so the message names the DR as given; the other
  // faults name the position in the result.
  if (!r.ok())
    throw UsageError(refusal(a, r, name, r.fault == NoonFault::no_passage ? q.track.dr : r.dr,
                             date_text(date.utc), a.lower));

  NoonNames names;
  names.body = name;
  // The day as the almanac writes it, whatever its form typed ("2024-6-2").
  names.date = date_text(date.utc);
  names.passage_ut = almanac::iso_utc(r.moment);
  // The UT of the passage is filled in regardless; the zone's name and clock time stay empty
  // unless a zone description was set.
  if (keeping.zd_minutes) {
    names.zone = zone_text(zone);
    names.passage_zone = zone_clock(r.moment, zone);
  }
  if (q.hs_time) names.sight_time = moment_text(*q.hs_time);
  names.lower = a.lower;
  std::vector<std::string> correction;
  const std::optional<CorrectionClass> kind = correction_class(body);
  // Only the Sun and the Moon are observed by a limb. For them an option left out is shown as
  // "lower"; for other bodies the limb stays empty.
  const bool has_limb = kind == CorrectionClass::sun || kind == CorrectionClass::moon;
  // Without a sight the correction lines stay empty. With one, its time is that of --hs-time, or
  // else the passage, as a meridian altitude is taken there.
  if (r.sight) {
    correction =
        altitude_lines({name, has_limb ? a.sight.limb.empty() ? "lower" : a.sight.limb : "",
                        names.sight_time.empty() ? names.passage_ut : names.sight_time},
                       r.sight->altitude.steps, q.sextant.eye_height_m);
  }
  Record record = noon_record(r, names, correction);
  add_time_scales(record, r.moment);
  CommandOutput out{record_output(record, format, style)};
  // Judged by the DR's longitude as given, not by one found from the sight.
  if (const std::string w = far_zone_warning(keeping, q.track.dr.lon); !w.empty())
    out.warnings.push_back(w);
  return out;
}

}  // namespace

// Parsing comes after this function returns, and the options hold references into the NoonArgs.
// The shared pointer captured by the returned callback keeps that object alive and in place until
// the command has run; a local NoonArgs would leave the references dangling.
CommandRun define_noon(CLI::App& app) {
  auto a = std::make_shared<NoonArgs>();
  NoonArgs& args = *a;
  app.add_option("--date", args.date, "the day, 2024-06-02 (the zone's day with --zone)")
      ->option_text("DATE");
  args.track.define(app, {true,
                          "the DR (needed): latitude and longitude, at --dr-time or else at the "
                          "passage",
                          "the passage"});
  define_time_keeping(app, args.keeping,
                      "; --date is then the zone's day, the passage shown in zone time too");
  app.add_option("--body", args.body, "the body, the Sun by default")->option_text("BODY");
  app.add_option("--hs", args.hs, "the meridian altitude observed (the greatest), degrees")
      ->option_text("ANGLE");
  app.add_option("--hs-time", args.hs_time,
                 "when --hs was taken off the meridian, a few minutes from the passage")
      ->option_text("TIME");
  // Takes its two values and no more, so that words after them are not drawn in; equal_altitudes()
  // checks the count again.
  app.add_option("--equal-altitudes", args.equal_altitudes,
                 "the same altitude before and after noon with its times, H1@T1 H2@T2: the "
                 "longitude")
      ->option_text("H@T H@T")
      ->expected(2)
      ->allow_extra_args(false);
  app.add_flag("--lower", args.lower, "the lower meridian passage of a circumpolar body");
  args.sight.define(app, {true, false, ""});
  args.format.define(app);
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
