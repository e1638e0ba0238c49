// `karvelo almanac` (defined in almanac_command.cc, see commands.h): the
// places of a body for a moment, the star list, daily pages, or the times
// at a position, as text, CSV or JSON, and the daily pages drawn with
// --plot. Here: what other commands share with it, the reading of a body
// and of a moment, and the daily page's CSV.
#ifndef KARVELO_CLI_ALMANAC_COMMAND_H_
#define KARVELO_CLI_ALMANAC_COMMAND_H_

#include <optional>
#include <string>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/daily_page.h"
#include "almanac/sky_times.h"
#include "almanac/time.h"
#include "cli/time_args.h"

namespace karvelo::cli {

// Given: a body's name or almanac number as typed, and the argument it
//   came from ("BODY", "--body").
// Returned: the body. Throws UsageError naming the argument and the nearest
//   names.
almanac::Body body_of(const std::string& text, const char* argument = "BODY");

// Given: a TIME as typed (not given: now), DUT1 in seconds, the argument
//   it came from and how it was kept.
// Returned: the moment. Throws UsageError naming the argument and why (an
//   empty TIME among them: only one left out means now).
almanac::Moment moment_of(const std::optional<std::string>& text, double dut1, const char* argument,
                          const TimeKeeping& keeping = {});

// A daily page as CSV: a header row, then one row per hour and body (Aries,
// the planets, the Sun, the Moon), then one per star at 12 h, each with the
// fields of `karvelo almanac BODY --format csv`; then one per latitude and
// event of the times (body Sun or Moon, the time, and the columns lat,
// event and mark, which are empty on the other rows).
// The header row only where `header` is true (a run of pages gives it
// once).
std::string daily_page_csv(const almanac::DailyPage& page, const almanac::PageTimes& times,
                           bool header = true);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_ALMANAC_COMMAND_H_
