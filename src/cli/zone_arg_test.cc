// The zone offset: ISO 8601's sign (zone time = UT + offset), the forms it
// is written in, and the refusals.
#include "cli/zone_arg.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/angle_arg.h"

namespace karvelo::cli {
namespace {

// The "-00:45" case guards the sign when the hours are zero: a sign put on the hours alone would
// be lost.
TEST(ZoneArg, TakesTheIsoForms) {
  struct Case {
    const char* text;
    int minutes;
  };
  const Case cases[] = {
      {"-05:00", -300}, {"-05", -300},   {"-5", -300},    {"-0500", -300},
      {"+05:30", 330},  {"+0530", 330},  {"+14:00", 840}, {"-12:00", -720},
      {"+00:00", 0},    {"-00:45", -45}, {"Z", 0},        {"0", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_zone(c.text).minutes, c.minutes) << c.text;
  }
}

TEST(ZoneArg, RefusesWithOneLineNamingTheOption) {
  // "+14:01" comes to 841 minutes, one past the limit; "+123" has no colon and is not four digits,
  // so all three count as hours.
  for (const char* text : {"", "5", "+15", "+14:01", "-14:30", "+05:60", "+05:5", "+5:30x", "+a",
                           "++5", "+123", "05:00", "+5.5", "-"}) {
    try {
      parse_zone(text, "--zone");
      // Records the failure without leaving the loop, so the remaining texts are still tried.
      ADD_FAILURE() << "took '" << text << "'";
    } catch (const UsageError& e) {
      const std::string message = e.what();
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      EXPECT_EQ(message.rfind("--zone '", 0), 0u) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}

TEST(ZoneArg, WritesTheOffsetBack) {
  EXPECT_EQ(zone_text({-300}), "-05:00");
  EXPECT_EQ(zone_text({330}), "+05:30");
  EXPECT_EQ(zone_text({0}), "+00:00");
  EXPECT_EQ(zone_text({-45}), "-00:45");
  // Only texts already in the full form survive the round trip; "-5" would come back as "-05:00".
  for (const char* text : {"-05:00", "+05:45", "+14:00", "-00:30"}) {
    EXPECT_EQ(zone_text(parse_zone(text)), text);
  }
}

}  // namespace
}  // namespace karvelo::cli
