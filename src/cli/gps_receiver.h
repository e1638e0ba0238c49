// The ship's GPS as gpsd reports it: one reading of the receiver (the
// position, the time, the course and speed over ground, the mode of its
// fix), taken through libgps within a bounded wait. Every wait blocks with
// a timeout: a gpsd that is not there, or says nothing, is refused within
// the wait, never waited on for ever.
#ifndef KARVELO_CLI_GPS_RECEIVER_H_
#define KARVELO_CLI_GPS_RECEIVER_H_

#include <optional>
#include <string>
#include <string_view>

#include "almanac/time.h"
#include "core/geo_point.h"

namespace karvelo::cli {

// Where gpsd listens: "localhost:2947" by default, as gpsd's own clients.
struct GpsdAddress {
  std::string host = "localhost";
  std::string port = "2947";
};

// Given: HOST:PORT, HOST, or [V6HOST]:PORT, and the option it came from.
// Returned: the address. Throws UsageError naming the option.
GpsdAddress parse_gpsd_address(std::string_view text, std::string_view argument = "--gpsd");

// The longest every command waits for gpsd: to connect, and then for a
// report with a fix.
inline constexpr double kGpsWaitSeconds = 5;

// What the receiver reported.
struct GpsReading {
  GeoPoint position;
  double unix_time = 0;       // UTC seconds since 1970, as gpsd gives it
  std::optional<double> cog;  // degrees true
  std::optional<double> sog;  // knots
  int mode = 0;               // 2 for a 2D fix, 3 for a 3D fix
};

// Given: the address and the longest wait in seconds.
// Returned: the first report with a 2D or 3D fix. Throws UsageError naming
//   the address: nothing listening, no report within the wait, or only
//   reports without a fix.
GpsReading read_gps(const GpsdAddress& address, double wait_seconds = kGpsWaitSeconds);

// Opens libgps, which the program loads only to read the GPS. Throws
// karvelo::MissingLibrary when it cannot.
void open_gps_library();

// A reading's time as ISO 8601 UTC, with hundredths where it has them.
std::string gps_time_text(double unix_time);

// A reading's time as the almanac's moment (UTC from the calendar date and
// time of day the seconds since 1970 name, as POSIX time counts them).
almanac::Moment gps_moment(double unix_time);

// "2D fix", "3D fix".
std::string gps_mode_name(int mode);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_GPS_RECEIVER_H_
