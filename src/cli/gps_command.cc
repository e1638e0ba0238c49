// `karvelo gps [--gpsd HOST:PORT]`: the ship's GPS through gpsd, one
// reading: the position, the time, the course and speed over ground and
// the mode of the fix; as text, CSV, JSON, or an NMEA GLL sentence.
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/fields.h"
#include "cli/gps_receiver.h"
#include "text/characters.h"
#include "text/figures.h"
#include "text/fix_lines.h"
#include "text/nmea.h"

namespace karvelo::cli {
namespace {

using Json = nlohmann::ordered_json;

struct GpsArgs {
  std::string gpsd = "localhost:2947";
  FormatOption format;
};

// The UTC time of a reading as ISO 8601, to the hundredth of a second
// where it has a fraction.
std::string time_text(double unix_time) {
  const double whole = std::floor(unix_time);
  const auto t = static_cast<std::time_t>(whole);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  std::string s = buf;
  const long long centis = std::llround((unix_time - whole) * 100);
  if (centis > 0 && centis < 100) {
    char frac[8];
    std::snprintf(frac, sizeof frac, ".%02lld", centis);
    s += frac;
  }
  return s + "Z";
}

CommandOutput run(const GpsArgs& a, const ParseContext& context) {
  const bool nmea = a.format.nmea();
  const Format format = nmea ? Format::text : a.format.format();
  const GpsReading r = read_gps(parse_gpsd_address(a.gpsd));
  const std::string time = time_text(r.unix_time);
  CommandOutput out;
  if (nmea) {
    const double day = std::fmod(r.unix_time, 86400.0);
    out.text = nmea_gll("GP", r.position, day, 'A') + "\r\n";
    return out;
  }
  std::vector<std::string> lines;
  lines.push_back("GPS  " + time + "  " + position_text(r.position) + "  " + gps_mode_name(r.mode));
  std::string cog = r.cog ? bearing_text(*r.cog) : std::string("-");
  std::string sog = r.sog ? fixed_text(*r.sog, 1) + " kn" : std::string("-");
  lines.push_back("COG  " + cog + "  SOG " + sog);
  if (format == Format::text) {
    out.text = lines_text(lines, context.style.degree);
  } else if (format == Format::csv) {
    const std::vector<Field> f{text_field("time", time),
                               number_field("lat", r.position.lat),
                               number_field("lon", r.position.lon),
                               number_field("cog", r.cog),
                               number_field("sog", r.sog),
                               number_field("mode", double(r.mode)),
                               text_field("position_text", to_utf8(position_text(r.position)))};
    out.text = fields_csv_header(f) + fields_csv_row(f);
  } else {
    Json j{{"time", time}, {"lat", r.position.lat}, {"lon", r.position.lon}};
    j["cog"] = r.cog ? Json(*r.cog) : Json(nullptr);
    j["sog"] = r.sog ? Json(*r.sog) : Json(nullptr);
    j["mode"] = r.mode;
    j["mode_text"] = gps_mode_name(r.mode);
    j["text"] = to_utf8(position_text(r.position));
    j["lines"] = lines_json(lines);
    out.text = json_document(j);
  }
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
