#include "draw/plot_text.h"

#include <cmath>

#include "console/angle_format.h"
#include "console/print_using.h"
#include "console/screen.h"

namespace karvelo {
namespace {

std::string trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// What one of the screen's angle formats prints for `value`.
std::string screen_text(void (*print)(Screen&, double), double value) {
  Screen scratch;
  print(scratch, value);
  return trimmed(scratch.row(1));
}

}  // namespace

double reduced_longitude(double lon) {
  double r = std::fmod(lon, 360.0);
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  return r;
}

std::string latitude_text(double lat) {
  return screen_text(print_dm_tenths_unsigned, lat) + (lat >= 0 ? "N" : "S");
}

std::string longitude_text(double lon) {
  const double r = reduced_longitude(lon);
  return screen_text(print_dm3_tenths, std::fabs(r)) + (r >= 0 ? "E" : "W");
}

std::string latitude_label(double lat) {
  const std::string text = screen_text(print_dm_whole, std::fabs(lat));
  if (text == "0°00'") return text;
  return text + (lat >= 0 ? "N" : "S");
}

std::string longitude_label(double lon) {
  const double r = reduced_longitude(lon);
  const std::string text = screen_text(print_dm3_whole, std::fabs(r));
  if (text == "0°00'" || text == "180°00'") return text;
  return text + (r >= 0 ? "E" : "W");
}

std::string altitude_text(double value) {
  return screen_text(print_dm_tenths, value);
}

std::string hour_angle_text(double value) {
  return screen_text(print_dm3_tenths, value);
}

std::string number_text(std::string_view tmpl, double x) {
  return trimmed(format_using(tmpl, x));
}

}  // namespace karvelo
