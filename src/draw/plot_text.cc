/*
 * Turns angles and numbers into drawing text by passing them through the shared formatters, then
 * converting degree signs to UTF-8, trimming field blanks, or both.
 */
#include "draw/plot_text.h"

#include <cmath>

#include "core/angles.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/print_using.h"

namespace karvelo {
namespace {

// What one of the screen's angle formats shows for `value`, as UTF-8.
std::string screen_text(std::string (*format)(double), double value) {
  return trim(to_utf8(format(value)));
}

}  // namespace

std::string latitude_text(double lat, std::string_view name) {
  return to_utf8(latitude_named(lat, name));
}

std::string longitude_text(double lon, std::string_view name) {
  return to_utf8(longitude_named(lon, name));
}

std::string latitude_label(double lat) {
  const std::string text = screen_text(dm_whole, std::fabs(lat));
  // Tests the formatted text, not `lat`: 0.001 degrees shows as zero minutes and so loses its
  // letter too.
  if (text == "0°00'") return text;
  return text + (lat >= 0 ? "N" : "S");
}

std::string longitude_label(double lon) {
  // Reduced first, so that 190 becomes -170 and reads 170°00'W; the letter then stands for the
  // sign that fabs drops.
  const double r = reduce_lon(lon);
  const std::string text = screen_text(dm3_whole, std::fabs(r));
  if (text == "0°00'" || text == "180°00'") return text;
  return text + (r >= 0 ? "E" : "W");
}

std::string screen_altitude_text(double value) {
  return screen_text(dm_tenths, value);
}

std::string hour_angle_text(double value) {
  return screen_text(dm3_tenths, value);
}

std::string number_text(std::string_view tmpl, double x) {
  return trim(format_using(tmpl, x));
}

}  // namespace karvelo
