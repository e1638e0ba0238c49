// `karvelo fix --format nmea`: the fix of the JSON, at its time, as one GLL
// sentence with a checksum that holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"

namespace {

using karvelo::testing::run;
using karvelo::testing::with;

// Works the same fix twice, as JSON and as NMEA, and takes the JSON numbers as the reference the
// sentence is decoded against.
TEST(FixNmea, TheFixAsAGllSentence) {
  const std::vector<std::string> fix = {
      "fix",    std::string(KARVELO_TEST_DATA_DIR) + "/../../doc/examples/three-stars.csv",
      "--dr",   "40:25N",
      "70:55W", "--course",
      "060",    "--speed",
      "12"};
  const auto json = run(with(fix, {"--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  const double lat = j["fix"]["lat"], lon = j["fix"]["lon"];
  const std::string time = j["fix"]["time"];
  const auto nmea = run(with(fix, {"--format", "nmea"}));
  ASSERT_EQ(nmea.status, 0) << nmea.err;
  // Must stop here on shorter output: size() - 2 is unsigned and would wrap round.
  ASSERT_GE(nmea.out.size(), 2u);
  EXPECT_EQ(nmea.out.substr(nmea.out.size() - 2), "\r\n");
  const std::string s = nmea.out.substr(0, nmea.out.size() - 2);
  // $INGLL,ddmm.mmmm,N,dddmm.mmmm,W,hhmmss.ss,A,M*hh
  char ns = 0, ew = 0;
  double la = 0, lo = 0, t = 0;
  ASSERT_EQ(std::sscanf(s.c_str(), "$INGLL,%lf,%c,%lf,%c,%lf,A,M*", &la, &ns, &lo, &ew, &t), 5)
      << s;
  // Degrees and minutes share one number: 4025.5 gives floor(40.255) = 40 and fmod 25.5, so 40 +
  // 25.5/60 = 40.425; S and W turn negative.
  const double got_lat = (std::floor(la / 100) + std::fmod(la, 100) / 60) * (ns == 'S' ? -1 : 1);
  const double got_lon = (std::floor(lo / 100) + std::fmod(lo, 100) / 60) * (ew == 'W' ? -1 : 1);
  // The tolerance is one unit in the fourth decimal of a minute, in degrees.
  EXPECT_NEAR(got_lat, lat, 1e-4 / 60);
  EXPECT_NEAR(got_lon, lon, 1e-4 / 60);
  const std::string hhmmss = time.substr(11, 2) + time.substr(14, 2) + time.substr(17, 2);
  char want_time[16];
  // Read as a double, 011000 became 11000; the zero padding restores six digits, and floor keeps a
  // fraction from rounding the second up.
  std::snprintf(want_time, sizeof want_time, "%06.0f", std::floor(t));
  EXPECT_EQ(want_time, hhmmss);
  unsigned sum = 0;
  // The checksum is the XOR of the characters between '$' and '*', both left out.
  for (std::size_t i = 1; i < s.size() && s[i] != '*'; ++i)
    sum ^= static_cast<unsigned char>(s[i]);
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", sum);
  EXPECT_EQ(s.substr(s.find('*') + 1), hex);
}

TEST(FixNmea, OtherCommandsTakeNoNmea) {
  EXPECT_TRUE(
      karvelo::testing::refused(run({"page", "41", "35", "--format", "nmea"}),
                                "--format 'nmea': not a format; expected text, csv or json"));
}

}  // namespace
