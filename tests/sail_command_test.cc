// `karvelo sail` on the command line: its JSON carries what its text shows,
// the ETA keeps the zone, and its refusals name the option.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"

namespace {

using karvelo::testing::CliRun;
using karvelo::testing::refused;
using karvelo::testing::with;

// The base command line that the tests below extend through `with`. The expected figures, from
// 2021.2 NM to the ETA, belong to these two positions, so moving either end means working them out
// again.
const std::vector<std::string> kRoute = {"sail", "--from", "38N",   "30W",
                                         "--to", "40:30N", "73:50W"};

// Only a run with status 0 has its output parsed. A failed one is recorded with its error text and
// gives an empty object, so a refusal shows up as itself and not as a parse error.
nlohmann::json json_of(const std::vector<std::string>& args) {
  const CliRun r = karvelo::testing::run(with(args, {"--format", "json"}));
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

TEST(SailCommand, JsonAndTextShowOneResult) {
  // The limit must lie between the destination's 40°30'N and the vertex's 41°33.9'N: below the
  // first the route is refused, above the second it would not bend the great circle into a longer
  // composite.
  const nlohmann::json j = json_of(with(kRoute, {"--every", "5deg", "--limit", "40:50N"}));
  const auto& gc = j["great_circle"];
  // The figures GeographicLib's Python package gives for this route (the
  // sailings' reference table).
  EXPECT_NEAR(gc["distance_nm"].get<double>(), 2021.1992126191733, 1e-6);
  EXPECT_NEAR(gc["initial_course"].get<double>(), 288.29026631115767, 1e-7);
  EXPECT_NEAR(j["ellipsoid"]["geodesic_nm"].get<double>(), 2027.498003773337, 1e-6);
  // One waypoint at each whole 5 degrees of longitude from 35°W to 70°W; the two ends are not
  // counted.
  EXPECT_EQ(gc["waypoints"].size(), 8u);
  EXPECT_TRUE(gc["vertex"]["on_route"].get<bool>());
  ASSERT_TRUE(j["composite"].is_object());
  EXPECT_GT(j["composite"]["distance_nm"].get<double>(), gc["distance_nm"].get<double>());
  EXPECT_TRUE(j["rhumb"].contains("course"));
  const CliRun text = karvelo::testing::run(with(kRoute, {"--every", "5deg", "--limit", "40:50N"}));
  ASSERT_EQ(text.status, 0);
  for (const char* shown : {"288.3\u00B0", "2021.2 NM", "41\u00B033.9'N 58\u00B013.8'W",
                            "40\u00B006.4'N 40\u00B000.0'W", "2027.5 NM"})
    EXPECT_NE(text.out.find(shown), std::string::npos) << shown << "\n" << text.out;
  // The CSV: one row per route and waypoint.
  const CliRun csv = karvelo::testing::run(with(kRoute, {"--every", "600nm", "--format", "csv"}));
  // rfind from position 0 can match only at the very start, so nothing may come before the header.
  EXPECT_EQ(csv.out.rfind("kind,n,lat,lon,course,distance_nm,text\r\n", 0), 0u) << csv.out;
  // 2021.2 / 600 is 3.37, so the third waypoint, at 1800 NM, is the last.
  EXPECT_NE(csv.out.find("\"waypoint\",3,"), std::string::npos) << csv.out;
}

TEST(SailCommand, EtaInUtAndInTheZone) {
  // 2021.2 NM at 6 kn from 14:00 ZT (ZD +2) on 2024-06-01: 336.8665 hours,
  // 14 days 0 h 51 m 59.6 s from 16:00 UT.
  const nlohmann::json j =
      json_of(with(kRoute, {"--speed", "6", "--from-time", "2024-06-01T14:00", "--zd", "+2"}));
  const double hours = 2021.1992126191733 / 6;
  EXPECT_NEAR(j["eta"]["hours"].get<double>(), hours, 1e-6);
  EXPECT_EQ(j["eta"]["from"], "2024-06-01T16:00:00Z");
  // 16:51:59.6 is rounded to the whole second.
  EXPECT_EQ(j["eta"]["ut"], "2024-06-15T16:52:00Z");
  // Zone time is UT less the ZD, 16:52 - 2 h, and carries no Z.
  EXPECT_EQ(j["eta"]["zone_time"], "2024-06-15T14:52:00");
}

TEST(SailCommand, RefusesNamingTheOption) {
  // Each row spoils one thing. At 0.1 NM the route would need some 20,000 waypoints, and 39N lies
  // south of the destination.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {with(kRoute, {"--every", "5"}), "--every '5'"},
      {with(kRoute, {"--every", "5furlongs"}), "expected the unit deg"},
      {with(kRoute, {"--every", "0nm"}), "--every '0nm'"},
      {with(kRoute, {"--every", "0.1nm"}), "--every '0.1nm': more than 10000 waypoints"},
      {with(kRoute, {"--limit", "39N"}), "--limit '39N': an end of the route lies beyond it"},
      {with(kRoute, {"--from-time", "2024-06-01T12:00Z"}), "--from-time"},
      {with(kRoute, {"--speed", "0"}), "--speed '0'"},
      {{"sail", "--from", "38N", "30W", "--to", "38N", "30W"}, "--to: the same position"},
      {{"sail", "--from", "10N", "20E", "--to", "10S", "160W"}, "--to: the antipode"},
      {{"sail", "--from", "98N", "30W", "--to", "40N", "70W"}, "--from"},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(refused(karvelo::testing::run(c.args), c.says)) << c.says;
}

}  // namespace
