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

// The fractional part of v as extended precision, where the minute
// formulas carry their intermediate results.
Ext fraction(double v) {
  return static_cast<Ext>(v) - truncl(v);
}

std::string tenths(double m) {
  return format_using(m >= kTenthsThreshold ? "##.#" : "0#.#", m);
}

// A magnitude as whole degrees and minutes, the minutes rounded half up
// from the exact fraction and a rounded 60 carried into the degrees.
//
// The carry adds one to the whole degrees, never to the value itself: just
// below a whole degree (1.9999999999999998) the sum v + 1 rounds up to the
// next whole number and would show a degree too many.
struct DegreesMinutes {
  double degrees;
  double minutes;  // whole or tenths, below 60
};

DegreesMinutes split(double magnitude, bool to_tenths) {
  double m = to_tenths ? stored(round_half_up_count(fraction(magnitude), 600) / 10)
                       : stored(round_half_up_count(fraction(magnitude), 60));
  double degrees = std::floor(magnitude);
  if (m >= 60) {
    m = 0;
    degrees += 1;
  }
  return {degrees, m};
}

std::string degrees_text(double degrees, int width) {
  if (width == 0) return trim(format_using("####", degrees));
  return format_using(std::string(static_cast<std::size_t>(width), '#'), degrees);
}

// The screens' layouts as styles.
constexpr AngleStyle kHcCell{3, AngleSign::blank_or_minus, "NS", true, false};
constexpr AngleStyle kDmTenths{2, AngleSign::blank_or_minus};
constexpr AngleStyle kDm3Tenths{3, AngleSign::blank_or_minus};
constexpr AngleStyle kDmTenthsUnsigned{2, AngleSign::none};
constexpr AngleStyle kDmWhole{2, AngleSign::blank_or_minus, "NS", false};
constexpr AngleStyle kDm3Whole{3, AngleSign::blank_or_minus, "NS", false};

}  // namespace

std::string angle_text(double value, const AngleStyle& style) {
  const double v = std::fabs(value);
  DegreesMinutes dm = split(v, style.tenths);
  if (style.full_turn && dm.degrees >= 360) dm.degrees -= 360;
  const bool below_zero = value < 0 && (dm.degrees > 0 || dm.minutes > 0);
  std::string out;
  switch (style.sign) {
    case AngleSign::none:
    case AngleSign::letter_after:
      break;
    case AngleSign::blank_or_minus:
      out += value < 0 ? "-" : " ";
      break;
    case AngleSign::minus:
      if (below_zero) out += "-";
      break;
    case AngleSign::letter_before:
      out += style.letters[below_zero ? 1 : 0];
      break;
  }
  out += degrees_text(dm.degrees, style.width);
  out += style.marks ? kDegreeSign : ' ';
  if (style.tenths) {
    out += tenths(dm.minutes);
  } else {
    out += format_using(dm.minutes >= kWholeThreshold ? "##" : "0#", dm.minutes);
  }
  if (style.marks) out += "'";
  if (style.sign == AngleSign::letter_after) out += style.letters[below_zero ? 1 : 0];
  return out;
}

std::string hc_cell(double value) {
  return angle_text(value, kHcCell);
}

std::string dm_tenths(double value) {
  return angle_text(value, kDmTenths);
}

std::string dm3_tenths(double value) {
  return angle_text(value, kDm3Tenths);
}

std::string dm_tenths_unsigned(double value) {
  return angle_text(value, kDmTenthsUnsigned);
}

std::string dm_whole(double value) {
  return angle_text(value, kDmWhole);
}

std::string dm3_whole(double value) {
  return angle_text(value, kDm3Whole);
}

std::string minutes_signed(double value) {
  return (value < 0 ? "-" : "+") + minutes_text(value);
}

// The minutes of the value unrounded (the template rounds them) and without
// carry: a value of one degree or more shows 60.
std::string minutes_text(double value) {
  const double v = std::fabs(value);
  const double m = v >= 1 ? 60 : stored(fraction(v) * 60);
  return tenths(m);
}

std::string gha_text(double degrees, int width) {
  return angle_text(degrees, {width, AngleSign::minus, "NS", true, true, true});
}

std::string dec_text(double degrees, int width) {
  return angle_text(degrees, {width, AngleSign::letter_before, "NS"});
}

std::string altitude_text(double degrees) {
  return angle_text(degrees, {0, AngleSign::minus});
}

std::string latitude_named(double lat, std::string_view name) {
  if (!name.empty()) return angle_text(lat, {0, AngleSign::none}) + std::string(name);
  return angle_text(lat, {0, AngleSign::letter_after, "NS"});
}

std::string longitude_named(double lon, std::string_view name) {
  const double r = reduce_lon(lon);
  if (!name.empty()) return angle_text(r, {0, AngleSign::none}) + std::string(name);
  return angle_text(r, {0, AngleSign::letter_after, "EW"});
}

}  // namespace karvelo
