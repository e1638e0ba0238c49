// A time read from any text: an error, or a UTC time inside the almanac's
// span whose fields are in range and which, written back as ISO 8601,
// reads as the same moment: to the millisecond from 1972, and before it to
// the largest fractional step of TAI - UTC and the text's millisecond (ERFA
// spreads the steps of the 1960s and of 1971's last day over that day one
// way in and another way out, so that late on such a day the two ways part
// by almost the whole step: 0.1 s at 1964-12-31T23:53:59.5Z, 0.107758 s at
// 1971-12-31T23:53Z, the step to TAI - UTC = 10 s).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "almanac/time.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace karvelo::almanac;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TimeParse t = parse_time(text);
  if (!t.error.empty()) return 0;
  const UtcTime& u = t.utc;
  karvelo::fuzz::check(u.year >= kFirstYear && u.year <= kLastYear, "a year outside the span");
  karvelo::fuzz::check(u.month >= 1 && u.month <= 12 && u.day >= 1 && u.day <= 31,
                       "a date out of range");
  karvelo::fuzz::check(u.hour >= 0 && u.hour < 24 && u.minute >= 0 && u.minute < 60,
                       "a time of day out of range");
  karvelo::fuzz::check(u.second >= 0 && u.second < 61, "a second out of range");
  const Moment m = moment_from_utc(u);
  const TimeParse back = parse_time(iso_utc(m, 3));
  karvelo::fuzz::check(back.error.empty(), "its own ISO 8601 text refused");
  const Moment again = moment_from_utc(back.utc);
  const double apart = std::fabs((again.tt1 - m.tt1) + (again.tt2 - m.tt2)) * 86400;
  karvelo::fuzz::check(apart < (u.year >= 1972 ? 0.002 : 0.1088),
                       "its own ISO 8601 text read as another moment");
  return 0;
}
