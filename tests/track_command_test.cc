// `karvelo track` from a log written as the deck would keep it, its figures
// against a passage worked in this test's own code, its rows in any order,
// its clocks, and its refusals, each naming the row and column or the
// option.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"
#include "drawing_files.h"
#include "reckoning.h"

namespace {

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

nlohmann::json json_of(const std::vector<std::string>& args) {
  const CliRun r = karvelo::testing::run(with(args, {"--format", "json"}));
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

// The true passage: two legs and a current of 045 1.2 kn, worked in short
// steps of plane sailing.
struct Leg {
  double hours, course, speed;
};
const Leg kLegs[] = {{6, 240, 6}, {6, 170, 5.5}};
constexpr double kSet = 45, kDrift = 1.2;

LatLon truly_sailed(LatLon p, const Leg& leg, double hours, bool current) {
  double north = leg.speed * std::cos(leg.course * kRadian);
  double east = leg.speed * std::sin(leg.course * kRadian);
  if (current) {
    north += kDrift * std::cos(kSet * kRadian);
    east += kDrift * std::sin(kSet * kRadian);
  }
  for (int i = 0; i < 200; ++i)
    p = sailed(p, std::atan2(east, north) / kRadian, std::hypot(north, east) * hours / 200);
  return p;
}

std::string decimal(double x) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.10f", x);
  return buf;
}

// The deck log of the passage: departure, the change of course with a fix,
// and a fix at the end, each at the true position, the rows out of order.
std::string passage_log(LatLon* truth_at_end) {
  const LatLon start{38, -30};
  const LatLon turn = truly_sailed(start, kLegs[0], kLegs[0].hours, true);
  const LatLon truth = truly_sailed(turn, kLegs[1], kLegs[1].hours, true);
  *truth_at_end = truth;
  return "time,course,speed,fix_lat,fix_lon,fix_from,note\n"
         "2024-06-02T00:00:00Z,,," +
         decimal(truth.lat) + "," + decimal(truth.lon) +
         ",sights,morning stars\n"
         "2024-06-01T12:00:00Z,240,6,38,-30,gps,departure\n"
         "2024-06-01T18:00:00Z,170,5.5," +
         decimal(turn.lat) + "," + decimal(turn.lon) + ",sights,evening stars\n";
}

TEST(TrackCommand, DrEpAndCurrentAgainstTheTrackWorkedByHand) {
  TempDir dir;
  LatLon truth;
  const std::string log = written(dir, "log.csv", passage_log(&truth));
  // Three hours into the first leg: the DR from the departure fix; three
  // into the second, from the fix at the turn.
  const nlohmann::json first = json_of({"track", log, "--at", "2024-06-01T15:00Z"});
  EXPECT_LT(miles_between({first["dr"]["lat"], first["dr"]["lon"]},
                          truly_sailed({38, -30}, kLegs[0], 3, false)),
            0.01);
  const nlohmann::json mid = json_of({"track", log, "--at", "2024-06-01T21:00Z"});
  const LatLon dr = truly_sailed(truly_sailed({38, -30}, kLegs[0], 6, true), kLegs[1], 3, false);
  EXPECT_LT(miles_between({mid["dr"]["lat"], mid["dr"]["lon"]}, dr), 0.01);
  // No current in the log: the EP is the DR.
  EXPECT_EQ(mid["ep"]["lat"], mid["dr"]["lat"]);
  EXPECT_FALSE(mid["ep"].contains("current"));
  // The fix at the end shows the current.
  const nlohmann::json end = json_of({"track", log});
  ASSERT_EQ(end["fixes"].size(), 3u);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_NEAR(end["fixes"][i]["set"].get<double>(), kSet, 0.1);
    EXPECT_NEAR(end["fixes"][i]["drift"].get<double>(), kDrift, 0.05);
  }
  EXPECT_NEAR(end["mean_current"]["set"].get<double>(), kSet, 0.1);
  EXPECT_EQ(end["fixes"][0]["from"], "gps");
  // With the fixes' current, an hour on from the fix: the true track
  // carried on along the last leg.
  const nlohmann::json on =
      json_of({"track", log, "--at", "2024-06-02T01:00Z", "--current", "from-fixes"});
  EXPECT_LT(
      miles_between({on["ep"]["lat"], on["ep"]["lon"]}, truly_sailed(truth, kLegs[1], 1, true)),
      0.01);
  EXPECT_EQ(on["ep"]["current"]["from"], "fixes");
  EXPECT_EQ(on["ep"]["current"]["set"], end["mean_current"]["set"]);
  // The run over the ground from departure to the fix: the true track's
  // two legs.
  const nlohmann::json run =
      json_of({"track", log, "--from", "2024-06-01T12:00Z", "--to", "2024-06-02T00:00Z"});
  const LatLon turn = truly_sailed({38, -30}, kLegs[0], 6, true);
  const double ground = miles_between({38, -30}, turn) + miles_between(turn, truth);
  EXPECT_NEAR(run["run"]["ground_nm"].get<double>(), ground, 0.05);
  EXPECT_NEAR(run["run"]["log_nm"].get<double>(), 6 * 6 + 6 * 5.5, 1e-9);
  EXPECT_NEAR(run["run"]["speed"].get<double>(), ground / 12, 0.005);
}

