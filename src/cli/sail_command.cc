// `karvelo sail --from LAT LON --to LAT LON`: the sailings between two
// positions. The great circle with its vertex and waypoints, the rhumb line
// and what the great circle saves, the composite sailing with --limit, the
// time to go and the ETA with --speed, and beside them the distances on the
// WGS 84 ellipsoid; worked once, shown as text, CSV or JSON.
#include <cmath>
#include <memory>

#include "cli/angle_arg.h"
#include "cli/commands.h"
#include "cli/fields.h"
#include "cli/sight_args.h"
#include "cli/time_args.h"
#include "cli/usage_error.h"
#include "fix/sailings.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/figures.h"
#include "text/fix_lines.h"

namespace karvelo::cli {
namespace {

// Turns two typed positions into the sailings between them and formats the answer. define_sail
// binds the options to one shared SailArgs and returns a closure that calls run once parsing is
// done. run turns the texts into a SailingRequest, has work_sailings work it a single time, lets
// refuse_fault stop a result that can't be shown, and adds a SailTiming when a speed was given.
// sail_record then draws the text lines, the JSON fields and the CSV rows from that same result,
// so the formats can't disagree. route_nm decides for all of them which route the ETA follows.
struct SailArgs {
  // Each holds a latitude and then a longitude, still as typed; position_arg checks the count
  // before it indexes them.
  std::vector<std::string> from, to;
  // Kept as typed and not as numbers, so that a refusal can quote the user's own text. An empty
  // optional means the option was not given, which run and refuse_fault tell apart from a bad
  // value.
  std::optional<std::string> every, limit, speed, from_time;
  TimeKeepingArgs keeping;
  FormatOption format;
};

// The latitude must come first: each value is read with its own axis, and the option's name goes
// along so that a bad angle is reported against --from or --to.
GeoPoint position_arg(const std::vector<std::string>& v, const char* option,
                      const ParseContext& c) {
  if (v.size() != 2)
    throw UsageError(std::string(option) + ": expected a latitude and a longitude, e.g. " + option +
                     " 38:00N 30:00W");
  return {c.signed_angle(v[0], kLatitude, option), c.signed_angle(v[1], kLongitude, option)};
}

// --every 5deg (of longitude) or 300nm (along the route).
WaypointSpacing spacing_arg(const std::string& text) {
  std::size_t end = 0;
  double x = 0;
  try {
    x = std::stod(text, &end);
  } catch (const std::exception&) {
    // std::stod throws both when no number starts the text and when the number is out of range.
    // Both end here with zero characters read, which the check below refuses with the same
    // message.
    end = 0;
  }
  // Whatever follows the number is the unit, with nothing trimmed: "5deg" gives 5 and "deg", while
  // "5 deg" leaves " deg" with its blank, which matches no unit and is refused.
  std::string unit = text.substr(end);
  for (char& ch : unit)
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const std::string bad = "--every '" + text + "': ";
  // The finite check matters because std::stod also reads "inf" and "nan", and a NaN would slip
  // past the comparisons with the bounds below.
  if (end == 0 || !std::isfinite(x) || x <= 0)
    throw UsageError(bad + "expected a spacing with its unit, e.g. --every 5deg or --every 300nm");
  // Just one of the two members is set, and which one tells work_sailings how the waypoints are
  // spaced. The bounds themselves are accepted: 180 and 0.01 degrees, or 0.1 NM.
  WaypointSpacing s;
  if (unit == "deg" || unit == "d" || unit == "\u00B0") {
    if (x > 180) throw UsageError(bad + "more than 180 degrees of longitude");
    if (x < 0.01) throw UsageError(bad + "less than 0.01 degrees of longitude");
    s.degrees = x;
  } else if (unit == "nm") {
    if (x < 0.1) throw UsageError(bad + "less than 0.1 NM");
    s.nm = x;
  } else {
    throw UsageError(bad +
                     "expected the unit deg (of longitude) or nm (along the route), e.g. "
                     "--every 5deg or --every 300nm");
  }
  return s;
}

std::string course_words(double c) {
  return bearing_text(c);
}

// Rounds to whole minutes once, before splitting, so that a part never shows as 60. 1.999 hours is
// 119.94 minutes, rounded to 120 and shown as "2h 00m"; 50.5 hours is 3030 minutes, shown as "2d
// 02h 30m".
std::string duration_text(double hours) {
  const long long minutes = std::llround(hours * 60);
  const long long days = minutes / (24 * 60), h = minutes / 60 % 24, m = minutes % 60;
  char buf[48];
  if (days > 0)
    std::snprintf(buf, sizeof buf, "%lldd %02lldh %02lldm", days, h, m);
  else
    std::snprintf(buf, sizeof buf, "%lldh %02lldm", h, m);
  return buf;
}

// The numbers go out unrounded beside the text a reader sees. position_text passes through to_utf8
// here, as do the other angle texts put in fields, while the text lines take it as it comes.
Field point_group(const char* name, GeoPoint p) {
  return group_field(name, {{"lat", p.lat}, {"lon", p.lon}, {"text", to_utf8(position_text(p))}});
}

// The items are groups with an empty name, since a list's entries have no key of their own. An
// empty route still gives a "waypoints" list, so a JSON reader finds the key whether or not there
// are waypoints.
Field waypoints_list(const std::vector<Waypoint>& w) {
  std::vector<Field> out;
  for (const Waypoint& p : w)
    out.push_back(group_field("", {{"lat", p.position.lat},
                                   {"lon", p.position.lon},
                                   {"course", p.course},
                                   {"distance_nm", p.distance_nm},
                                   {"text", to_utf8(position_text(p.position))},
                                   {"course_text", to_utf8(bearing_text(p.course))}}));
  return list_field("waypoints", std::move(out));
}

// Writes nothing for an empty list, not even the heading. The great circle and the composite share
// this table, so a change of its columns shows in both.
void waypoint_lines(std::vector<std::string>& lines, const std::vector<Waypoint>& w) {
  if (w.empty()) return;
  lines.push_back("  Waypoint  Position              Course  From start");
  for (std::size_t i = 0; i < w.size(); ++i) {
    std::string n = std::to_string(i + 1);
    // Ten characters is the width of "Waypoint" and its two blanks in the heading, so the
    // positions start under their own title.
    n.resize(10, ' ');
    std::string pos = position_text(w[i].position);
    // Pads to the heading's 22 characters but keeps at least two blanks before the course. A
    // position of 18 characters is padded to 22; one of 21 becomes 23, pushing its row out by one
    // instead of running into the course.
    pos.resize(std::max<std::size_t>(pos.size() + 2, 22), ' ');
    lines.push_back("  " + n + pos + bearing_text(w[i].course) + "  " + nm_text(w[i].distance_nm) +
                    " NM");
  }
}

// The sign is written apart from the hours, because dividing a negative zd by 60 would lose it
// below one hour: -30 gives "ZD -0:30". Whole hours leave the minutes out, so 300 gives "ZD +5"
// and 330 gives "ZD +5:30".
std::string zone_name(int zd) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "ZD %c%d", zd < 0 ? '-' : '+', std::abs(zd) / 60);
  std::string s = buf;
  if (zd % 60) s += ":" + std::to_string(std::abs(zd) % 60);
  return s;
}

