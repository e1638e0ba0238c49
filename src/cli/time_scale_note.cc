/*
 * Both reports are taken from the one moment of the result; within the leap-second table the early
 * return leaves the table's two keys absent, not false or zero.
 */
#include "cli/time_scale_note.h"

#include <optional>

#include "text/time_scale_text.h"

namespace karvelo::cli {

void put_time_scales(nlohmann::ordered_json& json, const almanac::Moment& m) {
  const almanac::TimeScales s = almanac::time_scales(m);
  json["delta_t"] = s.delta_t;
  json["dut1"] = s.dut1;
  if (!s.beyond_table) return;
  json["beyond_table"] = true;
  json["uncertainty_s"] = s.uncertainty_s;
}

void add_time_scale_line(std::vector<std::string>& lines, const almanac::Moment& m) {
  if (const std::optional<std::string> line = time_scale_line(m)) lines.push_back(*line);
}

}  // namespace karvelo::cli
