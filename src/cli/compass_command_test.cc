// `karvelo compass`: the azimuth against PyEphem's (its topocentric Sun
// without refraction at 41 N 70 W: 095.009 deg at 13:00 UT and 107.166 deg
// at 14:00 UT on 2 June 2024), the error and deviation named, a book of
// bearings with its mean, the amplitude, and bad input refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::CliRun;

// Puts the subcommand in front, so that each test below lists only the options it is about.
CliRun run(const std::vector<std::string>& args) {
  return karvelo::testing::run(karvelo::testing::with({"compass"}, args));
}

// The format is appended here, so callers must not give their own --format. The status check is
// EXPECT because gtest's fatal ASSERT cannot be used in a function that returns a value; a refused
// command therefore shows its stderr before the parse is tried.
nlohmann::json json_of(const std::vector<std::string>& args) {
  const CliRun r = run(karvelo::testing::with(args, {"--format", "json"}));
  EXPECT_EQ(r.status, 0) << r.err;
  return nlohmann::json::parse(r.out);
}

TEST(CompassCommand, ErrorAndDeviationOfOneBearing) {
  // The variation comes as two words here, "14.5" and "W"; the book test below gives it joined as
  // "14.5W", so both spellings are covered.
  const nlohmann::json j = json_of({"--body", "sun", "--time", "2024-06-02T14:00:00Z", "--dr",
                                    "41N", "70W", "--compass", "112", "--variation", "14.5", "W"});
  EXPECT_NEAR(j["zn"].get<double>(), 107.166, 0.01);
  // True 107.2, compass 112.0: the compass reads high, a westerly error;
  // less the westerly variation, an easterly deviation.
  EXPECT_NEAR(j["error"].get<double>(), j["zn"].get<double>() - 112, 1e-9);
  // 107.166 - 112 = -4.834, and the text drops the sign for a letter: 4.8 W.
  EXPECT_EQ(j["error_text"], "4.8\u00B0 W");
  // West is negative in the JSON, so taking the variation away from the error adds 14.5.
  EXPECT_NEAR(j["variation"].get<double>(), -14.5, 1e-12);
  EXPECT_NEAR(j["deviation"].get<double>(), j["error"].get<double>() + 14.5, 1e-9);
  // -4.834 + 14.5 = 9.666, positive and so easterly, rounded to 9.7.
  EXPECT_EQ(j["deviation_text"], "9.7\u00B0 E");
}