// With --speed: the time to go along the route from `start` and the ETA,
// in UT and in the zone `zd` minutes (ZD) from it.
struct SailTiming {
  // In knots. It divides the distance in sail_lines and eta_group, so it must not be zero; run
  // accepts nothing below 0.1.
  double speed = 0;
  almanac::Moment start, eta;
  // Positive where zone time is behind UT, so it is subtracted from UT to get the zone's clock.
  int zd = 0;
};

// The route sailed: the composite where there is one, else the great circle.
double route_nm(const SailingResult& r) {
  // The ETA in run, the time to go in the text, the CSV's eta row and the JSON's eta group all
  // take their distance from here. Reading one of the distances directly would let them disagree
  // under --limit.
  return r.composite ? r.composite->distance_nm : r.great_circle.distance_nm;
}

// A moment in the zone time `zd` minutes from UT, ISO 8601 without an offset.
std::string zone_time(const almanac::Moment& m, int zd) {
  // Zone time is UT less ZD, and later() takes seconds, hence the minus and the 60. With zd 300,
  // 12:00 UT is moved by -18000 s to 07:00. The Z that iso_utc ends with must then go, as it would
  // claim the time is UT.
  std::string t = almanac::iso_utc(almanac::later(m, -zd * 60.0));
  if (!t.empty() && t.back() == 'Z') t.pop_back();
  return t;
}

