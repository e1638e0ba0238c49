// `karvelo volume LATS LHA`: the pages of up to eight latitudes side by
// side, for one LHA or a range of them.
#include <memory>

#include "cli/commands.h"
#include "cli/degree_range.h"
#include "cli/volume_output.h"
#include "core/page.h"
#include "draw/plot_inputs.h"
#include "draw/volume_sheet.h"

namespace karvelo::cli {
namespace {

// An empty lha or lha_range counts as not given; hour_angles relies on that to choose between
// them.
struct VolumeArgs {
  std::string lats, lha, lha_range;  // LATS, LHA and --lha
  bool contrary = false, book_d = false;
  FormatOption format;
  PlotOption plot;
};

// The LHA of each volume page: LHA, or each whole degree of --lha.
std::vector<double> hour_angles(const VolumeArgs& a, const ParseContext& context) {
  if (!a.lha.empty() && !a.lha_range.empty()) {
    throw UsageError("--lha '" + a.lha_range + "': given with LHA '" + a.lha +
                     "'; expected one of them, e.g. karvelo volume 30-37 41 or --lha 30-40");
  }
  if (a.lha_range.empty()) {
    if (a.lha.empty()) {
      throw UsageError(
          "LHA: missing; expected an hour angle or --lha with a range, e.g. "
          "karvelo volume 30-37 41");
    }
    return {context.angle(a.lha, kHourAngle, "LHA").degrees};
  }
  const DegreeRange range = parse_degree_range(a.lha_range, kVolumeHourAngles, "--lha");
  std::vector<double> out;
  // Both ends are included, so 30-40 gives eleven pages.
  for (int lha = range.first; lha <= range.last; ++lha)
    out.push_back(lha);
  return out;
}

// The pages are computed here, while drawing and writing wait in two functions stored in the
// result. Each owns what it needs, because the locals are gone by the time they are called.
CommandOutput run(const VolumeArgs& a, const ParseContext& context) {
  const Format format = a.format.format();
  const DegreeRange lats = parse_degree_range(a.lats, kVolumeLatitudes, "LATS");
  const std::vector<double> lhas = hour_angles(a, context);
  a.plot.check("volume.pdf");
  // The number of pages decides, not the option used: a list of one hour angle is not held to PDF
  // here.
  if (a.plot && lhas.size() > 1 && drawing_format(*a.plot.path) != DrawingFormat::pdf) {
    throw UsageError("--plot '" + *a.plot.path +
                     "': several LHA are drawn one page each into a PDF; expected a name "
                     "ending in .pdf, e.g. --plot volume.pdf");
  }
  std::vector<VolumePages> volumes;
  for (double lha : lhas) {
    VolumePages v{lha, {}, {}};
    // Request and page are added in pairs, so the same index finds both later. Latitudes 30-37
    // give eight pairs for each hour angle.
    for (int lat = lats.first; lat <= lats.last; ++lat) {
      v.requests.push_back({double(lat), lha, a.contrary, false, 0, ZnRule::north});
      v.pages.push_back(compute_page(v.requests.back()));
    }
    volumes.push_back(std::move(v));
  }
  const PageOptions options{false, a.book_d};
  CommandOutput out;
  // The sheets have to be made before volumes is moved into the writer below, which leaves nothing
  // here to draw from.
  if (a.plot) {
    std::vector<VolumePlotInput> sheets;
    for (const VolumePages& v : volumes)
      sheets.push_back(volume_plot_input(v.pages, a.book_d));
    out.plot = [sheets = std::move(sheets), path = *a.plot.path] {
      return write_volume_sheets(sheets, path);
    };
  }
  out.write = [volumes = std::move(volumes), options, format, style = context.style](
                  std::ostream& stream) { write_volume(stream, volumes, options, format, style); };
  return out;
}

}  // namespace

// The parser fills the arguments after this function has returned, through references into them.
// The shared pointer captured by the returned function keeps them alive until the command runs; a
// local object would be gone by then.
CommandRun define_volume(CLI::App& app) {
  auto a = std::make_shared<VolumeArgs>();
  app.add_option("LATS", a->lats, "up to eight whole latitudes, e.g. 30-37")->required();
  app.add_option("LHA", a->lha, "local hour angle, 0 to 360 degrees");
  app.add_option("--lha", a->lha_range, "a page for each whole LHA of RANGE instead, e.g. 30-40")
      ->option_text("RANGE");
  app.add_flag("--contrary", a->contrary, "latitude and declination of contrary name");
  add_book_flag(app, a->book_d);
  a->format.define(app);
  a->plot.define(app, "the pages (several LHA: .pdf, one page each)");
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
