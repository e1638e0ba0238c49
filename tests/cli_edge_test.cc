// The command line at its edges: latitudes a hair from a pole, numbers too
// long for a double, the pole stand-ins kept out of what is reported, and
// the messages for arguments no command takes.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli_run.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::CliRun;
using karvelo::testing::run;

nlohmann::json json_of(std::vector<std::string> args) {
  args.insert(args.end(), {"--format", "json"});
  const CliRun r = run(args);
  EXPECT_EQ(r.status, 0) << r.err;
  return nlohmann::json::parse(r.out);
}

std::string repeated(char ch, int n) {
  return std::string(static_cast<std::size_t>(n), ch);
}

// --- a latitude a hair from a pole -----------------------------------------

struct NearPoleCase {
  const char* lat;
  const char* dec;
  const char* lha;
  double zn;  // the bearing at the pole itself
};

// At the north pole a body at LHA h bears 180 + h on the grid of the
// observer's meridian, at the south pole 360 - h (every bearing is south,
// or north, and the LHA alone tells them apart).
TEST(CliNearPole, SightTakesALatitudeWithinTheStandInAsThePole) {
  const NearPoleCase cases[] = {
      {"-89.999999999999", "-89.5", "0", 0},  {"-89.999999999999", "-89.5", "90", 270},
      {"89.999999999999", "89.5", "90", 270}, {"89.99999", "20", "35", 215},
      {"89.9999999999N", "20S", "300", 120},  {"-89.99999", "10", "200", 160},
  };
  for (const NearPoleCase& c : cases) {
    SCOPED_TRACE(std::string(c.lat) + " " + c.dec + " " + c.lha);
    const nlohmann::json near = json_of({"sight", "--lat", c.lat, "--dec", c.dec, "--lha", c.lha});
    EXPECT_NEAR(std::remainder(near["zn"].get<double>() - c.zn, 360.0), 0, 0.05);
    const bool south = near["lat_name"] == "S";
    const nlohmann::json pole =
        json_of({"sight", "--lat", south ? "90S" : "90N", "--dec", c.dec, "--lha", c.lha});
    EXPECT_EQ(near["zn"], pole["zn"]);
    EXPECT_EQ(near["z"], pole["z"]);
  }
}

TEST(CliNearPole, PageTakesALatitudeWithinTheStandInAsThePole) {
  const nlohmann::json page = json_of({"page", "89.9999999999", "35"});
  // Declination 90 stands at the zenith, where no azimuth holds.
  for (const nlohmann::json& row : page["rows"]) {
    if (row["dec"] == 90) continue;
    EXPECT_NEAR(row["z"].get<double>(), 145.0, 0.05) << row["text"];
  }
  // The input is still reported as it was given.
  EXPECT_EQ(page["inputs"]["lat"].get<double>(), 89.9999999999);
}

// --- numbers too long for a double -----------------------------------------

TEST(CliLongNumbers, AreRefusedAsOutOfRange) {
  const std::vector<std::vector<std::string>> cases = {
      {"sight", "--lat", repeated('1', 310), "--dec", "15N", "--lha", "3"},
      {"page", "4" + repeated('0', 309), "35"},
      {"page", "41", repeated('9', 309) + ".5"},
      {"sight", "--lat", "41:" + repeated('9', 310), "--dec", "15N", "--lha", "3"},
      {"sight", "--lat", "41N", "--dec", "-" + repeated('7', 400), "--lha", "3"},
      {"correct", "--dec-min", "20", "--d", repeated('9', 310)},
      {"correct", "--dec-min", "20", "--d", "-" + repeated('9', 310)},
      {"correct", "--dec-min", repeated('9', 310), "--d", "3"},
  };
  for (const std::vector<std::string>& args : cases) {
    const CliRun r = run(args);
    SCOPED_TRACE(args.at(0) + " " + args.at(1).substr(0, 20));
    EXPECT_TRUE(karvelo::testing::refused(r, ": out of range;"));
  }
}

// A fraction too small for a double is 0, not an error.
TEST(CliLongNumbers, ATinyFractionIsZero) {
  const std::string tiny = "0." + repeated('0', 400) + "1";
  EXPECT_EQ(json_of({"correct", "--dec-min", "20", "--d", tiny})["d"].get<double>(), 0.0);
  EXPECT_EQ(json_of({"page", "41", tiny})["inputs"]["lha"].get<double>(), 0.0);
}

// --- the inputs as entered --------------------------------------------------

