/*
 * Binds the options for a DR position and a track from it to strings, then turns those strings
 * into values once the command line has been parsed. Nothing typed is read as an angle, speed or
 * time until dr_of, day_moment or track_of is called. track_of builds on the other two, and faults
 * found here leave as UsageError. moment_text goes the other way, from a moment back to text.
 */
#include "cli/day_args.h"

#include <cmath>

#include "cli/almanac_command.h"
#include "cli/angle_arg.h"
#include "cli/output.h"
#include "cli/sight_args.h"

namespace karvelo::cli {
namespace {

constexpr AngleKind kCourse{"a course", 360, "", false, "045"};

}  // namespace

void define_day_track(CLI::App& app, DayTrackArgs& a, bool under_way, const char* dr_help) {
  app.add_option("--dr", a.dr, dr_help)
      ->option_text("LAT LON")
      ->expected(2)
      ->allow_extra_args(false)
      ->required();
  define_time_keeping(app, a.keeping);
  if (!under_way) return;
  app.add_option("--course", a.course, "true course through the water, degrees")
      ->option_text("DEG");
  app.add_option("--speed", a.speed, "speed through the water, knots (with --course)")
      ->option_text("KNOTS");
  app.add_option("--dr-time", a.dr_time, "the time of the DR")->option_text("TIME");
}

GeoPoint dr_of(const DayTrackArgs& a, std::string_view local_degree) {
  if (a.dr.size() != 2)
    throw UsageError("--dr: expected a latitude and a longitude, e.g. --dr 38:00N 70:10W");
  const AngleArg lat = parse_angle(a.dr[0], kLatitude, "--dr", local_degree);
  const AngleArg lon = parse_angle(a.dr[1], kLongitude, "--dr", local_degree);
  // Each AngleArg carries its size and its sign apart; they are joined here into signed degrees.
  return {lat.negative ? -lat.degrees : lat.degrees, lon.negative ? -lon.degrees : lon.degrees};
}

almanac::Moment day_moment(const DayTrackArgs& a, std::string_view text,
                           std::string_view argument) {
  return kept_moment(text, time_keeping_of(a.keeping), std::nullopt, argument);
}

DayTrack track_of(const DayTrackArgs& a, std::string_view local_degree) {
  DayTrack t;
  t.track.dr = dr_of(a, local_degree);
  // True when exactly one of the two was given, and the message quotes that one. Past this check a
  // course implies a speed, so only the course is tested below.
  if (a.course.empty() != a.speed.empty())
    throw UsageError(
        std::string(a.course.empty() ? "--speed '" + a.speed : "--course '" + a.course) +
        "': --course and --speed go together, e.g. --course 045 --speed 12");
  if (!a.course.empty()) {
    t.track.course = parse_angle(a.course, kCourse, "--course", local_degree).degrees;
    t.track.speed = parse_quantity(a.speed, "--speed", 0, 100, "a speed in knots", "12");
  }
  if (!a.dr_time.empty()) {
    t.dr_time = day_moment(a, a.dr_time, "--dr-time");
    t.track.time = almanac::tt_seconds_from_j2000(*t.dr_time);
  }
  return t;
}

std::string moment_text(const almanac::Moment& m) {
  const almanac::UtcTime t = almanac::utc_of(m, 3);
  // A second of 30 prints without decimals, 30.25 as 30.250.
  return almanac::iso_utc(m, t.second == std::floor(t.second) ? 0 : 3);
}

}  // namespace karvelo::cli
