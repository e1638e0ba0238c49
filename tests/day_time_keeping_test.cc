// The day's commands read their times as the ship kept them: a time in
// zone time on a watch with a known error (--zd, --watch-error) gives the
// same output as the same moment written in UTC (where the output shows
// zone times, as with the same zone given as --zone).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"

namespace karvelo {
namespace {

// One moment written two ways in two otherwise equal command lines. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct KeptCase {
  const char* name;
  std::vector<std::string> in_utc;
  std::vector<std::string> as_kept;  // ZD +5, the watch 17 s slow
};

class DayTimeKeeping : public ::testing::TestWithParam<KeptCase> {};

// Both statuses are asserted before the outputs are compared; otherwise two failed runs with
// equally empty output would count as agreement.
TEST_P(DayTimeKeeping, GivesTheSameAsUtc) {
  const KeptCase& c = GetParam();
  const testing::CliRun utc = testing::run(c.in_utc);
  const testing::CliRun kept = testing::run(c.as_kept);
  ASSERT_EQ(utc.status, 0) << utc.err;
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.out, utc.out);
}

// The watch error is negative for a slow watch. A kept time therefore turns into UTC by adding 17
// seconds and then 5 hours: 20:09:43 on 1 June becomes 20:10:00 in zone time, and 01:10:00 on 2
// June in UTC.
const std::vector<std::string> kKept = {"--zd", "+5", "--watch-error", "-17"};

std::vector<std::string> kept(std::vector<std::string> args) {
  args.insert(args.end(), kKept.begin(), kKept.end());
  return args;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DayTimeKeeping,
    ::testing::Values(
        KeptCase{"polaris",
                 {"polaris", "--hs", "41:32.4", "--time", "2024-06-02T01:10:00Z", "--dr", "41:30N",
                  "70:10W"},
                 kept({"polaris", "--hs", "41:32.4", "--time", "2024-06-01 20:09:43", "--dr",
                       "41:30N", "70:10W"})},
        KeptCase{"compass",
                 {"compass", "--body", "sun", "--time", "2024-06-02T14:00:00Z", "--dr", "41N",
                  "70W", "--compass", "112"},
                 kept({"compass", "--body", "sun", "--time", "2024-06-02 08:59:43", "--dr", "41N",
                       "70W", "--compass", "112"})},
        KeptCase{"noon_off_the_meridian",
                 {"noon", "--dr", "41:12N", "70:24W", "--date", "2024-06-02", "--hs", "70:50",
                  "--hs-time", "2024-06-02T16:40:00Z", "--zone", "-05:00"},
                 kept({"noon", "--dr", "41:12N", "70:24W", "--date", "2024-06-02", "--hs", "70:50",
                       "--hs-time", "2024-06-02 11:39:43"})},
        KeptCase{"noon_under_way",
                 {"noon", "--dr", "41:12N", "70:24W", "--date", "2024-06-02", "--course", "135",
                  "--speed", "14", "--dr-time", "2024-06-02T12:00:00Z", "--zone", "-05:00"},
                 kept({"noon", "--dr", "41:12N", "70:24W", "--date", "2024-06-02", "--course",
                       "135", "--speed", "14", "--dr-time", "2024-06-02 06:59:43"})}),
    [](const ::testing::TestParamInfo<KeptCase>& p) { return std::string(p.param.name); });

TEST(DayTimeKeeping, RefusesAnOffsetThatIsNotTheZones) {
  EXPECT_TRUE(testing::refused(
      testing::run(kept({"polaris", "--hs", "41:32.4", "--time", "2024-06-02T03:10:00+02:00",
                         "--dr", "41:30N", "70:10W"})),
      "--time '2024-06-02T03:10:00+02:00': carries the offset +02:00, where --zd '+5' keeps the "
      "zone -05:00"));
}

}  // namespace
}  // namespace karvelo
