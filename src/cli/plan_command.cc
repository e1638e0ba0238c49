// `karvelo plan`: the star finder. The moment is the evening's or the
// morning's twilight at the DR (the Sun's centre 9 degrees below the
// horizon, when stars and horizon are both seen) or the one --at gives;
// every body up then with its Hc, Zn, rate of altitude and the Hs to
// preset, the seven chosen round the horizon and the best three for a fix.
// Text (a table by Zn), CSV (a row a body) or JSON, and the sky chart with
// --plot.
#include <cmath>
#include <memory>

#include "cli/almanac_command.h"
#include "cli/commands.h"
#include "cli/fields.h"
#include "cli/sight_options.h"
#include "cli/time_args.h"
#include "cli/track_options.h"
#include "cli/usage_error.h"
#include "cli/zone_arg.h"
#include "draw/sky_chart.h"
#include "fix/day_times.h"
#include "fix/star_finder.h"
#include "text/almanac_text.h"
#include "text/altitude_lines.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/fix_lines.h"
#include "text/plan_lines.h"
#include "text/sight_records.h"
#include "text/time_scale_text.h"
#include "text/times_text.h"

namespace karvelo::cli {
namespace {

struct PlanArgs {
  TrackOptions track;
  std::string twilight, date, at;
  TimeKeepingArgs keeping;  // --zd, --zone, --watch-error: for --at, --dr-time and --date
  SightOptions sight;
  FormatOption format;
  PlotOption plot;
};

TwilightSide twilight_of(const std::string& word) {
  if (word == "morning") return TwilightSide::morning;
  if (word == "evening") return TwilightSide::evening;
  throw UsageError("--twilight '" + word +
                   "': not a twilight; expected morning or evening, e.g. --twilight evening");
}

// "80°N", "80°30.0'S": a latitude for a message, the minutes only where it
// has them.
std::string latitude_word(double lat) {
  // Rounds to tenths of a minute, 600 to the degree, before testing for whole degrees. 79.9999
  // becomes 48000 tenths and prints as 80 degrees, where cutting it to an integer would give 79;
  // 80.5 becomes 48300, leaves 300 over and goes on to latitude_named.
  const double tenths = std::round(std::fabs(lat) * 600);
  if (std::fmod(tenths, 600) == 0)
    return std::to_string(static_cast<int>(tenths / 600)) + kDegreeSign + (lat < 0 ? "S" : "N");
  return latitude_named(lat);
}

// The UT moment `zone` seconds ahead of `m` written with its offset:
// "2024-06-02T21:14:00-04:00".
std::string zone_time_text(const almanac::Moment& m, ZoneOffset zone) {
  // The shifted moment is written as if it were UT, then its final "Z" gives way to the offset.
  // 2024-06-03T01:14:00Z at -04:00 becomes 2024-06-02T21:14:00Z, then 2024-06-02T21:14:00-04:00.
  const std::string local = almanac::iso_utc(almanac::later(m, zone.seconds()));
  return local.substr(0, local.size() - 1) + zone_text(zone);
}

struct PlanMoment {
  almanac::Moment moment;
  std::string twilight;            // "evening twilight", or empty
  std::optional<Twilight> window;  // with --twilight
};

// The twilight of the date at the DR: the Sun's centre crossing 9 degrees
// below the horizon, setting in the evening, rising in the morning, within
// the day of the zone given or else the local day at the DR's longitude.
PlanMoment twilight_moment(const PlanArgs& a, const TrackArgs& track,
                           const std::optional<ZoneOffset>& zone) {
  const TwilightSide which = twilight_of(a.twilight);
  const almanac::TimeParse date = almanac::parse_date(a.date);
  if (!date.error.empty()) throw UsageError("--date '" + a.date + "': " + date.error);
  const double offset = zone ? zone->seconds() : track.track.dr.lon / 15 * 3600;
  // Without --dr-time the DR is the plan's moment's, not yet known: the
  // search stands at it.
  Track t = track.dr_time ? track.track : Track{track.track.dr};
  if (track.dr_time) t.time = almanac::tt_seconds_from_j2000(*track.dr_time);
  // With a log, the search stands on the track about the local noon of the date.
  if (track.log) {
    TrackArgs about = track;
    about.at_seconds(almanac::tt_seconds_from_j2000(almanac::moment_from_utc(date.utc)) +
                     almanac::kSecondsPerDay / 2 - offset);
    t = about.track;
  }
  const Twilight found = find_twilight(date.utc, offset, t, which);
  const char* word = which == TwilightSide::evening ? "evening" : "morning";
  if (found.found) {
    if (!within_almanac(found.moment))
      throw UsageError("--date '" + a.date + "': its " + word + " twilight at the DR falls at " +
                       almanac::iso_utc(found.moment) +
                       ", outside the almanac's span 1900-01-01 to 2100-12-31");
    return {found.moment, std::string(word) + " twilight", found};
  }
  const std::string where = latitude_word(found.at.lat);
  const std::string depth_text = std::string("9") + kDegreeSign + " below the horizon";
  const std::string why = found.crossed
                              ? std::string("the Sun does not ") +
                                    (which == TwilightSide::evening ? "set" : "rise") +
                                    " through " + depth_text + " that day"
                              : std::string("the Sun stays ") +
                                    (found.above_at_start ? "above " : "more than ") + depth_text;
  throw UsageError(to_utf8("no " + std::string(word) + " twilight on " + date_text(date.utc) +
                           " at " + where + ": " + why));
}

PlanMoment plan_moment(const PlanArgs& a, const TrackArgs& track,
                       const std::optional<ZoneOffset>& zone, const TimeKeeping& keeping) {
  const char* example = "e.g. --twilight evening --date 2024-06-02 or --at 2024-06-03T01:14Z";
  if (!a.twilight.empty() && !a.at.empty())
    throw UsageError("--at '" + a.at + "': given with --twilight; expected one of them, " +
                     example);
  if (!a.at.empty()) {
    if (!a.date.empty())
      throw UsageError("--date '" + a.date + "': goes with --twilight, not --at; " + example);
    return {kept_moment(a.at, keeping, 0, "--at"), "", std::nullopt};
  }
  if (a.twilight.empty()) {
    if (!a.date.empty())
      throw UsageError("--date '" + a.date + "': goes with --twilight; expected " +
                       "--twilight morning or evening, e.g. --twilight evening --date " + a.date);
    throw UsageError(std::string("--at: missing; expected --twilight with --date, or --at TIME, ") +
                     example);
  }
  if (a.date.empty())
    throw UsageError("--date: missing; --twilight needs the date, e.g. --twilight " + a.twilight +
                     " --date 2024-06-02");
  return twilight_moment(a, track, zone);
}

// "Twilight (UT)  civil 00:32  nautical 01:47": the window the moment
// lies in, in time order.
std::string window_text(const Twilight& w) {
  // To the minute, as the almanac's times; with the date where it is
  // another than the plan's moment's.
  const std::string day = almanac::iso_utc(w.moment).substr(0, 10);
  const auto at = [&day](const char* name, const std::optional<almanac::Moment>& m) {
    if (!m) return std::string(name) + " none";
    const std::string shown = almanac::iso_utc(almanac::later(*m, 30));
    return std::string(name) + " " + (shown.substr(0, 10) == day ? "" : shown.substr(5, 5) + " ") +
           clock_text(*m);
  };
  const bool civil_first = w.civil && w.nautical ? almanac::tt_seconds_from_j2000(*w.civil) <
                                                       almanac::tt_seconds_from_j2000(*w.nautical)
                                                 : true;
  return "Twilight (UT)  " + (civil_first
                                  ? at("civil", w.civil) + "  " + at("nautical", w.nautical)
                                  : at("nautical", w.nautical) + "  " + at("civil", w.civil));
}

CommandOutput run(const PlanArgs& a, const ParseContext& context) {
  const Format format = a.format.format();
  const TimeKeeping keeping = time_keeping_of(a.keeping);
  TrackArgs track = a.track.read(context, keeping);
  std::optional<ZoneOffset> zone;
  if (keeping.zd_minutes) zone = ZoneOffset{*keeping.zone_minutes()};
  AltitudeRequest conditions = a.sight.request(context);
  a.plot.check("sky.png");
  const PlanMoment when = plan_moment(a, track, zone, keeping);
  track.at(track.dr_time.value_or(when.moment));

  PlanRequest q;
  q.moment = when.moment;
  q.track = track.track;
  q.conditions = conditions;
  const StarPlan plan = plan_sights(q);

  PlanHeading heading;
  heading.time = almanac::iso_utc(plan.moment);
  heading.twilight = when.twilight;
  if (when.window) heading.window = window_text(*when.window);
  std::optional<std::string> zone_time;
  if (zone) {
    zone_time = zone_time_text(plan.moment, *zone);
    heading.zone = "Zone time " + *zone_time;
  }
  Record record = plan_record(plan, heading, zone_time, conditions.eye_height_m,
                              conditions.index_error, when.window);
  add_time_scales(record, plan.moment);
  CommandOutput out;
  out.warnings = with_zone_warning({}, a.track, a.keeping, context);
  if (format == Format::csv && plan.bodies.empty()) {
    out.text = fields_csv_header(plan_body_fields(plan, PlanBody{}, when.window));
  } else if (format == Format::csv) {
    out.text = fields_csv_rows(record.find("bodies")->items);
  } else {
    out.text = record_output(record, format, context.style);
  }
  if (a.plot) {
    const almanac::UtcTime ut = almanac::utc_of(plan.moment);
    char moment[64];
    std::snprintf(moment, sizeof moment, "%04d-%02d-%02d %02d:%02d UT", ut.year, ut.month, ut.day,
                  ut.hour, ut.minute);
    std::string line = moment;
    if (zone_time) line += "   zone " + zone_time->substr(11, 5) + " (" + zone_text(*zone) + ")";
    if (!when.twilight.empty()) line += "   " + when.twilight;
    SkyChartInput chart = sky_chart_input(plan, record, line);
    if (const std::optional<std::string> note = time_scale_line(plan.moment))
      chart.caption.push_back(*note);
    out.plot = [input = std::move(chart), path = *a.plot.path] {
      return write_sky_chart(input, path);
    };
  }
  return out;
}

}  // namespace

CommandRun define_plan(CLI::App& app) {
  auto a = std::make_shared<PlanArgs>();
  a->track.define(app, {true, TrackUse{}.dr_help, "the plan's moment"});
  app.add_option("--twilight", a->twilight,
                 "morning or evening: the moment the Sun's centre is 9 degrees below the horizon "
                 "on --date at the DR")
      ->option_text("WHICH");
  app.add_option("--date", a->date, "the date of --twilight, 2024-06-02 (the zone's with --zone)")
      ->option_text("DATE");
  app.add_option("--at", a->at, "the moment instead, ISO 8601 (2024-06-03T01:14Z)")
      ->option_text("TIME");
  define_time_keeping(app, a->keeping,
                      "; --date is then the zone's day, the moment shown in zone time too");
  a->sight.define(app, {false, false, ""});
  a->format.define(app);
  a->plot.define(app, "the sky chart");
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
