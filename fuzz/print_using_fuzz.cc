// Any number through any template, on the screen model and against the
// 16 digits worked in full: the first byte gives the template's length,
// the template follows, then the number's eight bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "text/print_using.h"
#include "ui/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t length = std::min<std::size_t>(data[0] % 16, size - 1);
  // Templates are program text: printable ASCII.
  std::string tmpl;
  for (std::size_t i = 0; i < length; ++i)
    tmpl += static_cast<char>(' ' + data[1 + i] % 95);
  const double x = karvelo::fuzz::double_from(data + 1 + length, size - 1 - length);
  const std::string text = karvelo::format_using(tmpl, x);
  for (char ch : text) {
    karvelo::fuzz::check(ch >= ' ' && ch <= '~', "print-using wrote a character not printable");
  }
  // The field read straight from the binary value is the 16 digits' own.
  karvelo::fuzz::check(text == karvelo::format_using_by_digits(tmpl, x),
                       "print-using's short way and its 16 digits disagree");
  karvelo::Screen screen;
  screen.print_using(tmpl, x);
  karvelo::fuzz::check_screen(screen);
  return 0;
}
