// `karvelo almanac`: the places of a body for a moment, the star list, or
// a daily page, as text, CSV or JSON, and the daily page drawn with --plot.
#ifndef KARVELO_CLI_ALMANAC_COMMAND_H_
#define KARVELO_CLI_ALMANAC_COMMAND_H_

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/daily_page.h"
#include "almanac/sky_times.h"
#include "almanac/time.h"
#include "cli/output.h"
#include "cli/time_args.h"
#include "draw/surface.h"

namespace karvelo::cli {

// The command's arguments as given.
struct AlmanacArgs {
  // Each as typed, empty when not given (an empty text given is refused,
  // never taken for the default).
  std::optional<std::string> body;  // BODY, or the TIME of --stars
  std::optional<std::string> time;  // TIME
  std::string dut1;                 // --dut1 SECONDS
  std::optional<std::string> day;   // --day DATE
  TimeKeepingArgs keeping;          // --zd, --watch-error
  std::string days;                 // --days N
  bool stars = false;
  std::optional<std::string> plot;
  // The times at a position: --times DATE --dr LAT LON, with --zone, and
  // --course, --speed and --dr-time for a vessel under way.
  std::string times;
  std::vector<std::string> dr;
  std::string dr_time, course, speed, zone;
};

// Its output: the whole text, and the drawing of --plot (empty without).
struct AlmanacOutput {
  std::string text;
  std::function<DrawingResult()> plot;
};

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

// Defines BODY, TIME and the options on the subcommand (--format is the
// command line's own).
void define_almanac(CLI::App& app, AlmanacArgs& args);

// A daily page as CSV: a header row, then one row per hour and body (Aries,
// the planets, the Sun, the Moon), then one per star at 12 h, each with the
// fields of `karvelo almanac BODY --format csv`; then one per latitude and
// event of the times (body Sun or Moon, the time, and the columns lat,
// event and mark, which are empty on the other rows).
std::string daily_page_csv(const almanac::DailyPage& page, const almanac::PageTimes& times);

// Given: the arguments, the --format asked for and how text shows the
//   degree sign.
// Returned: the output. Throws UsageError naming the argument at fault.
AlmanacOutput run_almanac(const AlmanacArgs& args, Format format, const TextStyle& style);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_ALMANAC_COMMAND_H_