TEST(TrackCommand, TheSameLogInEveryFormGivesTheSameFigures) {
  TempDir dir;
  LatLon truth;
  const std::string csv = passage_log(&truth);
  const std::string log = written(dir, "log.csv", csv);
  const LatLon turn = truly_sailed({38, -30}, kLegs[0], kLegs[0].hours, true);
  const nlohmann::json from_csv = json_of({"track", log, "--noon"});
  // As JSON, and kept in ZD +2 with the zone column: the same moments.
  const std::string json_log = written(
      dir, "log.json",
      "[{\"time\": \"2024-06-01T14:00:00\", \"zd\": \"-2\", \"course\": 240, \"speed\": 6, "
      "\"fix_lat\": 38, \"fix_lon\": -30},"
      "{\"time\": \"2024-06-01T20:00:00\", \"zd\": \"-2\", \"course\": 170, \"speed\": 5.5, "
      "\"fix_lat\": " +
          decimal(turn.lat) + ", \"fix_lon\": " + decimal(turn.lon) +
          "},"
          "{\"time\": \"2024-06-02T02:00:00\", \"zd\": \"-2\", \"fix_lat\": " +
          decimal(truth.lat) + ", \"fix_lon\": " + decimal(truth.lon) + "}]");
  const nlohmann::json from_json = json_of({"track", json_log, "--noon"});
  EXPECT_EQ(from_json["dr"], from_csv["dr"]);
  EXPECT_EQ(from_json["fixes"][1]["set"], from_csv["fixes"][1]["set"]);
  // The text says what the JSON says.
  const CliRun text = karvelo::testing::run({"track", log});
  EXPECT_NE(text.out.find(from_csv["dr"]["text"].get<std::string>()), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find(from_csv["fixes"][1]["current_text"].get<std::string>()),
            std::string::npos)
      << text.out;
  // The CSV's rows: dr, ep, made_good, the fixes, the mean current.
  const CliRun csv_out = karvelo::testing::run({"track", log, "--format", "csv"});
  EXPECT_EQ(csv_out.out.rfind("kind,time,to,lat,lon,", 0), 0u) << csv_out.out;
  EXPECT_NE(csv_out.out.find("\"mean_current\""), std::string::npos);
}

TEST(TrackCommand, AFixsEllipseGoesOnToTheChart) {
  TempDir dir;
  const std::string log = written(dir, "log.csv",
                                  "time,course,speed,fix_lat,fix_lon,fix_from,fix_major_nm,"
                                  "fix_minor_nm,fix_orientation\n"
                                  "2024-06-01T12:00Z,240,6,38,-30,gps,,,\n"
                                  "2024-06-01T18:00Z,,,37.8,-30.5,sights,2.7,1.8,166.3\n");
  const nlohmann::json j = json_of({"track", log});
  EXPECT_EQ(j["fixes"][1]["ellipse"]["major_nm"], 2.7);
  EXPECT_EQ(j["fixes"][1]["ellipse"]["orientation"], 166.3);
  EXPECT_FALSE(j["fixes"][0].contains("ellipse"));
  const std::string chart = dir.file("passage.svg");
  const CliRun drawn = karvelo::testing::run({"track", log, "--plot", chart});
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  std::ifstream in(chart);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(svg.find("06-01T18:00"), std::string::npos);
}