// The composite sailing's lines under --limit: the route along the limit,
// or that none is needed.
void composite_lines(std::vector<std::string>& lines, const SailingRequest& q,
                     const SailingResult& r) {
  // Three outcomes: no limit asked for, no lines at all; a limit but no composite, one line saying
  // so; a composite, its figures and waypoints.
  if (!q.limit) return;
  lines.push_back("");
  if (!r.composite) {
    lines.push_back("Composite, limit " + latitude_named(*q.limit) +
                    ": not needed, the great circle keeps within it");
    return;
  }
  const Composite& c = *r.composite;
  lines.push_back("Composite, limit " + latitude_named(*q.limit) + "  distance " +
                  nm_text(c.distance_nm) + " NM, " + nm_text(c.parallel_nm) +
                  " NM along the parallel, " + nm_text(c.distance_nm - r.great_circle.distance_nm) +
                  " NM more than the great circle");
  lines.push_back("  meets the parallel at " + position_text(c.first_vertex) + ", leaves it at " +
                  position_text(c.second_vertex));
  waypoint_lines(lines, c.waypoints);
}

// The lines of the text: the great circle, the rhumb line, the composite,
// the ellipsoid's distances, and with a speed the time to go and the ETA.
std::vector<std::string> sail_lines(const SailingRequest& q, const SailingResult& r,
                                    const std::optional<SailTiming>& timing) {
  const GreatCircle& gc = r.great_circle;
  std::vector<std::string> lines;
  lines.push_back("From " + position_text(q.from) + " to " + position_text(q.to) +
                  "   (on the sphere, 1' = 1 NM)");
  lines.push_back("");
  lines.push_back("Great circle  initial course " + course_words(gc.initial_course) + ", final " +
                  course_words(gc.final_course) + ", distance " + nm_text(gc.distance_nm) + " NM");
  lines.push_back("  vertex " + position_text(gc.vertex) +
                  (gc.vertex_on_route ? " (on the route)" : " (beyond the route)"));
  waypoint_lines(lines, gc.waypoints);
  lines.push_back("Rhumb line    course " + course_words(r.rhumb.course) + ", distance " +
                  nm_text(r.rhumb.distance_nm) + " NM");
  // Rhumb line less great circle, the same difference the JSON gives as difference_nm.
  lines.push_back("  the great circle is " + nm_text(r.rhumb.distance_nm - gc.distance_nm) +
                  " NM shorter");
  composite_lines(lines, q, r);
  lines.push_back("");
  lines.push_back("WGS 84 ellipsoid (GeographicLib): geodesic " + nm_text(r.ellipsoid.geodesic_nm) +
                  " NM, initial course " + course_words(r.ellipsoid.geodesic_initial) +
                  "; rhumb line " + nm_text(r.ellipsoid.rhumb_nm) + " NM, course " +
                  course_words(r.ellipsoid.rhumb_course));
  if (timing) {
    lines.push_back("");
    lines.push_back("At " + fixed_text(timing->speed, 1) + " kn along the " +
                    (r.composite ? "composite" : "great circle") + ": " +
                    duration_text(route_nm(r) / timing->speed) + " to go from " +
                    almanac::iso_utc(timing->start));
    lines.push_back("  ETA " + almanac::iso_utc(timing->eta) + "  (" +
                    zone_time(timing->eta, timing->zd) + " " + zone_name(timing->zd) + ")");
  }
  return lines;
}

