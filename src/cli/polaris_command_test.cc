// `karvelo polaris` closed from true positions: the reading a sextant would
// give there returns the true latitude and Polaris's true azimuth, and the
// table's latitude beside it; bad input is refused with one line.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "almanac/ephemeris.h"
#include "altitude/altitude.h"
#include "cli_run.h"
#include "core/alt_az.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::CliRun;

// Puts the command's name in front, so that each test lists only its own arguments.
CliRun run(const std::vector<std::string>& args) {
  return karvelo::testing::run(karvelo::testing::with({"polaris"}, args));
}

// Ten decimals keep the rounding of a typed degree value below 1e-10, far inside the 1e-6 allowed
// for ho.
std::string decimal(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10f", x);
  return text;
}

TEST(PolarisCommand, TheTrueLatitudeAndAzimuthComeBack) {
  struct Case {
    const char* time;
    GeoPoint truth;
  };
  const Case cases[] = {
      {"2024-06-02T01:10:00Z", {41.5, -70.2}},
      {"2024-11-20T17:40:00Z", {12.25, 150.5}},
      {"2025-03-03T04:05:00Z", {63.9, -22.0}},
  };
  // Each case goes backwards first: the true place gives an exact altitude, and that gives the
  // reading hs. The command must then undo the same corrections and arrive back at the place.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const almanac::Moment m = almanac::moment_from_utc(almanac::parse_time(c.time).utc);
    const almanac::Position p = almanac::star_position(0, m);
    const AltAz exact = altitude_azimuth(c.truth, p.gha, p.dec);
    // These settings must match the --eye 4m and --ie -0.6 passed below, or the reading would be
    // corrected by different amounts on the way back.
    AltitudeRequest q;
    q.body = CorrectionClass::star;
    q.limb = Limb::center;
    q.eye_height_m = 4;
    q.index_error = -0.6;
    const double hs = sextant_altitude_for(q, exact.hc).steps.hs;
    // The DR 20' south of the truth, on its meridian.
    const CliRun r =
        run({"--hs", decimal(hs), "--time", c.time, "--dr", decimal(c.truth.lat - 20.0 / 60),
             decimal(c.truth.lon), "--eye", "4m", "--ie", "-0.6", "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    // The tolerance is 0.2' of latitude, about 0.0033 degrees, while the DR is 20' off, so echoing
    // the DR would fail.
    EXPECT_NEAR(j["lat"].get<double>(), c.truth.lat, 0.2 / 60);
    EXPECT_NEAR(j["zn"].get<double>(), exact.zn, 0.1);
    EXPECT_NEAR(j["table"]["lat"].get<double>(), c.truth.lat, 0.2 / 60);
    // Pins the sign and the unit of difference_min: table latitude minus exact latitude, in
    // minutes.
    EXPECT_NEAR(j["table"]["lat"].get<double>() - j["lat"].get<double>(),
                j["difference_min"].get<double>() / 60, 1e-9);
    EXPECT_NEAR(j["ho"].get<double>(), exact.hc, 1e-6);
  }
}

TEST(PolarisCommand, BadInputIsRefusedWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The cases stop at different stages. 'noon' and 190W fail while being parsed, whereas -3 and 95
  // lie inside the -90 to 180 that the reading parser accepts and are refused only once the sight
  // is worked.
  const Case cases[] = {
      {{"--hs", "10", "--time", "2024-06-02T01:10:00Z", "--dr", "20S", "70W"},
       "Polaris is below the horizon at 20\u00B000.0'S"},
      {{"--hs", "-3", "--time", "2024-06-02T01:10:00Z", "--dr", "40N", "70W"}, "--hs '-3'"},
      {{"--hs", "95", "--time", "2024-06-02T01:10:00Z", "--dr", "40N", "70W"}, "--hs '95'"},
      {{"--hs", "40", "--time", "noon", "--dr", "40N", "70W"}, "--time 'noon'"},
      {{"--hs", "40", "--time", "2024-06-02T01:10:00Z", "--dr", "40N", "190W"}, "--dr"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(karvelo::testing::refused(run(c.args), c.says));
  }
}

}  // namespace
}  // namespace karvelo::cli
