/*
 * Declares the options that describe a vessel's position and motion, then turns the typed strings
 * into a Track. define binds the options to string members, and read parses them once the command
 * line has been taken in. A passage log and hand-typed values are separate paths: with a log,
 * at_seconds rebuilds the whole track for the moment asked, and without one it only moves the
 * time. read also keeps the longitude it found, which zone_warning uses afterwards.
 */
#include "cli/track_options.h"

#include "cli/gps_receiver.h"
#include "cli/gps_watch.h"
#include "cli/sight_args.h"

namespace karvelo::cli {
namespace {

// Serves for the set of the current as well as for the course, so both are held to the same form
// and limits.
constexpr AngleKind kCourse{"a course", 360, "", false, "045"};

}  // namespace

void TrackOptions::define(CLI::App& app, const TrackUse& use) {
  // One value is accepted so that gps can stand alone. A lone latitude therefore gets past the
  // parser as well, and is refused in read.
  CLI::Option* o = app.add_option("--dr", dr, use.dr_help + " (or gps: the receiver's)")
                       ->option_text("LAT LON|gps")
                       ->expected(1, 2)
                       ->allow_extra_args(false);
  if (use.dr_required) o->required();
  app.add_option("--dr-time", dr_time, "the time of the DR (default: " + use.dr_time_default + ")")
      ->option_text("TIME");
  app.add_option("--course", course, "true course through the water, degrees")->option_text("DEG");
  app.add_option("--speed", speed, "speed through the water, knots (with --course)")
      ->option_text("KNOTS");
  app.add_option("--current", current, "the current's set (degrees true) and drift (knots)")
      ->option_text("SET DRIFT")
      ->expected(2)
      ->allow_extra_args(false);
  // Taken before the requirements are checked: with a log no --dr is needed.
  app.add_option("--log", log,
                 "the DR at each moment from a log of the passage (as karvelo track reads it), "
                 "in place of --dr, --dr-time, --course, --speed and --current")
      ->option_text("LOG")
      ->each([o](const std::string&) { o->required(false); });
  share_gpsd_option(app, gpsd,
                    "where gpsd listens, for every reading of the GPS (default localhost:2947)");
}

void TrackArgs::at_seconds(double tt) {
  // Set before the log is looked at: without a log this is the whole change, and position, course,
  // speed and current stay as they were.
  track.time = tt;
  if (!log) return;
  const Passage& p = log->passage;
  if (tt < p.start())
    throw UsageError("--log '" + log_path + "': the moment " + log->clock().text(tt) +
                     " is before the log's first fix (" + log->clock().text(p.start()) + ")");
  const PassageLeg& leg = p.legs()[p.leg_at(tt)];
  // A scratch track carrying just the leg's motion. A leg steered 090 at 10 knots in a current
  // setting 090 at 2 knots makes good 090 at 12.
  Track t;
  t.course = leg.course;
  t.speed = leg.speed;
  t.current_set = leg.current_set;
  t.current_drift = leg.current_drift;
  const CourseDistance cmg = made_good(t);
  // Starting afresh drops any current held before. The leg's current is already inside cmg, so a
  // drift left here would be counted twice.
  track = Track{};
  track.dr = p.at(tt).ep;
  track.time = tt;
  track.course = cmg.course;
  track.speed = cmg.distance_nm;
  // The pointer aims at the passage but shares ownership of the whole log, which keeps the legs
  // alive while it or a copy is held.
  track.along = reckoning_along(std::shared_ptr<const Passage>(log, &log->passage));
}

// The order of the tests decides which option a message names. A log by itself still gives null,
// which is how read tells a lone --log from a mixed one.
const char* TrackOptions::first_given() const {
  if (!dr.empty()) return "--dr";
  if (dr_time) return "--dr-time";
  if (course) return "--course";
  if (speed) return "--speed";
  if (!current.empty()) return "--current";
  return nullptr;
}

TrackArgs TrackOptions::read(const ParseContext& context, const TimeKeeping& keeping) const {
  TrackArgs out;
  Track& t = out.track;
  if (log) {
    if (const char* other = first_given())
      throw UsageError("--log '" + *log + "': in place of --dr, --dr-time, --course, --speed and " +
                       "--current; give the log or " + other + ", not both");
    out.log = std::make_shared<const PassageLog>(read_passage_log(*log, "--log", keeping, context));
    out.log_path = *log;
    // The start is the earliest moment at_seconds accepts, so it gives a valid first track; the
    // caller can move it later with at.
    out.at_seconds(out.log->passage.start());
    read_lon_ = t.dr.lon;
    return out;
  }
  if (dr.size() == 1 && dr[0] == "gps") {
    // The receiver's position at its time, on its course and speed over
    // the ground, unless the course and speed through the water are given.
    if (dr_time)
      throw UsageError("--dr-time '" + *dr_time + "': not with --dr gps, which has its own time");
    const GpsReading gps = read_gps(parse_gpsd_address(gpsd));
    t.dr = gps.position;
    // The receiver's values are taken only as a pair: a course without a speed leaves both at the
    // track's defaults.
    if (!course && !speed && gps.cog && gps.sog) {
      t.course = *gps.cog;
      t.speed = *gps.sog;
    }
    out.dr_time = gps_moment(gps.unix_time);
    out.at(*out.dr_time);
  } else if (dr.size() != 2) {
    // An absent --dr ends here too, so a command that makes it optional must know that a DR or a
    // log was given before calling read.
    throw UsageError("--dr: expected a latitude and a longitude (or gps), e.g. --dr 38:00N 70:10W");
  } else {
    t.dr = {context.signed_angle(dr[0], kLatitude, "--dr"),
            context.signed_angle(dr[1], kLongitude, "--dr")};
  }
  // Compares presence, not values. Past this point both are given or neither is, so testing course
  // alone makes it valid to dereference speed.
  if (course.has_value() != speed.has_value())
    throw UsageError(std::string(course ? "--course '" + *course : "--speed '" + *speed) +
                     "': --course and --speed go together, e.g. --course 045 --speed 12");
  if (course) {
    t.course = context.angle(*course, kCourse, "--course").degrees;
    t.speed = parse_quantity(*speed, "--speed", 0, 100, "a speed in knots", "12");
  }
  if (!current.empty()) {
    if (current.size() != 2)
      throw UsageError("--current: expected the set and the drift, e.g. --current 090 1.5");
    t.current_set = context.angle(current[0], kCourse, "--current").degrees;
    t.current_drift = parse_quantity(current[1], "--current", 0, 20, "a drift in knots", "1.5");
  }
  // With --dr gps a typed time has already been refused, so this cannot replace the receiver's
  // moment.
  if (dr_time) {
    out.dr_time = kept_moment(*dr_time, keeping, 0, "--dr-time");
    out.at(*out.dr_time);
  }
  read_lon_ = t.dr.lon;
  return out;
}

std::vector<std::string> with_zone_warning(std::vector<std::string> warnings,
                                           const TrackOptions& track,
                                           const TimeKeepingArgs& keeping,
                                           const ParseContext& context) {
  if (const std::string w = track.zone_warning(context, time_keeping_of(keeping)); !w.empty())
    warnings.push_back(w);
  return warnings;
}

}  // namespace karvelo::cli