// A row of the CSV: a route or a waypoint, its cells empty where it has
// no such value.
Field route_row(const char* kind, std::optional<std::size_t> n, std::optional<GeoPoint> p,
                std::optional<double> course, std::optional<double> distance,
                const std::string& text) {
  // An empty optional is passed on as an empty number, so each row has the same cells in the same
  // order and the columns line up. The waypoint number is turned into a double because
  // number_field takes its value as one.
  return group_field("", {text_field("kind", kind),
                          number_field("n", n ? std::optional(double(*n)) : std::nullopt),
                          number_field("lat", p ? std::optional(p->lat) : std::nullopt),
                          number_field("lon", p ? std::optional(p->lon) : std::nullopt),
                          number_field("course", course), number_field("distance_nm", distance),
                          text_field("text", to_utf8(text))});
}

// The rows are numbered from 1, as in the text's table. The kind tells the great circle's
// waypoints from the composite's, whose numbers start again at 1.
void waypoint_rows(std::vector<Field>& rows, const char* kind, const std::vector<Waypoint>& w) {
  for (std::size_t i = 0; i < w.size(); ++i)
    rows.push_back(route_row(kind, i + 1, w[i].position, w[i].course, w[i].distance_nm,
                             position_text(w[i].position)));
}

// The CSV's rows: a row for each route and each waypoint.
std::vector<Field> sail_rows(const SailingRequest& q, const SailingResult& r,
                             const std::optional<SailTiming>& timing) {
  const GreatCircle& gc = r.great_circle;
  std::vector<Field> rows;
  // An empty brace in these calls is a cell left blank: the route rows have no position, the
  // vertex no course or distance. The final course is given at the destination, where it applies.
  rows.push_back(
      route_row("great_circle", {}, {}, gc.initial_course, gc.distance_nm,
                bearing_text(gc.initial_course) + " " + nm_text(gc.distance_nm) + " NM"));
  rows.push_back(
      route_row("final_course", {}, q.to, gc.final_course, {}, bearing_text(gc.final_course)));
  rows.push_back(route_row("vertex", {}, gc.vertex, {}, {}, position_text(gc.vertex)));
  waypoint_rows(rows, "waypoint", gc.waypoints);
  rows.push_back(
      route_row("rhumb", {}, {}, r.rhumb.course, r.rhumb.distance_nm,
                bearing_text(r.rhumb.course) + " " + nm_text(r.rhumb.distance_nm) + " NM"));
  if (r.composite) {
    // The course cell stays empty, as the composite changes course along its legs; its waypoint
    // rows carry the courses.
    rows.push_back(route_row("composite", {}, {}, {}, r.composite->distance_nm,
                             nm_text(r.composite->distance_nm) + " NM"));
    waypoint_rows(rows, "composite_waypoint", r.composite->waypoints);
  }
  rows.push_back(route_row("geodesic", {}, {}, r.ellipsoid.geodesic_initial,
                           r.ellipsoid.geodesic_nm, nm_text(r.ellipsoid.geodesic_nm) + " NM"));
  rows.push_back(route_row("ellipsoid_rhumb", {}, {}, r.ellipsoid.rhumb_course,
                           r.ellipsoid.rhumb_nm, nm_text(r.ellipsoid.rhumb_nm) + " NM"));
  if (timing)
    rows.push_back(route_row("eta", {}, {}, {}, route_nm(r), almanac::iso_utc(timing->eta)));
  return rows;
}

