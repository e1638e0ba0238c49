// `karvelo lunar` and `almanac --lunars`: lunar distances made by another
// ephemeris (tests/data/lunar_ephem.csv, written by
// scripts/make-lunar-reference from PyEphem's topocentric places with the
// program's refraction formula) cleared back to their true moment; the
// sensitivity; the prediction against the table; every bad argument refused.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/time.h"
#include "cli_run.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::CliRun;

// Rows of the reference file become Sight records whose fields stay text, so that they go to the
// command line just as read. The tests hand those texts to the `lunar` command through
// karvelo::testing::run, mostly with a watch time set wrong on purpose, parse the JSON it prints
// and compare the time, watch error or longitude with the row's own. Later tests need no reference
// rows: they set the prediction against the day's table and check that bad arguments are refused
// by name.
struct Sight {
  std::string time, body, lat, lon, limb, ld, moon_hs, body_hs;
};

std::vector<Sight> reference() {
  std::ifstream in(std::string(KARVELO_TEST_DATA_DIR) + "/lunar_ephem.csv");
  std::vector<Sight> out;
  std::string line;
  // The first line holds the column names and is dropped; without this read it would come back as
  // a sight.
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::stringstream row(line);
    Sight s;
    // The order of these pointers is the column order of the file, so a column moved there must
    // move here too. The split knows no quoting: a comma inside a field would shift the fields
    // after it.
    for (std::string* f :
         {&s.time, &s.body, &s.lat, &s.lon, &s.limb, &s.ld, &s.moon_hs, &s.body_hs})
      std::getline(row, *f, ',');
    out.push_back(s);
  }
  return out;
}

// Counted on the uniform TT scale, so the difference of two results is the time elapsed between
// them in seconds, with its sign.
double seconds_of(const std::string& iso) {
  return almanac::tt_seconds_from_j2000(almanac::moment_from_utc(almanac::parse_time(iso).utc));
}

// A negative s moves the moment back. The result is UTC text again, ready to serve as a --time
// argument.
std::string plus_seconds(const std::string& iso, double s) {
  return almanac::iso_utc(
      almanac::later(almanac::moment_from_utc(almanac::parse_time(iso).utc), s));
}

// The distance and the watch time are parameters apart from the sight, so that a test can shift
// either while the rest of the row stays as it was.
nlohmann::json cleared(const Sight& s, const std::string& ld, const std::string& watch) {
  const CliRun r = karvelo::testing::run({"lunar", "--time", watch, "--body", s.body, "--ld", ld,
                                          "--limb", s.limb, "--moon-hs", s.moon_hs, "--body-hs",
                                          s.body_hs, "--dr", s.lat, s.lon, "--format", "json"});
  // EXPECT and not ASSERT, since ASSERT can be used only in a function returning void. After a
  // failed run the command's error is thus reported first, and parsing output that is not JSON
  // then throws and ends the test.
  EXPECT_EQ(r.status, 0) << r.err;
  return nlohmann::json::parse(r.out);
}

// Each distance to 0.01', with its altitudes, on a watch 7 minutes fast:
// the moment back within 5 s, the watch's error with it, and the error
// 0.1' of distance makes what moving the distance by 0.1' does.
TEST(LunarCommand, AnotherEphemerisDistancesClearToTheirMoment) {
  const std::vector<Sight> sights = reference();
  // Guards the loop below: with an empty or cut reference file it would check little or nothing
  // and still pass.
  ASSERT_GE(sights.size(), 30u);
  double worst = 0;
  for (const Sight& s : sights) {
    // For a true time of 12:00:00 the command is told 12:07:00; it must give back 12:00:00 and a
    // watch error of +420, fast being positive.
    const nlohmann::json j = cleared(s, s.ld, plus_seconds(s.time, 420));
    const double off = seconds_of(j["time"].get<std::string>()) - seconds_of(s.time);
    worst = std::max(worst, std::fabs(off));
    EXPECT_LT(std::fabs(off), 5) << s.time << " " << s.body << " " << s.limb;
    EXPECT_NEAR(j["watch_error"].get<double>(), 420, 5) << s.time;
    const double per_tenth = j["seconds_per_tenth"].get<double>();
    // The Moon gains roughly 30' an hour on the stars, so 0.1' takes about 12 s; the bounds leave
    // room for slower and faster changes of the distance.
    EXPECT_GT(per_tenth, 5);
    EXPECT_LT(per_tenth, 40);
    // 0.1' is 0.1/60 = 0.00167 degrees. This needs the file's distances in decimal degrees, as
    // std::stod would stop at a colon. std::to_string keeps six decimals, an error of at most
    // 0.00003'.
    const double ld = std::stod(s.ld) + 0.1 / 60;
    const nlohmann::json moved = cleared(s, std::to_string(ld), plus_seconds(s.time, 420));
    const double shift =
        seconds_of(moved["time"].get<std::string>()) - seconds_of(j["time"].get<std::string>());
    // The distance may be growing or shrinking, so the larger one can mean a later or an earlier
    // moment; only the size of the shift is compared. With 12 s per tenth, 10.2 to 13.8 s passes.
    EXPECT_NEAR(std::fabs(shift), per_tenth, 0.15 * per_tenth) << s.time;
  }
  std::cout << "lunar distances of another ephemeris: worst time " << worst << " s\n";
}

