#include "text/time_scale_text.h"

#include <cstdio>

namespace karvelo {
namespace {

// The Earth turns 15.041" of GHA in a second of time; the Moon moves about
// 0.55" among the stars (its mean motion, 13.18 degrees a day).
constexpr double kGhaArcsecPerSecond = 15.041;
constexpr double kMoonArcsecPerSecond = 0.549;

}  // namespace

std::optional<std::string> time_scale_line(const almanac::Moment& m) {
  const almanac::TimeScales s = almanac::time_scales(m);
  if (!s.beyond_table) return std::nullopt;
  char line[200];
  std::snprintf(line, sizeof line,
                "Past the leap-second table (%s): Delta T %.1f s, UT1 - UTC %+.1f s, +/- %.1f s: "
                "GHA +/- %.1f', Moon +/- %.2f'",
                almanac::kTableEndText, s.delta_t, s.dut1, s.uncertainty_s,
                s.uncertainty_s * kGhaArcsecPerSecond / 60,
                s.uncertainty_s * kMoonArcsecPerSecond / 60);
  return std::string(line);
}

}  // namespace karvelo
