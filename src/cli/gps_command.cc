// `karvelo gps [--gpsd HOST:PORT]`: the ship's GPS through gpsd, one
// reading: the position, the time, the course and speed over ground and
// the mode of the fix; as text, CSV, JSON, or an NMEA GLL sentence.
#include <cmath>
#include <memory>

#include "cli/commands.h"
#include "cli/fields.h"
#include "cli/gps_receiver.h"
#include "text/characters.h"
#include "text/figures.h"
#include "text/fix_lines.h"
#include "text/nmea.h"

namespace karvelo::cli {
namespace {

struct GpsArgs {
  std::string gpsd = "localhost:2947";
  FormatOption format;
};

CommandOutput run(const GpsArgs& a, const ParseContext& context) {
  const bool nmea = a.format.nmea();
  const Format format = nmea ? Format::text : a.format.format();
  const GpsReading r = read_gps(parse_gpsd_address(a.gpsd));
  const std::string time = gps_time_text(r.unix_time);
  CommandOutput out;
  if (nmea) {
    const double day = std::fmod(r.unix_time, 86400.0);
    out.text = nmea_gll("GP", r.position, day, 'A') + "\r\n";
    return out;
  }
  Record record;
  record.lines.push_back("GPS  " + time + "  " + position_text(r.position) + "  " +
                         gps_mode_name(r.mode));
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
  auto a = std::make_shared<GpsArgs>();
  app.add_option("--gpsd", a->gpsd, "where gpsd listens (default localhost:2947)")
      ->option_text("HOST:PORT");
  a->format.nmea_too = true;
  a->format.define(app);
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
