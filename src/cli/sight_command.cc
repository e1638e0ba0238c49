// `karvelo sight --lat L --dec D --lha H`: a sight reduced by the tables, as
// menu item 2 reduces it.
#include <cmath>
#include <memory>

#include "cli/commands.h"
#include "cli/output.h"
#include "core/page.h"

namespace karvelo::cli {
namespace {

struct SightArgs {
  std::string lat, dec, lha;
  FormatOption format;
};

CommandOutput run(const SightArgs& a, const ParseContext& context) {
  const Format format = a.format.format();
  const NamedAngle lat = named_angle(context, a.lat, kLatitude, "--lat");
  const NamedAngle dec = named_angle(context, a.dec, kDeclination, "--dec");
  const AngleArg lha = context.angle(a.lha, kHourAngle, "--lha");
  // The angles go in as magnitudes with their names beside them, so a latitude value of -34
  // becomes 34 and the name alone tells the side. The hour angle has no name and goes in as
  // parsed.
  const SightRequest request{pole_or(std::fabs(lat.value)),
                             lat.name,
                             std::fabs(dec.value),
                             dec.name,
                             lha.degrees,
                             dec.minutes};
  // The reduction uses the latitude as pole_or returned it, so the typed magnitude is put back
  // after this call and before sight_output reads the request.
  SightResult sight = compute_sight(request);
  // The inputs are reported as entered.
  sight.request.lat = std::fabs(lat.value);
  return {sight_output(sight, format, context.style)};
}

}  // namespace

CommandRun define_sight(CLI::App& app) {
  // CLI11 writes into these strings when it parses, after this function has returned; the copy of
  // the pointer in the returned lambda keeps them alive until the run.
  auto a = std::make_shared<SightArgs>();
  app.add_option("--lat", a->lat, "latitude with N or S (a minus sign means S)")
      ->option_text("L")
      ->required();
  app.add_option("--dec", a->dec, "declination with N or S")->option_text("D")->required();
  app.add_option("--lha", a->lha, "local hour angle, 0 to 360")->option_text("H")->required();
  a->format.define(app);
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
