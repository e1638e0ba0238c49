// The number read from any answer text: never a failure, never a NaN.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "ui/number_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double x = karvelo::read_number(text);
  karvelo::fuzz::check(!std::isnan(x), "a number read as NaN");
  return 0;
}
