// The time scales in every command that computes a place: Delta T and DUT1
// in the JSON at every date; past the end of the leap-second table the flag
// and the uncertainty there, and the one line in the text that says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"
#include "drawing_files.h"

namespace karvelo::testing {
namespace {

using testing::lines_of;
using testing::parse_svg;
using testing::read_file;
using testing::SvgText;
using testing::TempDir;

// A command at a moment: the moment's text put in for @ (BOOK@ a sight
// book of the day, RUN@ a run of the Sun's altitudes on it, PLOT a drawing).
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

// Six altitudes of the Sun rising through a few minutes on the day.
std::string run_on(const std::string& day) {
  const std::string path = ::testing::TempDir() + "time-scales-run-" + day + ".csv";
  std::ofstream out(path);
  out << "body,time,ho\n";
  for (int i = 0; i < 6; ++i)
    out << "sun," << day << "T13:3" << i << ":00Z,46:" << 10 + 9 * i << ".0\n";
  return path;
}

std::vector<std::string> at(const Command& c, const std::string& moment,
                            const std::string& plot = "") {
  std::vector<std::string> out;
  for (const std::string& a : c.args) {
    if (a == "BOOK@") {
      out.push_back(book_on(moment));
      continue;
    }
    if (a == "RUN@") {
      out.push_back(run_on(moment));
      continue;
    }
    if (a == "PLOT") {
      out.push_back(plot);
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

// Just past the table UT1 - UTC is a few hundredths of a second below
// zero: the line reads it as the rounded figure, "+0.0", never "-0.0".
TEST(TimeScaleViews, TheLineNeverReadsMinusZero) {
  for (const std::string moment : {"2026-09-01T00:00Z", "2027-01-04T00:00Z"}) {
    const CliRun r = run({"almanac", "sun", moment});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("UT1 - UTC +0.0 s"), std::string::npos) << moment << "\n" << r.out;
    EXPECT_EQ(r.out.find("-0.0 s"), std::string::npos) << moment;
  }
}

// Every drawing of a moment past the table carries the text's line as its
// note, word for word; one within the table carries none.
TEST(TimeScaleViews, EveryDrawingPastTheTableCarriesTheTextsLine) {
  const std::vector<Command> commands = {
      {{"fix", "BOOK@", "--dr", "40:25N", "70:55W", "--plot", "PLOT"}},
      {{"run", "RUN@", "--dr", "41:15N", "70:20W", "--plot", "PLOT"}},
      {{"almanac", "--day", "@", "--plot", "PLOT"}},
      {{"almanac", "--day", "@", "--days", "3", "--plot", "PLOT"}},
      {{"plan", "--dr", "41N", "70W", "--at", "@T01:10Z", "--plot", "PLOT"}},
  };
  TempDir dir;
  for (const Command& c : commands) {
    for (const std::string day : {"2024-06-03", "2040-06-03"}) {
      const std::string path = dir.file(c.args[0] + ".svg");
      const CliRun drawn = run(at(c, day, path));
      ASSERT_EQ(drawn.status, 0) << c.args[0] << " " << day << ": " << drawn.err;
      const SvgText svg = parse_svg(read_file(path));
      ASSERT_TRUE(svg.well_formed) << c.args[0] << " " << day;
      std::string line;
      for (const std::string& l : lines_of(drawn.out))
        if (l.rfind("Past the leap-second table", 0) == 0) line = l;
      const std::vector<std::string> texts = lines_of(svg.desc);
      const bool noted = std::find(texts.begin(), texts.end(), line) != texts.end();
      if (day == "2040-06-03") {
        ASSERT_FALSE(line.empty()) << c.args[0] << " " << c.args[1];
        EXPECT_TRUE(noted) << c.args[0] << " " << c.args[1] << ": " << line;
      } else {
        EXPECT_EQ(svg.desc.find("leap-second"), std::string::npos) << c.args[0] << " " << c.args[1];
      }
    }
  }
  // Three days whose middle is within the table and whose last is past it:
  // the text and the sheet both say so, with the last day's line.
  const std::string path = dir.file("edge.svg");
  const CliRun edge = run({"almanac", "--day", "2026-06-29", "--days", "3", "--plot", path});
  ASSERT_EQ(edge.status, 0) << edge.err;
  const std::vector<std::string> noon = lines_of(run({"almanac", "sun", "2026-07-01T12:00Z"}).out);
  ASSERT_EQ(noon.back().rfind("Past the leap-second table", 0), 0u);
  EXPECT_EQ(lines_of(edge.out).back(), noon.back());
  const std::vector<std::string> texts = lines_of(parse_svg(read_file(path)).desc);
  EXPECT_NE(std::find(texts.begin(), texts.end(), noon.back()), texts.end());
}

}  // namespace
}  // namespace karvelo::testing