// The time found and a time sight of either body: the true longitude
// within what the time's error allows (0.25' a second).
TEST(LunarCommand, LongitudeByATimeSightAtTheTimeFound) {
  const std::vector<Sight> sights = reference();
  for (std::size_t i = 0; i < 10 && i < sights.size(); ++i) {
    const Sight& s = sights[i];
    for (const char* from : {"moon", "body"}) {
      const CliRun r = karvelo::testing::run({"lunar",
                                              "--time",
                                              s.time,
                                              "--body",
                                              s.body,
                                              "--ld",
                                              s.ld,
                                              "--limb",
                                              s.limb,
                                              "--moon-hs",
                                              s.moon_hs,
                                              "--body-hs",
                                              s.body_hs,
                                              "--dr",
                                              s.lat,
                                              s.lon,
                                              "--longitude-from",
                                              from,
                                              "--format",
                                              "json"});
      ASSERT_EQ(r.status, 0) << r.err;
      const nlohmann::json j = nlohmann::json::parse(r.out);
      // The remainder brings the difference into -180 to 180 degrees, so that 179.9 against -179.9
      // counts as 0.2 degrees off and not 359.8.
      const double off = std::remainder(j["longitude"].get<double>() - std::stod(s.lon), 360);
      // In minutes of arc: the 5 s allowed for the time come to 1.25' of longitude, and 1.5'
      // leaves a little over.
      EXPECT_LT(std::fabs(off) * 60, 1.5) << s.time << " " << from;
    }
  }
}

