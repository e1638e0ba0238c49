// libgps, opened when the GPS is first read rather than at start-up: the
// commands that never read it do not map it, nor its D-Bus, systemd and
// their compression and crypto libraries.
//
// gps_receiver.cc calls libgps's functions by their own names, as gps.h
// declares them; each is defined here to go through the table of the
// library's functions, looked up by name once with the types of that same
// header. A function the GPS begins to use joins the list and gets its
// line below (the linker names one that is missing).
#include <gps.h>

#include "cli/gps_receiver.h"
#include "core/shared_library.h"

namespace {

#define KARVELO_GPS_FUNCTIONS(X) \
  X(gps_close)                   \
  X(gps_errstr)                  \
  X(gps_open)                    \
  X(gps_read)                    \
  X(gps_stream)                  \
  X(gps_waiting)

// Every function the GPS uses, found when the library is opened.
struct Gps {
  karvelo::SharedLibrary library{KARVELO_GPS_SONAME, "reading the GPS"};
#define KARVELO_GPS_LOOKUP(name) \
  decltype(&::name) name = library.function<decltype(&::name)>(#name);
  KARVELO_GPS_FUNCTIONS(KARVELO_GPS_LOOKUP)
#undef KARVELO_GPS_LOOKUP
};

// Opened on the first call; a library that cannot be opened, or lacks a
// function, throws karvelo::MissingLibrary at that call, and again at
// every later call.
const Gps& gps() {
  static const Gps table;
  return table;
}

}  // namespace

void karvelo::cli::open_gps_library() {
  gps();
}

int gps_open(const char* server, const char* port, struct gps_data_t* data) {
  return gps().gps_open(server, port, data);
}

int gps_close(struct gps_data_t* data) {
  return gps().gps_close(data);
}

int gps_read(struct gps_data_t* data, char* message, int message_len) {
  return gps().gps_read(data, message, message_len);
}

bool gps_waiting(const struct gps_data_t* data, int timeout) {
  return gps().gps_waiting(data, timeout);
}

int gps_stream(struct gps_data_t* data, unsigned int flags, void* d) {
  return gps().gps_stream(data, flags, d);
}

const char* gps_errstr(const int error) {
  return gps().gps_errstr(error);
}
