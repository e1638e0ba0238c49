/*
 * Writes figures as text from whole counts: a value is scaled and rounded to an integer first, and
 * only then split into digits. The arc-minute forms add their mark to what fixed_text returns.
 * hours_text applies the same rounding to whole minutes.
 */
#include "text/figures.h"

#include <cmath>
#include <cstdio>

#include "core/numbers.h"

namespace karvelo {

std::string fixed_text(double x, int decimals, FigureStyle style) {
  std::string out;
  if (!std::isfinite(x)) {
    out = std::isnan(x) ? "nan" : (x < 0 ? "-inf" : "inf");
  } else {
    const Ext count = round_half_up_count(x, std::pow(10.0L, decimals));
    std::string digits = std::to_string(static_cast<long long>(fabsl(count)));
    const std::size_t places = static_cast<std::size_t>(decimals);
    // Zeros go in until one digit stands before the point: 0.0049 to 2 places counts 0, so "0"
    // becomes "000", then "0.00".
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    if (places > 0) digits.insert(digits.size() - places, ".");
    const std::string sign = count < 0 ? "-" : (style.plus ? "+" : "");
    const std::size_t width = static_cast<std::size_t>(style.width);
    if (style.zeros && sign.size() + digits.size() < width)
      digits.insert(0, width - sign.size() - digits.size(), '0');
    out = sign + digits;
  }
  const std::size_t width = static_cast<std::size_t>(style.width);
  if (out.size() < width) out.insert(0, width - out.size(), ' ');
  return out;
}

// The sign goes before the rounding, so -0.25 reads "0.3'" here but "-0.2'" in signed_arcmin_text.
std::string arcmin_text(double minutes) {
  return fixed_text(std::fabs(minutes), 1) + "'";
}

std::string signed_arcmin_text(double minutes) {
  return fixed_text(minutes, 1, {.plus = true}) + "'";
}

std::string hours_text(double hours) {
  const long long minutes = static_cast<long long>(round_half_up_count(hours, 60));
  // The last half minute of a day is its end, 24:00, as the printed almanac
  // and the times of rising and setting write it; past that the hours wrap.
  const long long shown = minutes > 24 * 60 ? minutes % (24 * 60) : minutes;
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld", shown / 60, shown % 60);
  return text;
}

}  // namespace karvelo
