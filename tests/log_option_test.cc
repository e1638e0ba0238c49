// --log in place of a typed DR: every command that takes a DR gives, with
// the log, what it gives with the DR, course and speed the log stands for
// at the command's moment; the fix advances each line along the legs
// actually sailed (a running fix across a course change lands on the true
// position) and writes itself into the log with --append-to.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"
#include "drawing_files.h"
#include "reckoning.h"

namespace {

using karvelo::testing::altitude_at;
using karvelo::testing::CliRun;
using karvelo::testing::kRadian;
using karvelo::testing::LatLon;
using karvelo::testing::miles_between;
using karvelo::testing::refused;
using karvelo::testing::sailed;
using karvelo::testing::TempDir;
using karvelo::testing::with;

std::string written(const TempDir& dir, const std::string& name, const std::string& text) {
  const std::string path = dir.file(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string decimal(double x) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", x);
  return buf;
}

// Departure at noon on 1 June from 38N 30W on 240 at 6 kn in a current of
// 110 at 0.8 kn, 200 at 5 kn from midnight.
const char kLog[] =
    "time,course,speed,fix_lat,fix_lon,current_set,current_drift\n"
    "2024-06-01T12:00:00Z,240,6,38,-30,110,0.8\n"
    "2024-06-02T00:00:00Z,200,5,,,,\n"
    "2024-06-03T00:00:00Z,,,,,,\n";

// The course and speed made good on the second leg, worked here.
void second_leg_made_good(double& course, double& speed) {
  const double n = 5 * std::cos(200 * kRadian) + 0.8 * std::cos(110 * kRadian);
  const double e = 5 * std::sin(200 * kRadian) + 0.8 * std::sin(110 * kRadian);
  course = std::fmod(std::atan2(e, n) / kRadian + 360, 360);
  speed = std::hypot(n, e);
}

TEST(LogOption, EveryCommandTakesTheDrTheLogGives) {
  TempDir dir;
  const std::string log = written(dir, "log.csv", kLog);
  double course = 0, speed = 0;
  second_leg_made_good(course, speed);
  // The EP at a moment, from the log's own command.
  const auto ep_at = [&](const std::string& time) {
    const CliRun r = karvelo::testing::run({"track", log, "--at", time, "--format", "json"});
    EXPECT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    return std::vector<std::string>{"--dr",
                                    decimal(j["ep"]["lat"]),
                                    decimal(j["ep"]["lon"]),
                                    "--dr-time",
                                    time,
                                    "--course",
                                    decimal(course),
                                    "--speed",
                                    decimal(speed)};
  };
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string moment;  // the moment the command's DR stands for
  } cases[] = {
      {"polaris",
       {"polaris", "--hs", "37:02.4", "--time", "2024-06-02T01:10:00Z", "--eye", "4m"},
       "2024-06-02T01:10:00Z"},
      {"compass",
       {"compass", "--body", "sun", "--time", "2024-06-02T14:00:00Z", "--compass", "290",
        "--variation", "14.5W"},
       "2024-06-02T14:00:00Z"},
      {"noon by equal altitudes",
       {"noon", "--body", "sun", "--equal-altitudes", "60:10.0@2024-06-02T13:05:00Z",
        "60:10.0@2024-06-02T15:05:00Z"},
       "2024-06-02T14:05:00Z"},
      {"plan at a moment", {"plan", "--at", "2024-06-02T21:00:00Z"}, "2024-06-02T21:00:00Z"},
      {"noon sight", {"noon", "--date", "2024-06-02", "--zd", "0"}, "2024-06-02T12:00:00Z"},
      {"run of sights",
       {"run", std::string(KARVELO_TEST_DATA_DIR) + "/../../doc/examples/sun-run.csv"},
       "2024-06-02T13:30:00Z"},
      {"almanac --times", {"almanac", "--times", "2024-06-02"}, "2024-06-02T00:00:00Z"},
  };
  for (const auto& c : cases) {
    for (const char* format : {"text", "json"}) {
      const CliRun by_log = karvelo::testing::run(with(c.args, {"--log", log, "--format", format}));
      const CliRun by_dr =
          karvelo::testing::run(with(with(c.args, ep_at(c.moment)), {"--format", format}));
      ASSERT_EQ(by_log.status, 0) << c.what << ": " << by_log.err;
      ASSERT_EQ(by_dr.status, 0) << c.what << ": " << by_dr.err;
      EXPECT_EQ(by_log.out, by_dr.out) << c.what << " " << format;
    }
  }
}

TEST(LogOption, RunningFixAlongTheLegsSailed) {
  // Three stars over five hours from 38N 30W, 240 at 6 kn, turning to 330
  // after three hours, a current of 110 at 0.5 kn; each Ho exact at the
  // true position, worked here.
  constexpr double kSet = 110, kDrift = 0.5;
  const auto truly_at = [&](double hours) {
    LatLon p{38, -30};
    const double legs[2][3] = {{0, 240, 6}, {3, 330, 6}};
    for (int i = 0; i < 2; ++i) {
      const double end = i == 0 ? legs[1][0] : 1e9;
      const double run = std::min(hours, end) - legs[i][0];
      if (run <= 0) break;
      const double n =
          legs[i][2] * std::cos(legs[i][1] * kRadian) + kDrift * std::cos(kSet * kRadian);
      const double e =
          legs[i][2] * std::sin(legs[i][1] * kRadian) + kDrift * std::sin(kSet * kRadian);
      for (int k = 0; k < 500; ++k)
        p = sailed(p, std::atan2(e, n) / kRadian, std::hypot(n, e) * run / 500);
    }
    return p;
  };
  TempDir dir;
  const std::string log = written(dir, "log.csv",
                                  "time,course,speed,fix_lat,fix_lon,current_set,current_drift\n"
                                  "2024-06-02T00:00:00Z,240,6,38,-30,110,0.5\n"
                                  "2024-06-02T03:00:00Z,330,6,,,,\n");
  const struct {
    double hours, gha, dec;
    const char* time;
  } stars[] = {{0.5, 90, 45, "2024-06-02T00:30:00Z"},
               {2.5, -20, 10, "2024-06-02T02:30:00Z"},
               {5, 210, 70, "2024-06-02T05:00:00Z"}};
  std::string book = "body,time,gha,dec,ho\n";
  for (const auto& s : stars) {
    const double gha = std::fmod(s.gha + 360, 360);
    book += std::string("star,") + s.time + "," + decimal(gha) + "," + decimal(s.dec) + "," +
            decimal(altitude_at(truly_at(s.hours), gha, s.dec)) + "\n";
  }
  const std::string sights = written(dir, "sights.csv", book);
  const CliRun r = karvelo::testing::run({"fix", sights, "--log", log, "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_LT(miles_between({j["fix"]["lat"], j["fix"]["lon"]}, truly_at(5)), 0.1) << r.out;

  // Written into the log, the fix is where the next DR runs from.
  const CliRun appended =
      karvelo::testing::run({"fix", sights, "--log", log, "--append-to", log, "--format", "json"});
  ASSERT_EQ(appended.status, 0) << appended.err;
  const CliRun track =
      karvelo::testing::run({"track", log, "--at", "2024-06-02T06:00:00Z", "--format", "json"});
  ASSERT_EQ(track.status, 0) << track.err;
  const nlohmann::json t = nlohmann::json::parse(track.out);
  ASSERT_EQ(t["fixes"].size(), 2u);
  EXPECT_EQ(t["fixes"][1]["from"], "sights");
  EXPECT_EQ(t["fixes"][1]["time"], "2024-06-02T05:00:00Z");
  EXPECT_EQ(t["fixes"][1]["lat"], j["fix"]["lat"]);
  EXPECT_TRUE(t["fixes"][1].contains("ellipse"));
}

TEST(LogOption, Refusals) {
  TempDir dir;
  const std::string log = written(dir, "log.csv", kLog);
  const std::vector<std::string> polaris = {"polaris", "--hs", "37:02.4", "--time",
                                            "2024-06-02T01:10:00Z"};
  EXPECT_TRUE(refused(karvelo::testing::run(with(polaris, {"--log", log, "--dr", "38N", "30W"})),
                      "give the log or --dr, not both"));
  EXPECT_TRUE(refused(karvelo::testing::run(with(polaris, {"--log", log, "--course", "090"})),
                      "give the log or --course, not both"));
  EXPECT_TRUE(refused(karvelo::testing::run({"polaris", "--hs", "37:02.4", "--time",
                                             "2024-05-30T01:10:00Z", "--log", log}),
                      "is before the log's first fix"));
  EXPECT_TRUE(
      refused(karvelo::testing::run(with(polaris, {"--log", dir.file("none.csv")})), "--log '"));
  // Without --log, --dr is needed as before.
  EXPECT_TRUE(refused(karvelo::testing::run(polaris), "--dr is required"));
}

}  // namespace