// A watch kept on zone time (ZD +4) and 30 s slow: the same moment, the
// watch's error its own.
TEST(LunarCommand, TheWatchAsKept) {
  const Sight s = reference().front();
  // Zone time at ZD +4 is UT less four hours: 16:00:00 UT reads 11:59:30 on this watch.
  std::string zone_time = plus_seconds(s.time, -4 * 3600 - 30);
  zone_time.pop_back();  // no "Z": a zone time
  const CliRun r = karvelo::testing::run({"lunar",  "--time",    zone_time, "--zd",      "+4",
                                          "--body", s.body,      "--ld",    s.ld,        "--limb",
                                          s.limb,   "--moon-hs", s.moon_hs, "--body-hs", s.body_hs,
                                          "--dr",   s.lat,       s.lon,     "--format",  "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_LT(std::fabs(seconds_of(j["time"].get<std::string>()) - seconds_of(s.time)), 5);
  // Had the zone not been taken off first, the error would come out near -14430 s.
  EXPECT_NEAR(j["watch_error"].get<double>(), -30, 5);
}

// Computed altitudes depend on the very moment being sought, so the watch starts 95 s slow: the
// result must still come within 5 s of the true time and not stay tied to the time given.
TEST(LunarCommand, ComputedAltitudesConverge) {
  const Sight s = reference().front();
  const CliRun r = karvelo::testing::run({"lunar", "--time", plus_seconds(s.time, -95), "--body",
                                          s.body, "--ld", s.ld, "--limb", s.limb, "--altitudes",
                                          "computed", "--dr", s.lat, s.lon, "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_LT(std::fabs(seconds_of(j["time"].get<std::string>()) - seconds_of(s.time)), 5);
  EXPECT_EQ(j["altitudes"], "computed");
}

// The prediction's geocentric distance is the table's at the same hour.
TEST(LunarCommand, PredictionAndTheDaysTableAgree) {
  // Without --ld the command predicts distances instead of clearing one.
  const CliRun p = karvelo::testing::run(
      {"lunar", "--time", "2024-06-10T03:00Z", "--dr", "41:30N", "70:12W", "--format", "json"});
  ASSERT_EQ(p.status, 0) << p.err;
  const nlohmann::json predicted = nlohmann::json::parse(p.out);
  const CliRun t = karvelo::testing::run({"almanac", "--lunars", "2024-06-10", "--format", "json"});
  ASSERT_EQ(t.status, 0) << t.err;
  const nlohmann::json table = nlohmann::json::parse(t.out);
  ASSERT_FALSE(table["bodies"].empty());
  int matched = 0;
  for (const nlohmann::json& b : table["bodies"]) {
    for (const nlohmann::json& d : predicted["distances"]) {
      if (d["body"] != b["body"]) continue;
      // The table runs in steps of three hours from 0 h, so index 1 is 03:00, the hour predicted
      // above. EXPECT_DOUBLE_EQ allows only a few units in the last place, so both commands have
      // to reach the distance by the same computation.
      EXPECT_DOUBLE_EQ(d["distance"].get<double>(), b["distances"][1].get<double>());
      EXPECT_GT(d["apparent"].get<double>(), 0);
      ++matched;
    }
  }
  // Without this count the loops would pass even if no body appeared in both outputs.
  EXPECT_GT(matched, 3);
  // 0 h to 21 h by threes: 24 / 3 = 8.
  EXPECT_EQ(table["hours"].size(), 8u);
  for (const nlohmann::json& d : predicted["distances"]) {
    EXPECT_GE(d["distance"].get<double>(), 20);
    EXPECT_LE(d["distance"].get<double>(), 120);
  }
}

TEST(LunarCommand, RefusesBadInput) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // What the cases share: time, body and DR. A case brings the distance, the limb and the
  // altitudes, with one thing wrong or left out.
  const std::vector<std::string> clear = {
      "lunar", "--time", "2024-06-10T22:10Z", "--body", "sun", "--dr", "41:30N", "70:12W"};
  // The text beside the arguments names the option at fault, so a refusal for some other reason
  // fails the case. Computed altitudes with --longitude-from are among the cases: an altitude
  // worked from the DR could only give the DR's longitude back.
  for (const Case& c : std::vector<Case>{
           {{"--ld", "52:47.8", "--limb", "left", "--moon-hs", "61", "--body-hs", "22"},
            "--limb 'left'"},
           {{"--ld", "52:47.8", "--limb", "near", "--body-hs", "22"}, "--moon-hs"},
           {{"--ld", "200", "--limb", "near", "--moon-hs", "61", "--body-hs", "22"}, "--ld '200'"},
           {{"--ld", "52:47.8", "--limb", "near", "--moon-hs", "95", "--body-hs", "22"},
            "--moon-hs '95'"},
           {{"--ld", "52:47.8", "--limb", "near", "--altitudes", "guessed"}, "--altitudes"},
           {{"--ld", "52:47.8", "--limb", "near", "--altitudes", "computed", "--moon-hs", "61"},
            "--moon-hs '61'"},
           {{"--ld", "5", "--limb", "near", "--altitudes", "computed"}, "--ld '5'"},
           {{"--ld", "", "--limb", "near", "--altitudes", "computed"}, "--ld ''"},
           {{"--ld", "52:47.8", "--limb", "near", "--altitudes", "computed", "--longitude-from",
             "moon"},
            "--longitude-from 'moon'"},
           {{"--ld", "52:47.8", "--limb", "near", "--moon-hs", "61", "--body-hs", "22",
             "--longitude-from", "sun"},
            "--longitude-from 'sun'"},
       }) {
    EXPECT_TRUE(karvelo::testing::refused(
        karvelo::testing::run(karvelo::testing::with(clear, c.args)), c.says))
        << c.says;
  }
  // Written out in full, since the shared arguments already hold --body sun.
  EXPECT_TRUE(karvelo::testing::refused(
      karvelo::testing::run({"lunar", "--time", "2024-06-10T22:10Z", "--body", "moon", "--ld", "50",
                             "--limb", "near", "--altitudes", "computed", "--dr", "41N", "70W"}),
      "--body 'moon'"));
  // Also apart from the shared arguments, which would supply the --dr whose absence is tested.
  EXPECT_TRUE(karvelo::testing::refused(
      karvelo::testing::run({"lunar", "--time", "2024-06-10T22:10Z", "--ld", "50", "--limb", "near",
                             "--body", "sun"}),
      "--dr"));
  // An altitude without --ld: there is no distance to clear, so the altitude itself is refused.
  EXPECT_TRUE(karvelo::testing::refused(
      karvelo::testing::run({"lunar", "--time", "2024-06-10T22:10Z", "--moon-hs", "50"}),
      "--moon-hs '50'"));
  EXPECT_TRUE(karvelo::testing::refused(
      karvelo::testing::run({"almanac", "--lunars", "2024-13-01"}), "--lunars '2024-13-01'"));
  // The Sun and the Moon of 22:10 UT seen from the other side of the Earth.
  EXPECT_TRUE(karvelo::testing::refused(
      karvelo::testing::run({"lunar", "--time", "2024-06-10T22:10Z", "--body", "sun", "--ld",
                             "52:47.8", "--limb", "near", "--altitudes", "computed", "--dr", "41S",
                             "110E"}),
      "below the horizon"));
}

}  // namespace
}  // namespace karvelo::cli
