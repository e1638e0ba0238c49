#include "text/angle_format.h"

#include <cmath>
#include <string_view>

#include "core/angles.h"
#include "core/numbers.h"
#include "text/characters.h"
#include "text/print_using.h"

namespace karvelo {
namespace {

// The thresholds are compared at the values the screens have always used:
// 9.95 in single precision for tenths, so minutes that a template would show
// as "9.9" keep their leading zero up to that point.
constexpr double kTenthsThreshold = 9.9499998092651367;
constexpr double kWholeThreshold = 9.5;

struct Layout {
  bool sign;                     // "-" or a blank in front
  bool tenths;                   // minutes to tenths, else whole minutes
  std::string_view degree_tmpl;  // "##", "###" or "### "
  bool marks;                    // degree sign and minute mark
};

constexpr Layout kHcCell{true, true, "### ", false};
constexpr Layout kDmTenths{true, true, "##", true};
constexpr Layout kDm3Tenths{true, true, "###", true};
constexpr Layout kDmTenthsUnsigned{false, true, "##", true};
constexpr Layout kDmWhole{true, false, "##", true};
constexpr Layout kDm3Whole{true, false, "###", true};

// The fractional part of v as extended precision, where the minute
// formulas carry their intermediate results.
long double fraction(double v) {
  return static_cast<long double>(v) - truncl(v);
}

std::string tenths(double m) {
  return format_using(m >= kTenthsThreshold ? "##.#" : "0#.#", m);
}

// Degrees and minutes, the minutes rounded half up and a rounded 60
// carried into the degrees. The sign is that of the value before rounding.
//
// The carry adds one to the whole degrees, never to the value itself: just
// below a whole degree (1.9999999999999998) the sum v + 1 rounds up to the
// next whole number and would show a degree too many.
std::string degrees_minutes(double value, const Layout& layout) {
  std::string out;
  if (layout.sign) out += value < 0 ? "-" : " ";
  const double v = std::fabs(value);
  double m = layout.tenths ? static_cast<double>(round_half_up_count(fraction(v), 600) / 10)
                           : static_cast<double>(round_half_up_count(fraction(v), 60));
  double degrees = std::floor(v);
  if (m >= 60) {
    m = 0;
    degrees += 1;
  }
  out += format_using(layout.degree_tmpl, degrees);
  if (layout.marks) out += kDegreeSign;
  if (layout.tenths) {
    out += tenths(m);
  } else {
    out += format_using(m >= kWholeThreshold ? "##" : "0#", m);
  }
  if (layout.marks) out += "'";
  return out;
}

}  // namespace

std::string hc_cell(double value) {
  return degrees_minutes(value, kHcCell);
}

std::string dm_tenths(double value) {
  return degrees_minutes(value, kDmTenths);
}

std::string dm3_tenths(double value) {
  return degrees_minutes(value, kDm3Tenths);
}

std::string dm_tenths_unsigned(double value) {
  return degrees_minutes(value, kDmTenthsUnsigned);
}

std::string dm_whole(double value) {
  return degrees_minutes(value, kDmWhole);
}

std::string dm3_whole(double value) {
  return degrees_minutes(value, kDm3Whole);
}

std::string minutes_signed(double value) {
  return (value < 0 ? "-" : "+") + minutes_text(value);
}

// The minutes of the value unrounded (the template rounds them) and without
// carry: a value of one degree or more shows 60.
std::string minutes_text(double value) {
  const double v = std::fabs(value);
  const double m = v >= 1 ? 60 : static_cast<double>(fraction(v) * 60);
  return tenths(m);
}

std::string latitude_named(double lat, std::string_view name) {
  return trim(dm_tenths_unsigned(lat)) + std::string(name.empty() ? (lat >= 0 ? "N" : "S") : name);
}

std::string longitude_named(double lon, std::string_view name) {
  const double r = reduce_lon(lon);
  return trim(dm3_tenths(std::fabs(r))) + std::string(name.empty() ? (r >= 0 ? "E" : "W") : name);
}

}  // namespace karvelo
