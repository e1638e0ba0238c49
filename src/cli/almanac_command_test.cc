// `karvelo almanac` from the command line: the views read back to the
// computed places and the printed almanac's figures; every bad argument
// refused with one line naming it and nothing on standard output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "almanac/ephemeris.h"
#include "cli/cli.h"
#include "cli_run.h"
#include "drawing_files.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::CliRun;
using karvelo::testing::lines_of;

// `karvelo almanac ARGS...`.
CliRun run(const std::vector<std::string>& args) {
  return karvelo::testing::run(karvelo::testing::with({"almanac"}, args));
}

nlohmann::json json_of(const std::vector<std::string>& args) {
  std::vector<std::string> with = args;
  with.insert(with.end(), {"--format", "json"});
  const CliRun r = run(with);
  EXPECT_EQ(r.status, 0) << r.err;
  return nlohmann::json::parse(r.out);
}

TEST(AlmanacCommand, TextAsTheNavigatorReadsIt) {
  // Bowditch's figures: GHA Aries 11°17.0' at 2024-06-02 08:00 UT; Spica.
  EXPECT_EQ(lines_of(run({"aries", "2024-06-02T08:00Z"}).out),
            (std::vector<std::string>{"Aries  2024-06-02T08:00:00Z", "GHA 11\u00B017.0'"}));
  const std::vector<std::string> spica = lines_of(run({"spica", "2024-06-02T00:00Z"}).out);
  ASSERT_GE(spica.size(), 2u);
  EXPECT_EQ(spica[1].substr(0, 14), "SHA 158\u00B022.6'");
  EXPECT_NE(spica[1].find("Dec S11\u00B017.4'"), std::string::npos);
  const std::vector<std::string> sun = lines_of(run({"sun", "2024-05-31T15:24:13Z"}).out);
  ASSERT_EQ(sun.size(), 3u);
  EXPECT_NE(sun[1].find("Dec N22\u00B002.6'"), std::string::npos);
  EXPECT_NE(sun[2].find("SD 15.8'"), std::string::npos);
}

// d's sign as the almanac's reader applies it: + while the declination's
// size grows, - while it shrinks, whichever side of the equator; the JSON's
// d stays north-positive.
TEST(AlmanacCommand, DIsShownWithTheSignItIsAppliedWith) {
  struct Case {
    const char* time;
    const char* d_text;  // the Sun's, as the text and d_text show it
    bool north;          // the JSON's d northward
  };
  const Case cases[] = {
      {"2024-01-15T12:00Z", "-0.5'", true},   // south, moving north: shrinking
      {"2024-04-15T12:00Z", "+0.9'", true},   // north, moving north: growing
      {"2024-08-01T12:00Z", "-0.6'", false},  // north, moving south: shrinking
      {"2024-10-15T12:00Z", "+0.9'", false},  // south, moving south: growing
  };
  for (const Case& c : cases) {
    const std::vector<std::string> text = lines_of(run({"sun", c.time}).out);
    ASSERT_EQ(text.size(), 3u) << c.time;
    EXPECT_EQ(text[2].substr(0, 2 + std::string(c.d_text).size()), std::string("d ") + c.d_text)
        << c.time;
    const nlohmann::json j = json_of({"sun", c.time});
    EXPECT_EQ(j["d_text"], c.d_text) << c.time;
    EXPECT_EQ(j["d"].get<double>() > 0, c.north) << c.time;
  }
  // The daily page's feet: the Sun's d of 2024-01-15 applied, negative.
  const nlohmann::json page = json_of({"--day", "2024-01-15"});
  EXPECT_GT(page["sun"]["d"].get<double>(), 0);
  EXPECT_EQ(page["sun"]["d_text"], "-0.5'");
  EXPECT_NE(run({"--day", "2024-01-15"}).out.find("d-0.5'"), std::string::npos);
}

