// `karvelo run` on a sight book made from a true track with noise and one
// bad sight: the bad one is marked and the best sight lies on the true
// curve; a book without a run is refused with one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "almanac/ephemeris.h"
#include "cli_run.h"
#include "core/alt_az.h"
#include "drawing_files.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::CliRun;

// Puts the command's name in front, so that each test lists only its own arguments.
CliRun run(const std::vector<std::string>& args) {
  return karvelo::testing::run(karvelo::testing::with({"run"}, args));
}

// The exact altitude of the body's center in degrees, with no corrections, which is what the ho
// column holds.
double true_ho(const almanac::Body& body, GeoPoint at, const almanac::Moment& m) {
  const almanac::Position p = almanac::body_position(body, m);
  return altitude_azimuth(at, p.gha, p.dec).hc;
}

// A book of reduced sights: `count` of the Sun 40 s apart from 13:30 UT,
// and two of Venus; `noise` in minutes added to the Sun's.
std::string write_book(const std::string& name, const std::vector<double>& noise, GeoPoint at) {
  const almanac::Moment t0 =
      almanac::moment_from_utc(almanac::parse_time("2024-06-02T13:30:00Z").utc);
  std::string text = "body,time,ho\n";
  auto line = [&](const char* body, const almanac::Moment& m, double ho) {
    char cells[160];
    std::snprintf(cells, sizeof cells, "%s,%s,%.9f\n", body, almanac::iso_utc(m, 3).c_str(), ho);
    text += cells;
  };
  const almanac::Body sun{almanac::BodyClass::sun};
  for (std::size_t i = 0; i < noise.size(); ++i) {
    const almanac::Moment m = almanac::later(t0, 40.0 * static_cast<double>(i));
    line("sun", m, true_ho(sun, at, m) + noise[i] / 60);
  }
  const almanac::Body venus{almanac::BodyClass::planet, almanac::Planet::venus};
  for (int i = 0; i < 2; ++i) {
    const almanac::Moment m = almanac::later(t0, 900.0 + 60 * i);
    line("venus", m, true_ho(venus, at, m));
  }
  // A name of this process's own: the builds' test runs go on side by side.
  const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
  std::ofstream(path) << text;
  return path;
}

