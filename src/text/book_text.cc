/*
 * Rounds each time to whole seconds first and splits it by integer division afterwards, so a 60
 * cannot appear in the seconds place.
 */
#include "text/book_text.h"

#include <cmath>
#include <cstdio>

namespace karvelo {

std::string eqn_of_time_text(double minutes, std::string_view minus) {
  // Rounded before the sign is chosen: -0.2 s becomes 0 and takes "+".
  const long seconds = std::lround(std::floor(std::fabs(minutes) * 60 + 0.5));
  const bool negative = minutes < 0 && seconds > 0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", seconds / 60, seconds % 60);
  return (negative ? std::string(minus) : std::string("+")) + buffer;
}

std::string arc_time_text(double seconds, bool hours_and_minutes) {
  const long s = std::lround(seconds);
  char buffer[32];
  // The hours form drops leftover seconds: 3659 gives "1h 00m".
  if (hours_and_minutes)
    std::snprintf(buffer, sizeof buffer, "%ldh %02ldm", s / 3600, s % 3600 / 60);
  else
    std::snprintf(buffer, sizeof buffer, "%ldm %02lds", s / 60, s % 60);
  return buffer;
}

std::string month_abbreviation(int month) {
  static const char* const kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Any other number gives an empty text.
  return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

}  // namespace karvelo