Field great_circle_group(const GreatCircle& gc) {
  return group_field(
      "great_circle",
      {{"initial_course", gc.initial_course},
       {"final_course", gc.final_course},
       {"distance_nm", gc.distance_nm},
       group_field("vertex", {{"lat", gc.vertex.lat},
                              {"lon", gc.vertex.lon},
                              {"on_route", gc.vertex_on_route},
                              {"text", to_utf8(position_text(gc.vertex))}}),
       waypoints_list(gc.waypoints),
       {"text", to_utf8(bearing_text(gc.initial_course) + " " + nm_text(gc.distance_nm) + " NM")}});
}

Field composite_group(double limit, const Composite& c) {
  return group_field("composite", {{"limit", limit},
                                   {"distance_nm", c.distance_nm},
                                   {"parallel_nm", c.parallel_nm},
                                   point_group("first_vertex", c.first_vertex),
                                   point_group("second_vertex", c.second_vertex),
                                   waypoints_list(c.waypoints)});
}

// The hours are unrounded and the text is rounded to the minute. zd goes out in hours, so 330
// minutes becomes 5.5.
Field eta_group(const SailingResult& r, const SailTiming& t) {
  const double nm = route_nm(r);
  return group_field("eta", {{"speed", t.speed},
                             {"route", r.composite ? "composite" : "great_circle"},
                             {"distance_nm", nm},
                             {"hours", nm / t.speed},
                             {"from", almanac::iso_utc(t.start)},
                             {"ut", almanac::iso_utc(t.eta)},
                             {"zone_time", zone_time(t.eta, t.zd)},
                             {"zd", t.zd / 60.0},
                             {"text", duration_text(nm / t.speed)}});
}

// The sailings' record: the lines, the JSON's fields and the CSV's rows (a
// row a route and waypoint), from the one worked result.
Record sail_record(const SailingRequest& q, const SailingResult& r,
                   const std::optional<SailTiming>& timing) {
  const GreatCircle& gc = r.great_circle;
  Record record;
  // The lines are built first because the record carries them twice: as its text and, further
  // down, as a field.
  record.lines = sail_lines(q, r, timing);
  record.fields = {point_group("from", q.from),
                   point_group("to", q.to),
                   great_circle_group(gc),
                   group_field("rhumb", {{"course", r.rhumb.course},
                                         {"distance_nm", r.rhumb.distance_nm},
                                         {"text", to_utf8(bearing_text(r.rhumb.course) + " " +
                                                          nm_text(r.rhumb.distance_nm) + " NM")}}),
                   {"difference_nm", r.rhumb.distance_nm - gc.distance_nm}};
  // Without --limit the JSON has no composite key. With a limit that the great circle already
  // keeps within, the key is there and null, so a reader can tell "not asked" from "not needed".
  if (q.limit)
    record.fields.push_back(r.composite ? composite_group(*q.limit, *r.composite)
                                        : null_field("composite"));
  record.fields.push_back(
      group_field("ellipsoid", {{"geodesic_nm", r.ellipsoid.geodesic_nm},
                                {"rhumb_nm", r.ellipsoid.rhumb_nm},
                                {"geodesic_initial_course", r.ellipsoid.geodesic_initial},
                                {"geodesic_final_course", r.ellipsoid.geodesic_final},
                                {"rhumb_course", r.ellipsoid.rhumb_course}}));
  if (timing) record.fields.push_back(eta_group(r, *timing));
  record.fields.push_back(lines_field(record.lines));
  // run looks this list up by the name "rows" and uses it without a check, so the name must stay
  // the same in both places.
  record.fields.push_back(csv_only(list_field("rows", sail_rows(q, r, timing))));
  return record;
}

