// `karvelo intercept`: a line of position by the intercept method, as menu
// item 3 computes it, and its plotting sheet with --plot.
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/output.h"
#include "core/intercept.h"
#include "draw/lop_sheet.h"
#include "draw/plot_inputs.h"

namespace karvelo::cli {
namespace {

// Angles stay as typed until run() parses them, each under its option's name for the messages.
struct InterceptArgs {
  std::string lat, lon, dec, gha, ho;
  std::vector<std::string> ap;  // --ap LAT LON
  // The switches are worded as "no", so their default of false leaves both corrections on.
  bool no_z_corr = false, no_dsd_corr = false, book_d = false;
  FormatOption format;
  PlotOption plot;
};

// Parses every argument first, then builds one request, computes it and formats the result; the
// plot is only prepared here, not written.
CommandOutput run(const InterceptArgs& a, const ParseContext& context) {
  const Format format = a.format.format();
  const NamedAngle lat = named_angle(context, a.lat, kLatitude, "--lat");
  const NamedAngle lon = named_angle(context, a.lon, kLongitude, "--lon");
  const NamedAngle dec = named_angle(context, a.dec, kDeclination, "--dec");
  const AngleArg gha = context.angle(a.gha, kHourAngle, "--gha");
  const AngleArg ho = context.angle(a.ho, kAltitude, "--ho");
  // Checked before the sight is worked, ahead of any output.
  a.plot.check("lop.png");
  InterceptOptions options;
  options.z_correction = !a.no_z_corr;
  options.dsd_correction = !a.no_dsd_corr;
  options.book_d = a.book_d;
  // Empty means --ap was not given, and given_ap is then left unset. The size is tested before the
  // two elements are read.
  if (!a.ap.empty()) {
    if (a.ap.size() != 2)
      throw UsageError("--ap: expected a latitude and a longitude, e.g. --ap 31N 150:11W");
    const NamedAngle ap_lat = named_angle(context, a.ap[0], kLatitude, "--ap");
    const NamedAngle ap_lon = named_angle(context, a.ap[1], kLongitude, "--ap");
    options.given_ap = GeoPoint{ap_lat.value, ap_lon.value};
  }
  // The declination's minutes go in beside its value, because the d and DSD corrections take them
  // as typed. The altitude is parsed as a magnitude and a sign: -5:30 goes in as -5.5 with "-".
  // The separate sign keeps a typed minus even on zero.
  const InterceptRequest s = intercept_request(
      {lat.value, lat.name}, {lon.value, lon.name}, {dec.value, dec.name}, dec.minutes,
      {ho.negative ? -ho.degrees : ho.degrees, ho.negative ? "-" : "+"}, gha.degrees, options);
  const InterceptResult result = compute_intercept(s);
  CommandOutput out{intercept_output(result, format, context.style)};
  if (a.plot) {
    // The plot input and the path are captured by value, since the result is gone once this
    // function returns and the sheet is written only when the caller invokes out.plot.
    out.plot = [input = lop_plot_input(result), path = *a.plot.path] {
      return write_lop_sheet(input, path);
    };
  }
  return out;
}

}  // namespace

// The arguments are shared with the returned callable, so they outlive this function and are still
// there when parsing fills them in.
CommandRun define_intercept(CLI::App& app) {
  auto a = std::make_shared<InterceptArgs>();
  app.add_option("--lat", a->lat, "DR latitude with N or S")->option_text("L")->required();
  app.add_option("--lon", a->lon, "DR longitude with E or W (a minus sign means W)")
      ->option_text("G")
      ->required();
  app.add_option("--dec", a->dec, "declination with N or S")->option_text("D")->required();
  app.add_option("--gha", a->gha, "Greenwich hour angle, 0 to 360")->option_text("A")->required();
  app.add_option("--ho", a->ho, "observed altitude, -90 to 90")->option_text("H")->required();
  // Exactly two values are taken, and extra ones are not drawn into the list, so a latitude alone
  // or a third angle is not accepted as a position.
  app.add_option("--ap", a->ap,
                 "an assumed position of your own: the sight is reduced from there, Hc and Zn "
                 "computed exactly at it (the DR is shown beside it)")
      ->option_text("LAT LON")
      ->expected(2)
      ->allow_extra_args(false);
  // Two spellings of one switch; either sets the same flag.
  app.add_flag("--no-z-corr,--no-d-corr", a->no_z_corr,
               "leave out the zd (Z) correction, as menu toggle 6 OFF");
  app.add_flag("--no-dsd-corr", a->no_dsd_corr,
               "leave out the DSD correction, as menu toggle 7 OFF");
  add_book_flag(app, a->book_d);
  a->format.define(app);
  a->plot.define(app, "the plotting sheet");
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
