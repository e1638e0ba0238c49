#include "cli/time_args.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "cli/angle_arg.h"

namespace karvelo::cli {
namespace {

// The widest zone description kept at sea or ashore, and the largest
// watch error taken (more is a watch on the wrong zone: --zd says that).
constexpr int kMaxZoneHours = 14;
constexpr double kMaxWatchErrorS = 3600;

[[noreturn]] void refuse(std::string_view argument, std::string_view text, const std::string& why,
                         const char* example) {
  throw UsageError(std::string(argument) + " '" + std::string(text) + "': " + why + ", e.g. " +
                   std::string(argument) + " " + example);
}

}  // namespace

void define_time_keeping(CLI::App& app, TimeKeepingArgs& a) {
  app.add_option("--zd", a.zd,
                 "the zone description the times are kept in: UT = ZT + ZD (a ship at 75W keeps "
                 "+5, at 120E -8; +5:30 for a half-hour zone). Not an ISO 8601 offset, whose "
                 "sign is the opposite: the times then carry no offset or Z")
      ->option_text("ZD");
  app.add_option("--watch-error", a.watch_error,
                 "the error of the watch the times were read on, seconds, fast positive: "
                 "UT = watch time - error (default 0)")
      ->option_text("SECONDS");
}

TimeKeeping time_keeping_of(const TimeKeepingArgs& a) {
  TimeKeeping k;
  if (a.zd) k.zd_minutes = parse_zone_description(*a.zd, "--zd");
  if (a.watch_error) k.watch_error_s = parse_watch_error(*a.watch_error, "--watch-error");
  return k;
}

int parse_zone_description(std::string_view text, std::string_view argument) {
  static const std::regex kShape(R"(\s*([+-]?)(\d{1,2})(:(\d{2}))?\s*)");
  std::cmatch m;
  if (!std::regex_match(text.begin(), text.end(), m, kShape))
    refuse(argument, text, "not a zone description; expected hours and minutes, UT = ZT + ZD",
           "+5");
  const int hours = std::atoi(m[2].str().c_str());
  const int minutes = m[4].matched ? std::atoi(m[4].str().c_str()) : 0;
  if (minutes >= 60 || hours > kMaxZoneHours || (hours == kMaxZoneHours && minutes > 0))
    refuse(argument, text, "out of range; a zone description lies within -14:00 to +14:00", "+5");
  const int total = hours * 60 + minutes;
  return m[1].str() == "-" ? -total : total;
}

double parse_watch_error(std::string_view typed, std::string_view argument) {
  std::string_view text = typed;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double x = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), x, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(x))
    refuse(argument, typed, "not a number of seconds (fast positive)", "+12");
  if (std::fabs(x) > kMaxWatchErrorS)
    refuse(argument, typed,
           "out of range; a watch error is within an hour (3600 s) either way (a watch kept on "
           "another zone: give --zd)",
           "+12");
  return x;
}

almanac::Moment kept_moment(std::string_view text, const TimeKeeping& keeping,
                            std::optional<double> dut1, std::string_view argument) {
  const std::string typed(text);
  if (typed.find_first_not_of(" \t") == std::string::npos)
    throw UsageError(std::string(argument) + " '" + typed +
                     "': empty; expected a time, e.g. 2024-06-02T08:24:03Z");
  almanac::TimeParse t = almanac::parse_time(typed);
  if (t.error.empty() && keeping.zd_minutes) {
    if (t.offset_given)
      throw UsageError(std::string(argument) + " '" + typed +
                       "': carries its own UTC offset, and a zone description is given; give "
                       "one of them (ZD is not an ISO offset: UT = ZT + ZD)");
    // ZT + ZD is the time at the ISO offset -ZD.
    const int zd = *keeping.zd_minutes;
    char offset[24];
    std::snprintf(offset, sizeof offset, "%c%02d:%02d", zd > 0 ? '-' : '+', std::abs(zd) / 60,
                  std::abs(zd) % 60);
    std::string local = typed;
    while (!local.empty() && (local.back() == ' ' || local.back() == '\t'))
      local.pop_back();
    t = almanac::parse_time(local + offset);
  }
  if (!t.error.empty()) throw UsageError(std::string(argument) + " '" + typed + "': " + t.error);
  almanac::Moment m = almanac::moment_from_utc(t.utc, dut1);
  if (keeping.watch_error_s != 0) m = almanac::later(m, -keeping.watch_error_s);
  return m;
}

}  // namespace karvelo::cli