// A sailing that cannot be worked, refused naming the option at fault.
void refuse_fault(const SailingResult& r, const SailArgs& a) {
  // The faults named here throw, all but none, so the waypoint count after the switch is reached
  // with a sailing that was worked.
  switch (r.fault) {
    case SailingFault::none:
      break;
    case SailingFault::same_point:
      throw UsageError("--to: the same position as --from; there is no sailing between them");
    case SailingFault::antipodal:
      throw UsageError(
          "--to: the antipode of --from; every great circle through one passes through the "
          "other");
    case SailingFault::limit_crossed:
      throw UsageError("--limit '" + *a.limit +
                       "': an end of the route lies beyond it (or it is the equator); the limit "
                       "is a latitude nearer the pole than both ends");
  }
  // Waypoints past the most a route is given would be cut short: refused.
  if (r.great_circle.waypoints.size() >= kMostWaypoints ||
      (r.composite && r.composite->waypoints.size() >= kMostWaypoints))
    throw UsageError("--every '" + *a.every + "': more than " + std::to_string(kMostWaypoints) +
                     " waypoints on this route; give a wider spacing");
}

CommandOutput run(const SailArgs& a, const ParseContext& context) {
  const Format format = a.format.format();
  SailingRequest q;
  q.from = position_arg(a.from, "--from", context);
  q.to = position_arg(a.to, "--to", context);
  if (a.every) q.every = spacing_arg(*a.every);
  if (a.limit) q.limit = context.signed_angle(*a.limit, kLatitude, "--limit");
  // Worked out even when --from-time is absent, because its zone also sets the clock the ETA is
  // shown in.
  const TimeKeeping keeping = time_keeping_of(a.keeping);
  std::optional<double> speed;
  if (a.speed) speed = parse_quantity(*a.speed, "--speed", 0.1, 100, "a speed in knots", "6");
  if (a.from_time && !speed)
    throw UsageError("--from-time '" + *a.from_time + "': goes with --speed, e.g. --speed 6");
  const SailingResult r = work_sailings(q);
  // Must come before the result is timed or written, since the code after it takes the routes as
  // worked.
  refuse_fault(r, a);
  std::optional<SailTiming> timing;
  if (speed) {
    const almanac::Moment start =
        a.from_time ? kept_moment(*a.from_time, keeping, 0, "--from-time") : almanac::moment_now();
    // NM over knots gives hours, and later() wants seconds: 300 NM at 6 knots is 50 hours, or
    // 180000 s after the start. With no zone known zd is 0, and the zone's clock then reads the
    // same as UT.
    timing = SailTiming{*speed, start, almanac::later(start, route_nm(r) / *speed * 3600),
                        keeping.zd_minutes.value_or(0)};
  }
  const Record record = sail_record(q, r, timing);
  CommandOutput out;
  // CSV is made from the rows alone; the other formats go through record_output, which is given
  // the whole record.
  out.text = format == Format::csv ? fields_csv_rows(record.find("rows")->items)
                                   : record_output(record, format, context.style);
  return out;
}

}  // namespace

CommandRun define_sail(CLI::App& app) {
  // The options keep references into this object and are filled after define_sail has returned.
  // The closure's copy of the pointer keeps it alive until the command runs; a local SailArgs
  // would be gone by then.
  auto a = std::make_shared<SailArgs>();
  app.add_option("--from", a->from, "the point of departure (needed): latitude and longitude")
      ->option_text("LAT LON")
      ->expected(2)
      ->allow_extra_args(false)
      ->required();
  app.add_option("--to", a->to, "the destination (needed): latitude and longitude")
      ->option_text("LAT LON")
      ->expected(2)
      ->allow_extra_args(false)
      ->required();
  app.add_option("--every", a->every,
                 "great-circle waypoints at each multiple of this much longitude (5deg) or this "
                 "far apart along the route (300nm)")
      ->option_text("SPACING");
  app.add_option("--limit", a->limit,
                 "the composite sailing, keeping to this latitude (a limiting parallel)")
      ->option_text("LAT");
  app.add_option("--speed", a->speed, "the speed made good, knots: the time to go and the ETA")
      ->option_text("KNOTS");
  app.add_option("--from-time", a->from_time, "the time of departure for the ETA (default: now)")
      ->option_text("TIME");
  define_time_keeping(app, a->keeping);
  a->format.define(app);
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
