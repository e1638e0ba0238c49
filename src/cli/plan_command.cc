// `karvelo plan`: the star finder. The moment is the evening's or the
// morning's twilight at the DR (the Sun's centre 9 degrees below the
// horizon, when stars and horizon are both seen) or the one --at gives;
// every body up then with its Hc, Zn, rate of altitude and the Hs to
// preset, the seven chosen round the horizon and the best three for a fix.
// Text (a table by Zn), CSV (a row a body) or JSON, and the sky chart with
// --plot.
#include <cmath>
#include <memory>

#include "almanac/sky_events.h"
#include "cli/almanac_command.h"
#include "cli/commands.h"
#include "cli/fields.h"
#include "cli/sight_options.h"
#include "cli/time_args.h"
#include "cli/track_options.h"
#include "cli/usage_error.h"
#include "cli/zone_arg.h"
#include "draw/sky_chart.h"
#include "fix/star_finder.h"
#include "text/almanac_text.h"
#include "text/altitude_lines.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/fix_lines.h"
#include "text/plan_lines.h"
#include "text/sight_records.h"

namespace karvelo::cli {
namespace {

// The depression of the Sun's centre at which the plan's twilight falls,
// halfway between civil and nautical twilight.
constexpr double kPlanDepression = 9;

struct PlanArgs {
  TrackOptions track;
  std::string twilight, date, at, zone;
  TimeKeepingArgs keeping;  // for --at and --dr-time
  SightOptions sight;
  FormatOption format;
  PlotOption plot;
};

enum class Twilight { morning, evening };

Twilight twilight_of(const std::string& word) {
  if (word == "morning") return Twilight::morning;
  if (word == "evening") return Twilight::evening;
  throw UsageError("--twilight '" + word +
                   "': not a twilight; expected morning or evening, e.g. --twilight evening");
}

// "80°N", "80°30.0'S": a latitude for a message, the minutes only where it
// has them.
std::string latitude_word(double lat) {
  const double tenths = std::round(std::fabs(lat) * 600);
  if (std::fmod(tenths, 600) == 0)
    return std::to_string(static_cast<int>(tenths / 600)) + kDegreeSign + (lat < 0 ? "S" : "N");
  return latitude_named(lat);
}

// The UT moment `zone` seconds ahead of `m` written with its offset:
// "2024-06-02T21:14:00-04:00".
std::string zone_time_text(const almanac::Moment& m, ZoneOffset zone) {
  const std::string local = almanac::iso_utc(almanac::later(m, zone.seconds()));
  return local.substr(0, local.size() - 1) + zone_text(zone);
}

struct PlanMoment {
  almanac::Moment moment;
  std::string twilight;  // "evening twilight", or empty
};

// The twilight of the date at the DR: the Sun's centre crossing 9 degrees
// below the horizon, setting in the evening, rising in the morning, within
// the day of the zone given or else the local day at the DR's longitude.
PlanMoment twilight_moment(const PlanArgs& a, const TrackArgs& track,
                           const std::optional<ZoneOffset>& zone) {
  const Twilight which = twilight_of(a.twilight);
  const almanac::TimeParse date = almanac::parse_date(a.date);
  if (!date.error.empty()) throw UsageError("--date '" + a.date + "': " + date.error);
  const double offset = zone ? zone->seconds() : track.track.dr.lon / 15 * 3600;
  const almanac::Moment start = almanac::later(almanac::start_of_day(date.utc), -offset);
  Track t = track.track;
  if (track.dr_time) t.time = almanac::tt_seconds_from_j2000(*track.dr_time);
  const almanac::ObserverAt observer =
      track.dr_time ? almanac::ObserverAt([t](const almanac::Moment& m) {
        return position_at(t, almanac::tt_seconds_from_j2000(m));
      })
                    : almanac::fixed_observer(t.dr);
  almanac::BodyPlaces sun(almanac::Body{almanac::BodyClass::sun});
  const almanac::Threshold depth = almanac::sun_depression(kPlanDepression);
  const almanac::Crossing direction =
      which == Twilight::evening ? almanac::Crossing::setting : almanac::Crossing::rising;
  const almanac::CrossingSearch search =
      almanac::find_crossings(sun, observer, depth, start, almanac::kSecondsPerDay);
  const char* word = which == Twilight::evening ? "evening" : "morning";
  for (const almanac::CrossingTime& c : search.crossings) {
    if (c.direction == direction) return {c.moment, std::string(word) + " twilight"};
  }
  const GeoPoint at = observer(start);
  const std::string where = latitude_word(at.lat);
  const std::string depth_text = std::string("9") + kDegreeSign + " below the horizon";
  const std::string why = !search.crossings.empty()
                              ? std::string("the Sun does not ") +
                                    (which == Twilight::evening ? "set" : "rise") + " through " +
                                    depth_text + " that day"
                              : std::string("the Sun stays ") +
                                    (search.above_at_start ? "above " : "more than ") + depth_text;
  throw UsageError(
      to_utf8("no " + std::string(word) + " twilight on " + a.date + " at " + where + ": " + why));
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
    return {kept_moment(a.at, keeping, 0, "--at"), ""};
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

CommandOutput run(const PlanArgs& a, const ParseContext& context) {
  const Format format = a.format.format();
  const TimeKeeping keeping = time_keeping_of(a.keeping);
  TrackArgs track = a.track.read(context, keeping);
  std::optional<ZoneOffset> zone;
  if (!a.zone.empty()) zone = parse_zone(a.zone);
  AltitudeRequest conditions = a.sight.request(context);
  a.plot.check("sky.png");
  const PlanMoment when = plan_moment(a, track, zone, keeping);
  track.track.time = almanac::tt_seconds_from_j2000(track.dr_time.value_or(when.moment));

  PlanRequest q;
  q.moment = when.moment;
  q.track = track.track;
  q.conditions = conditions;
  const StarPlan plan = plan_sights(q);

  PlanHeading heading;
  heading.time = almanac::iso_utc(plan.moment);
  heading.twilight = when.twilight;
  std::optional<std::string> zone_time;
  if (zone) {
    zone_time = zone_time_text(plan.moment, *zone);
    heading.zone = "Zone time " + *zone_time;
  }
  const Record record =
      plan_record(plan, heading, zone_time, conditions.eye_height_m, conditions.index_error);
  CommandOutput out;
  if (format == Format::csv && plan.bodies.empty()) {
    out.text = fields_csv_header(plan_body_fields(plan, PlanBody{}));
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
    out.plot = [input = sky_chart_input(plan, record, line), path = *a.plot.path] {
      return write_sky_chart(input, path);
    };
  }
  return out;
}

}  // namespace

CommandRun define_plan(CLI::App& app) {
  auto a = std::make_shared<PlanArgs>();
  a->track.define(app, "the plan's moment");
  app.add_option("--twilight", a->twilight,
                 "morning or evening: the moment the Sun's centre is 9 degrees below the horizon "
                 "on --date at the DR")
      ->option_text("WHICH");
  app.add_option("--date", a->date, "the date of --twilight, 2024-06-02 (the zone's with --zone)")
      ->option_text("DATE");
  app.add_option("--at", a->at, "the moment instead, ISO 8601 (2024-06-03T01:14Z)")
      ->option_text("TIME");
  app.add_option("--zone", a->zone, kZoneHelp)->option_text("+HH:MM");
  define_time_keeping(app, a->keeping);
  a->sight.define(app, {false, false, ""});
  a->format.define(app);
  a->plot.define(app, "the sky chart");
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
