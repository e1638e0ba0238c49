/*
 * Composes a GLL sentence from a position and a time. Angles and time are rounded to whole counts
 * before being split, so no field reads 60 minutes or 60 seconds. The checksum is taken over the
 * finished body, before "$" and "*" are put round it.
 */
#include "text/nmea.h"

#include <cmath>
#include <cstdio>

namespace karvelo {
namespace {

// Degrees and minutes to four decimals, the degrees to `width` digits; the
// minutes carried into the degrees where they round to 60.
std::string degrees_minutes(double magnitude, int width) {
  // 10 degrees 59.999999 minutes rounds to 6600000 ten-thousandths, which splits into 11 degrees
  // and 0 minutes.
  long long ten_thousandths = std::llround(std::fabs(magnitude) * 60 * 10000);
  const long long degrees = ten_thousandths / (60 * 10000);
  ten_thousandths -= degrees * 60 * 10000;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%0*lld%02lld.%04lld", width, degrees, ten_thousandths / 10000,
                ten_thousandths % 10000);
  return buf;
}

}  // namespace

std::string nmea_checksum(std::string_view body) {
  unsigned char sum = 0;
  for (const char ch : body)
    sum ^= static_cast<unsigned char>(ch);
  char buf[3];
  std::snprintf(buf, sizeof buf, "%02X", sum);
  return buf;
}

std::string nmea_gll(std::string_view talker, GeoPoint p, double utc_seconds_of_day, char mode) {
  long long centis = std::llround(utc_seconds_of_day * 100);
  // The second remainder brings a negative time into the day: -1 s gives 8639900, or 235959.00.
  // 86399.996 s rounds to a full day and reads 000000.00.
  centis = ((centis % 8640000) + 8640000) % 8640000;
  char time[64];
  std::snprintf(time, sizeof time, "%02lld%02lld%02lld.%02lld", centis / 360000, centis / 6000 % 60,
                centis / 100 % 60, centis % 100);
  // Brings any longitude into -180 to 180, so 190 becomes -170 and is written as 170 W.
  double lon = std::remainder(p.lon, 360.0);
  const std::string body = std::string(talker) + "GLL," + degrees_minutes(std::fabs(p.lat), 2) +
                           "," + (p.lat < 0 ? "S" : "N") + "," +
                           degrees_minutes(std::fabs(lon), 3) + "," + (lon < 0 ? "W" : "E") + "," +
                           time + ",A," + std::string(1, mode);
  return "$" + body + "*" + nmea_checksum(body);
}

}  // namespace karvelo
