/*
 * Turns clock times as typed into moments, allowing for the zone they were kept in and the error
 * of the watch. Options are bound to a TimeKeepingArgs, time_keeping_of() resolves them after the
 * parse into a TimeKeeping, row_keeping() lays a row's own values over it, and kept_moment()
 * applies the result to one time. Two opposite signs run through the code: a zone description is
 * added to zone time to give UT, and the ISO offset is its negative, so values are negated where
 * one is turned into the other.
 */
#include "cli/time_args.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "cli/angle_arg.h"
#include "cli/gps_watch.h"
#include "cli/zone_arg.h"

namespace karvelo::cli {
namespace {

// The widest zone description kept at sea or ashore, and the largest
// watch error taken (more is a watch on the wrong zone: --zd says that).
constexpr int kMaxZoneHours = 14;
constexpr double kMaxWatchErrorS = 3600;

// The parsers below carry on with their values after a failed check's branch, so this must not
// return.
[[noreturn]] void refuse(std::string_view argument, std::string_view text, const std::string& why,
                         const char* example) {
  throw UsageError(std::string(argument) + " '" + std::string(text) + "': " + why + ", e.g. " +
                   std::string(argument) + " " + example);
}

// The offset a time is written with, minutes: 0 for "Z", the offset of a
// trailing "+HH:MM" or "-HH:MM" after the time of day; none without.
std::optional<int> written_offset(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.back() == 'Z' || text.back() == 'z') return 0;
  // The shortest date and time with an offset, 2024-06-02T08:24+05:00, has 22 characters; the test
  // also keeps the substr below from starting before the text.
  if (text.size() < 22) return std::nullopt;
  const std::string_view tail = text.substr(text.size() - 6);
  if ((tail[0] != '+' && tail[0] != '-') || tail[3] != ':') return std::nullopt;
  for (const std::size_t i : {1, 2, 4, 5})
    if (!std::isdigit(static_cast<unsigned char>(tail[i]))) return std::nullopt;
  const int minutes =
      ((tail[1] - '0') * 10 + (tail[2] - '0')) * 60 + (tail[4] - '0') * 10 + (tail[5] - '0');
  return tail[0] == '-' ? -minutes : minutes;
}

// The zone description of a zone given as its ISO offset, minutes: "+5",
// "-8", "+5:30".
std::string zd_text(int zone_minutes) {
  // The sign is written from the whole value, not from the hours: an offset of 30 minutes has ZD
  // -30 and reads "-0:30", where the hours alone would print as a bare 0.
  const int zd = -zone_minutes;
  std::string text = (zd < 0 ? "-" : "+") + std::to_string(std::abs(zd) / 60);
  if (std::abs(zd) % 60 != 0) {
    const int minutes = std::abs(zd) % 60;
    text += (minutes < 10 ? ":0" : ":") + std::to_string(minutes);
  }
  return text;
}

// "gps", in any case, with any blanks about it.
bool is_gps(std::string_view text) {
  std::string word;
  for (const char ch : text)
    if (ch != ' ' && ch != '\t')
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return word == "gps";
}

}  // namespace

void define_zone_keeping(CLI::App& app, TimeKeepingArgs& a, const std::string& zone_help) {
  app.add_option("--zd", a.zd,
                 "the zone description the times are kept in: UT = ZT + ZD (a ship at 75W keeps "
                 "+5, at 120E -8; +5:30 for a half-hour zone). Not an ISO 8601 offset (that is "
                 "--zone), whose sign is the opposite. For the times written without an offset; "
                 "one written with Z, or with the zone's own offset, is taken as written" +
                     zone_help)
      ->option_text("ZD");
  app.add_option("--zone", a.zone,
                 std::string(kZoneHelp) + " (either --zd or --zone, or both alike)" + zone_help)
      ->option_text("+HH:MM");
}

