#include "text/correction_lines.h"

#include "text/angle_format.h"
#include "text/text_line.h"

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

std::vector<std::string> correction_lines(const CorrectionResult& result) {
  return {result_line("d CORRECTION     = ", result.d_term, " MINUTES"),
          result_line("dsd CORRECTION   = ", result.dsd_term, " MINUTES"),
          result_line("TOTAL CORRECTION = ", result.total, " MINUTES TO Hc")};
}

std::string corrected_hc_line(double corrected) {
  TextLine line;
  line.text("CORRECTED Hc     = ").text(dm_tenths(corrected));
  return line.str();
}

}  // namespace karvelo
