// --log in place of a typed DR: every command that takes a DR gives, with
// the log, what it gives with the DR, course and speed the log stands for
// at the command's moment; the fix advances each line along the legs
// actually sailed (a running fix across a course change lands on the true
// position) and writes itself into the log with --append-to.
#include <gtest/gtest.h>

#include <algorithm>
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

// The same JSON, its numbers to the last few bits: the log's DR at another
// moment is sailed from the leg's start, the typed one back from its own
// moment, along the same rhumb line.
void expect_same_json(const nlohmann::json& a, const nlohmann::json& b, const std::string& where) {
  ASSERT_EQ(a.type(), b.type()) << where;
  if (a.is_number_float() || b.is_number_float()) {
    EXPECT_NEAR(a.get<double>(), b.get<double>(), 1e-9 * std::max(1.0, std::fabs(a.get<double>())))
        << where;
  } else if (a.is_object()) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (auto it = a.begin(); it != a.end(); ++it) {
      ASSERT_TRUE(b.contains(it.key())) << where << "." << it.key();
      expect_same_json(it.value(), b[it.key()], where + "." + it.key());
    }
  } else if (a.is_array()) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (std::size_t i = 0; i < a.size(); ++i)
      expect_same_json(a[i], b[i], where + "[" + std::to_string(i) + "]");
  } else {
    EXPECT_EQ(a, b) << where;
  }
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
      if (std::string(format) == "text")
        EXPECT_EQ(by_log.out, by_dr.out) << c.what;
      else
        expect_same_json(nlohmann::json::parse(by_log.out), nlohmann::json::parse(by_dr.out),
                         c.what);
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

// A log's legs worked here by hand, leg by leg in short steps of plane
// sailing: the position `hours` after the first row.
struct HandLeg {
  double from_hours, course, speed;
};
LatLon by_hand(LatLon start, const std::vector<HandLeg>& legs, double hours) {
  LatLon p = start;
  for (std::size_t i = 0; i < legs.size(); ++i) {
    const double end = i + 1 < legs.size() ? legs[i + 1].from_hours : 1e9;
    const double run = std::min(hours, end) - legs[i].from_hours;
    if (run <= 0) break;
    for (int k = 0; k < 1000; ++k)
      p = sailed(p, legs[i].course, legs[i].speed * run / 1000);
  }
  return p;
}

double hours_after(const std::string& time, const std::string& start) {
  const auto seconds = [](const std::string& t) {
    return std::stoi(t.substr(8, 2)) * 86400.0 + std::stoi(t.substr(11, 2)) * 3600.0 +
           std::stoi(t.substr(14, 2)) * 60.0 + std::stod(t.substr(17, t.size() - 18));
  };
  return (seconds(time) - seconds(start)) / 3600;
}

nlohmann::json json_run(const std::vector<std::string>& args) {
  const CliRun r = karvelo::testing::run(with(args, {"--format", "json"}));
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

// The searches and books that need the DR at moments of their own take it
// along the legs, across a change of course, as the legs worked by hand.
TEST(LogOption, SearchesAndBooksFollowTheLegsAcrossACourseChange) {
  TempDir dir;
  // West at 10 kn from 10:00, south from 12:30: the zone noon (ZD 0) is on
  // the first leg, the Sun's passage near 14:05 on the second.
  const std::string noon_log =
      written(dir, "noon.csv",
              "time,course,speed,fix_lat,fix_lon\n"
              "2024-06-02T10:00:00Z,270,10,38,-30\n2024-06-02T12:30:00Z,180,10,,\n");
  const std::vector<HandLeg> noon_legs = {{0, 270, 10}, {2.5, 180, 10}};
  const nlohmann::json noon =
      json_run({"noon", "--body", "sun", "--date", "2024-06-02", "--zd", "0", "--log", noon_log});
  ASSERT_TRUE(noon.contains("time"));
  const LatLon there =
      by_hand({38, -30}, noon_legs, hours_after(noon["time"], "2024-06-02T10:00:00Z"));
  EXPECT_LT(miles_between({noon["dr_lat"], noon["dr_lon"]}, there), 0.02) << noon.dump(1);
  // The passage is on the meridian of the DR then.
  EXPECT_NEAR(std::remainder(noon["gha"].get<double>() + noon["dr_lon"].get<double>(), 360), 0,
              0.01);

  // East at 20 kn from 01:00, turned about at 02:00: runs of sights and
  // bearings on both sides of the turn.
  const std::string log = written(dir, "log.csv",
                                  "time,course,speed,fix_lat,fix_lon\n"
                                  "2024-06-02T01:00:00Z,090,20,38,-30\n"
                                  "2024-06-02T02:00:00Z,270,20,,\n");
  const std::vector<HandLeg> legs = {{0, 90, 20}, {1, 270, 20}};
  const std::string start = "2024-06-02T01:00:00Z";

  // A compass book: each bearing's azimuth from where the vessel was then.
  std::string bearings = "body,time,compass\n";
  const char* bearing_times[] = {"2024-06-02T01:30:00Z", "2024-06-02T02:30:00Z"};
  for (const char* t : bearing_times)
    bearings += std::string("vega,") + t + ",80\n";
  const nlohmann::json book =
      json_run({"compass", written(dir, "bearings.csv", bearings), "--log", log});
  ASSERT_EQ(book["bearings"].size(), 2u) << book.dump(1);
  for (std::size_t i = 0; i < 2; ++i) {
    const LatLon p = by_hand({38, -30}, legs, hours_after(bearing_times[i], start));
    const nlohmann::json one =
        json_run({"compass", "--body", "vega", "--time", bearing_times[i], "--compass", "80",
                  "--dr", decimal(p.lat), decimal(p.lon)});
    EXPECT_NEAR(book["bearings"][i]["zn"].get<double>(), one["zn"].get<double>(), 0.002)
        << bearing_times[i];
  }

  // Runs of three sights of three bodies, each run ten minutes either side
  // of the turn, each Ho exact where the vessel truly was: each run's best
  // sight, and so the fix, lands on the truth.
  std::string sights = "body,time,gha,dec,ho\n";
  std::string last;
  const char* bodies[] = {"vega", "arcturus", "antares"};
  for (int m : {52, 60, 68})
    for (int b = 0; b < 3; ++b) {
      const int minute = m + b;
      char t[32];
      std::snprintf(t, sizeof t, "2024-06-02T%02d:%02d:00Z", 1 + minute / 60, minute % 60);
      const nlohmann::json place = json_run({"almanac", bodies[b], t});
      const LatLon p = by_hand({38, -30}, legs, hours_after(t, start));
      sights += std::string(bodies[b]) + "," + t + "," + decimal(place["gha"]) + "," +
                decimal(place["dec"]) + "," + decimal(altitude_at(p, place["gha"], place["dec"])) +
                "\n";
      last = t;
    }
  const nlohmann::json fix =
      json_run({"fix", written(dir, "sights.csv", sights), "--log", log, "--average"});
  ASSERT_TRUE(fix.contains("fix")) << fix.dump(1);
  EXPECT_LT(miles_between({fix["fix"]["lat"], fix["fix"]["lon"]},
                          by_hand({38, -30}, legs, hours_after(last, start))),
            0.05)
      << fix.dump(1);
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
