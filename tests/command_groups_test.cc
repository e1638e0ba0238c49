// The option groups every command shares, run across every command that
// takes them: the track (--dr, --dr-time, --course, --speed, --current),
// the clock (--zd, --zone, --watch-error) and a sight book's per-row
// columns, each with one rule and one message everywhere; and the faults
// mended beside them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/time.h"
#include "cli_run.h"

namespace karvelo {
namespace {

using testing::CliRun;
using testing::refused;
using testing::run;
using testing::with;

// A file of this process's own (the tests run side by side, each in its
// process, and write files of the same names).
std::string written(const std::string& name, const std::string& text) {
  const std::string path =
      ::testing::TempDir() + "groups-" + std::to_string(::getpid()) + "-" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Three stars of an evening, from the README's example.
const char kStars[] =
    "body,time,hs,ie,eye\n"
    "Vega,2024-06-03T01:10:00Z,30:07.9,-1.5,4m\n"
    "Arcturus,2024-06-03T01:14:00Z,65:33.4,-1.5,4m\n"
    "Regulus,2024-06-03T01:18:00Z,39:00.6,-1.5,4m\n";

// A run of five Sun sights a minute apart.
const char kSunRun[] =
    "body,time,hs\n"
    "sun,2024-06-02T13:30:00Z,46:14.0\n"
    "sun,2024-06-02T13:31:00Z,46:26.5\n"
    "sun,2024-06-02T13:32:00Z,46:38.0\n"
    "sun,2024-06-02T13:33:00Z,46:40.0\n"
    "sun,2024-06-02T13:34:00Z,47:01.0\n";

// ---------------------------------------------------------------------------
// The track and the clock, across every command that takes a DR.

struct Command {
  const char* name;
  std::vector<std::string> args;  // a run that works, at rest
  std::string earlier;            // a moment some hours before its own, in UTC
  std::string earlier_at_zd5;     // the same moment as zone time at ZD +5
};

std::vector<Command> commands() {
  const std::string stars = written("stars.csv", kStars);
  const std::string sun = written("sun-run.csv", kSunRun);
  return {
      {"fix",
       {"fix", stars, "--dr", "40:25N", "70:55W"},
       "2024-06-02T22:00:00Z",
       "2024-06-02 17:00:00"},
      {"plan",
       {"plan", "--dr", "40:25N", "70:55W", "--at", "2024-06-03T01:10:00Z"},
       "2024-06-02T22:00:00Z",
       "2024-06-02 17:00:00"},
      {"noon",
       {"noon", "--dr", "41:12N", "70:24W", "--date", "2024-06-02"},
       "2024-06-02T12:00:00Z",
       "2024-06-02 07:00:00"},
      {"polaris",
       {"polaris", "--hs", "41:32.4", "--time", "2024-06-02T01:10:00Z", "--dr", "41:30N", "70:10W"},
       "2024-06-01T22:00:00Z",
       "2024-06-01 17:00:00"},
      {"compass",
       {"compass", "--body", "sun", "--time", "2024-06-02T14:00:00Z", "--dr", "41N", "70W",
        "--compass", "112"},
       "2024-06-02T11:00:00Z",
       "2024-06-02 06:00:00"},
      {"run",
       {"run", sun, "--dr", "41:15N", "70:20W"},
       "2024-06-02T10:30:00Z",
       "2024-06-02 05:30:00"},
      {"almanac_times",
       {"almanac", "--times", "2024-06-21", "--dr", "41:30N", "70:42W"},
       "2024-06-21T00:00:00Z",
       "2024-06-20 19:00:00"},
  };
}

class EveryCommandUnderWay : public ::testing::TestWithParam<Command> {};

TEST_P(EveryCommandUnderWay, RefusesAnEmptyDrTimeNamingIt) {
  EXPECT_TRUE(refused(run(with(GetParam().args, {"--dr-time", ""})), "--dr-time '': empty"));
}

TEST_P(EveryCommandUnderWay, RefusesACourseWithoutASpeedInOneMessage) {
  const Command& c = GetParam();
  EXPECT_TRUE(refused(run(with(c.args, {"--course", "090"})),
                      "--course '090': --course and --speed go together, e.g. --course 045 "
                      "--speed 12"));
  EXPECT_TRUE(refused(run(with(c.args, {"--speed", "12"})),
                      "--speed '12': --course and --speed go together"));
  EXPECT_TRUE(refused(run(with(c.args, {"--course", "", "--speed", "12"})), "--course ''"));
}

TEST_P(EveryCommandUnderWay, TakesTheCurrentAndMovesTheVessel) {
  const Command& c = GetParam();
  const CliRun at_rest = run(with(c.args, {"--format", "json"}));
  const CliRun drifting =
      run(with(c.args, {"--current", "090", "3", "--dr-time", c.earlier, "--format", "json"}));
  ASSERT_EQ(at_rest.status, 0) << at_rest.err;
  ASSERT_EQ(drifting.status, 0) << drifting.err;
  EXPECT_NE(drifting.out, at_rest.out);
  // The same drift as a course and speed made good through the water.
  const CliRun sailing = run(with(
      c.args, {"--course", "090", "--speed", "3", "--dr-time", c.earlier, "--format", "json"}));
  ASSERT_EQ(sailing.status, 0) << sailing.err;
  EXPECT_EQ(drifting.out, sailing.out);
}

TEST_P(EveryCommandUnderWay, TakesAUtcDrTimeBesideAZoneAsWritten) {
  const Command& c = GetParam();
  const std::vector<std::string> moving = {"--course", "045", "--speed", "10", "--zd", "+5"};
  const CliRun utc = run(with(with(c.args, moving), {"--dr-time", c.earlier}));
  const CliRun kept = run(with(with(c.args, moving), {"--dr-time", c.earlier_at_zd5}));
  ASSERT_EQ(utc.status, 0) << utc.err;
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(utc.out, kept.out);
  // At the zone's own offset, too.
  const std::string own = c.earlier_at_zd5 + "-05:00";
  const CliRun offset = run(with(with(c.args, moving), {"--dr-time", own}));
  EXPECT_EQ(offset.out, utc.out) << offset.err;
  // Another offset contradicts the zone: refused naming both.
  EXPECT_TRUE(refused(run(with(with(c.args, moving), {"--dr-time", c.earlier_at_zd5 + "+02:00"})),
                      "carries the offset +02:00, where --zd '+5' keeps the zone -05:00"));
}

TEST_P(EveryCommandUnderWay, TakesZoneAndZdAsOneZone) {
  const Command& c = GetParam();
  const CliRun zd = run(with(c.args, {"--zd", "+5"}));
  const CliRun zone = run(with(c.args, {"--zone", "-05:00"}));
  const CliRun both = run(with(c.args, {"--zd", "+5", "--zone", "-05:00"}));
  ASSERT_EQ(zd.status, 0) << zd.err;
  EXPECT_EQ(zone.out, zd.out) << zone.err;
  EXPECT_EQ(both.out, zd.out) << both.err;
  EXPECT_TRUE(refused(run(with(c.args, {"--zd", "+5", "--zone", "+05:00"})),
                      "--zone '+05:00': given with --zd '+5', which keeps the zone -05:00"));
}

TEST_P(EveryCommandUnderWay, WarnsOfAZoneFarFromTheDrs) {
  // ZD +2 typed as an ISO offset at 70 W: seven hours from the DR's zone.
  const CliRun r = run(with(GetParam().args, {"--zone", "+2"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("warning: --zone '+2' keeps zone time +02:00 (ZD -2), 7 h from the zone "
                       "of the DR's longitude (-05:00, ZD +5); for the other sign give --zone "
                       "-02:00 (ZD +2)"),
            std::string::npos)
      << r.err;
  const CliRun near = run(with(GetParam().args, {"--zone", "-04:00"}));
  EXPECT_EQ(near.err.find("warning: --zone"), std::string::npos) << near.err;
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryCommandUnderWay, ::testing::ValuesIn(commands()),
                         [](const ::testing::TestParamInfo<Command>& p) {
                           return std::string(p.param.name);
                         });

// ---------------------------------------------------------------------------
// A sight book's per-row columns, in every command that reads a book: each
// the same as its value given as an option, or refused by name.

struct BookCommand {
  const char* name;
  std::vector<std::string> args;  // before the book's path
  std::string header;             // the columns of the rows below
  std::vector<std::string> rows;  // in UTC
  std::vector<std::string> kept;  // the same, in zone time at ZD +5
};

const std::vector<BookCommand>& book_commands() {
  static const std::vector<BookCommand> all = {
      {"fix",
       {"fix", "--dr", "41N", "70W", "--course", "090", "--speed", "10"},
       "body,time,hs",
       {"sun,2024-06-02T13:30:00Z,46:12", "sun,2024-06-02T16:30:00Z,71:00",
        "sun,2024-06-02T19:30:00Z,49:14"},
       {"sun,2024-06-02 08:30:00,46:12", "sun,2024-06-02 11:30:00,71:00",
        "sun,2024-06-02 14:30:00,49:14"}},
      {"run",
       {"run", "--dr", "41:15N", "70:20W"},
       "body,time,hs",
       {"sun,2024-06-02T13:30:00Z,46:14.0", "sun,2024-06-02T13:31:00Z,46:26.5",
        "sun,2024-06-02T13:32:00Z,46:38.0", "sun,2024-06-02T13:33:00Z,46:40.0",
        "sun,2024-06-02T13:34:00Z,47:01.0"},
       {"sun,2024-06-02 08:30:00,46:14.0", "sun,2024-06-02 08:31:00,46:26.5",
        "sun,2024-06-02 08:32:00,46:38.0", "sun,2024-06-02 08:33:00,46:40.0",
        "sun,2024-06-02 08:34:00,47:01.0"}},
      {"compass",
       {"compass", "--variation", "14.5W", "--dr", "41N", "70W"},
       "body,time,compass",
       {"sun,2024-06-02T13:00:00Z,110", "sun,2024-06-02T14:00:00Z,125",
        "sun,2024-06-02T15:00:00Z,150"},
       {"sun,2024-06-02 08:00:00,110", "sun,2024-06-02 09:00:00,125",
        "sun,2024-06-02 10:00:00,150"}},
  };
  return all;
}

const BookCommand& book_command(const std::string& name) {
  for (const BookCommand& c : book_commands())
    if (c.name == name) return c;
  throw std::logic_error(name);
}

// The book with a column added to every row (none for an empty name).
std::string book_text(const BookCommand& c, const std::vector<std::string>& rows,
                      const std::string& column, const std::string& value) {
  std::string text = c.header + (column.empty() ? "" : "," + column) + "\n";
  for (const std::string& row : rows)
    text += row + (column.empty() ? "" : "," + value) + "\n";
  return text;
}

struct ColumnCase {
  std::string command;
  std::string column, value;
  std::vector<std::string> option;  // the same given on the command line; empty: refused
  bool kept = false;                // the times in zone time
};

std::string case_name(const ColumnCase& c) {
  return c.command + "_" + c.column;
}

class BookColumn : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(BookColumn, IsTheSameAsTheOptionOrRefusedByName) {
  const ColumnCase& k = GetParam();
  const BookCommand& c = book_command(k.command);
  const std::vector<std::string>& rows = k.kept ? c.kept : c.rows;
  const std::string with_column =
      written(case_name(k) + "-column.csv", book_text(c, rows, k.column, k.value));
  const CliRun by_column = run(with(c.args, {with_column, "--format", "json"}));
  if (k.option.empty()) {
    EXPECT_TRUE(refused(by_column, "row 2: " + k.column + " '" + k.value + "': karvelo " +
                                       k.command + " cannot use it"));
    return;
  }
  const std::string plain = written(case_name(k) + "-plain.csv", book_text(c, rows, "", ""));
  const CliRun by_option = run(with(with(c.args, {plain, "--format", "json"}), k.option));
  const CliRun neither = run(with(c.args, {plain, "--format", "json"}));
  ASSERT_EQ(by_column.status, 0) << by_column.err;
  ASSERT_EQ(by_option.status, 0) << by_option.err;
  EXPECT_EQ(by_column.out, by_option.out);
  // The column counts: the book read without it is another answer (but
  // where the value is the command's default).
  if (k.column != "limb") {
    EXPECT_NE(by_column.out, neither.out) << k.column;
  }
}

std::vector<ColumnCase> column_cases() {
  std::vector<ColumnCase> out;
  for (const std::string command : {"fix", "run", "compass"}) {
    const bool bearings = command == "compass";
    out.push_back({command, "zd", "+5", {"--zd", "+5"}, true});
    out.push_back({command, "watch_error", "+23", {"--watch-error", "+23"}});
    out.push_back(
        {command, "ic", "+1.5",
         bearings ? std::vector<std::string>{} : std::vector<std::string>{"--ic", "+1.5"}});
    out.push_back(
        {command, "ie", "-2.5",
         bearings ? std::vector<std::string>{} : std::vector<std::string>{"--ie", "-2.5"}});
    if (!bearings) {
      out.push_back({command, "eye", "4m", {"--eye", "4m"}});
      out.push_back({command, "temp", "35", {"--temp", "35"}});
      out.push_back({command, "pressure", "960", {"--pressure", "960"}});
    }
    if (command == "run") out.push_back({command, "limb", "upper", {"--limb", "upper"}});
    if (bearings) out.push_back({command, "limb", "upper", {}});
    if (command != "fix") {
      out.push_back({command, "ap_lat", "41N", {}});
    }
  }
  // The fix takes no --limb: its column against the default it stands for.
  out.push_back({"fix", "limb", "lower", {"--eye", "0m"}});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Columns, BookColumn, ::testing::ValuesIn(column_cases()),
                         [](const ::testing::TestParamInfo<ColumnCase>& p) {
                           return case_name(p.param);
                         });

// Each book command reads its own CSV back as a book: its rows the same
// sights or bearings, the rows it adds after them (a run's best, the mean)
// passed over rather than taken for sights.
TEST(BookColumn, EachCommandReadsItsOwnCsvBack) {
  for (const std::string name : {"run", "compass"}) {
    const BookCommand& c = book_command(name);
    const std::string book = written(name + "-book.csv", book_text(c, c.rows, "", ""));
    const CliRun csv = run(with(c.args, {book, "--format", "csv"}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    const CliRun again = run(with(c.args, {written(name + "-again.csv", csv.out)}));
    EXPECT_EQ(again.out, run(with(c.args, {book})).out) << name << again.err;
  }
}

// The compass check's eye, temp and pressure count where it judges the
// body on the visible horizon: the amplitude.
TEST(BookColumn, CompassWeatherAndEyeAsTheOptions) {
  const std::string head = "body,time,compass";
  const std::string row = "sun,2024-06-02T09:20:00Z,070";
  for (const auto& [column, value, option] : std::vector<std::array<std::string, 3>>{
           {"eye", "12m", "--eye"}, {"temp", "35", "--temp"}, {"pressure", "960", "--pressure"}}) {
    const std::string by_column = written("amplitude-" + column + ".csv",
                                          head + "," + column + "\n" + row + "," + value + "\n");
    const std::string plain = written("amplitude-plain.csv", head + "\n" + row + "\n");
    const CliRun a =
        run({"compass", by_column, "--dr", "41N", "70W", "--amplitude", "--format", "json"});
    const CliRun b = run(
        {"compass", plain, "--dr", "41N", "70W", "--amplitude", option, value, "--format", "json"});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out) << column;
  }
}

// The navigator's trial: five Sun sights kept in ZD +2 on a watch 23 s
// fast, with an IC of +1.5', are the same run as the same sights in UTC
// corrected by hand; the level is a few minutes, not 1360'.
TEST(BookColumn, RunOfSightsKeptInZoneTimeOnAFastWatch) {
  const std::string kept = written("kept-run.csv",
                                   "body,time,hs,zd,watch_error,ic\n"
                                   "sun,2024-06-02 11:30:23,46:12.5,+2,+23,+1.5\n"
                                   "sun,2024-06-02 11:31:23,46:25.0,+2,+23,+1.5\n"
                                   "sun,2024-06-02 11:32:23,46:36.5,+2,+23,+1.5\n"
                                   "sun,2024-06-02 11:33:23,46:38.5,+2,+23,+1.5\n"
                                   "sun,2024-06-02 11:34:23,46:59.5,+2,+23,+1.5\n");
  const std::string utc = written("utc-run.csv", kSunRun);
  const CliRun a = run({"run", kept, "--dr", "41:15N", "70:20W"});
  const CliRun b = run({"run", utc, "--dr", "41:15N", "70:20W"});
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  const CliRun json = run({"run", kept, "--dr", "41:15N", "70:20W", "--format", "json"});
  EXPECT_LT(std::fabs(nlohmann::json::parse(json.out)["runs"][0]["level_min"].get<double>()), 60);
}

// ---------------------------------------------------------------------------
// The faults mended beside the groups.

TEST(AlmanacBody, ABodyNamedAsACommandIsTheBody) {
  const CliRun vega = run({"almanac", "polaris", "2010-08-24T08:27:11Z", "--format", "json"});
  ASSERT_EQ(vega.status, 0) << vega.err;
  EXPECT_EQ(nlohmann::json::parse(vega.out)["body"], "Polaris");
  for (const char* name : {"Polaris", "POLARIS"})
    EXPECT_EQ(run({"almanac", name, "2010-08-24T08:27:11Z", "--format", "json"}).out, vega.out);
}

struct EmptyCase {
  const char* name;
  std::vector<std::string> args;
};

class EmptyValue : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyValue, IsRefusedNamingTheOption) {
  for (const char* option : {"--eye", "--ie", "--ic", "--temp", "--pressure", "--limb"}) {
    const std::vector<std::string> args = with(GetParam().args, {option, ""});
    const CliRun r = run(args);
    // --limb only where the command takes one.
    if (r.err.find("The following argument") != std::string::npos ||
        r.err.find("not expected") != std::string::npos)
      continue;
    EXPECT_TRUE(refused(r, std::string(option) + ": '': empty")) << option;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EmptyValue,
    ::testing::Values(
        EmptyCase{"ho", {"ho", "--body", "sun", "--hs", "45", "--time", "2024-06-02T08:24:03Z"}},
        EmptyCase{"fix", {"fix", written("empty-stars.csv", kStars), "--dr", "40:25N", "70:55W"}},
        EmptyCase{"run", {"run", written("empty-run.csv", kSunRun), "--dr", "41N", "70W"}},
        EmptyCase{"noon", {"noon", "--dr", "41N", "70W", "--date", "2024-06-02", "--hs", "71"}},
        EmptyCase{"polaris",
                  {"polaris", "--hs", "41:32.4", "--time", "2024-06-02T01:10:00Z", "--dr", "41:30N",
                   "70:10W"}},
        EmptyCase{
            "compass",
            {"compass", "--body", "sun", "--time", "2024-06-02T14:00:00Z", "--dr", "41N", "70W"}},
        EmptyCase{"plan", {"plan", "--dr", "41N", "70W", "--at", "2024-06-03T01:10:00Z"}}),
    [](const ::testing::TestParamInfo<EmptyCase>& p) { return std::string(p.param.name); });

TEST(ZoneTime, ALeapSecondInZoneTimeIsTheLeapSecondInUt) {
  const CliRun r = run({"almanac", "sun", "2016-12-31T18:59:60", "--zd", "+5", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["time"], "2016-12-31T23:59:60Z");
  EXPECT_EQ(r.out, run({"almanac", "sun", "2016-12-31T23:59:60Z", "--format", "json"}).out);
}

TEST(ZoneTime, AZonesDayOutsideTheAlmanacsSpanIsRefused) {
  EXPECT_TRUE(refused(
      run({"plan", "--dr", "0N", "179.9E", "--twilight", "morning", "--date", "1900-01-01"}),
      "outside the almanac's span"));
  EXPECT_TRUE(refused(
      run({"plan", "--dr", "0N", "179.9W", "--twilight", "evening", "--date", "2100-12-31"}),
      "outside the almanac's span"));
  EXPECT_TRUE(
      refused(run({"noon", "--dr", "0N", "179.9W", "--date", "2100-12-31", "--zone", "-12:00"}),
              "--date '2100-12-31': its day in zone -12:00 runs outside the almanac's span"));
  EXPECT_TRUE(
      refused(run({"almanac", "--times", "2100-12-31", "--dr", "0N", "179.9W", "--zone", "-12:00"}),
              "--times '2100-12-31': its day in zone -12:00 runs outside"));
  EXPECT_TRUE(
      refused(run({"almanac", "--times", "1900-01-01", "--dr", "0N", "179.9E", "--zone", "+12:00"}),
              "runs outside"));
  // The days inside it are taken.
  EXPECT_EQ(
      run({"noon", "--dr", "0N", "179.9W", "--date", "2100-12-30", "--zone", "-12:00"}).status, 0);
}

TEST(ZoneTime, AZoneTimeOnAnotherDayShowsItsDate) {
  const std::vector<std::string> text = [] {
    std::vector<std::string> lines;
    std::istringstream in(
        run({"almanac", "--times", "2020-01-01", "--dr", "47:20N", "170:30E", "--zone", "+11:00"})
            .out);
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }();
  ASSERT_GE(text.size(), 7u);
  // Sunrise of the zone's 1 January is 20:25 UT of 31 December.
  EXPECT_EQ(text[4], "Sunrise                   12-31 20:25     07:25");
  EXPECT_EQ(text[5], "Sunset                          04:57     15:57");
}

TEST(RunRefusal, NamesEveryShortRun) {
  const std::string book = written("short-runs.csv",
                                   "body,time,ho\n"
                                   "sun,2024-06-02T13:30:00Z,46:07.8\n"
                                   "sun,2024-06-02T14:30:00Z,56:15.6\n"
                                   "sun,2024-06-02T14:31:00Z,56:24.3\n"
                                   "vega,2024-06-03T01:10:00Z,30:00.0\n");
  EXPECT_TRUE(refused(run({"run", book, "--dr", "41N", "70W"}),
                      "(Sun (1 sight), Sun (2 sights), Vega (1 sight))"));
}

// Five Sun sights four minutes apart are one run of five, not 3 + 1 + 1.
TEST(RunSplit, SightsFourMinutesApartAreOneRun) {
  const std::string book = written("four-minutes.csv",
                                   "body,time,ho\n"
                                   "sun,2024-06-02T13:30:00Z,46:07.8\n"
                                   "sun,2024-06-02T13:34:00Z,46:50.0\n"
                                   "sun,2024-06-02T13:38:00Z,47:32.0\n"
                                   "sun,2024-06-02T13:42:00Z,48:13.5\n"
                                   "sun,2024-06-02T13:46:00Z,48:55.0\n");
  const CliRun r = run({"run", book, "--dr", "41:15N", "70:20W", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["runs"].size(), 1u);
  EXPECT_EQ(j["runs"][0]["sights"].size(), 5u);
  EXPECT_TRUE(j["too_few"].empty());
}

// Under way without --dr-time the DR is the first sight's: the same as
// --dr-time at the first sight, not at the last.
TEST(RunUnderWay, TheDrIsAtTheFirstSight) {
  const std::string book = written("under-way.csv", kSunRun);
  const std::vector<std::string> args = {"run", book,      "--dr", "41:15N",   "70:20W", "--course",
                                         "180", "--speed", "20",   "--format", "json"};
  const CliRun plain = run(args);
  const CliRun first = run(with(args, {"--dr-time", "2024-06-02T13:30:00Z"}));
  const CliRun last = run(with(args, {"--dr-time", "2024-06-02T13:34:00Z"}));
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, first.out);
  EXPECT_NE(plain.out, last.out);
}

// fix --average under way: each run stands as its best sight at the best
// sight's own time (the run's curve there), not at the run's first.
TEST(FixAverage, TheBestSightKeepsItsOwnTime) {
  const std::string book = written("average.csv", std::string(kSunRun) +
                                                      "vega,2024-06-03T01:10:00Z,30:07.9\n"
                                                      "arcturus,2024-06-03T01:14:00Z,65:33.4\n");
  const CliRun fix = run({"fix", book, "--dr", "41:15N", "70:20W", "--course", "090", "--speed",
                          "12", "--average", "--format", "json"});
  const CliRun alone =
      run({"run", written("average-run.csv", kSunRun), "--dr", "41:15N", "70:20W", "--course",
           "090", "--speed", "12", "--dr-time", "2024-06-03T01:14:00Z", "--format", "json"});
  ASSERT_EQ(fix.status, 0) << fix.err;
  ASSERT_EQ(alone.status, 0) << alone.err;
  const nlohmann::json f = nlohmann::json::parse(fix.out);
  const nlohmann::json best = nlohmann::json::parse(alone.out)["runs"][0]["best"];
  ASSERT_EQ(f["sights"].size(), 3u);
  EXPECT_NE(f["sights"][0]["time"], "2024-06-02T13:30:00Z");
  // The same moment, to the tenth of a second the run writes.
  const almanac::TimeParse a = almanac::parse_time(f["sights"][0]["time"].get<std::string>());
  const almanac::TimeParse b = almanac::parse_time(best["time"].get<std::string>());
  EXPECT_NEAR(a.utc.minute * 60 + a.utc.second, b.utc.minute * 60 + b.utc.second, 0.1);
  EXPECT_EQ(a.utc.hour, b.utc.hour);
}

// The fix stands at the latest sight taken, even where that sight is one of
// a run whose best sight (at its mean time) is not the book's latest.
TEST(FixAverage, TheFixStandsAtTheLatestSightTaken) {
  const std::string book = written("average-last.csv",
                                   "body,time,gha,dec,ho\n"
                                   "vega,2024-06-02T01:50:00Z,359.0839,38.8032,66.1465\n"
                                   "antares,2024-06-02T01:52:00Z,31.3006,-26.4870,25.4941\n"
                                   "arcturus,2024-06-02T02:01:00Z,67.0902,19.0558,52.3606\n"
                                   "arcturus,2024-06-02T02:06:00Z,68.3436,19.0558,51.4490\n"
                                   "arcturus,2024-06-02T02:11:00Z,69.5970,19.0558,50.5391\n");
  const std::vector<std::string> args = {"fix", book,        "--dr",     "38N",
                                         "30W", "--course",  "270",      "--speed",
                                         "20",  "--average", "--format", "json"};
  const CliRun plain = run(args);
  const CliRun at_last = run(with(args, {"--at", "2024-06-02T02:11:00Z"}));
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(nlohmann::json::parse(plain.out)["fix"], nlohmann::json::parse(at_last.out)["fix"]);
}

// ---------------------------------------------------------------------------
// plan: LHA Aries and the twilight window.

TEST(PlanWindow, LhaAriesIsTheAlmanacsGhaAriesPlusTheLongitude) {
  const nlohmann::json plan = nlohmann::json::parse(
      run({"plan", "--dr", "40:25N", "70:55W", "--at", "2024-06-15T01:05:00Z", "--format", "json"})
          .out);
  const nlohmann::json aries = nlohmann::json::parse(
      run({"almanac", "aries", "2024-06-15T01:05:00Z", "--format", "json"}).out);
  double lha = aries["gha"].get<double>() - (70 + 55.0 / 60);
  if (lha < 0) lha += 360;
  EXPECT_NEAR(plan["lha_aries"].get<double>(), lha, 1e-9);
  EXPECT_FALSE(plan.contains("twilight_window"));
}

// The window against PyEphem: the civil and nautical twilights of the
// Greenwich rows of tests/data/sky_events_ephem.csv (the Sun's centre 6
// and 12 degrees down, no refraction), the plan's moment between them.
TEST(PlanWindow, CivilAndNauticalTwilightAsPyEphemGivesThem) {
  std::ifstream in(std::string(KARVELO_TEST_DATA_DIR) + "/sky_events_ephem.csv");
  ASSERT_TRUE(in) << "tests/data/sky_events_ephem.csv";
  std::map<std::string, std::map<std::string, std::string>> days;  // "date lat" -> event -> time
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');)
      cells.push_back(cell);
    if (cells.size() < 5 || cells[2] != "0" || cells[4].empty()) continue;
    const int lat = std::stoi(cells[1]);
    if (lat > 50 || lat < -50) continue;  // both twilights in the UT day
    days[cells[0] + " " + cells[1]][cells[3]] = cells[4];
  }
  ASSERT_GE(days.size(), 20u);
  const auto seconds = [](const std::string& iso) {
    return almanac::tt_seconds_from_j2000(almanac::moment_from_utc(almanac::parse_time(iso).utc));
  };
  int checked = 0;
  for (const auto& [key, events] : days) {
    const std::string date = key.substr(0, 10), lat = key.substr(11);
    for (const auto& [side, civil, nautical] : std::vector<std::array<std::string, 3>>{
             {"morning", "civil_twilight_begin", "nautical_twilight_begin"},
             {"evening", "civil_twilight_end", "nautical_twilight_end"}}) {
      if (!events.count(civil) || !events.count(nautical)) continue;
      const CliRun r =
          run({"plan", "--dr", lat, "0E", "--twilight", side, "--date", date, "--format", "json"});
      ASSERT_EQ(r.status, 0) << key << " " << side << ": " << r.err;
      const nlohmann::json j = nlohmann::json::parse(r.out);
      const nlohmann::json& w = j["twilight_window"];
      EXPECT_NEAR(seconds(w["civil"]), seconds(events.at(civil)), 60) << key << " " << side;
      EXPECT_NEAR(seconds(w["nautical"]), seconds(events.at(nautical)), 60) << key << " " << side;
      const double at = seconds(j["time"]);
      EXPECT_GT(at, std::min(seconds(w["civil"]), seconds(w["nautical"]))) << key;
      EXPECT_LT(at, std::max(seconds(w["civil"]), seconds(w["nautical"]))) << key;
      ++checked;
    }
  }
  EXPECT_GE(checked, 40);
}

TEST(PlanWindow, TextAndCsvCarryIt) {
  const std::vector<std::string> args = {"plan",       "--dr",    "40:25N", "70:55W",
                                         "--twilight", "evening", "--date", "2024-06-14"};
  const std::string text = run(args).out;
  const nlohmann::json j = nlohmann::json::parse(run(with(args, {"--format", "json"})).out);
  const std::string civil = j["twilight_window"]["civil"],
                    nautical = j["twilight_window"]["nautical"];
  // To the nearest minute, as the almanac's times are shown.
  const auto minute = [](const std::string& iso) {
    return almanac::iso_utc(
               almanac::later(almanac::moment_from_utc(almanac::parse_time(iso).utc), 30))
        .substr(11, 5);
  };
  EXPECT_EQ(minute(civil), "00:49");
  EXPECT_NE(
      text.find("LHA Aries " + j["lha_aries_text"].get<std::string>() + "   Twilight (UT)  civil " +
                minute(civil) + "  nautical " + minute(nautical) + "\n"),
      std::string::npos)
      << text;
  // Across midnight UT, a time of another day than the plan's moment shows
  // its date.
  EXPECT_NE(run({"plan", "--dr", "50N", "30W", "--twilight", "evening", "--date", "2024-06-14"})
                .out.find("Twilight (UT)  civil 22:55  nautical 06-15 00:00\n"),
            std::string::npos);
  const std::string csv = run(with(args, {"--format", "csv"})).out;
  EXPECT_NE(csv.find(",lha_aries,civil_twilight,nautical_twilight\r\n"), std::string::npos);
  EXPECT_NE(csv.find(",\"" + civil + "\",\"" + nautical + "\"\r\n"), std::string::npos) << csv;
}

// A June night at 55 N: the Sun passes 9 degrees down but never 12, so
// the window has no nautical twilight, and says so.
TEST(PlanWindow, ANightWithoutNauticalTwilight) {
  const std::vector<std::string> args = {"plan",       "--dr",    "55N",    "0E",
                                         "--twilight", "evening", "--date", "2024-06-21"};
  const nlohmann::json j = nlohmann::json::parse(run(with(args, {"--format", "json"})).out);
  EXPECT_TRUE(j["twilight_window"]["nautical"].is_null());
  EXPECT_EQ(j["twilight_window"]["civil"].get<std::string>().substr(0, 11), "2024-06-21T");
  EXPECT_NE(run(args).out.find("Twilight (UT)  civil 21:4"), std::string::npos);
  EXPECT_NE(run(args).out.find("  nautical none\n"), std::string::npos);
}

}  // namespace
}  // namespace karvelo
