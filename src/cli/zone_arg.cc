/*
 * Turns the zone option's text into signed minutes from UT, and such minutes back into ISO 8601
 * text. Parsing settles the sign first, then splits hours from minutes, and converts them only
 * once both are known to be digits. Each refusal throws UsageError through one helper, so a value
 * that is returned has passed the range checks.
 */
#include "cli/zone_arg.h"

#include <cstdio>
#include <cstdlib>

#include "cli/angle_arg.h"

namespace karvelo::cli {
namespace {

[[noreturn]] void refuse(std::string_view text, std::string_view argument, const char* why) {
  throw UsageError(std::string(argument) + " '" + std::string(text) + "': " + why +
                   "; expected an offset from UT as +HH or +HH:MM, zone time = UT + offset, "
                   "e.g. " +
                   std::string(argument) + " -05:00");
}

bool digits(std::string_view text) {
  if (text.empty()) return false;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

// Checks nothing itself: parse_zone passes one or two digits, so the value stays within 0..99.
int number(std::string_view text) {
  int value = 0;
  for (char ch : text)
    value = value * 10 + (ch - '0');
  return value;
}

}  // namespace

ZoneOffset parse_zone(std::string_view text, std::string_view argument) {
  if (text == "Z" || text == "z" || text == "0" || text == "00") return {};
  if (text.empty()) refuse(text, argument, "empty");
  const char sign = text.front();
  if (sign != '+' && sign != '-') {
    refuse(text, argument,
           digits(text) ? "no sign (+ east of Greenwich, - west)" : "not an offset");
  }
  std::string_view rest = text.substr(1);
  std::string_view hours = rest, minutes;
  if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
    hours = rest.substr(0, colon);
    minutes = rest.substr(colon + 1);
    if (minutes.size() != 2) refuse(text, argument, "minutes not two digits");
  } else if (rest.size() == 4) {
    hours = rest.substr(0, 2);
    minutes = rest.substr(2);
  }
  // A lone "-" fails here on empty hours, and "+123" on three-digit hours. Empty minutes mean none
  // were written, since a colon demands two.
  if (!digits(hours) || hours.size() > 2 || (!minutes.empty() && !digits(minutes))) {
    refuse(text, argument, "not an offset");
  }
  const int h = number(hours);
  const int m = minutes.empty() ? 0 : number(minutes);
  if (m >= 60) refuse(text, argument, "minutes of 60 or more");
  if (h * 60 + m > kMostZoneMinutes) refuse(text, argument, "beyond 14 hours from UT");
  const int total = h * 60 + m;
  // The sign goes on the total, so "-00:45" gives -45 although its hours are zero.
  return {sign == '-' ? -total : total};
}

std::string zone_text(ZoneOffset zone) {
  const int total = std::abs(zone.minutes);
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d:%02d", zone.minutes < 0 ? '-' : '+', total / 60,
                total % 60);
  return text;
}

}  // namespace karvelo::cli
