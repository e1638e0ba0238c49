// `karvelo gps [--gpsd HOST:PORT]`: the ship's GPS through gpsd, one
// reading: the position, the time, the course and speed over ground and
// the mode of the fix; as text, CSV, JSON, or an NMEA GLL sentence. With
// --watch, the watch's error measured against the receiver's time instead,
// for the log.
#include <cmath>
#include <memory>

#include "cli/commands.h"
#include "cli/fields.h"
#include "cli/gps_receiver.h"
#include "cli/gps_watch.h"
#include "cli/time_args.h"
#include "cli/usage_error.h"
#include "cli/zone_arg.h"
#include "text/characters.h"
#include "text/figures.h"
#include "text/fix_lines.h"
#include "text/nmea.h"

namespace karvelo::cli {
namespace {

// Filled in by the parser through the options define_gps declares; a default here stands when its
// option is not given.
struct GpsArgs {
  std::string gpsd = "localhost:2947";
  bool watch = false;
  TimeKeepingArgs zone;  // --zd, --zone: the watch's zone, with --watch
  FormatOption format;
};

// --watch: the error measured, with the reading marked and the GPS's time.
CommandOutput watch_error(const GpsArgs& a, const ParseContext& context) {
  // Refused before the receiver is read or the navigator prompted, so a wrong pairing of options
  // does not cost a mark already taken.
  if (a.format.nmea()) throw UsageError("--watch: not with --format nmea, which gives a position");
  const TimeKeeping keeping = time_keeping_of(a.zone);
  const std::optional<int> zone = keeping.zone_minutes();
  // The object gps_watch_io returns is a temporary that lives until this whole statement ends, so
  // the reference mark_watch holds stays good throughout the wait for the navigator.
  const WatchMark mark = mark_watch(*gps_watch_io(parse_gpsd_address(a.gpsd)), zone, "--watch");
  const std::string gps = gps_time_text(mark.gps_unix);
  const std::string error = watch_error_text(mark.error_s);
  const std::string zone_name = zone ? zone_text({*zone}) : std::string("UT");
  Record record;
  record.lines.push_back("Watch error  " + error);
  record.lines.push_back("Watch " + mark.watch_text + " (" + zone_name + ") marked at GPS " + gps);
  // The number goes out unrounded and the text rounded: an error of 12.34 gives watch_error 12.34
  // beside "+12.3 s fast".
  record.fields = {{"watch_error", mark.error_s},
                   {"watch", mark.watch_text},
                   {"zone", zone_name},
                   {"gps_time", gps},
                   {"text", error},
                   lines_field(record.lines)};
  CommandOutput out;
  out.text = record_output(record, a.format.format(), context.style);
  return out;
}

CommandOutput run(const GpsArgs& a, const ParseContext& context) {
  if (a.watch) return watch_error(a, context);
  // A zone has no bearing on a plain reading, so it is refused rather than silently dropped; when
  // both options are given, the message names --zd.
  if (a.zone.zd || a.zone.zone)
    throw UsageError(std::string(a.zone.zd ? "--zd" : "--zone") +
                     ": the watch's zone, for --watch; a reading is in UT");
  const bool nmea = a.format.nmea();
  // With NMEA asked for, text is only a placeholder: that branch returns before record_output
  // would use it.
  const Format format = nmea ? Format::text : a.format.format();
  const GpsReading r = read_gps(parse_gpsd_address(a.gpsd));
  const std::string time = gps_time_text(r.unix_time);
  CommandOutput out;
  if (nmea) {
    // The sentence carries a time of day and no date, so whole days are taken off: 1717376430
    // leaves 3630 s, which is 01:00:30.
    const double day = std::fmod(r.unix_time, 86400.0);
    // The 'A' marks the data as valid, which holds because read_gps returns only readings with a
    // 2D or 3D fix and throws otherwise. NMEA sentences end in CR LF.
    out.text = nmea_gll("GP", r.position, day, 'A') + "\r\n";
    return out;
  }
  Record record;
  record.lines.push_back("GPS  " + time + "  " + position_text(r.position) + "  " +
                         gps_mode_name(r.mode));
  // read_gps leaves course or speed empty when the report lacks it or gives it out of range; the
  // text then shows "-", so that a missing value is not taken for north or for a ship at rest.
  const std::string cog = r.cog ? bearing_text(*r.cog) : std::string("-");
  const std::string sog = r.sog ? fixed_text(*r.sog, 1) + " kn" : std::string("-");
  record.lines.push_back("COG  " + cog + "  SOG " + sog);
  const std::string position = to_utf8(position_text(r.position));
  record.fields = {{"time", time},
                   {"lat", r.position.lat},
                   {"lon", r.position.lon},
                   number_or_null("cog", r.cog),
                   number_or_null("sog", r.sog),
                   {"mode", static_cast<int>(r.mode)},
                   json_only({"mode_text", gps_mode_name(r.mode)}),
                   json_only({"text", position}),
                   csv_only({"position_text", position}),
                   lines_field(record.lines)};
  out.text = record_output(record, format, context.style);
  return out;
}

}  // namespace

CommandRun define_gps(CLI::App& app) {
  // Parsing writes into these fields after define_gps has returned, so they live on the heap; the
  // copy of the pointer in the returned function keeps them alive until the command runs.
  auto a = std::make_shared<GpsArgs>();
  app.add_option("--gpsd", a->gpsd, "where gpsd listens (default localhost:2947)")
      ->option_text("HOST:PORT");
  app.add_flag("--watch", a->watch,
               "the watch's error against the receiver's time: the program shows the GPS time "
               "and asks for the watch's reading you will mark, typed on standard input and "
               "entered as the watch shows it; the error is watch - GPS, fast positive (as "
               "--watch-error takes it)");
  define_zone_keeping(app, a->zone, "; with --watch, the zone the watch is kept on");
  // Set ahead of define(), so that the option is defined with NMEA already allowed.
  a->format.nmea_too = true;
  a->format.define(app);
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