TEST(CliInputsAsEntered, PoleStandInsStayInsideTheComputation) {
  const nlohmann::json sight = json_of({"sight", "--lat", "0", "--dec", "90N", "--lha", "30"});
  EXPECT_EQ(sight["lat"].get<double>(), 0.0);
  EXPECT_EQ(sight["dec"].get<double>(), 90.0);
  const nlohmann::json pole = json_of({"sight", "--lat", "90S", "--dec", "0", "--lha", "30"});
  EXPECT_EQ(pole["lat"].get<double>(), 90.0);
  EXPECT_EQ(pole["dec"].get<double>(), 0.0);

  for (const char* lat : {"0", "90"}) {
    SCOPED_TRACE(lat);
    const nlohmann::json page = json_of({"page", lat, "35", "--contrary"});
    EXPECT_EQ(page["inputs"]["lat"].get<double>(), std::stod(lat));
    EXPECT_EQ(page["header"]["lat"].get<double>(), std::stod(lat));
    std::vector<double> decs;
    for (const nlohmann::json& row : page["rows"])
      decs.push_back(row["dec"].get<double>());
    for (const nlohmann::json& dec : page["skipped"])
      decs.push_back(dec.get<double>());
    ASSERT_EQ(decs.size(), 91u);
    for (double dec : decs)
      EXPECT_EQ(dec, std::round(dec));
    if (!page["crossing"].is_null()) {
      EXPECT_EQ(page["crossing"]["lat"].get<double>(), std::stod(lat));
      EXPECT_EQ(page["crossing"]["dec"].get<double>(),
                std::round(page["crossing"]["dec"].get<double>()));
    }
  }

  const CliRun csv = run({"page", "0", "35", "--format", "csv"});
  ASSERT_EQ(csv.status, 0);
  const std::size_t first_row = csv.out.find("\r\n") + 2;
  EXPECT_EQ(csv.out.substr(first_row, 7), "0,same,");
  EXPECT_NE(csv.out.find("\r\n90,"), std::string::npos);
}

// --- arguments no command takes ---------------------------------------------

struct MessageCase {
  std::vector<std::string> args;
  const char* message;  // the line begins with this
};

TEST(CliMessages, NameWhatWasWrongInTheOrderGiven) {
  const MessageCase cases[] = {
      {{"foo", "bar", "baz"},
       "karvelo: unknown command 'foo'; the commands are page, volume, sight, intercept, correct"},
      {{""},
       "karvelo: unknown command ''; the commands are page, volume, sight, intercept, correct"},
      {{"--log", "sights.log", "Page"}, "karvelo: unknown command 'Page';"},
      {{"--", "-3"}, "karvelo: unknown command '-3';"},
      {{"page", "41", "35", "--lat", "30"},
       "karvelo page: The following arguments were not expected: --lat 30;"},
      {{"page", "41", "35", "36", "37", "38"},
       "karvelo page: The following arguments were not expected: 36 37 38;"},
      {{"correct", "--dec-min", "1", "--d", "2", "--lat", "3", "--lon", "4"},
       "karvelo correct: The following arguments were not expected: --lat 3 --lon 4;"},
      {{"page", "41", "35", "x"}, "karvelo page: The following argument was not expected: x;"},
  };
  for (const MessageCase& c : cases) {
    const CliRun r = run(c.args);
    EXPECT_TRUE(karvelo::testing::refused(r, c.message));
    EXPECT_EQ(r.err.substr(0, std::string(c.message).size()), c.message);
    EXPECT_NE(r.err.find("e.g."), std::string::npos) << r.err;
  }
}

