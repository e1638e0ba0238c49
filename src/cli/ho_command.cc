// `karvelo ho`: a sextant reading of a named body corrected to the observed
// altitude Ho, each step of the almanac's sight form on a line, or as CSV
// and JSON with every correction in degrees, signed as it is applied.
#include <memory>
#include <nlohmann/json.hpp>

#include "almanac/bodies.h"
#include "altitude/body_sight.h"
#include "cli/almanac_command.h"
#include "cli/angle_arg.h"
#include "cli/commands.h"
#include "cli/faults.h"
#include "cli/fields.h"
#include "cli/sight_args.h"
#include "cli/sight_options.h"
#include "cli/time_args.h"
#include "cli/time_scale_note.h"
#include "text/altitude_lines.h"
#include "text/angle_format.h"
#include "text/characters.h"

namespace karvelo::cli {
namespace {

using Json = nlohmann::ordered_json;

// The command's arguments as given.
struct HoArgs {
  std::string body, hs;
  std::optional<std::string> time;  // --time; given empty, refused
  TimeKeepingArgs keeping;          // --zd, --watch-error
  SightOptions sight;
  FormatOption format;
};

const char* limb_name(Limb limb) {
  switch (limb) {
    case Limb::lower:
      return "lower";
    case Limb::upper:
      return "upper";
    case Limb::center:
      return "center";
  }
  return "";
}

// The limb as it applies: only the Sun and the Moon are observed by a limb.
std::optional<Limb> observed_limb(CorrectionClass kind, Limb limb) {
  if (kind == CorrectionClass::sun || kind == CorrectionClass::moon) return limb;
  return std::nullopt;
}

std::vector<Field> ho_fields(const std::string& name, const std::optional<std::string>& time,
                             std::optional<Limb> limb, const AltitudeRequest& q,
                             const AltitudeSteps& s) {
  auto text = [](const std::optional<double>& v) {
    return v ? std::optional<std::string>(correction_text(*v)) : std::nullopt;
  };
  auto angle = [](double v) { return to_utf8(altitude_text(v)); };
  // No "-0" in the output: a zero correction is written as 0.
  auto n = [](const char* key, const std::optional<double>& v) {
    return number_field(key, v ? std::optional<double>(*v + 0.0) : std::nullopt);
  };
  return {text_field("body", name),
          text_field("limb", limb ? std::optional<std::string>(limb_name(*limb)) : std::nullopt),
          text_field("time", time),
          n("hs", s.hs),
          n("ic", s.ic),
          n("dip", s.dip),
          n("ha", s.ha),
          n("refraction", s.refraction),
          n("refraction_standard", s.refraction_standard),
          n("refraction_factor", s.refraction_factor),
          n("sd", s.sd),
          n("sd_augmentation", s.sd_augmentation),
          n("parallax", s.parallax),
          n("additional", s.additional),
          n("total", s.total),
          n("ho", s.ho),
          n("ie_minutes", q.index_error),
          n("eye_m", q.artificial_horizon ? std::nullopt : std::optional<double>(q.eye_height_m)),
          n("temp_c", q.temperature_c),
          n("pressure_hpa", q.pressure_hpa),
          flag_field("artificial_horizon", q.artificial_horizon),
          text_field("hs_text", angle(s.hs)),
          text_field("ic_text", text(s.ic)),
          text_field("dip_text", text(s.dip)),
          text_field("ha_text", angle(s.ha)),
          text_field("refraction_text", text(s.refraction)),
          text_field("sd_text", text(s.sd)),
          text_field("parallax_text", text(s.parallax)),
          text_field("additional_text", text(s.additional)),
          text_field("total_text", text(s.total)),
          text_field("ho_text", angle(s.ho))};
}

CommandOutput run(const HoArgs& a, const ParseContext& context) {
  const Format format = a.format.format();
  const TextStyle& style = context.style;
  BodySightRequest request;
  request.body = body_of(a.body, "--body");
  const std::string name = almanac::body_name(request.body);
  AltitudeRequest& q = request.altitude;
  const double hs = parse_sextant_reading(a.hs, "--hs", context.local_degree());
  q = a.sight.request(context);
  q.hs = hs;
  std::optional<std::string> time;
  if (a.time) {
    request.moment = kept_moment(*a.time, time_keeping_of(a.keeping), 0, "--time");
    time = almanac::iso_utc(*request.moment);
  }
  const BodySightResult r = correct_body_sight(request);
  if (!r.ok()) {
    SightArguments given = option_arguments(a.sight);
    given.body.text = a.body;
    given.hs.text = a.hs;
    given.time.text = a.time;
    throw UsageError(sight_fault_text(r, name, given));
  }
  const CorrectionClass kind = *correction_class(request.body);
  const AltitudeSteps& s = r.altitude.steps;
  const std::optional<Limb> limb = observed_limb(kind, q.limb);
  std::vector<std::string> lines =
      altitude_lines({name, limb ? limb_name(*limb) : "", time.value_or("")}, s, q.eye_height_m);
  if (request.moment) add_time_scale_line(lines, *request.moment);
  if (format == Format::text) {
    return {lines_text(lines, style.degree)};
  }
  const std::vector<Field> fields = ho_fields(name, time, limb, q, s);
  if (format == Format::csv) return {fields_csv_header(fields) + fields_csv_row(fields)};
  Json j = fields_json(fields);
  if (request.moment) put_time_scales(j, *request.moment);
  j["lines"] = lines_json(lines);
  return {json_document(j)};
}

}  // namespace

CommandRun define_ho(CLI::App& app) {
  auto a = std::make_shared<HoArgs>();
  app.add_option("--body", a->body,
                 "sun, moon, venus, mars, jupiter, saturn, or a star's name or almanac number")
      ->option_text("BODY")
      ->required();
  app.add_option("--hs", a->hs, "the sextant reading, degrees (45:12.3, 45.205)")
      ->option_text("ANGLE")
      ->required();
  app.add_option("--time", a->time,
                 "the moment of the sight, ISO 8601 (2024-06-02T08:24:03Z); needed for the "
                 "Sun, Moon, Venus and Mars")
      ->option_text("TIME");
  define_time_keeping(app, a->keeping);
  a->sight.define(app);
  a->format.define(app);
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