TEST(CompassCommand, ABookOfBearingsAndItsMean) {
  const std::string path = ::testing::TempDir() + "bearings.csv";
  // The temporary stream closes at the end of this statement, so the rows are on disk before the
  // command opens the book.
  std::ofstream(path) << "body,time,compass\nsun,2024-06-02T13:00:00Z,100\n"
                         "sun,2024-06-02T14:00:00Z,112\n";
  const nlohmann::json j = json_of({path, "--dr", "41N", "70W", "--variation", "14.5W"});
  // Fatal, because the indexing below relies on both rows being there.
  ASSERT_EQ(j["bearings"].size(), 2u);
  EXPECT_NEAR(j["bearings"][0]["zn"].get<double>(), 95.009, 0.01);
  const double e0 = j["bearings"][0]["error"], e1 = j["bearings"][1]["error"];
  // The errors are about 95.009 - 100 = -4.991 and 107.166 - 112 = -4.834, so the mean is near
  // -4.91.
  EXPECT_NEAR(j["mean"]["error"].get<double>(), (e0 + e1) / 2, 1e-9);
  // One variation applies to both rows, so the mean deviation is the mean error less that
  // variation, about 9.59.
  EXPECT_NEAR(j["mean"]["deviation"].get<double>(), (e0 + e1) / 2 + 14.5, 1e-9);
  const CliRun csv = run({path, "--dr", "41N", "70W", "--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // The mean row must start a line of its own, after a CRLF and with its label quoted.
  EXPECT_NE(csv.out.find("\r\n\"mean\","), std::string::npos) << csv.out;
}

TEST(CompassCommand, AmplitudeNamedAndPlaced) {
  // 09:10 UT is about sunrise at this place, hence the "E" that opens the text below.
  const nlohmann::json j = json_of({"--body", "sun", "--time", "2024-06-02T09:10:00Z", "--dr",
                                    "41N", "70W", "--amplitude", "--eye", "3m"});
  // sin A = sin 22.27 / cos 41: A = 30.1 deg north of east.
  EXPECT_EQ(j["amplitude_text"], "E 30.1\u00B0 N");
  // A rising body's amplitude runs from east towards north, while the azimuth runs from north: 90
  // - 30.1 = 59.9 degrees.
  EXPECT_NEAR(j["amplitude_zn"].get<double>(), 90 - j["amplitude"].get<double>(), 1e-9);
  EXPECT_NEAR(j["lower_limb_diameters"].get<double>(), 0.57, 0.05);
}

TEST(CompassCommand, TheCentreOnTheHorizonIsNamedByItsSide) {
  // With its centre on the celestial horizon the Sun shows above the
  // visible horizon by the refraction there; the Moon's parallax of some
  // 55' outweighs the refraction of about 34' and sets it below.
  struct Case {
    std::vector<std::string> args;
    const char* row;
    bool below;
  };
  const Case cases[] = {
      {{"--body", "moon", "--time", "2024-06-21T01:00:00Z", "--dr", "60N", "20W"},
       "Centre below the horizon",
       true},
      {{"--body", "sun", "--time", "2024-06-02T09:10:00Z", "--dr", "41N", "70W"},
       "Centre above the horizon",
       false},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> args = karvelo::testing::with(c.args, {"--amplitude"});
    const nlohmann::json j = json_of(args);
    const double centre = j["centre_above_visible"].get<double>();
    EXPECT_EQ(centre < 0, c.below) << c.row;
    const CliRun text = run(args);
    ASSERT_EQ(text.status, 0) << text.err;
    char minutes[16];
    std::snprintf(minutes, sizeof minutes, "%.1f'", std::fabs(centre) * 60);
    const std::string::size_type at = text.out.find(c.row);
    ASSERT_NE(at, std::string::npos) << text.out;
    const std::string line = text.out.substr(at, text.out.find('\n', at) - at);
    EXPECT_NE(line.find(minutes), std::string::npos) << line;
    EXPECT_EQ(line.find('-'), std::string::npos) << line;
    // The lower limb, a diameter and more below for the Moon, likewise.
    const bool limb_below = j["lower_limb_diameters"].get<double>() < 0;
    EXPECT_NE(text.out.find(limb_below ? "Lower limb below it" : "Lower limb above it"),
              std::string::npos)
        << text.out;
    EXPECT_EQ(limb_below, c.below);
  }
}

TEST(CompassCommand, AnErrorPast30DegreesWarnsInEveryView) {
  // PyEphem's Zn of 107.166 deg: a compass of 137.5 is 30.3 deg out, of
  // 136.9 29.7 deg; the warning goes to standard error whatever the format,
  // and the result is still given.
  struct Case {
    const char* compass;
    bool warns;
  };
  const Case cases[] = {{"137.5", true}, {"136.9", false}, {"290", true}, {"76.5", true}};
  for (const Case& c : cases) {
    for (const char* format : {"text", "csv", "json"}) {
      SCOPED_TRACE(std::string(c.compass) + " " + format);
      const CliRun r = run({"--body", "sun", "--time", "2024-06-02T14:00:00Z", "--dr", "41N", "70W",
                            "--compass", c.compass, "--format", format});
      EXPECT_EQ(r.status, 0);
      EXPECT_FALSE(r.out.empty());
      const bool warned =
          r.err.find("warning: Sun at 2024-06-02T14:00:00Z: compass error") != std::string::npos;
      EXPECT_EQ(warned, c.warns) << r.err;
      if (c.warns) {
        EXPECT_NE(r.err.find("the time, the body or the bearing is likely wrong"),
                  std::string::npos);
      }
    }
  }
  // In a book each such row warns, named by its row.
  const std::string path = ::testing::TempDir() + "slipped-bearings.csv";
  std::ofstream(path) << "body,time,compass\nsun,2024-06-02T13:00:00Z,100\n"
                         "sun,2024-06-02T14:00:00Z,290\n";
  const CliRun book = run({path, "--dr", "41N", "70W", "--format", "json"});
  EXPECT_EQ(book.status, 0);
  EXPECT_NE(book.err.find("warning: row 3 (Sun at 2024-06-02T14:00:00Z): compass error 177.2"),
            std::string::npos)
      << book.err;
  EXPECT_EQ(book.err.find("row 2"), std::string::npos) << book.err;
}

TEST(CompassCommand, BadInputIsRefusedWithOneLine) {
  const std::string path = ::testing::TempDir() + "bad-bearings.csv";
  // The header has no compass column and --compass is not given either, so the first data row, row
  // 2 of the file, has no bearing to compare.
  std::ofstream(path) << "body,time\nsun,2024-06-02T13:00:00Z\n";
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // In the first case 04:00 UT is near local midnight at 70 W. In the second, near the solstice,
  // sin 23.4 / cos 75 is about 1.5, which no angle has as its sine, so there is no amplitude.
  const Case cases[] = {
      {{"--body", "sun", "--time", "2024-06-02T04:00:00Z", "--dr", "41N", "70W"},
       "the Sun is below the horizon"},
      {{"--body", "sun", "--time", "2024-06-21T12:00:00Z", "--dr", "75N", "20E", "--amplitude"},
       "neither rises nor sets"},
      {{"--time", "2024-06-02T14:00:00Z", "--dr", "41N", "70W"}, "--body: missing"},
      {{"--body", "sun", "--dr", "41N", "70W"}, "--time: missing"},
      {{"--body", "sun", "--time", "2024-06-02T14:00:00Z", "--dr", "41N", "70W", "--compass",
        "400"},
       "--compass '400'"},
      {{"--body", "sun", "--time", "2024-06-02T14:00:00Z", "--dr", "41N", "70W", "--variation",
        "3N"},
       "--variation"},
      {{path, "--dr", "41N", "70W"}, "row 2: compass: missing"},
      {{"--body", "aries", "--time", "2024-06-02T14:00:00Z", "--dr", "41N", "70W"},
       "not a body to take a bearing of"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(karvelo::testing::refused(run(c.args), c.says));
  }
}

}  // namespace
}  // namespace karvelo::cli
