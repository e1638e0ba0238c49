// `karvelo ho`: a sextant reading of a named body corrected to the observed
// altitude Ho, each step of the almanac's sight form on a line, or as CSV
// and JSON with every correction in degrees, signed as it is applied.
#include <memory>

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
#include "text/sight_records.h"
#include "text/time_scale_text.h"

namespace karvelo::cli {
namespace {

// The command's arguments as given.
struct HoArgs {
  // Kept as typed, not parsed here, so that a refusal can quote the reader's own text, as in --hs
  // '30:60'.
  std::string body, hs;
  std::optional<std::string> time;  // --time; given empty, refused
  TimeKeepingArgs keeping;          // --zd, --watch-error
  SightOptions sight;
  FormatOption format;
};

// The word serves both the "limb" field and the heading line, so a change here shows in every
// output format.
const char* limb_name(Limb limb) {
  switch (limb) {
    case Limb::lower:
      return "lower";
    case Limb::upper:
      return "upper";
    case Limb::center:
      return "center";
  }
  // Reached only by a value outside the three enumerators; the empty text is also what run()
  // passes when no limb applies.
  return "";
}

// The limb as it applies: only the Sun and the Moon are observed by a limb.
std::optional<Limb> observed_limb(CorrectionClass kind, Limb limb) {
  // The request carries a limb for every body, so a star's would otherwise be reported too;
  // without a value the JSON has no "limb" key for it.
  if (kind == CorrectionClass::sun || kind == CorrectionClass::moon) return limb;
  return std::nullopt;
}

CommandOutput run(const HoArgs& a, const ParseContext& context) {
  const Format format = a.format.format();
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
  const std::optional<Limb> limb = observed_limb(kind, q.limb);
  Record record =
      ho_record(name, time, limb ? std::optional<std::string>(limb_name(*limb)) : std::nullopt, q,
                r.altitude.steps);
  if (request.moment) add_time_scales(record, *request.moment);
  return {record_output(record, format, context.style)};
}

}  // namespace

// The options write into the shared arguments when the command line is parsed, after this function
// has returned. The returned callable holds the pointer, which keeps them alive until then.
CommandRun define_ho(CLI::App& app) {
  auto a = std::make_shared<HoArgs>();
  app.add_option("--body", a->body,
                 "sun, moon, venus, mars, jupiter, saturn, or a star's name or almanac number")
      ->option_text("BODY")
      ->required();
  app.add_option("--hs", a->hs, "the sextant reading, degrees (45:12.3, 45.205)")
      ->option_text("ANGLE")
      ->required();
  // Not marked required, because the need depends on the body; a Sun sight without it is refused
  // when the sight is corrected.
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
