// `karvelo plan` from the command line: every preset fed back through
// `karvelo ho` gives Hc, the twilight is the Sun 9 degrees down on the
// navigator's date, the views carry the one plan, and the refusals are one
// line each with nothing on standard output.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"
#include "drawing_files.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::CliRun;
using karvelo::testing::lines_of;

const std::vector<std::string> kDr = {"--dr", "40:25N", "70:55W"};

// `karvelo plan` at kDr, unless the arguments give their own --dr.
CliRun plan(const std::vector<std::string>& args) {
  const bool own_dr = std::find(args.begin(), args.end(), "--dr") != args.end();
  return karvelo::testing::run(karvelo::testing::with(
      karvelo::testing::with({"plan"}, own_dr ? std::vector<std::string>{} : kDr), args));
}

nlohmann::json plan_json(const std::vector<std::string>& args) {
  const CliRun r = plan(karvelo::testing::with(args, {"--format", "json"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

TEST(PlanCommand, EveryPresetCorrectsBackToHcThroughHo) {
  // An afternoon with the Sun, the Moon and the planets up beside the
  // stars; the eye and the index error go into both commands alike.
  const std::vector<std::string> sight = {"--eye", "4m", "--ie", "-1.5"};
  const nlohmann::json j =
      plan_json(karvelo::testing::with({"--at", "2024-06-14T20:00:00Z"}, sight));
  ASSERT_FALSE(j["bodies"].empty());
  int checked = 0;
  for (const nlohmann::json& b : j["bodies"]) {
    ASSERT_FALSE(b["hs"].is_null()) << b["body"];
    std::vector<std::string> ho = {"ho",     "--body",  b["body"],  "--hs", b["hs"].dump(),
                                   "--time", j["time"], "--format", "json"};
    const CliRun r = karvelo::testing::run(karvelo::testing::with(ho, sight));
    ASSERT_EQ(r.status, 0) << b["body"] << ": " << r.err;
    EXPECT_NEAR(nlohmann::json::parse(r.out)["ho"].get<double>(), b["hc"].get<double>(), 1e-8)
        << b["body"];
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

TEST(PlanCommand, TwilightIsTheSunNineDegreesDownOnTheLocalDate) {
  struct Case {
    std::vector<std::string> args;
    const char* after;  // the moment lies between these
    const char* before;
    bool setting;
  };
  const Case cases[] = {
      // The evening of 14 June at 71 W falls on 15 June in UT.
      {{"--twilight", "evening", "--date", "2024-06-14"},
       "2024-06-15T00:30:00Z",
       "2024-06-15T01:30:00Z",
       true},
      {{"--twilight", "evening", "--date", "2024-06-14", "--zone", "-04:00"},
       "2024-06-15T00:30:00Z",
       "2024-06-15T01:30:00Z",
       true},
      {{"--twilight", "morning", "--date", "2024-06-15"},
       "2024-06-15T08:00:00Z",
       "2024-06-15T09:30:00Z",
       false},
  };
  for (const Case& c : cases) {
    const nlohmann::json j = plan_json(c.args);
    const std::string t = j.value("time", "");
    EXPECT_GT(t, c.after) << t;
    EXPECT_LT(t, c.before) << t;
    // Geocentric against the search's topocentric altitude: the Sun's
    // parallax, 0.002 degree, apart.
    EXPECT_NEAR(j["sun_hc"].get<double>(), -9, 0.005) << t;
    const std::string word = c.setting ? "evening twilight" : "morning twilight";
    EXPECT_EQ(j["twilight"], word);
  }
  const nlohmann::json zoned =
      plan_json({"--twilight", "evening", "--date", "2024-06-14", "--zone", "-04:00"});
  EXPECT_EQ(zoned["zone_time"].get<std::string>().substr(0, 11), "2024-06-14T");
  EXPECT_EQ(zoned["zone_time"].get<std::string>().substr(19), "-04:00");
}

TEST(PlanCommand, AtTakesTheTimeAsTheShipKeepsIt) {
  // ZD +4 (UT = ZT + 4 h) and a watch 30 s fast name the same moment as
  // the UT written out.
  const nlohmann::json kept =
      plan_json({"--at", "2024-06-14T21:09:30", "--zd", "+4", "--watch-error", "+30"});
  EXPECT_EQ(kept["time"], "2024-06-15T01:09:00Z");
}

TEST(PlanCommand, UnderWayTheDrIsTheTracksAtTheMoment) {
  // An hour at 12 knots due east from 40:25N 70:55W: 12 NM of departure,
  // 12 / (60 cos 40.42) degrees of longitude.
  const nlohmann::json j = plan_json({"--at", "2024-06-15T01:00:00Z", "--dr-time",
                                      "2024-06-15T00:00:00Z", "--course", "090", "--speed", "12"});
  EXPECT_NEAR(j["dr"]["lat"].get<double>(), 40 + 25.0 / 60, 1e-9);
  EXPECT_NEAR(j["dr"]["lon"].get<double>(), -(70 + 55.0 / 60) + 12 / (60 * 0.76135), 2e-4);
}

TEST(PlanCommand, TheViewsCarryOnePlan) {
  const std::vector<std::string> at = {"--at", "2024-06-15T01:05:00Z", "--eye", "4m"};
  const nlohmann::json j = plan_json(at);
  for (const char* key : {"time", "dr", "sun_hc", "bodies", "best", "crossings", "moon"})
    EXPECT_TRUE(j.contains(key)) << key;
  ASSERT_EQ(j["best"].size(), 3u);
  EXPECT_EQ(j["crossings"].size(), 3u);
  int selected = 0;
  std::vector<std::string> best;
  double last_zn = -1;
  for (const nlohmann::json& b : j["bodies"]) {
    for (const char* key : {"body", "mag", "hc", "zn", "rate", "hs", "selected", "best"})
      EXPECT_TRUE(b.contains(key)) << key;
    EXPECT_GE(b["zn"].get<double>(), last_zn);
    last_zn = b["zn"].get<double>();
    selected += b["selected"].get<bool>();
    if (b["best"].get<bool>()) best.push_back(b["body"]);
  }
  EXPECT_EQ(selected, 7);
  EXPECT_EQ(best, j["best"].get<std::vector<std::string>>());

  // The text: a row a body by Zn, the marks and picks as the JSON has them.
  const CliRun text = plan(at);
  ASSERT_EQ(text.status, 0) << text.err;
  const std::vector<std::string> lines = lines_of(text.out);
  for (const nlohmann::json& b : j["bodies"]) {
    const std::string name = b["body"];
    const auto row = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind(name + " ", 0) == 0;
    });
    ASSERT_NE(row, lines.end()) << name;
    const std::string pick = b["best"] ? " best" : b["selected"] ? " chosen" : "";
    if (!pick.empty()) {
      EXPECT_NE(row->find(pick), std::string::npos) << *row;
    }
    if (b["mark"] != "") {
      EXPECT_NE(row->find(b["mark"].get<std::string>()), std::string::npos) << *row;
    }
    EXPECT_NE(row->find(b["hc_text"].get<std::string>()), std::string::npos) << *row;
  }
  const std::string best_line = "Best for a fix: " + best[0] + ", " + best[1] + ", " + best[2];
  EXPECT_NE(std::find(lines.begin(), lines.end(), best_line), lines.end()) << text.out;

  // The CSV: a header and a row a body.
  const CliRun csv = plan(karvelo::testing::with(at, {"--format", "csv"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> rows = lines_of(csv.out);
  EXPECT_EQ(rows.size(), j["bodies"].size() + 1);
  EXPECT_EQ(rows[0].rfind("time,body,mag,hc,zn,rate,hs,selected,best,mark", 0), 0u) << rows[0];

  // The chart beside the same text.
  karvelo::testing::TempDir dir;
  const CliRun drawn = plan(karvelo::testing::with(at, {"--plot", dir.file("sky.svg")}));
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_EQ(drawn.out, text.out);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"sky.svg"});
  // Its caption gives each of the best three its Zn as the table does, in
  // three digits (Deneb's 047.5).
  const std::string svg = karvelo::testing::read_file(dir.file("sky.svg"));
  for (const nlohmann::json& b : j["bodies"]) {
    if (!b["best"].get<bool>()) continue;
    const std::string caption =
        b["body"].get<std::string>() + " Zn " + b["zn_text"].get<std::string>();
    EXPECT_NE(svg.find(caption), std::string::npos) << caption;
  }
}

// The chart marks a body near the Sun as the plan's record does: each body
// the JSON marks "near Sun" is named on the chart with that mark beneath
// its name and listed in the caption, and no other is. Morning twilight
// of 2024-09-05 has Regulus 3 degrees up near the Sun; that of 2024-06-15
// has none.
TEST(PlanCommand, TheChartMarksTheBodiesNearTheSunAsTheRecordDoes) {
  for (const std::string date : {"2024-09-05", "2024-06-15"}) {
    const std::vector<std::string> when = {"--twilight", "morning", "--date", date};
    const nlohmann::json j = plan_json(when);
    std::vector<std::string> near;
    for (const nlohmann::json& b : j["bodies"])
      if (b["mark"] == "near Sun") near.push_back(b["body"]);
    EXPECT_EQ(near.empty(), date == "2024-06-15");
    karvelo::testing::TempDir dir;
    const CliRun drawn = plan(karvelo::testing::with(when, {"--plot", dir.file("sky.svg")}));
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const std::vector<std::string> texts = lines_of(
        karvelo::testing::parse_svg(karvelo::testing::read_file(dir.file("sky.svg"))).desc);
    std::vector<std::string> marked;
    for (std::size_t i = 1; i < texts.size(); ++i)
      if (texts[i] == "near Sun") marked.push_back(texts[i - 1]);
    EXPECT_EQ(marked, near) << date;
    std::string caption = "Near the Sun (within 15\u00B0, listed, not chosen):";
    for (const std::string& name : near)
      caption += " " + name;
    EXPECT_EQ(std::find(texts.begin(), texts.end(), caption) != texts.end(), !near.empty())
        << caption;
  }
}

TEST(PlanCommand, RefusalsAreOneLineAndNothingElse) {
  struct Case {
    std::vector<std::string> args;
    const char* message;  // standard error, whole or its start
  };
  const Case cases[] = {
      {{"--dr", "80N", "10E", "--twilight", "evening", "--date", "2024-06-21"},
       "karvelo plan: no evening twilight on 2024-06-21 at 80°N: the Sun stays above 9° below "
       "the horizon\n"},
      {{"--dr", "80:30N", "10E", "--twilight", "morning", "--date", "2024-12-21"},
       "karvelo plan: no morning twilight on 2024-12-21 at 80°30.0'N: the Sun stays more than 9° "
       "below the horizon\n"},
      {{"--twilight", "evening", "--date", "2024-06-14", "--at", "2024-06-15T01:00Z"},
       "karvelo plan: --at '2024-06-15T01:00Z': given with --twilight"},
      {{}, "karvelo plan: --at: missing"},
      {{"--twilight", "evening"}, "karvelo plan: --date: missing"},
      {{"--date", "2024-06-14"}, "karvelo plan: --date '2024-06-14': goes with --twilight"},
      {{"--twilight", "dusk", "--date", "2024-06-14"}, "karvelo plan: --twilight 'dusk'"},
      {{"--twilight", "evening", "--date", "2101-01-01"}, "karvelo plan: --date '2101-01-01': "},
      {{"--at", "1899-12-31T23:00Z"}, "karvelo plan: --at '1899-12-31T23:00Z': "},
      {{"--at", "2024-13-01T00:00Z"}, "karvelo plan: --at '2024-13-01T00:00Z': "},
      {{"--dr", "91N", "10W", "--at", "2024-06-15T01:00Z"}, "karvelo plan: --dr '91N'"},
      {{"--at", "2024-06-15T01:00Z", "--zone", "+15:00"}, "karvelo plan: --zone '+15:00'"},
      {{"--at", "2024-06-15T01:00Z", "--eye", "4"}, "karvelo plan: --eye '4'"},
      {{"--at", "2024-06-15T01:00Z", "--plot", "sky.jpg"}, "karvelo plan: --plot 'sky.jpg'"},
  };
  for (const Case& c : cases) {
    const CliRun r = plan(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
}  // namespace karvelo::cli
