// The time scales in every command that computes a place: Delta T and DUT1
// in the JSON at every date; past the end of the leap-second table the flag
// and the uncertainty there, and the one line in the text that says so.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"

namespace karvelo::testing {
namespace {

// A command at a moment: the moment's text put in for @.
struct Command {
  std::vector<std::string> args;
};

// A sight book of three stars on the day (BOOK@ in a command).
std::string book_on(const std::string& day) {
  const std::string path = ::testing::TempDir() + "time-scales-" + day + ".csv";
  std::ofstream(path) << "body,time,hs,ie,eye\n"
                      << "Vega," << day << "T01:10:00Z,30:07.9,-1.5,4m\n"
                      << "Arcturus," << day << "T01:14:00Z,65:33.4,-1.5,4m\n"
                      << "Regulus," << day << "T01:18:00Z,39:00.6,-1.5,4m\n";
  return path;
}

std::vector<std::string> at(const Command& c, const std::string& moment) {
  std::vector<std::string> out;
  for (const std::string& a : c.args) {
    if (a == "BOOK@") {
      out.push_back(book_on(moment));
      continue;
    }
    std::string s = a;
    if (const std::size_t i = s.find('@'); i != std::string::npos) s.replace(i, 1, moment);
    out.push_back(s);
  }
  return out;
}

TEST(TimeScaleViews, EveryPlaceSaysWhichScalesItWasComputedOn) {
  const std::vector<Command> commands = {
      {{"almanac", "sun", "@T08:00Z"}},
      {{"almanac", "--stars", "@T08:00Z"}},
      {{"almanac", "--day", "@"}},
      {{"almanac", "--lunars", "@"}},
      {{"almanac", "--times", "@", "--dr", "41N", "70W"}},
      {{"ho", "--body", "sun", "--hs", "45", "--time", "@T14:00Z"}},
      {{"noon", "--dr", "41N", "70W", "--date", "@"}},
      {{"polaris", "--hs", "41:32", "--time", "@T01:10Z", "--dr", "41:30N", "70:10W"}},
      {{"compass", "--body", "sun", "--time", "@T14:00Z", "--dr", "41N", "70W"}},
      {{"plan", "--dr", "41N", "70W", "--at", "@T01:10Z"}},
      {{"identify", "--hs", "30", "--zn", "60", "--time", "@T01:10Z", "--dr", "41N", "70W"}},
      {{"lunar", "--time", "@T22:00Z", "--dr", "41N", "70W"}},
      {{"fix", "BOOK@", "--dr", "40:25N", "70:55W"}},
  };
  for (const Command& c : commands) {
    for (const std::string day : {"2024-06-03", "2040-06-03"}) {
      const bool beyond = day == "2040-06-03";
      const CliRun text = run(at(c, day));
      ASSERT_EQ(text.status, 0) << c.args[0] << " " << day << ": " << text.err;
      const bool says =
          text.out.find("\nPast the leap-second table (2026-06-30): Delta T ") != std::string::npos;
      EXPECT_EQ(says, beyond) << c.args[0] << " " << c.args[1] << " " << day;
      std::vector<std::string> json = at(c, day);
      json.insert(json.end(), {"--format", "json"});
      const nlohmann::json j = nlohmann::json::parse(run(json).out);
      ASSERT_TRUE(j.contains("delta_t") && j.contains("dut1")) << c.args[0] << " " << c.args[1];
      EXPECT_EQ(j.contains("beyond_table"), beyond) << c.args[0] << " " << c.args[1];
      if (beyond) {
        EXPECT_GT(j["uncertainty_s"].get<double>(), 4);
        EXPECT_NEAR(j["delta_t"].get<double>() + j["dut1"].get<double>(), 69.184, 1e-6);
        EXPECT_LT(j["dut1"].get<double>(), -10);  // the model's 82.8 s in 2040
      } else {
        EXPECT_EQ(j["delta_t"], 69.184);
        EXPECT_EQ(j["dut1"], 0.0);
      }
    }
  }
}

}  // namespace
}  // namespace karvelo::testing
