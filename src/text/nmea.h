// A position as an NMEA 0183 sentence for a chart plotter: GLL (the
// geographic position, its time and status) with its checksum, and the
// checksum itself.
#ifndef KARVELO_TEXT_NMEA_H_
#define KARVELO_TEXT_NMEA_H_

#include <string>
#include <string_view>

#include "core/geo_point.h"

namespace karvelo {

// The checksum of a sentence's body (the characters between '$' and '*'):
// their exclusive or, as two upper-case hexadecimal digits.
std::string nmea_checksum(std::string_view body);

// Given: the talker ("GP" for a GPS, "IN" for an integrated navigation
//   fix), the position, the time of day in UTC (seconds into the day), and
//   the mode letter (A autonomous, M entered by hand, E estimated).
// Returned: "$GPGLL,3800.0000,N,03000.0000,W,120000.00,A,A*hh" (without a
//   line end): the latitude and longitude as degrees and minutes to four
//   decimals, the time to hundredths, the status A (valid).
std::string nmea_gll(std::string_view talker, GeoPoint p, double utc_seconds_of_day, char mode);

}  // namespace karvelo

#endif  // KARVELO_TEXT_NMEA_H_
