#include "cli/compass_command.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "almanac/bodies.h"
#include "cli/almanac_command.h"
#include "cli/angle_arg.h"
#include "cli/book_rows.h"
#include "cli/faults.h"
#include "cli/fields.h"
#include "cli/sight_book.h"
#include "fix/compass.h"
#include "fix/day_times.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/fix_lines.h"
#include "text/sight_records.h"

namespace karvelo::cli {
namespace {

constexpr AngleKind kCompassBearing{"a compass bearing", 360, "", false, "047"};
constexpr AngleKind kVariation{"a variation", 180, "EW", true, "3.5W"};

std::string u(const std::string& composed) {
  return to_utf8(composed);
}

// One bearing to check, as read.
struct Bearing {
  almanac::Body body;
  almanac::Moment moment;
  std::optional<double> compass;
  std::string where;                          // the book's record it came from: "row 3"
  std::optional<AltitudeRequest> conditions;  // a book's row's own, over the command line's
};

// What the compass check takes from a book: bearings, each with its own
// time kept and its own height of eye and weather.
constexpr BookUse kCompassBook{"compass", false, true, false, false, false, false};

std::string refusal(const CompassResult& r, const std::string& name, const std::string& time,
                    GeoPoint at) {
  switch (r.fault) {
    case CompassFault::not_observable:
      return name + " is a point of the sky, not a body to take a bearing of";
    case CompassFault::below_horizon:
      return "the " + name + " is below the horizon at " + u(latitude_named(at.lat)) + " " +
             u(longitude_named(at.lon)) + " at " + time + " (altitude " + u(altitude_text(r.hc)) +
             "); for its bearing at rising or setting use --amplitude";
    case CompassFault::no_amplitude:
      return "the " + name + " neither rises nor sets at " + u(latitude_named(at.lat)) +
             " that day";
    case CompassFault::none:
      break;
  }
  return "";
}

}  // namespace

void define_compass(CLI::App& app, CompassArgs& a) {
  app.add_option("BOOK", a.book,
                 "a book of bearings instead of --body and --time: CSV or JSON rows of body, "
                 "time and compass (- for standard input)");
  app.add_option("--body", a.body, "the body whose bearing was taken")->option_text("BODY");
  app.add_option("--time", a.time, "the moment of the bearing, ISO 8601")->option_text("TIME");
  a.track.define(
      app, {true, "the position (needed): latitude and longitude", "the first bearing's time"});
  define_time_keeping(app, a.keeping);
  app.add_option("--compass", a.compass, "the compass bearing of the body, degrees")
      ->option_text("DEG");
  app.add_option("--variation", a.variation, "the variation, e.g. 3.5W or 3.5 W")
      ->option_text("DEG E|W")
      ->expected(1, 2)
      ->allow_extra_args(false);
  app.add_flag("--amplitude", a.amplitude,
               "the bearing at rising or setting: the true amplitude, and where the body "
               "stands above the visible horizon then");
  a.sight.define(app, {false, false, ""});
}

std::string run_compass(const CompassArgs& a, Format format, const TextStyle& style,
                        const std::function<std::string()>& read_stdin,
                        std::vector<std::string>* warnings) {
  const std::string_view local_degree = typed_degree(style);
  const ParseContext context{style, {}};
  const TimeKeeping keeping = time_keeping_of(a.keeping);
  TrackArgs track = a.track.read(context, keeping);
  CompassRequest base;
  base.position = track.track.dr;
  base.amplitude = a.amplitude;
  base.conditions = a.sight.request(ParseContext{style, {}});
  if (!a.variation.empty()) {
    std::string text = a.variation[0];
    if (a.variation.size() == 2) text += a.variation[1];
    const AngleArg v = parse_angle(text, kVariation, "--variation", local_degree);
    base.variation = v.negative ? -v.degrees : v.degrees;
  }
  std::vector<Bearing> bearings;
  std::string source;
  if (!a.book.empty()) {
    if (!a.body.empty() || !a.time.empty() || !a.compass.empty())
      throw UsageError("BOOK '" + a.book +
                       "': given with --body, --time or --compass; the book's rows give them");
    const bool from_stdin = a.book == "-";
    source = from_stdin ? "standard input" : "BOOK '" + a.book + "'";
    const std::string text = from_stdin ? read_stdin() : read_book_file(a.book, source);
    // Each row made into its bearing as it is read.
    const BookDefaults defaults{base.conditions, keeping, option_arguments(a.sight)};
    for_each_book_row(
        text, source, defaults, kCompassBook, local_degree,
        [&](std::size_t n) { bearings.reserve(n); },
        [&](BookRow&& row) {
          bearings.push_back({*row.body, row.moment, row.compass, row.where,
                              row_conditions(row, base.conditions)});
        });
    if (bearings.empty()) throw UsageError(source + ": no bearings");
  } else {
    if (a.body.empty())
      throw UsageError(
          "--body: missing; expected the body whose bearing was taken, e.g. --body sun");
    if (a.time.empty())
      throw UsageError(
          "--time: missing; expected the moment of the bearing, e.g. --time "
          "2024-06-02T14:00:00Z");
    Bearing b;
    b.body = body_of(a.body, "--body");
    b.moment = kept_moment(a.time, keeping, 0, "--time");
    if (!a.compass.empty())
      b.compass = parse_angle(a.compass, kCompassBearing, "--compass", local_degree).degrees;
    bearings.push_back(b);
  }

  // Under way, each bearing is taken where the vessel is then.
  if (!track.dr_time) track.at(bearings.front().moment);
  std::vector<CompassResult> results;
  std::vector<CompassNames> names;
  for (std::size_t i = 0; i < bearings.size(); ++i) {
    CompassRequest q = base;
    q.position = dr_at(track.track, bearings[i].moment);
    q.body = bearings[i].body;
    q.moment = bearings[i].moment;
    q.compass = bearings[i].compass;
    if (bearings[i].conditions) q.conditions = *bearings[i].conditions;
    const CompassResult r = compute_compass(q);
    const std::string name = almanac::body_name(q.body);
    const std::string time = almanac::iso_utc(q.moment);
    if (!r.ok()) {
      const std::string where =
          source.empty() ? "--body '" + a.body + "': " : source + " " + bearings[i].where + ": ";
      throw UsageError(where + refusal(r, name, time, q.position));
    }
    results.push_back(r);
    names.push_back({name, time});
    const std::string warning = compass_error_warning(r, names.back(), bearings[i].where);
    if (warnings && !warning.empty()) warnings->push_back(with_degree(warning, style.degree));
  }

  const CompassMeans means = mean_of(results);
  if (a.book.empty())
    return record_output(compass_record(results, names, means, false), format, style);
  // A book's rows written as each is made: no row's fields outlive it.
  if (format == Format::text)
    return lines_text(compass_book_lines(results, names, means), style.degree);
  std::ostringstream out;
  if (format == Format::csv) {
    out << fields_csv_header(bearing_fields(results[0], names[0]));
    for (std::size_t i = 0; i < results.size(); ++i)
      out << fields_csv_row(bearing_fields(results[i], names[i]));
    out << fields_csv_row(compass_mean_fields(means));
    return out.str();
  }
  JsonStream json(out);
  json.begin_list("bearings");
  for (std::size_t i = 0; i < results.size(); ++i)
    json.item(bearing_fields(results[i], names[i]));
  json.end_list();
  json.field(group_field("mean", compass_mean_fields(means)));
  json.begin_list("lines");
  for (const std::string& line : compass_book_lines(results, names, means))
    json.item(Field("", to_utf8(line)));
  json.end_list();
  json.end();
  return out.str();
}

// The command in the shape of the others (see commands.h): its arguments
// and --format, and its run reading standard input through the context.
CommandRun define_compass(CLI::App& app) {
  struct Command {
    CompassArgs args;
    FormatOption format;
  };
  auto c = std::make_shared<Command>();
  define_compass(app, c->args);
  c->format.define(app);
  return [c](const ParseContext& context) {
    CommandOutput out;
    out.text =
        run_compass(c->args, c->format.format(), context.style, context.read_stdin, &out.warnings);
    out.warnings =
        with_zone_warning(std::move(out.warnings), c->args.track, c->args.keeping, context);
    return out;
  };
}

}  // namespace karvelo::cli
