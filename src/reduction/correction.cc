#include "reduction/correction.h"

#include "console/angle_format.h"
#include "console/text_line.h"
#include "reduction/extended.h"
#include "reduction/solver.h"

namespace karvelo {
namespace {

// Wide enough for any d of the tables; larger values show the "%" marker.
constexpr const char* kMinutesTemplate = "###.##";

// The labels are padded so the numbers stand in one column.
std::string result_line(const char* label, double minutes, const char* unit) {
  TextLine line;
  line.text(label).number(kMinutesTemplate, minutes).text(unit);
  return line.str();
}

}  // namespace

CorrectionResult compute_correction(const CorrectionRequest& request) {
  CorrectionResult r;
  r.request = request;
  // Divided first, then multiplied.
  r.d_term = stored(Ext(request.dec_min) / 60 * request.d);
  r.dsd_term = dsd_correction_minutes(request.dec_min, request.dsd);
  r.total = stored(Ext(r.d_term) + r.dsd_term);
  return r;
}

std::vector<std::string> correction_lines(const CorrectionResult& result) {
  return {result_line("d CORRECTION     = ", result.d_term, " MINUTES"),
          result_line("dsd CORRECTION   = ", result.dsd_term, " MINUTES"),
          result_line("TOTAL CORRECTION = ", result.total, " MINUTES TO Hc")};
}

double corrected_hc(double hc, const CorrectionResult& result) {
  return stored(Ext(hc) + Ext(result.total) / 60);
}

std::string corrected_hc_line(double corrected) {
  TextLine line;
  line.text("CORRECTED Hc     = ").text(dm_tenths(corrected));
  return line.str();
}

}  // namespace karvelo