TEST(AlmanacCommand, JsonCarriesTheKeysOfEachClass) {
  const nlohmann::json moon = json_of({"moon", "2024-06-02T10:24:03+02:00"});
  EXPECT_EQ(moon["body"], "Moon");
  EXPECT_EQ(moon["time"], "2024-06-02T08:24:03Z");
  for (const char* key : {"gha", "dec", "sd", "hp", "v", "d"})
    EXPECT_TRUE(moon.contains(key)) << key;
  EXPECT_FALSE(moon.contains("sha"));
  EXPECT_FALSE(moon.contains("mag"));
  // The numbers in decimal degrees (v and d per hour), as computed.
  const almanac::TimeParse t = almanac::parse_time("2024-06-02T08:24:03Z");
  const almanac::Position p = almanac::moon_position(almanac::moment_from_utc(t.utc));
  EXPECT_DOUBLE_EQ(moon["gha"].get<double>(), p.gha);
  EXPECT_DOUBLE_EQ(moon["dec"].get<double>(), p.dec);
  EXPECT_DOUBLE_EQ(moon["v"].get<double>(), *p.v / 60);
  EXPECT_DOUBLE_EQ(moon["hp"].get<double>(), *p.hp);

  const nlohmann::json aries = json_of({"aries", "2024-06-02T08:00Z"});
  EXPECT_FALSE(aries.contains("dec"));
  EXPECT_EQ(aries["gha_text"], "11\u00B017.0'");
  const nlohmann::json star = json_of({"38", "2024-06-02T08:00Z"});
  EXPECT_EQ(star["body"], "Rigil Kentaurus");
  EXPECT_TRUE(star.contains("sha") && star.contains("mag") && !star.contains("v"));
  EXPECT_LT(star["dec"].get<double>(), 0);  // south, negative
  const nlohmann::json mars = json_of({"MARS", "2024-06-02T08:00Z", "--dut1", "0.3"});
  EXPECT_TRUE(mars.contains("hp") && mars.contains("mag"));
  EXPECT_EQ(mars["dut1"], 0.3);
}

TEST(AlmanacCommand, CsvOfABodyAndOfADay) {
  const std::vector<std::string> one =
      lines_of(run({"venus", "2024-06-02T08:00Z", "--format", "csv"}).out);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0].rfind("body,time,gha,dec,sha,sd,hp,v,d,mag,", 0), 0u);
  EXPECT_EQ(one[1].rfind("\"Venus\",\"2024-06-02T08:00:00Z\",", 0), 0u);
  const std::vector<std::string> day =
      lines_of(run({"--day", "2024-06-02", "--format", "csv"}).out);
  // A header, 24 hours of seven bodies, then the 58 stars.
  EXPECT_EQ(day.size(), 1u + 24 * 7 + 58);
  EXPECT_EQ(day[0], one[0]);
  EXPECT_EQ(day[8].rfind("\"Aries\",\"2024-06-02T01:00:00Z\",", 0), 0u);
}

TEST(AlmanacCommand, StarList) {
  const std::vector<std::string> lines = lines_of(run({"--stars", "2024-06-02T00:00Z"}).out);
  ASSERT_EQ(lines.size(), 3u + 58);
  EXPECT_NE(lines[3 + 32].find("Spica"), std::string::npos);
  EXPECT_NE(lines[3 + 32].find("158\u00B022.6'  S11\u00B017.4'"), std::string::npos);
  const nlohmann::json json = json_of({"--stars", "2024-06-02T00:00Z"});
  EXPECT_EQ(json["stars"].size(), 58u);
  EXPECT_EQ(json["stars"][16]["name"], "Canopus");
  EXPECT_EQ(json["stars"][16]["dec_text"], "S52\u00B042.6'");
}

TEST(AlmanacCommand, DailyPageTextFitsAScreen) {
  const CliRun r = run({"--day", "2024-06-02"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const std::string& line : lines_of(r.out)) {
    std::size_t shown = 0;
    for (const unsigned char c : line)
      shown += (c & 0xC0) != 0x80;
    EXPECT_LE(shown, 80u) << line;
  }
  // The 08 h row shows GHA Aries as printed.
  EXPECT_NE(r.out.find("\n08   11\u00B017.0'"), std::string::npos);
  const nlohmann::json json = json_of({"--day", "2024-06-02"});
  EXPECT_EQ(json["hours"].size(), 24u);
  EXPECT_EQ(json["stars"].size(), 58u);
  EXPECT_EQ(json["hours"][8]["time"], "2024-06-02T08:00:00Z");
  EXPECT_EQ(json["date"], "2024-06-02");
}

TEST(AlmanacCommand, PlotDrawsThePageAndKeepsTheText) {
  // A directory of its own: the builds' test runs go on side by side.
  const karvelo::testing::TempDir dir;
  const std::string svg = dir.file("page.svg");
  const CliRun r = run({"--day", "2024-06-02", "--plot", svg});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, run({"--day", "2024-06-02"}).out);
  std::ifstream in(svg);
  const std::string drawing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The SVG lists its texts: the printed figures are on the sheet.
  for (const char* text :
       {"11\u00B017.0'", "Spica", "158\u00B022.6'", "S52\u00B042.6'", "SUN AND MOON"})
    EXPECT_NE(drawing.find(text), std::string::npos) << text;
}

