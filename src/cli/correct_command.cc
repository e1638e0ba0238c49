// `karvelo correct`: the d and dsd corrections to a tabulated Hc, as menu
// item 4 computes them.
#include <cmath>
#include <memory>

#include "cli/commands.h"
#include "cli/output.h"
#include "core/correction.h"

namespace karvelo::cli {
namespace {

struct CorrectArgs {
  std::string dec_min, d, dsd, hc;
  FormatOption format;
};

CommandOutput run(const CorrectArgs& a, const ParseContext& context) {
  const Format format = a.format.format();
  CorrectionRequest request;
  request.dec_min = parse_minutes(a.dec_min, 60, false, "--dec-min", "22");
  request.d = parse_minutes(a.d, 60, true, "--d", "-29.9");
  // The tables print dsd as a magnitude, and its correction is always added.
  if (!a.dsd.empty()) request.dsd = parse_minutes(a.dsd, 60, false, "--dsd", "1.8");
  CorrectionOutput c{compute_correction(request)};
  if (!a.hc.empty()) {
    c.has_hc = true;
    c.hc = context.signed_angle(a.hc, kAltitude, "--hc");
    c.corrected = corrected_hc(c.hc, c.result);
  }
  return {correction_output(c, format, context.style)};
}

}  // namespace

CommandRun define_correct(CLI::App& app) {
  auto a = std::make_shared<CorrectArgs>();
  app.add_option("--dec-min", a->dec_min, "minutes of declination, 0 to 60")
      ->option_text("M")
      ->required();
  app.add_option("--d", a->d, "the tabulated d, minutes, signed")->option_text("D")->required();
  app.add_option("--dsd", a->dsd, "the tabulated dsd, minutes (default 0)")->option_text("S");
  app.add_option("--hc", a->hc, "a tabulated Hc to correct")->option_text("H");
  a->format.define(app);
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