// An argument quoted in a message may hold a newline or another control
// character: the message stays one line, with the character escaped.
TEST(CliMessages, ControlCharactersInArgumentsAreEscaped) {
  const MessageCase cases[] = {
      {{"pa\nge"}, "karvelo: unknown command 'pa\\nge';"},
      {{"page", "4\n1", "35"}, "karvelo page: LAT '4\\n1': not an angle;"},
      {{"page", "41", "35", "x\ty\x07"},
       "karvelo page: The following argument was not expected: x\\ty\\x07;"},
      {{"correct", "--dec-min", "1", "--d", "2", "--format", "j\rson"},
       "karvelo correct: --format 'j\\rson': not a format;"},
  };
  for (const MessageCase& c : cases) {
    const CliRun r = run(c.args);
    EXPECT_EQ(r.status, kUsageStatus) << c.message;
    EXPECT_EQ(r.err.substr(0, std::string(c.message).size()), c.message) << r.err;
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

// A command word after --log's value is still found.
TEST(CliMessages, LogWithACommandIsStillTheLogMessage) {
  const CliRun r = run({"--log", "page", "sight", "--lat", "1N", "--dec", "1N", "--lha", "1"});
  EXPECT_EQ(r.status, kUsageStatus);
  EXPECT_NE(r.err.find("--log belongs to the interactive calculator"), std::string::npos) << r.err;
}

// --- a locale whose degree sign is not UTF-8's ------------------------------

CliRun run_latin1(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  CliRun r;
  r.status = run_cli(args, out, err, TextStyle{"\xB0"});
  r.out = out.str();
  r.err = err.str();
  return r;
}

TEST(CliLatin1, HelpShowsTheLocalesDegreeSign) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"sight", "--help"}}) {
    const CliRun r = run_latin1(args);
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("41\xB0"
                         "20.5'"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("\xC2\xB0"), std::string::npos) << r.out;
  }
}

TEST(CliLatin1, TakesTheLocalesDegreeSignAndUtf8s) {
  const CliRun expected =
      run_latin1({"sight", "--lat", "30:33N", "--dec", "15:22N", "--lha", "319:27"});
  ASSERT_EQ(expected.status, 0) << expected.err;
  for (const char* lat : {"30\xB0"
                          "33N",
                          "30\xB0"
                          "33'N",
                          "30\u00B0"
                          "33N"}) {
    const CliRun r = run_latin1({"sight", "--lat", lat, "--dec",
                                 "15\xB0"
                                 "22N",
                                 "--lha",
                                 "319\xB0"
                                 "27'"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected.out);
  }
  // Another byte is still no degree sign, and the message quotes the text as
  // typed.
  const CliRun r = run_latin1({"sight", "--lat",
                               "30\xB1"
                               "33N",
                               "--dec", "1N", "--lha", "1"});
  EXPECT_EQ(r.status, kUsageStatus);
  EXPECT_NE(r.err.find("'30\xB1"
                       "33N': not an angle"),
            std::string::npos)
      << r.err;
}

// Every command reads its angles through the same parse context: an angle
// typed with the locale's degree sign gives what the same angle typed with
// a colon gives, whichever command and argument it is.
TEST(CliLatin1, EveryCommandTakesTheLocalesDegreeSign) {
  const std::string book =
      std::string(KARVELO_TEST_DATA_DIR) + "/../../doc/examples/three-stars.csv";
  struct Case {
    std::vector<std::string> colon, degree;
  };
  const std::vector<Case> cases = {
      {{"page", "41:30", "35:10"},
       {"page",
        "41\xB0"
        "30",
        "35\xB0"
        "10"}},
      {{"volume", "30-31", "35:10"},
       {"volume", "30-31",
        "35\xB0"
        "10'"}},
      {{"intercept", "--lat", "30:33N", "--lon", "150:44W", "--dec", "15:22N", "--gha", "110:11",
        "--ho", "50:05"},
       {"intercept", "--lat",
        "30\xB0"
        "33N",
        "--lon",
        "150\xB0"
        "44W",
        "--dec",
        "15\xB0"
        "22N",
        "--gha",
        "110\xB0"
        "11",
        "--ho",
        "50\xB0"
        "05"}},
      {{"correct", "--dec-min", "22", "--d", "29.9", "--hc", "49:18.2"},
       {"correct", "--dec-min", "22", "--d", "29.9", "--hc",
        "49\xB0"
        "18.2"}},
      {{"ho", "--body", "vega", "--hs", "45:12.3"},
       {"ho", "--body", "vega", "--hs",
        "45\xB0"
        "12.3"}},
      {{"fix", book, "--dr", "40:25N", "70:55W", "--course", "060:30", "--speed", "12"},
       {"fix", book, "--dr",
        "40\xB0"
        "25N",
        "70\xB0"
        "55W",
        "--course",
        "060\xB0"
        "30",
        "--speed", "12"}},
  };
  for (const Case& c : cases) {
    const CliRun expected = run_latin1(c.colon);
    ASSERT_EQ(expected.status, 0) << c.colon[0] << ": " << expected.err;
    const CliRun r = run_latin1(c.degree);
    EXPECT_EQ(r.status, 0) << c.degree[0] << ": " << r.err;
    EXPECT_EQ(r.out, expected.out) << c.degree[0];
  }
}

}  // namespace
}  // namespace karvelo::cli
