// The ship's zone as the command line takes it: `--zone +HH[:MM]`, the
// offset of zone time from UT as ISO 8601 writes it (zone time = UT +
// offset). A ship keeping the time of 75 degrees W gives --zone -05:00;
// the nautical zone description of the same zone is +5, of the other sign,
// and is not what this option takes.
#ifndef KARVELO_CLI_ZONE_ARG_H_
#define KARVELO_CLI_ZONE_ARG_H_

#include <string>
#include <string_view>

namespace karvelo::cli {

// The most a zone is offset from UT, either way: the world's clocks span
// -12:00 to +14:00.
inline constexpr int kMostZoneMinutes = 14 * 60;

// The option's one line of help, for every command that takes it.
inline constexpr const char* kZoneHelp =
    "zone time as an ISO 8601 offset from UT, zone = UT + offset (75W keeps -05:00); "
    "not the nautical zone description, whose sign is the other way";

struct ZoneOffset {
  int minutes = 0;  // zone time - UT, -kMostZoneMinutes..kMostZoneMinutes

  double seconds() const { return minutes * 60.0; }
  bool operator==(const ZoneOffset&) const = default;
};

// Given: the text ("+05:30", "-05", "-0500", "+0", "Z") and the option it
//   came from ("--zone").
// Returned: the offset. Throws UsageError naming the option for a missing
//   sign (except "Z" and "0"), hours beyond 14 or an offset beyond 14:00,
//   minutes of 60 or more, or anything else.
ZoneOffset parse_zone(std::string_view text, std::string_view argument = "--zone");

// The offset as ISO 8601 writes it: "+05:30", "-05:00", "+00:00".
std::string zone_text(ZoneOffset zone);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_ZONE_ARG_H_