void define_time_keeping(CLI::App& app, TimeKeepingArgs& a, const std::string& zone_help) {
  define_zone_keeping(app, a, zone_help);
  app.add_option("--watch-error", a.watch_error,
                 "the error of the watch the times were read on, seconds, fast positive: "
                 "UT = watch time - error (default 0); or gps: measured now against the ship's "
                 "GPS through gpsd (see --gpsd), the program showing the GPS time and asking "
                 "for the watch's reading you will mark, typed on standard input and entered as "
                 "the watch shows it (the watch kept on the zone of --zd)")
      ->option_text("SECONDS|gps");
  share_gpsd_option(app, a.gpsd,
                    "where gpsd listens, for every reading of the GPS (default localhost:2947)");
}

TimeKeeping time_keeping_of(const TimeKeepingArgs& a) {
  TimeKeeping k;
  if (a.zd) {
    k.zd_minutes = parse_zone_description(*a.zd, "--zd");
    k.zone_given = "--zd '" + *a.zd + "'";
  }
  if (a.zone) {
    const int zone = parse_zone(*a.zone, "--zone").minutes;
    // Both may be given if they agree: --zd +5 is 300 and --zone -05:00 is -300.
    if (k.zd_minutes && *k.zd_minutes != -zone)
      throw UsageError("--zone '" + *a.zone + "': given with --zd '" + *a.zd +
                       "', which keeps the zone " + zone_text({-*k.zd_minutes}) +
                       " (UT = ZT + ZD, the offset's sign the other way); give one of them");
    k.zd_minutes = -zone;
    if (!a.zd) k.zone_given = "--zone '" + *a.zone + "'";
  }
  if (a.watch_error && is_gps(*a.watch_error)) {
    // The measurement is stored through the arguments' pointer, which must be set before this
    // runs, so a later call with the same arguments reuses it and asks for no second mark. The
    // zone is settled above first because mark_watch is handed it.
    std::optional<double>& measured = *a.measured_watch_error;
    if (!measured)
      measured = mark_watch(*gps_watch_io(parse_gpsd_address(a.gpsd)), k.zone_minutes(),
                            "--watch-error gps")
                     .error_s;
    k.watch_error_s = *measured;
  } else if (a.watch_error) {
    k.watch_error_s = parse_watch_error(*a.watch_error, "--watch-error");
  }
  return k;
}

// A row's value replaces the line's and is not added to it. Each of the two falls back separately:
// a row with only a zd keeps the line's watch error. zone_given changes along with the zone, so
// that later messages quote the value in force.
TimeKeeping row_keeping(const TimeKeeping& line, const std::optional<std::string>& zd,
                        const std::optional<std::string>& watch_error) {
  TimeKeeping keeping = line;
  if (zd) {
    keeping.zd_minutes = parse_zone_description(*zd, "zd");
    keeping.zone_given = "zd '" + *zd + "'";
  }
  if (watch_error) keeping.watch_error_s = parse_watch_error(*watch_error, "watch_error");
  return keeping;
}

std::string far_zone_warning(const TimeKeeping& keeping, double dr_lon) {
  const std::optional<int> zone = keeping.zone_minutes();
  if (!zone || *zone == 0) return "";
  const double own_hours = dr_lon / 15;
  double apart = *zone / 60.0 - own_hours;
  // Brings the difference within 12 h either way, so that zones on the two sides of the date line
  // count as near: +12:00 at longitude -179 is 12 + 11.93 = 23.93 h apart, which becomes -0.07.
  apart -= 24 * std::round(apart / 24);
  if (std::fabs(apart) <= kFarZoneHours) return "";
  const int own = static_cast<int>(std::lround(own_hours)) * 60;
  char text[320];
  std::snprintf(text, sizeof text,
                "%s keeps zone time %s (ZD %s), %.0f h from the zone of the DR's longitude "
                "(%s, ZD %s); for the other sign give --zone %s (ZD %s): UT = ZT + ZD, zone "
                "time = UT + offset",
                keeping.zone_given.c_str(), zone_text({*zone}).c_str(), zd_text(*zone).c_str(),
                std::fabs(apart), zone_text({own}).c_str(), zd_text(own).c_str(),
                zone_text({-*zone}).c_str(), zd_text(-*zone).c_str());
  return text;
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
  // The sign comes from its own group because hours of 0 cannot carry it: "-0:30" gives -30. No
  // sign means plus.
  return m[1].str() == "-" ? -total : total;
}

