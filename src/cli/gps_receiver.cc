#include "cli/gps_receiver.h"

#include <fcntl.h>
#include <gps.h>
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>

#include "cli/usage_error.h"

namespace karvelo::cli {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;

std::string where(const GpsdAddress& a) {
  return "gpsd at " + a.host + ":" + a.port;
}

int remaining_ms(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Whether something listens at the address: a connection tried without
// blocking, waited on until the deadline. libgps's own connection blocks
// for as long as the system lets it, so it is made only once this one has
// gone through.
void check_listening(const GpsdAddress& a, Clock::time_point deadline) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (const int e = getaddrinfo(a.host.c_str(), a.port.c_str(), &hints, &found); e != 0)
    throw UsageError(where(a) + ": " + gai_strerror(e));
  std::string failure = "nothing listening";
  bool connected = false;
  for (addrinfo* ai = found; ai && !connected; ai = ai->ai_next) {
    const int fd =
        socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) {
      connected = true;
    } else if (errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      const int n = poll(&p, 1, remaining_ms(deadline));
      int error = 0;
      socklen_t len = sizeof error;
      if (n > 0 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0)
        connected = true;
      else if (n == 0)
        failure = "no answer to a connection";
      else if (error != 0)
        failure = std::strerror(error);
    } else {
      failure = std::strerror(errno);
    }
    close(fd);
  }
  freeaddrinfo(found);
  if (!connected)
    throw UsageError(where(a) + ": " + failure +
                     " (is gpsd running? give its address with --gpsd "
                     "HOST:PORT)");
}

}  // namespace

GpsdAddress parse_gpsd_address(std::string_view text, std::string_view argument) {
  GpsdAddress a;
  std::string t(text);
  const std::string bad = std::string(argument) + " '" + t + "': ";
  if (t.empty()) throw UsageError(bad + "empty; expected HOST:PORT, e.g. localhost:2947");
  std::string host = t, port;
  if (t.front() == '[') {
    const auto close = t.find(']');
    if (close == std::string::npos) throw UsageError(bad + "an IPv6 address without its ']'");
    host = t.substr(1, close - 1);
    if (close + 1 < t.size()) {
      if (t[close + 1] != ':') throw UsageError(bad + "expected [HOST]:PORT");
      port = t.substr(close + 2);
    }
  } else if (const auto colon = t.rfind(':'); colon != std::string::npos) {
    host = t.substr(0, colon);
    port = t.substr(colon + 1);
  }
  if (host.empty()) throw UsageError(bad + "no host; expected HOST:PORT, e.g. localhost:2947");
  if (!port.empty()) {
    if (port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5 ||
        std::stoi(port) < 1 || std::stoi(port) > 65535)
      throw UsageError(bad + "the port is a number 1 to 65535");
    a.port = port;
  }
  a.host = host;
  return a;
}

// The UTC time of a reading as ISO 8601, to the hundredth of a second
// where it has a fraction.
std::string gps_time_text(double unix_time) {
  const double whole = std::floor(unix_time);
  const auto t = static_cast<std::time_t>(whole);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  std::string s = buf;
  const long long centis = std::llround((unix_time - whole) * 100);
  if (centis > 0 && centis < 100) {
    char frac[8];
    std::snprintf(frac, sizeof frac, ".%02lld", centis);
    s += frac;
  }
  return s + "Z";
}

almanac::Moment gps_moment(double unix_time) {
  const double whole = std::floor(unix_time);
  const auto t = static_cast<std::time_t>(whole);
  std::tm tm{};
  gmtime_r(&t, &tm);
  almanac::UtcTime u;
  u.year = tm.tm_year + 1900;
  u.month = tm.tm_mon + 1;
  u.day = tm.tm_mday;
  u.hour = tm.tm_hour;
  u.minute = tm.tm_min;
  u.second = tm.tm_sec + (unix_time - whole);
  return almanac::moment_from_utc(u);
}

std::string gps_mode_name(int mode) {
  switch (mode) {
    case MODE_2D:
      return "2D fix";
    case MODE_3D:
      return "3D fix";
    case MODE_NO_FIX:
      return "no fix";
    default:
      return "not seen";
  }
}

GpsReading read_gps(const GpsdAddress& a, double wait_seconds) {
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(static_cast<long long>(wait_seconds * 1000));
  open_gps_library();
  check_listening(a, deadline);
  // A gpsd that hangs up makes the library's next write to the socket raise
  // SIGPIPE, which would end the program with no word: while we talk to
  // gpsd the write fails instead, and the hang-up is reported as such.
  struct SigpipeIgnored {
    struct sigaction before {};
    SigpipeIgnored() {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      sigaction(SIGPIPE, &ignore, &before);
    }
    ~SigpipeIgnored() { sigaction(SIGPIPE, &before, nullptr); }
  } sigpipe_ignored;
  gps_data_t data{};
  if (gps_open(a.host.c_str(), a.port.c_str(), &data) != 0)
    throw UsageError(where(a) + ": " + gps_errstr(errno));
  struct Closer {
    gps_data_t* d;
    ~Closer() {
      gps_stream(d, WATCH_DISABLE, nullptr);
      gps_close(d);
    }
  } closer{&data};
  gps_stream(&data, WATCH_ENABLE | WATCH_JSON, nullptr);
  bool heard = false;
  int best_mode = MODE_NOT_SEEN;
  while (true) {
    const int left = remaining_ms(deadline);
    // gps_waiting blocks on the socket for at most the time left.
    if (left <= 0 || !gps_waiting(&data, left * 1000)) break;
    if (gps_read(&data, nullptr, 0) < 0) throw UsageError(where(a) + ": the connection was lost");
    heard = true;
    if (data.set & MODE_SET) best_mode = std::max(best_mode, data.fix.mode);
    // A report of a place off the earth (a receiver or a gpsd gone wrong)
    // is no position, as a report without one is not.
    if (data.fix.mode >= MODE_2D && (data.set & LATLON_SET) && (data.set & TIME_SET) &&
        std::fabs(data.fix.latitude) <= 90 && std::fabs(data.fix.longitude) <= 180) {
      GpsReading r;
      r.position = {data.fix.latitude, data.fix.longitude};
      r.unix_time = static_cast<double>(data.fix.time.tv_sec) +
                    static_cast<double>(data.fix.time.tv_nsec) * 1e-9;
      if ((data.set & TRACK_SET) && data.fix.track >= 0 && data.fix.track <= 360)
        r.cog = data.fix.track;
      if ((data.set & SPEED_SET) && data.fix.speed >= 0 && std::isfinite(data.fix.speed))
        r.sog = data.fix.speed * kKnotsPerMetrePerSecond;
      r.mode = data.fix.mode;
      return r;
    }
  }
  char seconds[16];
  std::snprintf(seconds, sizeof seconds, "%g", wait_seconds);
  if (!heard)
    throw UsageError(where(a) + ": no report within " + seconds +
                     " s (is a receiver attached to it?)");
  throw UsageError(where(a) + ": no position within " + seconds + " s (the receiver reports " +
                   gps_mode_name(best_mode) + ")");
}

}  // namespace karvelo::cli
