/*
 * Reports how far a result can be relied on once its moment lies past the end of the leap-second
 * table. The time scales come from almanac::time_scales(), and beyond_table decides whether the
 * warning line and its two fields exist. add_time_scales() does the fields first, then the line,
 * then rebuilds the "lines" field to match.
 */
#include "text/time_scale_text.h"

#include <algorithm>
#include <cstdio>

#include "text/figures.h"

namespace karvelo {
namespace {

// The Earth turns 15.041" of GHA in a second of time; the Moon moves about
// 0.55" among the stars (its mean motion, 13.18 degrees a day).
constexpr double kGhaArcsecPerSecond = 15.041;
// 13.18 degrees times 3600 over 86400 seconds is 0.549.
constexpr double kMoonArcsecPerSecond = 0.549;

}  // namespace

// An uncertainty of 2 s shows as GHA +/- 0.5' (2 x 15.041 / 60) and Moon +/- 0.02'.
std::optional<std::string> time_scale_line(const almanac::Moment& m) {
  const almanac::TimeScales s = almanac::time_scales(m);
  if (!s.beyond_table) return std::nullopt;
  char line[200];
  std::snprintf(line, sizeof line,
                "Past the leap-second table (%s): Delta T %.1f s, UT1 - UTC %s s, +/- %.1f s: "
                "GHA +/- %.1f', Moon +/- %.2f'",
                almanac::kTableEndText, s.delta_t, fixed_text(s.dut1, 1, {.plus = true}).c_str(),
                s.uncertainty_s, s.uncertainty_s * kGhaArcsecPerSecond / 60,
                s.uncertainty_s * kMoonArcsecPerSecond / 60);
  return std::string(line);
}

void insert_time_scale_fields(std::vector<Field>& fields, const almanac::Moment& m) {
  const almanac::TimeScales s = almanac::time_scales(m);
  std::vector<Field> added;
  if (!find_field(fields, "delta_t")) added.push_back(json_only({"delta_t", s.delta_t}));
  if (!find_field(fields, "dut1")) added.push_back(json_only({"dut1", s.dut1}));
  if (s.beyond_table) {
    added.push_back(json_only({"beyond_table", true}));
    added.push_back(json_only({"uncertainty_s", s.uncertainty_s}));
  }
  // The position is looked up just before the insertion, which invalidates iterators.
  const auto lines =
      std::find_if(fields.begin(), fields.end(), [](const Field& f) { return f.name == "lines"; });
  fields.insert(lines, added.begin(), added.end());
}

// Call it once for a record: a second call would add the warning line again.
void add_time_scales(Record& record, const almanac::Moment& m) {
  insert_time_scale_fields(record.fields, m);
  const std::optional<std::string> line = time_scale_line(m);
  if (!line) return;
  record.lines.push_back(*line);
  for (Field& f : record.fields)
    if (f.name == "lines") f = lines_field(record.lines);
}

}  // namespace karvelo
