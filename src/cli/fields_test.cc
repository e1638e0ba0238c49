// The record writers against a second writer: the JSON library's own
// document, for the numbers, texts and nesting the records carry.
#include "cli/fields.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_run.h"
#include "drawing_files.h"

namespace karvelo::cli {
namespace {

using Json = nlohmann::ordered_json;

// Both writers get the same values and must agree byte for byte. json_document starts from the
// library's own dump and only expands its exponents, so a difference in digits, escapes, key order
// or indentation fails the comparison.
TEST(RecordWriters, TheJsonIsTheLibrarysDocumentInPlainDecimal) {
  // The ends of the double range are here: 5e-324 is the smallest positive double and
  // 1.7976931348623157e308 the largest. The library writes values such as 1e-5 and 1e21 with an
  // exponent, so these exercise the expansion to plain decimal, while -0.0 checks that the sign of
  // zero survives.
  const double values[] = {15.0,
                           -0.0,
                           0.1,
                           1e-5,
                           -2.83e-15,
                           1e21,
                           123456789012.5,
                           1.0 / 3,
                           5e-324,
                           1.7976931348623157e308,
                           47.47595380027575};
  for (const double x : values) {
    // The text holds a quote, a backslash, a newline, a control character and a two-byte UTF-8
    // degree sign. The last two fields differ: null_field is written as a null, but a Field with
    // only a name leaves no key, so "absent" has no partner in the expected document.
    const std::vector<Field> fields = {
        {"x", x},      {"n", 38},          {"t", "a\"b\\c\n\x01\xC2\xB0"},
        {"yes", true}, null_field("none"), Field("absent")};
    const Json expected = {
        {"x", x}, {"n", 38}, {"t", "a\"b\\c\n\x01\xC2\xB0"}, {"yes", true}, {"none", nullptr}};
    EXPECT_EQ(fields_document(fields), json_document(expected)) << x;
  }
}

TEST(RecordWriters, GroupsListsAndTheStreamWriteAsOneDocument) {
  const std::vector<Field> fields = {
      group_field("empty", {}),
      list_field("none", {}),
      group_field("dr", {{"lat", 41.5}, list_field("pair", {Field("", 1), Field("", 2.5)})}),
      list_field("rows", {group_field("", {{"a", 1.0}}), group_field("", {{"a", 2.0}})}),
      lines_field({"Zn 062.8\xF8"}),
  };
  // Empty containers are named outright because bare braces would not say object or array.
  // Elsewhere the library reads a list of pairs that each start with a string as an object, and
  // other lists as arrays. The byte F8 of the composed line must come out as U+00B0.
  const Json expected = {{"empty", Json::object()},
                         {"none", Json::array()},
                         {"dr", {{"lat", 41.5}, {"pair", {1, 2.5}}}},
                         {"rows", {{{"a", 1.0}}, {{"a", 2.0}}}},
                         {"lines", {"Zn 062.8\u00B0"}}};
  EXPECT_EQ(fields_document(fields), json_document(expected));

  std::ostringstream out;
  JsonStream stream(out);
  // The stream is fed in the order of `fields`, since key order is part of the bytes compared; the
  // fourth field, "rows", goes through begin_list and item instead of being passed whole.
  stream.fields({fields[0], fields[1], fields[2]});
  stream.begin_list("rows");
  // The vector type is spelled out to choose the overload that writes an object; bare braces could
  // also be read as a single Field.
  stream.item(std::vector<Field>{{"a", 1.0}});
  stream.item(std::vector<Field>{{"a", 2.0}});
  stream.end_list();
  stream.field(fields[4]);
  stream.end();
  EXPECT_EQ(out.str(), json_document(expected));
}

TEST(RecordWriters, AGroupShownInTheJsonIsFlatInTheCsv) {
  Field lat("lat", 40.0);
  // `within` names the JSON object that gathers the field, and `flat` the CSV column that replaces
  // its short name.
  lat.within = "table";
  lat.flat = "table_lat";
  Field text("lat_text", "40N");
  text.within = "table";
  text.flat = "table_lat_text";
  // "zn" stands between the two "table" fields. The CSV keeps this order, while the JSON puts both
  // into one "table" object at the place of the first, ahead of "zn".
  const std::vector<Field> fields = {{"ho", 41.0}, lat, {"zn", 1.5}, text};
  EXPECT_EQ(fields_csv_header(fields), "ho,table_lat,zn,table_lat_text\r\n");
  EXPECT_EQ(fields_csv_row(fields), "41,40,1.5,\"40N\"\r\n");
  EXPECT_EQ(
      fields_document(fields),
      json_document({{"ho", 41.0}, {"table", {{"lat", 40.0}, {"lat_text", "40N"}}}, {"zn", 1.5}}));
}

// Every command's JSON, whole or written item by item, is the document the
// library writes for the same values.
TEST(RecordWriters, EveryCommandsJsonIsOneDocument) {
  const std::string examples = std::string(KARVELO_TEST_DATA_DIR) + "/../../doc/examples/";
  karvelo::testing::TempDir dir;
  const std::string bearings = dir.file("bearings.csv");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a command reads it.
  std::ofstream(bearings) << "body,time,compass\nsun,2024-06-02T13:00:00Z,110\n"
                             "sun,2024-06-02T14:00:00Z,125\n";
  const std::vector<std::vector<std::string>> commands = {
      {"page", "41", "35", "--dsd"},
      {"page", "30", "150", "--contrary"},
      {"sight", "--lat", "30:33N", "--dec", "15:22N", "--lha", "319:27"},
      {"intercept", "--lat", "30:33N", "--lon", "150:44W", "--dec", "15:22N", "--gha", "110:11",
       "--ho", "50"},
      {"correct", "--dec-min", "22", "--d", "29.9", "--dsd", "1.8", "--hc", "49:18.2"},
      {"volume", "30-31", "--lha", "30-31"},
      {"ho", "--body", "moon", "--hs", "35:12.4", "--time", "2024-06-02T03:25:17Z"},
      {"almanac", "venus", "2024-02-28T05:00Z"},
      {"almanac", "--stars", "2024-06-02T00:00Z"},
      {"almanac", "--day", "2024-06-02", "--days", "2"},
      {"almanac", "--times", "2024-06-21", "--dr", "41:30N", "70:42W", "--course", "090", "--speed",
       "12", "--dr-time", "2024-06-21T06:00Z"},
      {"polaris", "--hs", "41:32.4", "--time", "2024-06-02T01:10:00Z", "--dr", "41:30N", "70:10W"},
      {"compass", "--body", "sun", "--time", "2024-06-02T09:00:00Z", "--dr", "41N", "70W",
       "--amplitude", "--compass", "60"},
      {"compass", bearings, "--dr", "41N", "70W", "--variation", "14.5W"},
      {"noon", "--dr", "41:12N", "70:24W", "--date", "2024-06-02", "--hs", "71:20"},
      {"run", examples + "sun-run.csv", "--dr", "41:15N", "70:20W"},
      {"plan", "--dr", "40:25N", "70:55W", "--at", "2024-06-15T01:05Z"},
      {"fix", examples + "three-stars.csv", "--dr", "40:25N", "70:55W"},
      {"sail", "--from", "38N", "30W", "--to", "40:30N", "73:50W", "--every", "10deg", "--limit",
       "41N", "--speed", "6", "--from-time", "2024-06-02T12:00Z"},
      {"track", examples + "passage.csv", "--at", "2024-06-02T15:00Z", "--noon"},
  };
  for (const std::vector<std::string>& args : commands) {
    const karvelo::testing::CliRun r =
        karvelo::testing::run(karvelo::testing::with(args, {"--format", "json"}));
    // A failed command ends the test here, showing its error text, before its output is parsed as
    // JSON.
    ASSERT_EQ(r.status, 0) << args[0] << ": " << r.err;
    // The output is compared with its own parsed and rewritten form, so this checks layout, number
    // digits and escapes, not whether the values are right. The ordered type keeps the keys in
    // place; a key written twice would come back once and fail.
    EXPECT_EQ(r.out, json_document(Json::parse(r.out))) << args[0] << " " << args[1];
  }
}

}  // namespace
}  // namespace karvelo::cli