TEST(TrackCommand, NoonToNoonInTheZone) {
  // Two days and a half due west at 6 kn from a noon (ZD +2) departure.
  TempDir dir;
  const std::string log = written(dir, "log.csv",
                                  "time,course,speed,fix_lat,fix_lon\n"
                                  "2024-06-01T12:00:00,270,6,0,-30\n"
                                  "2024-06-04T00:00:00,,,,\n");
  const nlohmann::json j = json_of({"track", log, "--noon", "--zd", "+2"});
  ASSERT_EQ(j["days"].size(), 2u);
  EXPECT_EQ(j["days"][0]["from"], "2024-06-01");
  EXPECT_EQ(j["days"][1]["to"], "2024-06-03");
  EXPECT_NEAR(j["days"][0]["ground_nm"].get<double>(), 144, 1e-6);
  EXPECT_NEAR(j["days"][1]["speed"].get<double>(), 6, 1e-9);
}

struct Refusal {
  const char* what;
  std::string log;
  std::vector<std::string> options;
  const char* says;
};

TEST(TrackCommand, RefusesWithOneLineNamingTheRowOrOption) {
  const std::string good =
      "time,course,speed,fix_lat,fix_lon\n2024-06-01T12:00Z,240,6,38,-30\n2024-06-01T18:00Z,,,,\n";
  const Refusal cases[] = {
      {"a course that is no course",
       "time,course,speed,fix_lat,fix_lon\n"
       "2024-06-01T12:00Z,240,6,38,-30\n2024-06-01T18:00Z,west,,,\n",
       {},
       "row 3: course 'west'"},
      {"a column of no log",
       "time,heading\n2024-06-01T12:00Z,240\n",
       {},
       "row 2: column 'heading'"},
      {"half a fix",
       "time,course,speed,fix_lat\n2024-06-01T12:00Z,240,6,38\n",
       {},
       "row 2: fix_lat: a fix gives fix_lat and fix_lon together"},
      {"half a current",
       "time,course,speed,fix_lat,fix_lon,current_set\n"
       "2024-06-01T12:00Z,240,6,38,-30,090\n",
       {},
       "row 2: current_set"},
      {"a JSON entry at fault",
       "[{\"time\": \"2024-06-01T12:00Z\", \"fix_lat\": 38, "
       "\"fix_lon\": -30, \"course\": 240, \"speed\": 6}, {\"time\": \"noon\"}]",
       {},
       "entry 2: time 'noon'"},
      {"no time", "course,speed,fix_lat,fix_lon\n240,6,38,-30\n", {}, "row 2: time: missing"},
      {"no position",
       "time,course,speed\n2024-06-01T12:00Z,240,6\n",
       {},
       "no row gives a position"},
      {"no speed",
       "time,course,fix_lat,fix_lon\n2024-06-01T12:00Z,240,38,-30\n"
       "2024-06-01T18:00Z,,,\n",
       {},
       "row 2: the leg from this row has no speed"},
      {"the log read backwards",
       "time,course,speed,log,fix_lat,fix_lon\n"
       "2024-06-01T12:00Z,240,6,100,38,-30\n2024-06-01T18:00Z,,,90,,\n",
       {},
       "row 3: log: the reading is less"},
      {"half an ellipse",
       "time,course,speed,fix_lat,fix_lon,fix_major_nm,fix_minor_nm\n"
       "2024-06-01T12:00Z,240,6,38,-30,2.7,1.8\n",
       {},
       "row 2: fix_orientation: missing"},
      {"--from alone",
       good,
       {"--from", "2024-06-01T12:00Z"},
       "--from: --from and --to go together"},
      {"--to before --from",
       good,
       {"--from", "2024-06-01T16:00Z", "--to", "2024-06-01T13:00Z"},
       "--to '2024-06-01T13:00Z'"},
      {"--at before the log",
       good,
       {"--at", "2024-06-01T11:00Z"},
       "--at '2024-06-01T11:00Z': before"},
      {"--current of no kind", good, {"--current", "tides"}, "--current 'tides'"},
      {"a chart of no kind", good, {"--plot", "chart.txt"}, "--plot"},
      // 52 deg of latitude on 045 is 4412.3 NM, 735.39 h at 6 kn.
      {"a DR run on past the log into the pole",
       "time,course,speed,fix_lat,fix_lon\n2020-06-01T12:00Z,045,6,38N,30W\n",
       {"--at", "2024-06-02T21:00Z"},
       "the DR reaches the North Pole at 2020-07-02T03:23:28Z"},
      {"a leg of the log into the pole",
       "time,course,speed,fix_lat,fix_lon\n2024-06-01T12:00Z,000,6,38,-30\n"
       "2024-06-01T13:00Z,,,89:30N,30W\n2024-06-01T18:00Z,180,,,\n",
       {},
       "row 3: the DR reaches the North Pole at 2024-06-01T18:00:00Z"},
  };
  TempDir dir;
  for (const Refusal& c : cases) {
    const std::string log = written(dir, "log.csv", c.log);
    EXPECT_TRUE(refused(karvelo::testing::run(with({"track", log}, c.options)), c.says)) << c.what;
  }
}

