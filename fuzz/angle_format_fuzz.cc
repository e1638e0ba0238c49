// Every angle format on any double. For values that fit the degree field
// the layout keeps its width, and the degrees shown are the whole degrees
// of the value, or one more with zero minutes after a carry.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "text/angle_format.h"
#include "ui/screen.h"

namespace {

using karvelo::Screen;
using karvelo::fuzz::check;

struct Format {
  std::string (*format)(double);
  int width;         // cells printed for a value that fits
  int sign;          // cells before the degrees
  int degree_width;  // 0 for the minute routines
  double limit;      // the values that fit: below this in magnitude
  bool whole;        // whole minutes, else tenths
};

const Format kFormats[] = {
    {karvelo::hc_cell, 9, 1, 3, 1000, false},
    {karvelo::dm_tenths, 9, 1, 2, 100, false},
    {karvelo::dm3_tenths, 10, 1, 3, 1000, false},
    {karvelo::dm_tenths_unsigned, 8, 0, 2, 100, false},
    {karvelo::dm_whole, 7, 1, 2, 100, true},
    {karvelo::dm3_whole, 8, 1, 3, 1000, true},
    {karvelo::minutes_signed, 5, 1, 0, 1e300, false},
    {karvelo::minutes_text, 4, 0, 0, 1e300, false},
};

std::string cells(const Screen& screen) {
  std::string text;
  for (int c = 1; c < screen.cursor_column(); ++c)
    text += screen.cell(1, c);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const double x = karvelo::fuzz::double_from(data, size);
  for (const Format& f : kFormats) {
    // Shown at the cursor as the screen shows every composed line.
    Screen screen;
    screen.print_text(f.format(x));
    karvelo::fuzz::check_screen(screen);
    check(screen.cursor_row() == 1, "an angle format ended the line");
    if (!std::isfinite(x)) continue;
    const double a = std::fabs(x);
    // The carry can take a value just below the limit to it.
    if (a >= f.limit - 1) continue;
    const std::string text = cells(screen);
    check(static_cast<int>(text.size()) == f.width, "an angle format changed its width");
    if (f.degree_width == 0) continue;
    const int degrees =
        std::atoi(text.substr(static_cast<std::size_t>(f.sign), f.degree_width).c_str());
    // The degree sign, or the blank of the Hc cell, stands between.
    const int minutes_at = f.sign + f.degree_width + 1;
    const double minutes = std::atof(text.substr(static_cast<std::size_t>(minutes_at)).c_str());
    const double whole = std::floor(a);
    check(degrees == whole || (degrees == whole + 1 && minutes == 0),
          "the degrees shown are not those of the value");
    check(minutes >= 0 && minutes < 60, "minutes of 60 or more");
  }
  return 0;
}
