// `karvelo fix` held to the other commands and to its own options: each row
// of a sight book corrected as `karvelo ho` corrects the same reading with
// the same options, each sight reduced as `karvelo intercept` reduces it at
// the sight's DR, the DR run along the track from --dr-time, a time with a
// fraction of a second kept on the way out, and a byte-order mark at the
// head of a book passed over. And the reader itself, which takes each
// record as its row ends or its object closes: its faults reported in the
// order of a book read whole first, the caller's own faults carried out,
// and the count it announces bounded on a hostile book.
#include "cli/sight_book.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/fields.h"
#include "cli/usage_error.h"
#include "cli_run.h"
#include "drawing_files.h"
#include "reckoning.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::altitude_at;
using karvelo::testing::CliRun;
using karvelo::testing::LatLon;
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

std::string example_book() {
  return std::string(KARVELO_TEST_DATA_DIR) + "/../../doc/examples/three-stars.csv";
}

// A second sight for the books below, reduced already, so that the row
// under test makes a fix.
const char kSecondSight[] = "Arcturus,2024-06-03T01:14:00Z,,56.29369970978915,19.05687,65.5,\n";

// A column of a sight book that overrides the command line, and the
// option of `karvelo ho` that says the same.
struct RowOverride {
  const char* name;
  const char* body;
  const char* time;
  const char* hs;
  const char* column;  // as the book's column
  const char* value;
  const char* command_line;  // the fix's own option, which the row overrides
  const char* other;         // ... and its value
};

class FixRowOverride : public ::testing::TestWithParam<RowOverride> {};

