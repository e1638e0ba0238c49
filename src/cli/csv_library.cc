// libcsv, opened when a CSV sight book or log is first read rather than at
// start-up: the commands that read none do not map it.
//
// sight_book.cc calls libcsv's functions by their own names, as csv.h
// declares them; each is defined here to go through the table of the
// library's functions, looked up by name once with the types of that same
// header. A function the reader begins to use joins the list and gets its
// line below (the linker names one that is missing).
#include <csv.h>

#include "core/shared_library.h"

namespace {

#define KARVELO_CSV_FUNCTIONS(X) \
  X(csv_error)                   \
  X(csv_fini)                    \
  X(csv_free)                    \
  X(csv_init)                    \
  X(csv_parse)                   \
  X(csv_strerror)

// Every function the reader uses, found when the library is opened.
struct Csv {
  karvelo::SharedLibrary library{KARVELO_CSV_SONAME, "reading CSV"};
#define KARVELO_CSV_LOOKUP(name) \
  decltype(&::name) name = library.function<decltype(&::name)>(#name);
  KARVELO_CSV_FUNCTIONS(KARVELO_CSV_LOOKUP)
#undef KARVELO_CSV_LOOKUP
};

// Opened on the first call; a library that cannot be opened, or lacks a
// function, throws karvelo::MissingLibrary at that call, before any of
// libcsv has run, and again at every later call.
const Csv& csv() {
  static const Csv table;
  return table;
}

}  // namespace

int csv_init(struct csv_parser* p, unsigned char options) {
  return csv().csv_init(p, options);
}

size_t csv_parse(struct csv_parser* p, const void* s, size_t len, void (*cb1)(void*, size_t, void*),
                 void (*cb2)(int, void*), void* data) {
  return csv().csv_parse(p, s, len, cb1, cb2, data);
}

int csv_fini(struct csv_parser* p, void (*cb1)(void*, size_t, void*), void (*cb2)(int, void*),
             void* data) {
  return csv().csv_fini(p, cb1, cb2, data);
}

void csv_free(struct csv_parser* p) {
  csv().csv_free(p);
}

int csv_error(struct csv_parser* p) {
  return csv().csv_error(p);
}

char* csv_strerror(int error) {
  return csv().csv_strerror(error);
}
