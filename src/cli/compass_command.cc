#include "cli/compass_command.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "almanac/bodies.h"
#include "cli/almanac_command.h"
#include "cli/angle_arg.h"
#include "cli/fields.h"
#include "cli/sight_book.h"
#include "fix/compass.h"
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
  std::string where;  // the book's record it came from: "row 3"
};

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
  define_day_track(app, a.track, false, "the position (needed): latitude and longitude");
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
                        const std::function<std::string()>& read_stdin) {
  const std::string_view local_degree = typed_degree(style);
  CompassRequest base;
  base.position = dr_of(a.track, local_degree);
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
    // Each record made into its bearing as it is read.
    const auto take = [&](SightRecord&& r) {
      try {
        auto need = [&r](const char* name) -> const std::string& {
          const auto it = r.cells.find(name);
          if (it == r.cells.end())
            throw UsageError(std::string(name) +
                             ": missing; a bearing gives body, time and compass");
          return it->second;
        };
        Bearing b;
        b.body = body_of(need("body"), "body");
        b.moment = day_moment(a.track, need("time"), "time");
        b.compass = parse_angle(need("compass"), kCompassBearing, "compass", local_degree).degrees;
        b.where = r.where;
        bearings.push_back(b);
      } catch (const UsageError& e) {
        throw UsageError(source + " " + r.where + ": " + e.what());
      }
    };
    for_each_sight_record(text, source, {[&](std::size_t n) { bearings.reserve(n); }, take});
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
    b.moment = day_moment(a.track, a.time, "--time");
    if (!a.compass.empty())
      b.compass = parse_angle(a.compass, kCompassBearing, "--compass", local_degree).degrees;
    bearings.push_back(b);
  }

  std::vector<CompassResult> results;
  std::vector<CompassNames> names;
  for (std::size_t i = 0; i < bearings.size(); ++i) {
    CompassRequest q = base;
    q.body = bearings[i].body;
    q.moment = bearings[i].moment;
    q.compass = bearings[i].compass;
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
  }

  const bool book = !a.book.empty();
  const Record record = compass_record(results, names, mean_of(results), book);
  if (format != Format::csv || !book) return record_output(record, format, style);
  const Field& mean = *record.find("mean");
  return fields_csv_rows(record.find("bearings")->items) + fields_csv_row(mean.items);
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
    return CommandOutput{
        run_compass(c->args, c->format.format(), context.style, context.read_stdin)};
  };
}

}  // namespace karvelo::cli
