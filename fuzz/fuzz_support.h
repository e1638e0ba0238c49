// Checks shared by the fuzz targets: what every screen the program shows
// must satisfy. A failed check aborts, which the fuzzer reports as a crash
// with the input that caused it.
#ifndef KARVELO_FUZZ_FUZZ_SUPPORT_H_
#define KARVELO_FUZZ_FUZZ_SUPPORT_H_

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/screen.h"

namespace karvelo::fuzz {

[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

inline void check(bool ok, const char* what) {
  if (!ok) fail(what);
}

// The cursor inside the screen (column 81 is the place behind a full line,
// shown on the last column), the viewport inside it, and every cell
// printable ASCII or the degree sign.
inline void check_screen(const Screen& screen) {
  check(screen.cursor_row() >= 1 && screen.cursor_row() <= Screen::kRows, "cursor row");
  check(screen.cursor_column() >= 1 && screen.cursor_column() <= Screen::kColumns + 1,
        "cursor column");
  check(screen.viewport_top() >= 1 && screen.viewport_top() <= screen.viewport_bottom() &&
            screen.viewport_bottom() <= Screen::kRows,
        "viewport");
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kColumns; ++c) {
      const char ch = screen.cell(r, c);
      check((ch >= ' ' && ch <= '~') || ch == kDegreeSign, "a cell that is not printable");
    }
  }
}

// A double made of the first eight bytes, or of fewer padded with zeros.
inline double double_from(const unsigned char* data, std::size_t size) {
  unsigned char bytes[sizeof(double)] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  double x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

}  // namespace karvelo::fuzz

#endif  // KARVELO_FUZZ_FUZZ_SUPPORT_H_