double parse_watch_error(std::string_view typed, std::string_view argument) {
  std::string_view text = typed;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  // std::from_chars takes a minus but neither a plus nor leading blanks, so these are removed
  // first; typed keeps the original for the messages.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double x = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), x, std::chars_format::fixed);
  // The fixed format stops at an exponent, so "1e3" is read as 1 with end short of the text, and
  // refused; isfinite turns away "inf" and "nan", which from_chars accepts.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(x))
    refuse(argument, typed, "not a number of seconds (fast positive)", "+12");
  if (std::fabs(x) > kMaxWatchErrorS)
    refuse(argument, typed,
           "out of range; a watch error is within an hour (3600 s) either way (a watch kept on "
           "another zone: give --zd)",
           "+12");
  return x;
}

almanac::Moment kept_moment(std::string_view text, const TimeKeeping& keeping, double dut1,
                            std::string_view argument) {
  const std::string typed(text);
  if (typed.find_first_not_of(" \t") == std::string::npos)
    throw UsageError(std::string(argument) + " '" + typed +
                     "': empty; expected a time, e.g. 2024-06-02T08:24:03Z");
  std::string local = typed;
  // Trailing blanks go first because the zone is appended directly after the last character, and
  // written_offset looks for an offset only at the end.
  while (!local.empty() && std::isspace(static_cast<unsigned char>(local.back())))
    local.pop_back();
  const std::optional<int> zone = keeping.zone_minutes();
  almanac::TimeParse t;
  // With ZD +5 the zone is -300 minutes, so 08:24:03 is read at offset -05:00 and comes to
  // 13:24:03 UT.
  if (zone && !written_offset(local)) {
    // ZT + ZD is the time at the ISO offset -ZD, a leap second included.
    t = almanac::parse_time(local + zone_text({*zone}));
  } else {
    t = almanac::parse_time(typed);
    const std::optional<int> own = written_offset(local);
    // A time in UTC ("Z") is taken as written beside any zone.
    const bool utc = local.back() == 'Z' || local.back() == 'z';
    // Checked only once the text has parsed, so that a malformed time gets the parser's own
    // message. Z passes beside any zone, but a written +00:00 is compared like other offsets and
    // is refused where the zone is -05:00.
    if (t.error.empty() && zone && own && *own != *zone && !utc)
      throw UsageError(std::string(argument) + " '" + typed + "': carries the offset " +
                       zone_text({*own}) + ", where " + keeping.zone_given + " keeps the zone " +
                       zone_text({*zone}) + "; give the time without an offset, or in UTC with Z");
  }
  if (!t.error.empty()) throw UsageError(std::string(argument) + " '" + typed + "': " + t.error);
  almanac::Moment m =
      almanac::moment_from_utc(t.utc, dut1 != 0 ? std::optional<double>(dut1) : std::nullopt);
  // The error is taken off however the time was written, Z included: a watch 12 s fast moves the
  // moment 12 s back.
  if (keeping.watch_error_s != 0) m = almanac::later(m, -keeping.watch_error_s);
  return m;
}

std::string moment_text(const almanac::Moment& m) {
  // The seconds are tested as utc_of returns them for 3 places, the same number iso_utc is given
  // for a fraction, so a whole second is written without one.
  const almanac::UtcTime t = almanac::utc_of(m, 3);
  return almanac::iso_utc(m, t.second == std::floor(t.second) ? 0 : 3);
}

}  // namespace karvelo::cli
