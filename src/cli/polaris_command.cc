/*
 * Works out latitude from one sight of Polaris given as options and returns it as text, CSV or
 * JSON. The one-argument define_polaris registers the options and hands back the function that
 * does the work after parsing. run_polaris reads the time first, since the DR is wanted at that
 * moment, then the altitude, and turns each fault of the calculation into a UsageError that names
 * an option.
 */
#include "cli/polaris_command.h"

#include <memory>

#include "cli/almanac_command.h"
#include "cli/angle_arg.h"
#include "cli/faults.h"
#include "cli/fields.h"
#include "fix/day_times.h"
#include "fix/polaris.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/fix_lines.h"
#include "text/sight_records.h"
#include "text/time_scale_text.h"

namespace karvelo::cli {
namespace {

std::string u(const std::string& composed) {
  return to_utf8(composed);
}

}  // namespace

// CLI11 keeps references to the fields of a and writes into them when it parses, so a must outlive
// the app's parsing and must not move.
void define_polaris(CLI::App& app, PolarisArgs& a) {
  app.add_option("--hs", a.hs, "the sextant altitude of Polaris, degrees")
      ->option_text("ANGLE")
      ->required();
  app.add_option("--time", a.time, "the moment of the sight, ISO 8601 (2024-06-02T08:24:03Z)")
      ->option_text("TIME")
      ->required();
  a.track.define(app, {true, "the DR (needed): latitude and longitude", "the sight's time"});
  define_time_keeping(app, a.keeping);
  a.sight.define(app, {false, false, ""});
}

std::string run_polaris(const PolarisArgs& a, Format format, const ParseContext& context) {
  const TextStyle& style = context.style;
  const std::string_view local_degree = typed_degree(style);
  const TimeKeeping keeping = time_keeping_of(a.keeping);
  PolarisRequest q;
  q.moment = kept_moment(a.time, keeping, 0, "--time");
  TrackArgs track = a.track.read(context, keeping);
  // Without --dr-time the DR is taken to be the position at the sight itself; this must come
  // before dr_at, which works from the track's time.
  if (!track.dr_time) track.at(q.moment);
  q.dr = dr_at(track.track, q.moment);
  q.sextant = a.sight.request(ParseContext{style, {}});
  // Set after the line above, which replaces the whole sextant request and would wipe an altitude
  // stored earlier.
  q.sextant.hs = parse_sextant_reading(a.hs, "--hs", local_degree);
  const PolarisResult r = compute_polaris(q);
  switch (r.fault) {
    case PolarisFault::below_horizon:
      throw UsageError("--dr: Polaris is below the horizon at " + u(latitude_named(q.dr.lat)) +
                       " (its altitude there " + u(altitude_text(r.hc_at_dr)) +
                       "); latitude by Polaris is for the northern hemisphere");
    case PolarisFault::altitude: {
      // option_arguments knows only the shared sight options, so --hs and --time are added for the
      // message to quote.
      SightArguments given = option_arguments(a.sight);
      given.hs.text = a.hs;
      given.time.text = a.time;
      throw UsageError(
          sight_fault_text(BodySightFault::altitude, r.altitude.fault, "Polaris", given));
    }
    case PolarisFault::no_latitude:
      throw UsageError("--hs '" + a.hs +
                       "': no latitude on the DR's meridian has Polaris at that altitude");
    case PolarisFault::none:
      break;
  }
  Record record = polaris_record(r, q, almanac::iso_utc(q.moment));
  add_time_scales(record, q.moment);
  return record_output(record, format, style);
}

// The command in the shape of the others (see commands.h): its arguments
// and --format, and its run.
CommandRun define_polaris(CLI::App& app) {
  struct Command {
    PolarisArgs args;
    FormatOption format;
  };
  // Shared between the option bindings and the returned function, whose copy of the pointer keeps
  // the arguments alive after this function returns.
  auto c = std::make_shared<Command>();
  define_polaris(app, c->args);
  c->format.define(app);
  return [c](const ParseContext& context) {
    CommandOutput out{run_polaris(c->args, c->format.format(), context)};
    out.warnings = with_zone_warning({}, c->args.track, c->args.keeping, context);
    return out;
  };
}

}  // namespace karvelo::cli
