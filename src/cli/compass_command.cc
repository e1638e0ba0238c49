#include "cli/compass_command.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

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
#include "text/time_scale_text.h"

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
// time kept and its own height of eye, weather and index error (which, as
// --ie, corrects no reading of a bearing).
constexpr BookUse kCompassBook{"compass", false, true, false, false, false};

// Gives only the reason; run_compass puts the option or the book's record in front of it. Fault
// none yields an empty string, so call this only for a result that is not ok.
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

namespace {

// The request every bearing shares: where, the sight's conditions and the
// variation, read from the options.
CompassRequest base_request(const CompassArgs& a, const TrackArgs& track, const TextStyle& style,
                            std::string_view local_degree) {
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
  return base;
}

// The bearings of a book, each row made into its bearing as it is read.
std::vector<Bearing> book_bearings(const CompassArgs& a, const CompassRequest& base,
                                   TimeKeeping keeping, std::string_view local_degree,
                                   const std::function<std::string()>& read_stdin,
                                   std::string& source) {
  if (!a.body.empty() || !a.time.empty() || !a.compass.empty())
    throw UsageError("BOOK '" + a.book +
                     "': given with --body, --time or --compass; the book's rows give them");
  const bool from_stdin = a.book == "-";
  source = from_stdin ? "standard input" : "BOOK '" + a.book + "'";
  const std::string text = from_stdin ? read_stdin() : read_book_file(a.book, source);
  std::vector<Bearing> bearings;
  const BookDefaults defaults{base.conditions, keeping, option_arguments(a.sight)};
  for_each_book_row(
      text, source, defaults, kCompassBook, local_degree,
      [&](std::size_t n) { bearings.reserve(n); },
      [&](BookRow&& row) {
        bearings.push_back(
            {*row.body, row.moment, row.compass, row.where, row_conditions(row, base.conditions)});
      });
  if (bearings.empty()) throw UsageError(source + ": no bearings");
  return bearings;
}

// The one bearing --body, --time and --compass give.
Bearing option_bearing(const CompassArgs& a, TimeKeeping keeping, std::string_view local_degree) {
  if (a.body.empty())
    throw UsageError("--body: missing; expected the body whose bearing was taken, e.g. --body sun");
  if (a.time.empty())
    throw UsageError(
        "--time: missing; expected the moment of the bearing, e.g. --time "
        "2024-06-02T14:00:00Z");
  Bearing b;
  b.body = body_of(a.body, "--body");
  b.moment = kept_moment(a.time, keeping, 0, "--time");
  if (!a.compass.empty())
    b.compass = parse_angle(a.compass, kCompassBearing, "--compass", local_degree).degrees;
  return b;
}

// The bearings worked, in order, each where the vessel is at its time;
// their means; and the warning of each error too large to be likely.
struct WorkedBearings {
  std::vector<NamedBearing> bearings;
  CompassMeans means;
  std::vector<std::string> warnings;
};

// Each bearing worked from the shared request; one that cannot be (the
// body below the horizon, one that never rises) is refused, naming its
// row of `source` or, without a book, --body.
WorkedBearings work_bearings(const std::vector<Bearing>& bearings, const CompassRequest& base,
                             const Track& track, const std::string& source,
                             const std::string& body_arg, const TextStyle& style) {
  WorkedBearings worked;
  worked.bearings.reserve(bearings.size());
  CompassMeanSum sum;
  for (const Bearing& bearing : bearings) {
    CompassRequest q = base;
    q.position = dr_at(track, bearing.moment);
    q.body = bearing.body;
    q.moment = bearing.moment;
    q.compass = bearing.compass;
    if (bearing.conditions) q.conditions = *bearing.conditions;
    const CompassResult r = compute_compass(q);
    const std::string name = almanac::body_name(q.body);
    const std::string time = almanac::iso_utc(q.moment);
    if (!r.ok()) {
      const std::string where =
          source.empty() ? "--body '" + body_arg + "': " : source + " " + bearing.where + ": ";
      throw UsageError(where + refusal(r, name, time, q.position));
    }
    worked.bearings.push_back({r, {name, time}});
    sum.add(r);
    const std::string warning =
        compass_error_warning(r, worked.bearings.back().names, bearing.where);
    if (!warning.empty()) worked.warnings.push_back(with_degree(warning, style.degree));
  }
  worked.means = sum.means();
  return worked;
}

// What a book's output is composed from, held until it is written.
struct BookOutput {
  std::vector<NamedBearing> bearings;
  CompassMeans means;
  Format format = Format::text;
  std::string degree;
};

// A book's output, bearing by bearing: no row's fields outlive it.
void write_book(std::ostream& out, const BookOutput& o) {
  if (o.format == Format::text) {
    for (const std::string& line : compass_book_lines(o.bearings, o.means))
      out << with_degree(line, o.degree) << '\n';
    return;
  }
  if (o.format == Format::csv) {
    out << fields_csv_header(bearing_fields(o.bearings[0].result, o.bearings[0].names));
    for (const NamedBearing& b : o.bearings)
      out << fields_csv_row(bearing_fields(b.result, b.names));
    out << fields_csv_row(compass_mean_fields(o.means));
    return;
  }
  JsonStream json(out);
  json.begin_list("bearings");
  for (const NamedBearing& b : o.bearings)
    json.item(bearing_fields(b.result, b.names));
  json.end_list();
  json.field(group_field("mean", compass_mean_fields(o.means)));
  json.begin_list("lines");
  for (const std::string& line : compass_book_lines(o.bearings, o.means))
    json.item(Field("", to_utf8(line)));
  json.end_list();
  json.end();
}

}  // namespace

CommandOutput run_compass(const CompassArgs& a, Format format, const ParseContext& context) {
  const std::string_view local_degree = context.local_degree();
  const TimeKeeping keeping = time_keeping_of(a.keeping);
  // Standard input reaches the track too: a log may come on it (--log -).
  TrackArgs track = a.track.read(context, keeping);
  const CompassRequest base = base_request(a, track, context.style, local_degree);
  std::string source;
  const std::vector<Bearing> bearings =
      a.book.empty() ? std::vector<Bearing>{option_bearing(a, keeping, local_degree)}
                     : book_bearings(a, base, keeping, local_degree, context.read_stdin, source);
  // Under way, each bearing is taken where the vessel is then.
  if (!track.dr_time) track.at(bearings.front().moment);
  WorkedBearings worked = work_bearings(bearings, base, track.track, source, a.body, context.style);

  CommandOutput output;
  output.warnings = std::move(worked.warnings);
  if (a.book.empty()) {
    const NamedBearing& one = worked.bearings.front();
    Record record = compass_record(one.result, one.names);
    add_time_scales(record, bearings[0].moment);
    output.text = record_output(record, format, context.style);
    return output;
  }
  auto book = std::make_shared<BookOutput>(
      BookOutput{std::move(worked.bearings), worked.means, format, context.style.degree});
  output.write = [book](std::ostream& out) { write_book(out, *book); };
  return output;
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
    CommandOutput out = run_compass(c->args, c->format.format(), context);
    out.warnings =
        with_zone_warning(std::move(out.warnings), c->args.track, c->args.keeping, context);
    return out;
  };
}

}  // namespace karvelo::cli