// The sight at index 3 is 3.4' too high while the others are within 0.3'. The DR, 41:15N 70:20W,
// is 3' north and 4' of longitude east of the true place, so the outlier must be found although
// the computed altitudes are themselves displaced.
TEST(RunCommand, TheBadSightIsMarkedAndTheBestLiesOnTheTrueCurve) {
  const GeoPoint truth{41.2, -70.4};
  const std::string book = write_book("run.csv", {0.2, -0.3, 0.1, 3.4, -0.2, 0.3}, truth);
  const CliRun r = run({book, "--dr", "41:15N", "70:20W", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["runs"].size(), 1u);
  const nlohmann::json& sun = j["runs"][0];
  EXPECT_EQ(sun["body"], "Sun");
  ASSERT_EQ(sun["sights"].size(), 6u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(sun["sights"][i]["outlier"].get<bool>(), i == 3) << i;
  // The tolerance of 0.4' allows for the noise of the good sights, which also bears on where the
  // fitted curve lies.
  EXPECT_NEAR(sun["sights"][3]["residual"].get<double>(), 3.4, 0.4);
  const almanac::TimeParse best = almanac::parse_time(sun["best"]["time"].get<std::string>());
  // The printed time must be readable again, because the true altitude is worked out for that very
  // moment below.
  ASSERT_EQ(best.error, "");
  // Compared with the truth and not with the DR, so this shows that the best sight has shed the
  // noise to within 0.2'.
  EXPECT_NEAR(
      sun["best"]["ho"].get<double>(),
      true_ho(almanac::Body{almanac::BodyClass::sun}, truth, almanac::moment_from_utc(best.utc)),
      0.2 / 60);
  // Venus's two sights make no run, and are named.
  ASSERT_EQ(j["too_few"].size(), 1u);
  EXPECT_EQ(j["too_few"][0], "Venus (2 sights)");
}

// Sights about the leap second ending 2016: the best sight's mean time
// falls on 23:59:60, and the sheet writes the clock the text writes.
TEST(RunCommand, PlotWritesALeapSecondBestTimeAsTheText) {
  const karvelo::testing::TempDir dir;
  const std::string book = dir.file("leap.csv");
  std::ofstream(book) << "body,time,ho\n"
                         "sun,2016-12-31T23:59:30Z,20:00.0\n"
                         "sun,2016-12-31T23:59:59Z,20:05.0\n"
                         "sun,2017-01-01T00:00:30Z,20:10.0\n";
  const std::string svg = dir.file("leap.svg");
  const CliRun r = run({book, "--dr", "41:15N", "70:20W", "--plot", svg});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_NE(r.out.find("Best sight                2016-12-31T23:59:60Z"), std::string::npos)
      << r.out;
  const std::vector<std::string> drawn = karvelo::testing::lines_of(
      karvelo::testing::parse_svg(karvelo::testing::read_file(svg)).desc);
  const auto best = std::find_if(drawn.begin(), drawn.end(),
                                 [](const std::string& t) { return t.rfind("best ", 0) == 0; });
  ASSERT_NE(best, drawn.end());
  EXPECT_EQ(best->substr(0, 13), "best 23:59:60");
}

TEST(RunCommand, PlotDrawsTheRunAndKeepsTheText) {
  const std::string book =
      write_book("plotted.csv", {0.2, -0.3, 0.1, 3.4, -0.2, 0.3}, {41.2, -70.4});
  const karvelo::testing::TempDir dir;
  const std::string svg = dir.file("run.svg");
  const CliRun plain = run({book, "--dr", "41:15N", "70:20W"});
  const CliRun plotted = run({book, "--dr", "41:15N", "70:20W", "--plot", svg});
  ASSERT_EQ(plotted.status, 0) << plotted.err;
  EXPECT_EQ(plotted.out, plain.out);
  const std::vector<std::string> drawn = karvelo::testing::lines_of(
      karvelo::testing::parse_svg(karvelo::testing::read_file(svg)).desc);
  const auto shows = [&drawn](const std::string& t) {
    return std::find(drawn.begin(), drawn.end(), t) != drawn.end();
  };
  // The outlier as the text's row gives it: its number, its residual and
  // the word; the best sight's time and Ho as the text's last line.
  std::string outlier, best;
  for (const std::string& l : karvelo::testing::lines_of(plain.out)) {
    if (l.size() > 9 && l.substr(l.size() - 9) == "  outlier") {
      const std::string number = l.substr(0, 2);
      const std::string residual = l.substr(l.rfind(' ', l.size() - 10) + 1, l.size() - 9);
      outlier = number.substr(number.find_first_not_of(' ')) + "  " +
                residual.substr(0, residual.find(' ')) + "  outlier";
    }
    if (l.find("Best sight") != std::string::npos)
      best = "best " + l.substr(l.find('T') + 1, 8) + "  Ho " + l.substr(l.rfind(' ') + 1);
  }
  EXPECT_EQ(outlier, "4  +3.4'  outlier");
  EXPECT_TRUE(shows(outlier)) << outlier;
  EXPECT_TRUE(shows(best)) << best;
  EXPECT_TRUE(shows("Sun: 6 sights from 13:30:00 UT, 1 outlier"));
  // The time axis at round clock times, the altitudes at round minutes.
  for (const char* tick : {"13:30:00", "13:31:00", "13:32:00", "13:33:00"})
    EXPECT_TRUE(shows(tick)) << tick;
  int round_altitudes = 0;
  for (const std::string& t : drawn)
    round_altitudes += t.size() == 9 && t.substr(t.size() - 4) == "0.0'" ? 1 : 0;
  EXPECT_GE(round_altitudes, 3);
  EXPECT_FALSE(shows("0 s"));
  const CliRun bad = run({book, "--dr", "41N", "70W", "--plot", "run.txt"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
}

// Exercises the runs through the fix command: with --average a run counts as one sight in the fix,
// while without it every sight counts.
TEST(FixAverage, EachRunStandsAsItsBestSightAndTheOutlierIsNamed) {
  // Before dawn at 41 N 70 W: five sights of Vega in three minutes, one of
  // them 4' too high, then one each of Arcturus and Capella.
  const GeoPoint truth{41.2, -70.4};
  const almanac::Moment t0 =
      almanac::moment_from_utc(almanac::parse_time("2024-06-02T08:30:00Z").utc);
  std::string text = "body,time,ho\n";
  auto line = [&](const char* name, const almanac::Moment& m, double noise) {
    const almanac::Body body = *almanac::find_body(name).body;
    char cells[160];
    std::snprintf(cells, sizeof cells, "%s,%s,%.9f\n", name, almanac::iso_utc(m, 3).c_str(),
                  true_ho(body, truth, m) + noise / 60);
    text += cells;
  };
  // In minutes, one for each sight 45 seconds apart. Row 1 of the book is the header, so the sight
  // at index i is row i + 2 and the 4.0 at index 2 is the row 4 named in the message.
  const double vega[] = {0.2, -0.2, 4.0, 0.1, -0.1};
  for (int i = 0; i < 5; ++i)
    line("Vega", almanac::later(t0, 45.0 * i), vega[i]);
  line("Arcturus", almanac::later(t0, 400), 0);
  line("Capella", almanac::later(t0, 500), 0);
  const std::string path = ::testing::TempDir() + "dawn.csv";
  std::ofstream(path) << text;
  const CliRun averaged = karvelo::testing::run(
      {"fix", path, "--dr", "41:20N", "70:30W", "--average", "--format", "json"});
  ASSERT_EQ(averaged.status, 0) << averaged.err;
  const nlohmann::json j = nlohmann::json::parse(averaged.out);
  // Five of Vega become one, and with Arcturus and Capella that makes three.
  EXPECT_EQ(j["sights"].size(), 3u);
  EXPECT_NEAR(j["fix"]["lat"].get<double>(), truth.lat, 0.2 / 60);
  // Wider than for latitude: a minute of longitude at 41 N is only about three quarters as long as
  // one of latitude.
  EXPECT_NEAR(j["fix"]["lon"].get<double>(), truth.lon, 0.5 / 60);
  // The note is expected on standard error, which leaves the JSON on standard output parseable.
  EXPECT_NE(averaged.err.find("the run of 5 Vega sights from row 2 stands as its best sight; "
                              "left out as outliers: row 4"),
            std::string::npos)
      << averaged.err;
  // Without --average the bad sight pulls the fix.
  const CliRun all =
      karvelo::testing::run({"fix", path, "--dr", "41:20N", "70:30W", "--format", "json"});
  ASSERT_EQ(all.status, 0) << all.err;
  // All five of Vega, the outlier among them, plus the two single sights.
  EXPECT_EQ(nlohmann::json::parse(all.out)["sights"].size(), 7u);
}

// Two sights each of the Sun and Venus reach the book, so both bodies fall one short of a run. A
// file that does not exist is a separate refusal, before any sight is counted.
TEST(RunCommand, ABookWithoutARunIsRefused) {
  const std::string book = write_book("short.csv", {0, 0}, {41.2, -70.4});
  const CliRun r = run({book, "--dr", "41:15N", "70:20W"});
  EXPECT_TRUE(karvelo::testing::refused(r, "no run of 3 or more sights"));
  const CliRun missing = run({::testing::TempDir() + "no-such-book.csv", "--dr", "41N", "70W"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace karvelo::cli
