// `karvelo page LAT LHA`: a whole table page, as menu item 1 computes it.
#include <memory>

#include "cli/commands.h"
#include "cli/output.h"
#include "core/page.h"
#include "draw/page_sheet.h"
#include "draw/plot_inputs.h"

namespace karvelo::cli {
namespace {

// Option values as typed: CLI11 writes them here during parsing, and run turns them into angles
// and a format.
struct PageArgs {
  std::string lat, lha;
  bool contrary = false, dsd_columns = false, round = false, book_d = false;
  FormatOption format;
  PlotOption plot;
};

// The arguments, the plot's path included, are read and checked before the page is computed, so a
// refusal comes before there is any output.
CommandOutput run(const PageArgs& a, const ParseContext& context) {
  const Format format = a.format.format();
  const AngleArg lat = context.angle(a.lat, kPageLatitude, "LAT");
  const AngleArg lha = context.angle(a.lha, kHourAngle, "LHA");
  a.plot.check("page.pdf");
  PageRequest request{lat.degrees, lha.degrees, a.contrary, a.round, 0, ZnRule::north};
  // pole_or's value serves the computation alone; the entered latitude goes back into the request
  // before page_output reads it.
  request.lat = pole_or(lat.degrees);
  const PageResult page = compute_page(request);
  // The inputs are reported as entered.
  request.lat = lat.degrees;
  CommandOutput out{page_output(page, request, {a.dsd_columns, a.book_d}, format, context.style)};
  if (a.plot) {
    // Captured by value, since the drawing is made after run has returned and its page is gone.
    out.plot = [input = page_plot_input(page, a.dsd_columns, a.book_d), path = *a.plot.path] {
      return write_page_sheet(input, path);
    };
  }
  return out;
}

}  // namespace

// The options are bound to fields of the shared PageArgs and filled in after this function
// returns; the returned closure shares ownership, which keeps them alive until run reads them.
CommandRun define_page(CLI::App& app) {
  auto a = std::make_shared<PageArgs>();
  app.add_option("LAT", a->lat, "latitude, 0 to 90 degrees, without name or sign")->required();
  app.add_option("LHA", a->lha, "local hour angle, 0 to 360 degrees")->required();
  app.add_flag("--contrary", a->contrary, "latitude and declination of contrary name");
  app.add_flag("--dsd", a->dsd_columns, "add the dsd, cor30 and err30 columns");
  app.add_flag("--round", a->round, "round LAT and LHA to whole degrees first");
  add_book_flag(app, a->book_d);
  a->format.define(app);
  a->plot.define(app, "the page");
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