struct Refusal {
  std::vector<std::string> args;
  const char* names;  // the argument the message must name
};

class AlmanacRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(AlmanacRefuses, OneLineNamingTheArgumentAndNoOutput) {
  const CliRun r = run(GetParam().args);
  EXPECT_EQ(r.status, kUsageStatus);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.err.rfind("karvelo almanac: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(GetParam().names), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, AlmanacRefuses,
    ::testing::Values(
        Refusal{{"betelguese"}, "BODY 'betelguese'"}, Refusal{{"betelguese"}, "Betelgeuse"},
        Refusal{{"58"}, "BODY '58'"}, Refusal{{}, "BODY"},
        Refusal{{"sun", "2024-06-02 8h"}, "TIME '2024-06-02 8h'"},
        Refusal{{"sun", "2024-02-30T00:00Z"}, "TIME '2024-02-30T00:00Z'"},
        Refusal{{"sun", "2024-06-02T08:00:60Z"}, "leap second"},
        Refusal{{"sun", "1899-12-31T12:00Z"}, "1900-01-01 to 2100-12-31"},
        Refusal{{"moon", "2101-01-01T00:00Z"}, "1900-01-01 to 2100-12-31"},
        Refusal{{"--day", "2024-06-02T08:00Z"}, "--day '2024-06-02T08:00Z'"},
        Refusal{{"--day", "2024-06-31"}, "--day '2024-06-31'"},
        Refusal{{"--day", "1850-06-01"}, "span"}, Refusal{{"sun", "--day", "2024-06-02"}, "--day"},
        Refusal{{"--day", "2024-06-02", "--plot", "page.jpg"}, "--plot 'page.jpg'"},
        Refusal{{"sun", "--plot", "page.pdf"}, "--plot 'page.pdf'"},
        Refusal{{"sun", "--dut1", "fast"}, "--dut1 'fast'"},
        Refusal{{"sun", "--dut1", "1.5"}, "--dut1 '1.5'"},
        Refusal{{"sun", "--format", "xml"}, "--format 'xml'"},
        Refusal{{"--stars", "sun", "2024-06-02T08:00Z"}, "--stars"},
        Refusal{{"--stars", "yesterday"}, "TIME 'yesterday'"},
        // An empty TIME or DATE is no default: a script's unset variable.
        Refusal{{"sun", ""}, "TIME '': empty"}, Refusal{{"--stars", ""}, "TIME '': empty"},
        Refusal{{"--day", ""}, "--day ''"},
        Refusal{{"sun", "2024-06-02T08:00+02:60"}, "outside -14:00..+14:00"},
        Refusal{{"sun", "2024-06-02T08:00Z", "--zd", "+5"}, "own UTC offset"},
        Refusal{{"--day", "2024-06-02", "--zd", "+5"}, "--zd '+5'"}));

TEST(AlmanacCommand, TimesAsKeptOnBoard) {
  // 03:24 in zone +5 on a watch 3 s fast is 08:23:57 UT; the Rigil Kent. of
  // the almanac's star list is Rigil Kentaurus.
  const nlohmann::json kept =
      json_of({"Rigil Kent.", "2024-06-02 03:24", "--zd", "+5", "--watch-error", "3"});
  EXPECT_EQ(kept["body"], "Rigil Kentaurus");
  EXPECT_EQ(kept["time"], "2024-06-02T08:23:57Z");
  EXPECT_EQ(kept["gha"], json_of({"38", "2024-06-02T08:23:57Z"})["gha"]);
  EXPECT_EQ(json_of({"sun", "2024-06-02T08:23:57.123456Z"})["time"], "2024-06-02T08:23:57Z");
}

}  // namespace
}  // namespace karvelo::cli
