// `karvelo fix` from the command line: fixes made from a known true track
// come back to it, the sight book written as CSV reads back to the same
// fix, the README's three-star sight book fixes where its sights were taken,
// warnings go to standard error beside the result, and every malformed
// sight book is refused with one line naming its row and column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/ephemeris.h"
#include "almanac/time.h"
#include "altitude/altitude.h"
#include "cli/fields.h"
#include "cli_run.h"
#include "drawing_files.h"
#include "reckoning.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::altitude_at;
using karvelo::testing::CliRun;
using karvelo::testing::LatLon;
using karvelo::testing::lines_of;
using karvelo::testing::miles_between;
using karvelo::testing::sailed;
using karvelo::testing::TempDir;

// Puts the subcommand name in front, so the tests here list just what follows `karvelo fix`. A
// test that needs another command, such as the one comparing with `intercept`, calls
// karvelo::testing::run directly.
CliRun run(const std::vector<std::string>& args) {
  return karvelo::testing::run(karvelo::testing::with({"fix"}, args));
}

// Binary mode keeps the bytes as given: the malformed books hold NULs and invalid UTF-8, and the
// CSV read back has CRLF line ends that must not be translated. The stream is a temporary, so the
// file is flushed and closed before the path is returned and a command can read it at once.
std::string written(const TempDir& dir, const std::string& name, const std::string& text) {
  const std::string path = dir.file(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Uses EXPECT because the ASSERT macros need a function returning void. A failed run is recorded
// and comes back as an empty object, so a caller should assert that a key or an element is there
// before indexing into a const result. The parsed value sorts its keys: comparisons made through
// it say nothing about the order in which they were written.
nlohmann::json json_of(const std::vector<std::string>& args) {
  const CliRun r = run(karvelo::testing::with(args, {"--format", "json"}));
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

// One observation of a made-up voyage. `time` and `minutes_before_fix` state the same thing in two
// ways and must agree: with a fix at 19:00, a sight at 18:40 has 20 minutes.
struct TrueSight {
  const char* body;
  const char* time;
  // Sets how far back along the course the vessel was: at 10 knots, 20 minutes put the sight 10 *
  // 20 / 60 = 3.33 NM short of the fix.
  double minutes_before_fix;
  Limb limb;
};

// A synthetic sight book: the vessel on `course` at `speed` reaches `fix`
// at the fix time; each body's exact altitude there from the almanac's GHA
// and Dec, turned into the sextant reading that gives it (IE +0.8', eye
// 3.5 m).
std::string synthetic_book(const std::vector<TrueSight>& sights, LatLon fix, double course,
                           double speed) {
  // The column order here must match the order in which the loop below joins its values. There is
  // no temperature or pressure column, and the request below leaves both at their defaults too, so
  // the reading is built and later corrected without either being named.
  std::string csv = "body,time,hs,limb,ie,eye\n";
  for (const TrueSight& s : sights) {
    // The result is dereferenced without a check, so a name in the test data must be one the
    // almanac knows.
    const almanac::Body body = *almanac::find_body(s.body).body;
    const almanac::Moment m = almanac::moment_from_utc(almanac::parse_time(s.time).utc);
    const almanac::Position p = almanac::body_position(body, m);
    // A negative distance sails backwards from the fix, which gives the vessel's own position at
    // the moment of this sight. Taking the altitude from the fix itself would leave the command's
    // advancing of lines untested.
    const LatLon at = sailed(fix, course, -speed * s.minutes_before_fix / 60);
    AltitudeRequest q;
    // Whatever is neither Sun nor Moon is corrected as a star, which suits the bodies used in this
    // suite; a planet added to the data would also land in that branch.
    q.body = body.kind == almanac::BodyClass::sun    ? CorrectionClass::sun
             : body.kind == almanac::BodyClass::moon ? CorrectionClass::moon
                                                     : CorrectionClass::star;
    q.limb = s.limb;
    // The index error and height of eye are repeated as text in the row written below
    // (`0.8,3.5m`). Change one without the other and the command undoes a different correction
    // from the one applied here.
    q.index_error = 0.8;
    q.eye_height_m = 3.5;
    // Semidiameter and horizontal parallax come from the same almanac position as GHA and Dec.
    // They matter most for the Moon, whose parallax can approach a degree, far beyond the 0.2 NM
    // the test allows.
    q.sd = p.sd;
    q.hp = p.hp;
    // Runs the altitude correction in reverse, from the exact altitude at the true position to the
    // reading that would yield it. The fix command then corrects forwards, so an error that the
    // two directions do not share shows up as a displaced fix.
    const AltitudeResult hs = sextant_altitude_for(q, altitude_at(at, p.gha, p.dec));
    EXPECT_TRUE(hs.ok());
    csv += std::string(s.body) + "," + s.time + "," + number(hs.steps.hs) + "," +
           (s.limb == Limb::lower ? "lower" : "upper") + ",0.8,3.5m\n";
  }
  return csv;
}

// A voyage with a known answer. The test passes no --at, so the fix falls at the latest sight; the
// sight with the latest time must therefore have 0 minutes before the fix, or `fix` would not be
// the position to expect.
struct Synthetic {
  const char* name;
  std::vector<TrueSight> sights;
  LatLon fix;  // where the vessel is at the last sight
  double course, speed;
};

// Carries no state of its own; it ties the test body to the table of voyages, and each entry runs
// as a separate test under its own name.
class SyntheticFix : public ::testing::TestWithParam<Synthetic> {};

// Builds the readings from the true track, hands the command a DR well away from it and measures
// how far the computed fix lies from the truth. Course and speed are passed on as they are, since
// the lines can meet at the fix only if they are advanced along the same track.
TEST_P(SyntheticFix, ComesBackToTheTruePositionFromADr20NmAway) {
  const Synthetic& c = GetParam();
  TempDir dir;
  const std::string book =
      written(dir, "sights.csv", synthetic_book(c.sights, c.fix, c.course, c.speed));
  // No --dr-time is given, so this position holds at the fix time. It is therefore set off from
  // the fix itself and not from the place of the first sight.
  const LatLon dr = sailed(c.fix, 300, 20);
  const nlohmann::json j = json_of({book, "--dr", number(dr.lat), number(dr.lon), "--course",
                                    number(c.course), "--speed", number(c.speed)});
  ASSERT_TRUE(j.contains("fix"));
  const LatLon got{j["fix"]["lat"].get<double>(), j["fix"]["lon"].get<double>()};
  // The result must lie within 0.2 NM of the truth although the DR is a hundred times farther off.
  EXPECT_LT(miles_between(got, c.fix), 0.2) << got.lat << " " << got.lon;
  // Checks the premise and not the command: were the DR by mistake close to the fix, the test
  // above could pass without the sights having moved anything.
  EXPECT_NEAR(miles_between(dr, c.fix), 20, 0.01);
  EXPECT_EQ(j["sights"].size(), c.sights.size());
}

// The second voyage is at rest with both sights at one moment, so no line is advanced and the
// upper limbs are tested alone. The third ends at 179.95°E, 0.05° or about 2.6 NM short of the
// 180° meridian. The last argument names the tests, and GoogleTest accepts just letters, digits
// and underscores there, each name once.
INSTANTIATE_TEST_SUITE_P(TrueTracks, SyntheticFix,
                         ::testing::Values(
                             // The Sun low in the west and the first-quarter Moon in the
                             // south-east, the vessel running south-west between them.
                             Synthetic{"sun_and_moon",
                                       {{"sun", "2024-06-14T18:40:00Z", 20, Limb::lower},
                                        {"moon", "2024-06-14T19:00:00Z", 0, Limb::lower}},
                                       {40, -30},
                                       200,
                                       10},
                             Synthetic{"sun_and_moon_upper_limbs_at_rest",
                                       {{"moon", "2024-06-14T17:00:00Z", 0, Limb::upper},
                                        {"sun", "2024-06-14T17:00:00Z", 0, Limb::upper}},
                                       {40.5, -29.5},
                                       0,
                                       0},
                             Synthetic{"three_stars_across_the_date_line",
                                       {{"arcturus", "2024-06-03T08:00:00Z", 10, Limb::lower},
                                        {"vega", "2024-06-03T08:05:00Z", 5, Limb::lower},
                                        {"regulus", "2024-06-03T08:10:00Z", 0, Limb::lower}},
                                       {30, 179.95},
                                       90,
                                       15}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The path leads from the test data directory to the example in the documentation, so the
// published book itself is tested. Editing that CSV changes the results expected by many tests
// below.
std::string example_book() {
  return std::string(KARVELO_TEST_DATA_DIR) + "/../../doc/examples/three-stars.csv";
}

// The DR lies 13' north and 15' west of where the sights were taken, some 17 NM off, so a fix that
// merely echoed the DR would fail. Without --dr-time the position stands for the fix time, 01:18,
// and the earlier sights get their DRs by running back along 060 at 12 knots.
const std::vector<std::string> kExampleTrack = {"--dr", "40:25N",  "70:55W", "--course",
                                                "060",  "--speed", "12"};

TEST(FixCommand, TheThreeStarSightBookFixesWhereItsSightsWereTaken) {
  // The sights were worked back from 40°12'N 70°40'W at 01:18 UTC, the
  // vessel on 060 at 12 knots, the readings rounded to 0.1'.
  const nlohmann::json j = json_of(karvelo::testing::with({example_book()}, kExampleTrack));
  const LatLon got{j["fix"]["lat"].get<double>(), j["fix"]["lon"].get<double>()};
  // West longitude is negative, so 70°40'W is written -(70 + 40/60). The tolerance leaves room for
  // readings rounded to 0.1'.
  EXPECT_LT(miles_between(got, {40.2, -(70 + 40.0 / 60)}), 0.2);
  EXPECT_EQ(j["fix"]["time"], "2024-06-03T01:18:00Z");
  // The text is a tighter check than the distance above: to print 12.0' the latitude must be
  // within 0.05' of it, which is 0.05 NM.
  EXPECT_EQ(j["fix"]["lat_text"], "40\u00B012.0'N");
  EXPECT_EQ(j["fix"]["lon_text"], "70\u00B040.0'W");
  // Asserted before the loop indexes into it, because reading an absent key of a const JSON value
  // is not allowed. Three lines for two unknowns leave one to spare, which gives the scatter
  // something to be judged by.
  ASSERT_TRUE(j["fix"].contains("ellipse"));
  for (const char* key : {"major_nm", "minor_nm", "orientation"})
    EXPECT_TRUE(j["fix"]["ellipse"][key].is_number()) << key;
  // The size is asserted first since the elements are then taken by index. Sights keep the order
  // of the book, so Vega is element 0 here and Arcturus element 1 in later tests.
  ASSERT_EQ(j["sights"].size(), 3u);
  const nlohmann::json& vega = j["sights"][0];
  EXPECT_EQ(vega["body"], "Vega");
  for (const char* key : {"time", "ho", "gha", "dec", "ap_lat", "ap_lon", "hc", "zn",
                          "intercept_nm", "toward", "residual_nm"})
    EXPECT_TRUE(vega.contains(key)) << key;
  // The AP the table way: whole-degree latitude, the LHA whole.
  EXPECT_EQ(vega["ap_lat"].get<double>(), 40);
  // LHA is GHA plus east longitude. With a GHA of 350.04° and an AP at 71.04°W the sum is 350.04 -
  // 71.04 = 279, a whole degree. No reduction to 0-360 is needed, since taking off 360 leaves a
  // whole number whole.
  const double lha = vega["gha"].get<double>() + vega["ap_lon"].get<double>();
  EXPECT_NEAR(lha, std::round(lha), 1e-9);
  // Toward is a negative intercept, as the intercept command signs it.
  EXPECT_EQ(vega["toward"].get<bool>(), vega["intercept_nm"].get<double>() < 0);
}

// The README's three stars as a navigator records them: the watch on zone
// time (ZD +5, 30 s fast), the index correction, the weather in F and
// inches of mercury, in the book's columns or on the command line; and the
// same sights in UTC with the index error, C and hPa. One fix, one text.
TEST(FixCommand, ThreeStarsAsKeptAndAsInUtcGiveOneFix) {
  TempDir dir;
  // The three rows also vary the spelling of equal values: 41F and 41 F, 30inHg, a quoted 30" and
  // 30.00 inHg, +5 and +5:00, 30 and +30. For Vega, a watch 30 s fast turns 20:10:30 into
  // 20:10:00, and ZD +5 makes that 01:10:00 UTC on the following day.
  const std::string kept =
      written(dir, "kept.csv",
              "body,time,hs,ic,eye,temp,pressure,zd,watch_error\n"
              "Vega,2024-06-02 20:10:30,30:07.9,+1.5,4m,41F,30inHg,+5,+30\n"
              "Arcturus,2024-06-02 20:14:30,65:33.4,+1.5,4m,41F,\"30\"\"\",+5,30\n"
              "Regulus,2024-06-02 20:18:30,39:00.6,+1.5,4m,41 F,30.00 inHg,"
              "+5:00,+30\n");
  // Keeps the height of eye as a column and leaves the rest to the options, so a row's own values
  // and the command line's conditions have to combine within one sight.
  const std::string plain = written(dir, "plain.csv",
                                    "body,time,hs,eye\n"
                                    "Vega,2024-06-02 20:10:30,30:07.9,4m\n"
                                    "Arcturus,2024-06-02 20:14:30,65:33.4,4m\n"
                                    "Regulus,2024-06-02 20:18:30,39:00.6,4m\n");
  // The same quantities already converted: an index correction of +1.5' is an index error of
  // -1.5', 41F is (41 - 32) * 5 / 9 = 5 C, and 30 inHg is 30 * 33.86389 = 1015.9166 hPa. This run
  // is the reference for the other two.
  const std::string utc = written(dir, "utc.csv",
                                  "body,time,hs,ie,eye,temp,pressure\n"
                                  "Vega,2024-06-03T01:10:00Z,30:07.9,-1.5,4m,5,1015.9166\n"
                                  "Arcturus,2024-06-03T01:14:00Z,65:33.4,-1.5,4m,5,1015.9166\n"
                                  "Regulus,2024-06-03T01:18:00Z,39:00.6,-1.5,4m,5,1015.9166\n");
  const CliRun from_utc = run(karvelo::testing::with({utc}, kExampleTrack));
  ASSERT_EQ(from_utc.status, 0) << from_utc.err;
  const CliRun from_book = run(karvelo::testing::with({kept}, kExampleTrack));
  ASSERT_EQ(from_book.status, 0) << from_book.err;
  EXPECT_EQ(from_book.out, from_utc.out);
  // --at is written in watch time as well, and the zone and watch error apply to it as to the
  // book: 20:18:30 becomes 01:18:00 UTC, the time of the last sight. Were it read as UTC, the fix
  // would be set hours away from the sights and the texts would differ.
  const CliRun from_options = run(
      karvelo::testing::with({plain, "--zd", "+5", "--watch-error", "30", "--ic", "+1.5", "--temp",
                              "41F", "--pressure", "30inHg", "--at", "2024-06-02 20:18:30"},
                             kExampleTrack));
  ASSERT_EQ(from_options.status, 0) << from_options.err;
  EXPECT_EQ(from_options.out, from_utc.out);
  const nlohmann::json a = json_of(karvelo::testing::with({kept}, kExampleTrack));
  const nlohmann::json b = json_of(karvelo::testing::with({utc}, kExampleTrack));
  EXPECT_EQ(a["fix"]["time"], "2024-06-03T01:18:00Z");
  // Compared within a tolerance because the pressure in the UTC book is itself rounded to four
  // decimals. In latitude 1e-7 degrees is about a centimetre, far below what the text can show.
  EXPECT_NEAR(a["fix"]["lat"].get<double>(), b["fix"]["lat"].get<double>(), 1e-7);
  EXPECT_NEAR(a["fix"]["lon"].get<double>(), b["fix"]["lon"].get<double>(), 1e-7);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(a["sights"][i]["ho"].get<double>(), b["sights"][i]["ho"].get<double>(), 1e-7);
}

// A label is the book's own text: the table shows its control characters
// as escapes, so that none retitles the terminal, clears the screen or
// breaks a line, while CSV and JSON carry the label as it is.
TEST(FixCommand, ControlCharactersInALabelAreEscapedInTheTable) {
  TempDir dir;
  // The label holds a sequence that sets a terminal's title, one that clears the screen, a
  // carriage return and a line feed. Quoted in the CSV, the CR and LF belong to the cell and do
  // not end the row.
  const std::string hostile = "\x1b]0;owned\x07\x1b[2J\rX\nY";
  // The rows give GHA, Dec and Ho, so the body column is a free label and need not name a body the
  // almanac knows.
  const std::string book = written(dir, "hostile.csv",
                                   "time,gha,dec,ho,body\n"
                                   "2024-06-03T01:10:00Z,350.04,38.80,30.07,\"" +
                                       hostile +
                                       "\"\n"
                                       "2024-06-03T01:10:00Z,56.29,19.06,65.52,Arcturus\n"
                                       "2024-06-03T01:10:00Z,119.08,11.85,38.96,Regulus\n");
  const CliRun r = run({book, "--dr", "40:25N", "70:55W"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A line feed is not looked for here, because the output has line breaks of its own; the search
  // after the loop covers it by expecting the visible \n within the label.
  for (const std::string& stream : {r.out, r.err}) {
    EXPECT_EQ(stream.find('\x1b'), std::string::npos);
    EXPECT_EQ(stream.find('\x07'), std::string::npos);
    EXPECT_EQ(stream.find('\r'), std::string::npos);
  }
  // The doubled backslashes stand for single ones in the output. The sight number before the label
  // and the space after it show that the whole label stays in one table cell on one line.
  EXPECT_NE(r.out.find(" 1  \\x1b]0;owned\\x07\\x1b[2J\\rX\\nY "), std::string::npos) << r.out;
  const nlohmann::json j = json_of({book, "--dr", "40:25N", "70:55W"});
  // JSON has its own escapes for control characters, so after parsing the label must equal the
  // original bytes.
  EXPECT_EQ(j["sights"][0]["body"], hostile);
}

// Sights given as Ho at a time take GHA and Dec from the almanac: the three
// stars' Ho as the fix worked them give the same fix.
TEST(FixCommand, HoAtATimeTakesTheBodysPlaceFromTheAlmanac) {
  // Takes the altitudes that the fix itself worked out and writes them back without GHA or Dec, so
  // the two runs differ just in where the altitude comes from.
  const nlohmann::json worked = json_of(karvelo::testing::with({example_book()}, kExampleTrack));
  std::string text = "body,time,ho\n";
  for (const nlohmann::json& s : worked["sights"]) {
    text += s["body"].get<std::string>() + "," + s["time"].get<std::string>() + "," +
            number(s["ho"].get<double>()) + "\n";
  }
  TempDir dir;
  const std::string book = written(dir, "ho.csv", text);
  const CliRun from_ho = run(karvelo::testing::with({book}, kExampleTrack));
  ASSERT_EQ(from_ho.status, 0) << from_ho.err;
  // Compares the whole text, so the altitudes must survive being written as decimal numbers and
  // the almanac must give the same places for both kinds of sight.
  EXPECT_EQ(from_ho.out, run(karvelo::testing::with({example_book()}, kExampleTrack)).out);
  // Aries is a point with a GHA but nothing to observe, so it cannot be a sighted body. The
  // message says row 2 because the header counts as row 1.
  const CliRun aries =
      run({written(dir, "aries.csv", "body,time,ho\nAries,2024-06-03T01:10:00Z,30\n"), "--dr",
           "40N", "70W"});
  EXPECT_EQ(aries.status, 2);
  EXPECT_NE(aries.err.find("row 2: body 'Aries'"), std::string::npos) << aries.err;
}

TEST(FixCommand, TextIsTheSightTableThenTheFixBlock) {
  const CliRun r = run(karvelo::testing::with({example_book()}, kExampleTrack));
  ASSERT_EQ(r.status, 0) << r.err;
  // The example book must give no warning at all; the JSON layout test below relies on it as its
  // case without warnings.
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = karvelo::testing::lines_of(r.out);
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines[1].substr(0, 20), " 1  Vega            ");
  EXPECT_EQ(lines[10], "Fix  2024-06-03T01:18:00Z  40\u00B012.0'N 70\u00B040.0'W");
  // The length counts bytes, not characters: a degree sign takes two bytes in UTF-8, so the 46
  // visible characters make 48. The DR appears unmoved, which shows that a --dr without a time
  // belongs to the fix time.
  EXPECT_EQ(lines[11].substr(0, 48), "DR   2024-06-03T01:18:00Z  40\u00B025.0'N 70\u00B055.0'W");
}

// Requires exact equality of the numbers, so the CSV must carry enough digits for each value to
// read back unchanged. The reader must also leave out the fix row at the end, or there would be a
// fourth sight.
TEST(FixCommand, CsvWrittenReadsBackToTheSameFix) {
  TempDir dir;
  const CliRun csv =
      run(karvelo::testing::with({example_book(), "--format", "csv"}, kExampleTrack));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::string book = written(dir, "book.csv", csv.out);
  const nlohmann::json first = json_of(karvelo::testing::with({example_book()}, kExampleTrack));
  const nlohmann::json again = json_of(karvelo::testing::with({book}, kExampleTrack));
  EXPECT_EQ(again["fix"], first["fix"]);
  EXPECT_EQ(again["sights"], first["sights"]);
  // And the JSON written reads back too.
  const std::string json_book = written(dir, "book.json", first.dump());
  EXPECT_EQ(json_of(karvelo::testing::with({json_book}, kExampleTrack))["fix"], first["fix"]);
}

// The README's three stars, Vega reduced from an AP of the navigator's own.
const char kGivenApBook[] =
    "body,time,hs,ap_lat,ap_lon\n"
    "Vega,2024-06-03T01:10:00Z,30:07.9,40:10N,70:50W\n"
    "Arcturus,2024-06-03T01:14:00Z,65:33.4,,\n"
    "Regulus,2024-06-03T01:18:00Z,39:00.6,,\n";

// Feeds the values the fix reports for Vega to the `intercept` command and expects the same
// reduction from both. The other rows leave their AP cells empty, which selects the tables' way
// for them within the same book.
TEST(FixCommand, ASightFromAGivenApIsTheInterceptCommandsSight) {
  TempDir dir;
  const std::string book = written(dir, "given.csv", kGivenApBook);
  const nlohmann::json j = json_of(karvelo::testing::with({book}, kExampleTrack));
  ASSERT_EQ(j["sights"].size(), 3u);
  const nlohmann::json& vega = j["sights"][0];
  EXPECT_EQ(vega["ap_from"], "given");
  EXPECT_EQ(j["sights"][1]["ap_from"], "tables");
  EXPECT_EQ(vega["ap_text"], "40\u00B010.0'N 70\u00B050.0'W");
  const auto arg = [&](const char* key) { return number(vega[key].get<double>()); };
  // The DR passed is the one reported for this sight, not the --dr of the fix: Vega was taken
  // eight minutes before the fix, when the vessel was 1.6 NM farther back on her track.
  const CliRun r = karvelo::testing::run(
      {"intercept", "--lat=" + arg("dr_lat"), "--lon=" + arg("dr_lon"), "--dec=" + arg("dec"),
       "--gha=" + arg("gha"), "--ho=" + arg("ho"), "--ap", "40:10N", "70:50W", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json one = nlohmann::json::parse(r.out);
  for (const char* key : {"ap_lat", "ap_lon", "hc", "zn", "toward"})
    EXPECT_EQ(vega[key], one[key]) << key;
  EXPECT_NEAR(vega["intercept_nm"].get<double>(), one["intercept_nm"].get<double>(), 1e-9);
  // The fix moves with the line: it is not the fix of the tables' AP.
  const nlohmann::json tables = json_of(karvelo::testing::with({example_book()}, kExampleTrack));
  // Hc depends on the AP and the body's place but not on the reading, so a different Hc shows that
  // the given AP was used, whatever corrections either book applies to its altitudes.
  EXPECT_NE(vega["hc"], tables["sights"][0]["hc"]);
}

// The CSV's columns are what callers read it by: their names and order
// stay as the README lists them.
TEST(FixCommand, CsvHeaderNamesTheColumnsInTheirOrder) {
  // The expected line ends in \r because rows end in CRLF and lines_of splits at the line feed. A
  // column added, dropped or moved fails here and has to be changed on purpose.
  const CliRun r = run(karvelo::testing::with({example_book(), "--format", "csv"}, kExampleTrack));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(karvelo::testing::lines_of(r.out).front(),
            "kind,body,time,ho,gha,dec,ap_lat,ap_lon,ap_from,hc,zn,intercept_nm,toward,"
            "residual_nm,dr_lat,dr_lon,lat,lon,rms_nm,major_nm,minor_nm,orientation,ho_text,"
            "gha_text,dec_text,ap_text,hc_text,zn_text,intercept_text,residual_text,"
            "position_text,rms_text,ellipse_text\r");
}

// What the fix writes as CSV or JSON reads back as a sight book to the same
// output, byte for byte: the tables' APs stay the tables', a given AP stays
// given.
TEST(FixCommand, ItsCsvAndJsonReadBackToTheSameOutput) {
  // The AP columns are filled for both kinds of sight, so `ap_from` is what tells them apart on
  // the way back. Without it a tables' AP would be read as given, since an AP with no `ap_from`
  // counts as given. The track is passed again because both runs must work from the same DR.
  TempDir dir;
  for (const std::string& book : {example_book(), written(dir, "given.csv", kGivenApBook)}) {
    for (const char* format : {"csv", "json"}) {
      const CliRun first = run(karvelo::testing::with({book, "--format", format}, kExampleTrack));
      ASSERT_EQ(first.status, 0) << first.err;
      const std::string again_book = written(dir, std::string("again.") + format, first.out);
      const CliRun again =
          run(karvelo::testing::with({again_book, "--format", format}, kExampleTrack));
      EXPECT_EQ(again.out, first.out) << book << " " << format;
    }
  }
}

TEST(FixCommand, ReducedAndSextantSightsMix) {
  // Arcturus given reduced, with the values the sextant sight gives.
  const nlohmann::json all = json_of(karvelo::testing::with({example_book()}, kExampleTrack));
  const nlohmann::json& arcturus = all["sights"][1];
  TempDir dir;
  // The header holds the columns of both kinds and each row leaves empty those it does not use:
  // Arcturus has no hs, ie or eye, the other two no GHA, Dec or Ho. A row's kind is thus settled
  // by its filled cells, not by the header.
  const std::string book = written(dir, "mixed.csv",
                                   "body,time,hs,ie,eye,gha,dec,ho\n"
                                   "Vega,2024-06-03T01:10:00Z,30:07.9,-1.5,4m,,,\n"
                                   "Arcturus,2024-06-03T01:14:00Z,,,," +
                                       number(arcturus["gha"].get<double>()) + "," +
                                       number(arcturus["dec"].get<double>()) + "," +
                                       number(arcturus["ho"].get<double>()) +
                                       "\n"
                                       "Regulus,2024-06-03T01:18:00Z,39:00.6,-1.5,4m,,,\n");
  // Exact equality, since the reduced row repeats the very numbers the sextant sight led to.
  EXPECT_EQ(json_of(karvelo::testing::with({book}, kExampleTrack))["fix"], all["fix"]);
}

TEST(FixCommand, WarningsGoToStandardErrorBesideTheResult) {
  // Two bodies nearly in line, both to the south: their lines cross at
  // 17.5 degrees. The altitudes are those at 40°06'N 10°03'W.
  TempDir dir;
  // A and B are labels and not almanac bodies. With two lines there is nothing to average out, so
  // the fix is their crossing, about 6.5 NM from the DR.
  const std::string book = written(dir, "shallow.csv",
                                   "time,gha,dec,ho,body\n"
                                   "2024-06-03T01:10:00Z,10,20,69.89995436890311,A\n"
                                   "2024-06-03T01:10:00Z,16,22,71.20812680146354,B\n");
  const CliRun r = run({book, "--dr", "40N", "10W"});
  // A weak fix is still a result: the exit status stays 0 and the fix is printed, with the warning
  // apart from it.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Fix  2024-06-03T01:10:00Z  40\u00B006.0'N 10\u00B003.0'W"),
            std::string::npos);
  // The whole of standard error is compared, so a second warning would fail the test as surely as
  // a changed wording.
  EXPECT_EQ(r.err,
            "karvelo fix: warning: the lines cross at 17.5\u00B0 at most (sights 1 (A) and 2 "
            "(B)), under 30\u00B0: the fix is weak along them\n");
  const nlohmann::json j = json_of({book, "--dr", "40N", "10W"});
  ASSERT_EQ(j["warnings"].size(), 1u);
}

// The JSON is written sight by sight: it must be the very document the
// whole value would give, laid out as every other command's (nested
// objects, the lines, warnings present and absent).
TEST(FixCommand, JsonWrittenSightBySightIsTheWholeDocument) {
  // The first book gives no warnings and the second gives one, so the document is checked both
  // with and without them.
  TempDir dir;
  const std::string shallow = written(dir, "shallow.csv",
                                      "time,gha,dec,ho,body\n"
                                      "2024-06-03T01:10:00Z,10,20,69.89995436890311,A\n"
                                      "2024-06-03T01:10:00Z,16,22,71.20812680146354,B\n");
  for (const std::vector<std::string>& args :
       {karvelo::testing::with({example_book()}, kExampleTrack),
        std::vector<std::string>{shallow, "--dr", "40N", "10W"}}) {
    const CliRun r = run(karvelo::testing::with(args, {"--format", "json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    // Parsed as ordered_json because it keeps the keys as written. The plain json type would sort
    // them, and the text laid out again would differ even when the command's output is right.
    EXPECT_EQ(r.out, json_document(nlohmann::ordered_json::parse(r.out))) << args[0];
  }
}

// A malformed book and what must be said of it. The text is a std::string because the UTF-16 case
// contains NUL bytes, at which a plain C string would end.
struct BadBook {
  const char* name;
  std::string text;
  std::string names;  // what the message must say
};

class FixRefusesBook : public ::testing::TestWithParam<BadBook> {};

// Besides the expected words, the message must open with the command's name, so it is an error and
// not the text of a warning. The DR matters to one case: from 40:25N Canopus, near declination
// -53°, does not rise, so its row can be refused for lying below the horizon.
TEST_P(FixRefusesBook, OneLineNamingTheRowAndNoOutput) {
  TempDir dir;
  const std::string book = written(dir, "book.csv", GetParam().text);
  const CliRun r = run({book, "--dr", "40:25N", "70:55W"});
  EXPECT_TRUE(karvelo::testing::refused(r, GetParam().names));
  EXPECT_EQ(r.err.find("karvelo fix: "), 0u) << r.err;
}

// Counts as row 1. A bad row placed directly after it is reported as row 2, and one placed after
// kVega as row 3.
const char kHeader[] = "body,time,hs\n";
// A sound sight that fills a book up around the bad row. Several cases do without it and hold a
// single sight, which shows that a fault in a row is reported ahead of there being too few sights.
const char kVega[] = "Vega,2024-06-03T01:10:00Z,30:07.9\n";

// CSV faults name a row, JSON faults a sight counted from 1. The over-long cell has 300 bytes,
// above the limit of 256 for a cell but far below the 4096 for a line, so it meets the cell's own
// check. In the UTF-16 text the literals are split after \xfe and before the 3 on purpose: joined,
// the following `b` would be taken into the hex escape and the digit into the octal one.
INSTANTIATE_TEST_SUITE_P(
    Malformed, FixRefusesBook,
    ::testing::Values(
        BadBook{"empty", "", "empty"},
        BadBook{"one_sight", std::string(kHeader) + kVega,
                "1 sight; a fix needs at least two lines of position"},
        BadBook{"missing_hs", std::string(kHeader) + kVega + "Arcturus,2024-06-03T01:14:00Z,\n",
                "row 3: hs: missing"},
        BadBook{"missing_time", std::string(kHeader) + kVega + "Arcturus,,65:33.4\n",
                "row 3: time: missing"},
        BadBook{"bad_hs", std::string(kHeader) + "Vega,2024-06-03T01:10:00Z,30:67\n" + kVega,
                "row 2: hs '30:67'"},
        BadBook{"bad_time", std::string(kHeader) + kVega + "Arcturus,yesterday,65:33.4\n",
                "row 3: time 'yesterday'"},
        BadBook{"time_outside_the_almanac",
                std::string(kHeader) + kVega + "Arcturus,1850-06-03T01:14:00Z,65:33.4\n",
                "row 3: time '1850-06-03T01:14:00Z'"},
        BadBook{"unknown_body", std::string(kHeader) + kVega + "Vegas,2024-06-03T01:14:00Z,30\n",
                "row 3: body 'Vegas'"},
        BadBook{"aries", std::string(kHeader) + kVega + "Aries,2024-06-03T01:14:00Z,30\n",
                "row 3: body 'Aries'"},
        BadBook{"bad_limb",
                std::string("body,time,hs,limb\nSun,2024-06-03T12:00Z,60,side\n") + kVega,
                "row 2: limb 'side'"},
        BadBook{"bad_eye", "body,time,hs,eye\nVega,2024-06-03T01:10:00Z,30,4\n",
                "row 2: eye '4': the height of eye needs a unit"},
        BadBook{"bad_ie", "body,time,hs,ie\nVega,2024-06-03T01:10:00Z,30,75\n", "row 2: ie '75'"},
        BadBook{"below_refraction", std::string(kHeader) + "Vega,2024-06-03T01:10:00Z,-3\n",
                "row 2: hs '-3': the apparent altitude is below -1"},
        BadBook{"ie_and_ic", "body,time,hs,ie,ic\nVega,2024-06-03T01:10:00Z,30,1,-1\n",
                "row 2: ic '-1': given with ie '1'"},
        BadBook{"bad_ic", "body,time,hs,ic\nVega,2024-06-03T01:10:00Z,30,+75\n", "row 2: ic '+75'"},
        BadBook{"bad_temp", "body,time,hs,temp\nVega,2024-06-03T01:10:00Z,30,150F\n",
                "row 2: temp '150F': out of range"},
        BadBook{"bad_pressure", "body,time,hs,pressure\nVega,2024-06-03T01:10:00Z,30,1e300\n",
                "row 2: pressure '1e300'"},
        BadBook{"bad_zd", "body,time,hs,zd\nVega,2024-06-02 20:10,30,+25\n", "row 2: zd '+25'"},
        BadBook{"zd_with_an_offset", "body,time,hs,zd\nVega,2024-06-03T01:10:00+02:00,30,+5\n",
                "row 2: time '2024-06-03T01:10:00+02:00': carries the offset +02:00, where zd '+5' "
                "keeps the zone -05:00"},
        BadBook{"bad_watch_error", "body,time,hs,watch_error\nVega,2024-06-03T01:10Z,30,inf\n",
                "row 2: watch_error 'inf'"},
        // A repeated column or key: one of its values would go unread.
        BadBook{"repeated_column",
                "body,time,hs,hs\nVega,2024-06-03T01:10:00Z,30:07.9,10\n"
                "Arcturus,2024-06-03T01:14:00Z,65:33.4,20\n",
                "row 1: column 'hs' is named twice (columns 3 and 4"},
        BadBook{"repeated_column_in_another_case",
                "body,time,HS,Hs\nVega,2024-06-03T01:10:00Z,30:07.9,10\n",
                "row 1: column 'Hs' is named twice (columns 3 and 4"},
        BadBook{"repeated_json_key",
                "[{\"time\": \"2024-06-03T01:10:00Z\", \"gha\": 10, \"dec\": 10, \"ho\": 60, "
                "\"ho\": 10}]",
                "sight 1: key \"ho\" is given twice"},
        BadBook{"repeated_json_key_in_another_case",
                "{\"sights\": [{\"body\": \"Vega\", \"time\": \"2024-06-03T01:10:00Z\", "
                "\"hs\": 30}, {\"body\": \"Deneb\", \"HS\": 30, \"hs\": 31}]}",
                "sight 2: key \"hs\" is given twice (keys are compared without case)"},
        // Books of another shape: the header names what it found.
        BadBook{"tab_separated", "body\ttime\ths\nVega\t2024-06-03T01:10:00Z\t30\n",
                "row 1: the header names no known column (found 'body\\ttime\\ths')"},
        BadBook{"semicolon_separated", "body;time;hs\nVega;2024-06-03T01:10:00Z;30\n",
                "row 1: the header names no known column (found 'body;time;hs')"},
        // With no row under it, the header is still what is at fault, not
        // that the book holds no sights.
        BadBook{"semicolon_separated_header_alone", "body;time;hs\n",
                "row 1: the header names no known column (found 'body;time;hs')"},
        BadBook{"utf16",
                std::string("\xff\xfe"
                            "b\0o\0d\0y\0,\0h\0s\0\n\0V\0,\0"
                            "3\0\n\0",
                            24),
                "row 1: the header names no known column (found "
                "'\\xff\\xfeb\\x00o\\x00d\\x00y\\x00', '\\x00h\\x00s\\x00')"},
        // Lines and cells are bounded.
        BadBook{"long_line", std::string(kHeader) + kVega + std::string(5000, 'x') + "\n",
                "row 3: a line longer than 4096 bytes"},
        BadBook{"long_cell",
                std::string(kHeader) + std::string(300, 'V') + ",2024-06-03T01:10:00Z,30\n",
                "row 2: column 1: a cell of 300 bytes; expected at most 256"},
        BadBook{"long_json_value",
                "[{\"body\": \"" + std::string(300, 'V') +
                    "\", \"time\": \"2024-06-03T01:10:00Z\", \"hs\": 30}]",
                "sight 1: body: a value of 300 bytes; expected at most 256"},
        BadBook{"label_not_utf8",
                "time,gha,dec,ho,body\n2024-06-03T01:10:00Z,10,10,40,Vega\xff\xfe\n",
                "row 2: body: not valid UTF-8"},
        BadBook{"label_overlong_utf8",
                "time,gha,dec,ho,body\n2024-06-03T01:10:00Z,10,10,40,\xc0\xaf\n",
                "row 2: body: not valid UTF-8"},
        BadBook{"reduced_without_dec", "time,gha,dec,ho\n2024-06-03T01:10:00Z,10,,40\n",
                "row 2: dec: missing"},
        BadBook{"reduced_bad_gha", "time,gha,dec,ho\n2024-06-03T01:10:00Z,400,10,40\n",
                "row 2: gha '400'"},
        BadBook{"neither_kind", "body,time\nVega,2024-06-03T01:10:00Z\n", "row 2: hs: missing"},
        BadBook{"value_beyond_the_header", std::string(kHeader) + "Vega,2024-06-03T01:10Z,30,x\n",
                "row 2: a value in column 4"},
        BadBook{"unbalanced_quote", std::string(kHeader) + "\"Vega,2024-06-03T01:10Z,30\n",
                "not a CSV file"},
        BadBook{"below_the_horizon",
                std::string(kHeader) + kVega + "Canopus,2024-06-03T01:14:00Z,10\n",
                "row 3 (Canopus): the body is below the horizon at the DR"},
        BadBook{"ap_lat_alone", "body,time,hs,ap_lat\nVega,2024-06-03T01:10:00Z,30,40N\n",
                "row 2: ap_lon: missing; ap_lat '40N' is given"},
        BadBook{"ap_lon_alone", "body,time,hs,ap_lat,ap_lon\nVega,2024-06-03T01:10:00Z,30,,70W\n",
                "row 2: ap_lat: missing; ap_lon '70W' is given"},
        BadBook{"bad_ap_lat", "body,time,hs,ap_lat,ap_lon\nVega,2024-06-03T01:10:00Z,30,95N,70W\n",
                "row 2: ap_lat '95N'"},
        BadBook{"bad_ap_from",
                "body,time,hs,ap_lat,ap_lon,ap_from\nVega,2024-06-03T01:10:00Z,30,40N,70W,dr\n",
                "row 2: ap_from 'dr': expected tables or given"},
        BadBook{"given_without_an_ap", "body,time,hs,ap_from\nVega,2024-06-03T01:10:00Z,30,given\n",
                "row 2: ap_from 'given': expected the AP in ap_lat and ap_lon"},
        BadBook{"json_not_an_array", "{\"body\": \"Vega\"}", "expected a JSON array"},
        BadBook{"json_not_json", "[{\"body\": \"Vega\",]", "not valid JSON"},
        BadBook{"json_bad_value",
                "[{\"body\": \"Vega\", \"time\": \"2024-06-03T01:10:00Z\", \"hs\": 30},"
                " {\"body\": \"Arcturus\", \"time\": \"2024-06-03T01:14:00Z\", \"hs\": [65]}]",
                "sight 2: hs: not a value"},
        BadBook{"json_missing_hs",
                "[{\"body\": \"Vega\", \"time\": \"2024-06-03T01:10:00Z\", \"hs\": 30},"
                " {\"body\": \"Arcturus\", \"time\": \"2024-06-03T01:14:00Z\"}]",
                "sight 2: hs: missing"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Options that should be refused, with the words the message must hold. Where an option has a bad
// value, those words include the value as it was typed.
struct BadArgs {
  const char* name;
  std::vector<std::string> args;  // after the sight book
  std::string names;
};

class FixRefusesArgs : public ::testing::TestWithParam<BadArgs> {};

// The sight book is the sound example, so the refusal must come from the arguments.
TEST_P(FixRefusesArgs, OneLineNamingTheArgumentAndNoOutput) {
  const CliRun r = run(karvelo::testing::with({example_book()}, GetParam().args));
  EXPECT_TRUE(karvelo::testing::refused(r, GetParam().names));
}

// kExampleTrack is not used, since it would bring a DR of its own. Apart from the case without a
// DR and the two with a bad one, the entries give 40N 70W, so the refusal is due to the option
// under test. The longitude 70N is a number in range with a latitude's letter, and the height of
// eye 12 lacks its unit.
INSTANTIATE_TEST_SUITE_P(
    Arguments, FixRefusesArgs,
    ::testing::Values(
        BadArgs{"no_dr", {}, "--dr"},
        BadArgs{"bad_dr_latitude", {"--dr", "95N", "70W"}, "--dr '95N'"},
        BadArgs{"bad_dr_longitude", {"--dr", "40N", "70N"}, "--dr '70N'"},
        BadArgs{"course_without_speed",
                {"--dr", "40N", "70W", "--course", "060"},
                "--course '060': --course and --speed go together"},
        BadArgs{"bad_speed",
                {"--dr", "40N", "70W", "--course", "060", "--speed", "fast"},
                "--speed 'fast'"},
        BadArgs{"bad_current", {"--dr", "40N", "70W", "--current", "400", "1"}, "--current '400'"},
        BadArgs{"bad_at", {"--dr", "40N", "70W", "--at", "noon"}, "--at 'noon'"},
        BadArgs{"bad_dr_time",
                {"--dr", "40N", "70W", "--dr-time", "2024-13-01T00:00Z"},
                "--dr-time '2024-13-01T00:00Z'"},
        BadArgs{"bad_eye", {"--dr", "40N", "70W", "--eye", "12"}, "--eye '12'"},
        BadArgs{"bad_plot", {"--dr", "40N", "70W", "--plot", "fix.jpg"}, "--plot 'fix.jpg'"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Compares the whole message, which ends in the system's own words for a file that does not exist.
// Standard output must stay empty, so a caller reading a pipe gets no partial result.
TEST(FixCommand, AMissingFileIsNamed) {
  const CliRun r = run({"no-such-book.csv", "--dr", "40N", "70W"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "karvelo fix: SIGHTS 'no-such-book.csv': cannot read: No such file or "
            "directory\n");
}

TEST(FixCommand, ADirectoryIsNamedForWhatItIs) {
  TempDir dir;
  // An empty name yields the path of the temporary directory itself. That path differs from run to
  // run, so just the end of the message is checked.
  const CliRun r = run({dir.file(""), "--dr", "40N", "70W"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("': a directory; expected a sight book"), std::string::npos) << r.err;
}

TEST(FixCommand, PlotDrawsTheSheetAndKeepsTheText) {
  TempDir dir;
  const std::string svg = dir.file("fix.svg");
  const CliRun plain = run(karvelo::testing::with({example_book()}, kExampleTrack));
  const CliRun r = run(karvelo::testing::with(
      karvelo::testing::with({example_book()}, kExampleTrack), {"--plot", svg}));
  ASSERT_EQ(r.status, 0) << r.err;
  // Drawing must leave the text as it is without --plot, so the two runs are compared whole.
  EXPECT_EQ(r.out, plain.out);
  const karvelo::testing::SvgText text =
      karvelo::testing::parse_svg(karvelo::testing::read_file(svg));
  // Asserted before the labels are looked for, since a search in a document that did not parse
  // would say little about the drawing.
  ASSERT_TRUE(text.well_formed);
  for (const char* label :
       {"Vega 01:10:00", "Arcturus 01:14:00", "Regulus 01:18:00", "Fix 01:18:00", "DR track",
        "AP Vega", "AP Regulus", "NM", "40\u00B010'N", "70\u00B045'W"})
    EXPECT_NE(text.desc.find(label), std::string::npos) << label;
}

// The sheet writes each time as the text does, to the second (05:46:50 was
// drawn 05:46), names each AP by its body (numbered where a body has more
// than one), and carries a compass rose.
TEST(FixCommand, TheSheetGivesTheTimesAndTheApsAsTheTextDoes) {
  TempDir dir;
  // Vega is observed twice, as sights 1 and 3, with the other two stars once each, and no time
  // falls on a whole minute, so dropped seconds would show.
  const std::string book = dir.file("book.csv");
  std::ofstream(book) << "body,time,hs,ie,eye\n"
                         "Vega,2024-06-03T01:10:20Z,30:10.9,-1.5,4m\n"
                         "Arcturus,2024-06-03T01:14:35Z,65:33.0,-1.5,4m\n"
                         "Vega,2024-06-03T01:16:05Z,31:20.2,-1.5,4m\n"
                         "Regulus,2024-06-03T01:18:50Z,38:50.6,-1.5,4m\n";
  const std::string svg = dir.file("fix.svg");
  const CliRun r = run(karvelo::testing::with({book, "--plot", svg}, kExampleTrack));
  ASSERT_EQ(r.status, 0) << r.err;
  std::string fix_line;
  // Finds the fix line by its opening words and not by a fixed index, because this book has one
  // sight more than the example.
  for (const std::string& l : lines_of(r.out))
    if (l.rfind("Fix  ", 0) == 0) fix_line = l;
  ASSERT_EQ(fix_line.substr(0, 27), "Fix  2024-06-03T01:18:50Z  ") << r.out;
  // Splits the drawing's description into lines, one label to a line, so that labels can be
  // compared whole.
  const std::vector<std::string> drawn =
      lines_of(karvelo::testing::parse_svg(karvelo::testing::read_file(svg)).desc);
  // Matches a complete line. A substring search would find `01:10:20` inside `Vega 01:10:20`, and
  // a lone `N` in many places, without those labels having been drawn by themselves.
  const auto shows = [&drawn](const std::string& t) {
    return std::find(drawn.begin(), drawn.end(), t) != drawn.end();
  };
  // The number after a repeated body is the sight's place in the book and not a count of that
  // body, hence Vega (1) and Vega (3). Bodies seen once have none.
  for (const char* label :
       {"Fix 01:18:50", "Vega 01:10:20", "Arcturus 01:14:35", "Vega 01:16:05", "Regulus 01:18:50",
        "01:10:20", "AP Vega (1)", "AP Arcturus", "AP Vega (3)", "AP Regulus", "N", "030", "330"})
    EXPECT_TRUE(shows(label)) << label;
  // Works only with whole-line matching, as the correct label `Fix 01:18:50` contains this shorter
  // text.
  EXPECT_FALSE(shows("Fix 01:18"));
}

}  // namespace
}  // namespace karvelo::cli