TEST_P(FixRowOverride, TheRowsHoIsTheHoOfTheHoCommandWithTheSameOption) {
  const RowOverride& c = GetParam();
  TempDir dir;
  const std::string book =
      written(dir, "book.csv",
              std::string("body,time,hs,gha,dec,ho,") + c.column + "\n" + c.body + "," + c.time +
                  "," + c.hs + ",,,," + c.value + "\n" + kSecondSight);
  std::vector<std::string> fix = {book, "--dr", "40:25N", "70:55W"};
  if (*c.command_line) fix = with(fix, {c.command_line, c.other});
  const nlohmann::json got = json_of(with({"fix"}, fix));
  ASSERT_EQ(got["sights"].size(), 2u);
  const std::vector<std::string> ho = {"ho", "--body", c.body, "--time", c.time, "--hs", c.hs};
  const double want = json_of(with(ho, {std::string("--") + c.column, c.value}))["ho"];
  const double plain = json_of(ho)["ho"];
  EXPECT_NEAR(got["sights"][0]["ho"].get<double>(), want, 1e-12);
  // The column makes a difference worth the test.
  EXPECT_GT(std::fabs(want - plain) * 60, 0.3);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, FixRowOverride,
    ::testing::Values(RowOverride{"upper_limb", "sun", "2024-06-03T15:00:00Z", "62:30.0", "limb",
                                  "upper", "", ""},
                      RowOverride{"index_error", "vega", "2024-06-03T01:10:00Z", "30:07.9", "ie",
                                  "2.5", "--ie", "-1"},
                      RowOverride{"height_of_eye", "vega", "2024-06-03T01:10:00Z", "30:07.9", "eye",
                                  "10m", "--eye", "2m"},
                      // The setting Sun, 4 degrees up, where refraction is 11'.
                      RowOverride{"cold_air", "sun", "2024-06-03T23:40:00Z", "4:01.0", "temp",
                                  "-20", "--temp", "25"},
                      RowOverride{"low_pressure", "sun", "2024-06-03T23:40:00Z", "4:01.0",
                                  "pressure", "960", "--pressure", "1040"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(FixReduction, EachSightIsTheInterceptCommandsReductionAtItsDr) {
  // Three reduced sights at 40°10'N 0°20'W; the first, high near the
  // meridian with 30' of declination, needs a d correction of 18' and a dsd
  // correction of 0.6'.
  const LatLon at{40 + 10.0 / 60, -(20.0 / 60)};
  struct Body {
    const char* label;
    double gha, dec;
  };
  const Body bodies[] = {{"A", 8.3, 35.5}, {"B", 300.25, 12.7}, {"C", 60.4, -5.35}};
  std::string csv = "body,time,gha,dec,ho\n";
  for (const Body& b : bodies)
    csv += std::string(b.label) + ",2024-06-03T01:10:00Z," + number(b.gha) + "," + number(b.dec) +
           "," + number(altitude_at(at, b.gha, b.dec) + 2.0 / 60) + "\n";
  TempDir dir;
  const std::string book = written(dir, "reduced.csv", csv);
  const nlohmann::json fix = json_of({"fix", book, "--dr", "40:00N", "0:30W"});
  ASSERT_EQ(fix["sights"].size(), 3u);
  bool with_dsd = false;
  for (const nlohmann::json& s : fix["sights"]) {
    SCOPED_TRACE(s["body"].get<std::string>());
    const nlohmann::json i =
        json_of({"intercept", "--lat", number(s["dr_lat"]), "--lon", number(s["dr_lon"]), "--dec",
                 number(s["dec"]), "--gha", number(s["gha"]), "--ho", number(s["ho"])});
    EXPECT_EQ(s["ap_lat"].get<double>(), i["ap_lat"].get<double>());
    EXPECT_NEAR(s["ap_lon"].get<double>(), i["ap_lon"].get<double>(), 1e-9);
    EXPECT_NEAR(s["hc"].get<double>(), i["hc"].get<double>(), 1e-9);
    EXPECT_NEAR(s["zn"].get<double>(), i["zn"].get<double>(), 1e-9);
    EXPECT_NEAR(s["intercept_nm"].get<double>(), i["intercept_nm"].get<double>(), 1e-6);
    EXPECT_EQ(s["toward"], i["toward"]);
    EXPECT_EQ(s["hc_text"], i["hc_text"]);
    with_dsd = with_dsd || i["dsd_corr"].get<double>() * 60 >= 0.5;
  }
  EXPECT_TRUE(with_dsd);
}

TEST(FixTrack, TheDrIsRunAlongTheTrackFromItsOwnTime) {
  // The DR at 01:00, the fix at 01:18: 3.6 NM on 060 at 12 knots; each
  // sight's DR is the track at the sight's time.
  const LatLon dr{40 + 25.0 / 60, -(70 + 55.0 / 60)};
  const std::vector<std::string> track = {"--dr",     "40:25N",    "70:55W",
                                          "--course", "060",       "--speed",
                                          "12",       "--dr-time", "2024-06-03T01:00:00Z"};
  const nlohmann::json j = json_of(with({"fix", example_book()}, track));
  ASSERT_TRUE(j.contains("fix"));
  const LatLon at_fix = sailed(dr, 60, 12 * 18.0 / 60);
  EXPECT_NEAR(j["fix"]["dr"]["lat"].get<double>(), at_fix.lat, 0.001 / 60);
  EXPECT_NEAR(j["fix"]["dr"]["lon"].get<double>(), at_fix.lon, 0.001 / 60);
  const double minutes[] = {10, 14, 18};
  for (std::size_t i = 0; i < 3; ++i) {
    const LatLon at_sight = sailed(dr, 60, 12 * minutes[i] / 60);
    EXPECT_NEAR(j["sights"][i]["dr_lat"].get<double>(), at_sight.lat, 0.001 / 60) << i;
    EXPECT_NEAR(j["sights"][i]["dr_lon"].get<double>(), at_sight.lon, 0.001 / 60) << i;
  }
  // The same DR given at the fix time fixes in the same place.
  const nlohmann::json same = json_of({"fix", example_book(), "--dr", number(at_fix.lat),
                                       number(at_fix.lon), "--course", "060", "--speed", "12"});
  EXPECT_NEAR(same["fix"]["lat"].get<double>(), j["fix"]["lat"].get<double>(), 0.01 / 60);
  EXPECT_NEAR(same["fix"]["lon"].get<double>(), j["fix"]["lon"].get<double>(), 0.01 / 60);
}

const char kFractionBook[] =
    "body,time,hs\n"
    "Vega,2024-06-03T01:10:00.5Z,30:07.9\n"
    "Arcturus,2024-06-03T01:14:00Z,65:33.4\n"
    "Regulus,2024-06-03T01:18:00Z,39:00.6\n";

TEST(FixTimes, AFractionOfASecondSurvivesTheCsvRoundTrip) {
  TempDir dir;
  const std::string book = written(dir, "fraction.csv", kFractionBook);
  const std::vector<std::string> dr = {"--dr", "40:25N", "70:55W"};
  const nlohmann::json first = json_of(with({"fix", book}, dr));
  ASSERT_EQ(first["sights"].size(), 3u);
  EXPECT_EQ(first["sights"][0]["time"], "2024-06-03T01:10:00.500Z");
  // Half a second is 7.5" of the sky's turn.
  const nlohmann::json whole =
      json_of(with({"fix", written(dir, "whole.csv",
                                   "body,time,hs\nVega,2024-06-03T01:10:00Z,30:07.9\n"
                                   "Arcturus,2024-06-03T01:14:00Z,65:33.4\n")},
                   dr));
  EXPECT_NEAR(
      (first["sights"][0]["gha"].get<double>() - whole["sights"][0]["gha"].get<double>()) * 3600,
      7.52, 0.02);
  const CliRun csv = karvelo::testing::run(with({"fix", book, "--format", "csv"}, dr));
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_NE(csv.out.find("\"2024-06-03T01:10:00.500Z\""), std::string::npos);
  const nlohmann::json again = json_of(with({"fix", written(dir, "again.csv", csv.out)}, dr));
  EXPECT_EQ(again["sights"], first["sights"]);
  EXPECT_EQ(again["fix"], first["fix"]);
}

TEST(FixTimes, TheSightTableKeepsItsColumnsBesideATimeWithMilliseconds) {
  TempDir dir;
  const CliRun r = karvelo::testing::run(
      {"fix", written(dir, "fraction.csv", kFractionBook), "--dr", "40:25N", "70:55W"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = karvelo::testing::lines_of(r.out);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_NE(lines[1].find("2024-06-03T01:10:00.500Z"), std::string::npos) << lines[1];
  // Each row's Ho, GHA and Dec end where the other rows' do.
  for (std::size_t i = 2; i <= 3; ++i) {
    EXPECT_EQ(lines[i].size(), lines[1].size()) << lines[i];
    EXPECT_EQ(lines[i].find('\''), lines[1].find('\'')) << lines[i];
  }
  // A column of whole seconds is as wide as ever.
  const CliRun whole = karvelo::testing::run({"fix", example_book(), "--dr", "40:25N", "70:55W"});
  EXPECT_EQ(karvelo::testing::lines_of(whole.out)[0],
            " #  Body             Time (UTC)               Ho          GHA        Dec");
}

TEST(SightBook, AByteOrderMarkAtItsHeadIsPassedOver) {
  // As a spreadsheet saving "CSV UTF-8" writes it.
  const std::string bom = "\xEF\xBB\xBF";
  const std::string csv = karvelo::testing::read_file(example_book());
  const nlohmann::json plain = json_of({"fix", example_book(), "--dr", "40:25N", "70:55W"});
  TempDir dir;
  const nlohmann::json marked =
      json_of({"fix", written(dir, "bom.csv", bom + csv), "--dr", "40:25N", "70:55W"});
  EXPECT_EQ(marked["sights"], plain["sights"]);
  EXPECT_EQ(marked["fix"], plain["fix"]);
  const nlohmann::json from_json =
      json_of({"fix", written(dir, "bom.json", bom + plain.dump()), "--dr", "40:25N", "70:55W"});
  EXPECT_EQ(from_json["fix"], plain["fix"]);
}

// What the reader gave a caller: the count announced, the records taken
// (each as its place and cells), and the message it ended with.
struct Reading {
  std::size_t expected = 0;
  std::vector<std::string> taken;
  std::string error;
};

std::string shown(const SightRecord& r) {
  std::string text = r.where + ":";
  for (const auto& [name, value] : r.cells)
    text += " " + name + "=" + value;
  return text;
}

// The caller throws at the record whose column "x" says "boom".
Reading read(std::string_view book) {
  Reading got;
  const RecordTaker taker{[&](std::size_t n) { got.expected = n; },
                          [&](SightRecord&& r) {
                            got.taken.push_back(shown(r));
                            if (r.cells.count("x") && r.cells.at("x") == "boom")
                              throw UsageError("the caller's own fault at " + r.where);
                          }};
  try {
    for_each_sight_record(book, "B", taker);
  } catch (const UsageError& e) {
    got.error = e.what();
  }
  return got;
}

struct BookFault {
  const char* name;
  std::string book;
  std::string message;  // the start of the one reported
  std::size_t taken;    // records taken before it
};

class SightBookFaults : public ::testing::TestWithParam<BookFault> {};

TEST_P(SightBookFaults, AreReportedInTheOrderOfABookReadWholeFirst) {
  const Reading got = read(GetParam().book);
  EXPECT_EQ(got.error.substr(0, GetParam().message.size()), GetParam().message) << got.error;
  EXPECT_EQ(got.taken.size(), GetParam().taken);
}

const std::string kLong(300, 'V');

INSTANTIATE_TEST_SUITE_P(
    Precedence, SightBookFaults,
    ::testing::Values(
        // The book's syntax first, though records came before it.
        BookFault{
            "csv_cell_then_open_quote",
            "body,hs\nVega,30\n" + kLong + ",30\nDeneb,31\n\"Altair,32\n",
            "B: not a CSV file (error parsing data while strict checking enabled after row 5)", 1},
        BookFault{"csv_callers_fault_then_open_quote", "body,x\nVega,boom\nDeneb,\n\"Altair\n",
                  "B: not a CSV file", 1},
        BookFault{"csv_header_then_open_quote", "hs,HS\nVega,30\n\"Altair\n", "B: not a CSV file",
                  0},
        BookFault{"json_value_then_invalid", "[{\"hs\": [30]}, {\"hs\": 31},", "B: not valid JSON",
                  0},
        // Nesting past the bound ends the reading there, valid or not.
        BookFault{"json_nested_too_deep",
                  "[{\"hs\": 30}, {\"hs\": " + std::string(100, '[') + std::string(100, ']') + "}]",
                  "B: arrays and objects nested more than 64 deep", 1},
        BookFault{"json_nested_to_the_bound",
                  "[{\"hs\": 30}, {\"hs\": " + std::string(62, '[') + std::string(62, ']') + "}]",
                  "B sight 2: hs: not a value", 1},
        // Then a key repeated anywhere, though an earlier sight is at fault.
        BookFault{"json_value_then_repeat",
                  "[{\"hs\": 30}, {\"hs\": [30]}, {\"body\": \"Vega\", \"Body \": \"Deneb\"}]",
                  "B sight 3: key \"Body \" is given twice", 1},
        BookFault{"json_callers_fault_then_repeat",
                  "[{\"x\": \"boom\"}, {\"hs\": 1}, {\"hs\": 1, \"hs\": 2}]",
                  "B sight 3: key \"hs\" is given twice", 1},
        // ... in whichever object it is: in a sight's nested value, that
        // sight; outside the sights, none.
        BookFault{"json_repeat_nested_in_a_sight",
                  "[{\"hs\": 30}, {\"hs\": {\"a\": {\"b\": 1, \"c\": 2, \"B\": 3}}}]",
                  "B sight 2: key \"B\"", 1},
        BookFault{"json_repeat_in_the_fix",
                  "{\"sights\": [{\"hs\": 30}], \"fix\": {\"lat\": 1, \"lat\": 2}}",
                  "B: key \"lat\" is given twice", 1},
        // Then the shape.
        BookFault{"json_sights_not_an_array", "{\"fix\": [], \"sights\": {\"hs\": 30}}",
                  "B: expected a JSON array of sights", 0},
        BookFault{"json_no_sights", "{\"fix\": [{\"hs\": 30}]}", "B: expected a JSON array", 0},
        // Then the records in order, the caller's faults among them; of a
        // JSON object's two faults, that of the smaller key.
        BookFault{"csv_callers_fault_before_a_long_cell", "body,x\nVega,boom\n" + kLong + ",\n",
                  "the caller's own fault at row 2", 1},
        BookFault{"csv_long_cell_before_the_callers_fault",
                  "body,x\nVega,\n" + kLong + ",boom\nDeneb,boom\n",
                  "B row 3: column 1: a cell of 300 bytes", 1},
        BookFault{"json_callers_fault_before_a_bad_value",
                  "{\"sights\": [{\"x\": \"boom\"}, {\"hs\": [1]}]}",
                  "the caller's own fault at sight 1", 1},
        BookFault{"json_the_smaller_key_of_two_faults",
                  "[{\"hs\": 30}, {\"zd\": [1], \"body\": \"" + kLong + "\", \"eye\": {}}]",
                  "B sight 2: body: a value of 300 bytes", 1},
        BookFault{"json_a_sight_not_an_object", "[{\"hs\": 30}, [{\"hs\": 31}], {\"hs\": 32}]",
                  "B sight 2: not an object of named values", 1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(SightBookReader, TheCallersOwnExceptionComesOutAsItWasThrown) {
  struct Full {};
  std::size_t taken = 0;
  const RecordTaker taker{[](std::size_t) {},
                          [&](SightRecord&&) {
                            if (++taken == 2) throw Full{};
                          }};
  for (const char* book : {"hs\n1\n2\n3\n", "[{\"hs\": 1}, {\"hs\": 2}, {\"hs\": 3}]"}) {
    taken = 0;
    EXPECT_THROW(for_each_sight_record(book, "B", taker), Full) << book;
    // No record is taken after it.
    EXPECT_EQ(taken, 2u) << book;
  }
}

TEST(SightBookReader, AJsonBookWrappedWithItsFixReadsAsItsSights) {
  const std::string sights =
      "[{\"body\": \"Vega\", \"hs\": 30.5, \"n\": null, \"up\": true},"
      " {\"Body\": \" Deneb \", \"hs\": 12, \"ho\": 18446744073709551615}]";
  const Reading plain = read(sights);
  ASSERT_EQ(plain.error, "");
  EXPECT_EQ(plain.taken,
            (std::vector<std::string>{"sight 1: body=Vega hs=30.5 up=true",
                                      "sight 2: body=Deneb ho=18446744073709551616 hs=12"}));
  // The other keys hold anything, before the sights or after them, and
  // their objects are no sights.
  const std::string fix =
      "{\"lat\": 40.1, \"dr\": {\"lat\": 40, \"lon\": [-70, {\"x\": \"boom\"}]}, "
      "\"note\": \"{\\\"hs\\\": [\"}";
  for (const std::string& book : {"{\"fix\": " + fix + ", \"sights\": " + sights + "}",
                                  "{\"sights\": " + sights + ", \"fix\": " + fix + "}"}) {
    const Reading wrapped = read(book);
    EXPECT_EQ(wrapped.error, "") << book;
    EXPECT_EQ(wrapped.taken, plain.taken) << book;
  }
}

struct Bound {
  const char* name;
  std::string book;
  std::size_t records;  // that the book holds
  std::size_t at_most;  // what the reader may announce
};

std::string repeated(const std::string& text, std::size_t n) {
  std::string out;
  out.reserve(text.size() * n);
  for (std::size_t i = 0; i < n; ++i)
    out += text;
  return out;
}

class SightBookBound : public ::testing::TestWithParam<Bound> {};

TEST_P(SightBookBound, CoversTheRecordsAndNoMore) {
  const Reading got = read(GetParam().book);
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(got.taken.size(), GetParam().records);
  EXPECT_GE(got.expected, GetParam().records);
  EXPECT_LE(got.expected, GetParam().at_most);
}

INSTANTIATE_TEST_SUITE_P(
    Books, SightBookBound,
    ::testing::Values(
        // Ordinary books are counted exactly, whatever their line ends.
        Bound{"csv", "body,hs\r\nVega,30\r\n\r\n , \r\nDeneb,31", 2, 2},
        Bound{"csv_with_old_mac_line_ends", "body,hs\rVega,30\rDeneb,31\r", 2, 2},
        Bound{"json", "{\"fix\": {\"lat\": 1}, \"sights\": [{\"hs\": 1}, {\"hs\": \"a:{b:c\"}]}", 2,
              4},
        // A record over several lines is still covered.
        Bound{"csv_quoted_over_lines", "body,hs\n\"Ve\nga\",\"3\n0\"\n\",\",\n", 2, 4},
        // Hostile books: rows and objects without a value announce
        // nothing, and no count is beyond the reader's cap.
        Bound{"csv_commas", "body,hs\n" + repeated(",\n", 100000), 0, 0},
        Bound{"csv_quoted_blanks", "body,hs\n" + repeated("\"\"\n", 3000000), 0,
              kMostRecordsExpected},
        Bound{"json_empty_objects", "[" + repeated("{},", 100000) + "{}]", 0, 0},
        Bound{"json_colons_in_a_string", "[{\"body\": \"" + repeated("{:", 100) + "\"}]", 1, 1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace karvelo::cli