// A run on past the log's last row has no reading of the log there: that
// part of the distance through the water is by DR, and says so.
TEST(TrackCommand, ARunPastTheLogsLastRowCountsThatPartByDr) {
  TempDir dir;
  const std::string log = written(dir, "log.csv",
                                  "time,course,speed,log,fix_lat,fix_lon\n"
                                  "2024-06-01T12:00Z,240,6,100,38,-30\n"
                                  "2024-06-01T18:00Z,,,136,,\n");
  struct Case {
    const char* to;
    double log_nm, past_nm;
    const char* says;
  };
  const Case cases[] = {
      {"2024-06-01T18:00Z", 36, 0, "36.0 NM by log, "},
      {"2024-06-02T00:00Z", 72, 36,
       "72.0 NM by log and DR (36.0 NM by DR after the log's last row), "},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> args = {"track", log, "--from", "2024-06-01T12:00Z",
                                           "--to",  c.to};
    const CliRun text = karvelo::testing::run(args);
    EXPECT_NE(text.out.find(c.says), std::string::npos) << c.to << "\n" << text.out;
    const nlohmann::json j = json_of(args);
    EXPECT_NEAR(j["run"]["log_nm"].get<double>(), c.log_nm, 1e-9) << c.to;
    EXPECT_NEAR(j["run"]["past_log_nm"].get<double>(), c.past_nm, 1e-9) << c.to;
  }
  const CliRun after = karvelo::testing::run(
      {"track", log, "--from", "2024-06-01T19:00Z", "--to", "2024-06-01T21:00Z"});
  EXPECT_NE(after.out.find("12.0 NM by DR (after the log's last row), "), std::string::npos)
      << after.out;
}

// Every command that runs a DR refuses one that reaches a pole alike,
// naming the moment: 10' north of 89:50N at 30 kn is 20 minutes.
TEST(TrackCommand, EveryCommandRunningADrRefusesItAtThePole) {
  const std::vector<std::string> dr = {"--dr",    "89:50N", "30W",       "--course",         "000",
                                       "--speed", "30",     "--dr-time", "2024-06-03T00:00Z"};
  TempDir dir;
  const std::string book = written(dir, "stars.csv",
                                   "body,time,hs,ie,eye\n"
                                   "Vega,2024-06-03T01:10:00Z,30:07.9,-1.5,4m\n"
                                   "Arcturus,2024-06-03T01:14:00Z,65:33.4,-1.5,4m\n");
  const std::vector<std::vector<std::string>> commands = {
      {"fix", book},
      {"noon", "--date", "2024-06-03"},
      {"plan", "--twilight", "evening", "--date", "2024-06-03"},
      {"almanac", "--times", "2024-06-03"},
  };
  for (const std::vector<std::string>& c : commands)
    EXPECT_TRUE(refused(karvelo::testing::run(with(c, dr)),
                        "the DR reaches the North Pole at 2024-06-03T00:20:00Z"))
        << c[0];
}

}  // namespace
