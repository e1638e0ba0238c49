// Input a navigator does not mean but a file or a shell hands over: labels
// in other scripts, bytes that are not text, option values left empty. The
// program must say what it took, line its tables up and never let a byte
// of the input drive the terminal.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli_run.h"
#include "drawing_files.h"
#include "text/characters.h"

namespace {

using karvelo::testing::CliRun;
using karvelo::testing::lines_of;
using karvelo::testing::refused;
using karvelo::testing::run;
using karvelo::testing::TempDir;

std::string written(const TempDir& dir, const std::string& name, const std::string& text) {
  const std::string path = dir.file(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(DisplayColumns, CountsWhatTheTerminalShows) {
  const struct {
    const char* text;
    std::size_t columns;
  } cases[] = {
      {"Vega", 4},
      {"", 0},
      {"V\xC3\xA9nus", 5},                          // é, two bytes, one column
      {"\xE5\x8C\x97\xE6\xA5\xB5\xE6\x98\x9F", 6},  // 北極星, each two columns wide
      {"e\xCC\x81", 1},                             // e and a combining acute accent
      {"\\x01", 4},                                 // an escape as it is shown
  };
  for (const auto& c : cases)
    EXPECT_EQ(karvelo::display_columns(c.text), c.columns) << c.text;
}

// A sight book's labels in any script keep the fix's columns in line: the
// time column starts at the same column on every row.
TEST(HostileBook, LabelsOutsideAsciiKeepTheColumns) {
  TempDir dir;
  const std::string book = written(dir, "labels.csv",
                                   "body,time,gha,dec,ho\n"
                                   "Sun,2024-06-03T01:10:00Z,10,20,40\n"
                                   "V\xC3\xA9nus,2024-06-03T01:10:00Z,100,-10,30\n"
                                   "\xE5\x8C\x97\xE6\xA5\xB5\xE6\x98\x9F,2024-06-03T01:10:00Z,"
                                   "50,30,65\n");
  const CliRun r = run({"fix", book, "--dr", "40N", "30W"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_GE(lines.size(), 4u);
  const auto time_column = [](const std::string& line) {
    const std::size_t at = line.find("2024-06-03T01:10:00Z");
    return at == std::string::npos ? at
                                   : karvelo::display_columns(std::string_view(line).substr(0, at));
  };
  const std::size_t column = time_column(lines[1]);
  ASSERT_NE(column, std::string::npos) << lines[1];
  EXPECT_EQ(time_column(lines[2]), column) << lines[2];
  EXPECT_EQ(time_column(lines[3]), column) << lines[3];
}

// C1 controls, in UTF-8 or as the bytes of an 8-bit character set, and the
// marks that turn text around are shown as escapes, as the C0 controls
// are: neither a message nor a table writes them as they came. Other bytes
// that are not UTF-8 are text in the locale's 8-bit set and stay.
TEST(ControlEscaped, ShowsEveryByteThatIsNotPlainText) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"Vega", "Vega"},
      {"V\xC3\xA9nus", "V\xC3\xA9nus"},
      {"a\x1b[2Jb", "a\\x1b[2Jb"},
      {"\xFF\xFE", "\xFF\xFE"},  // Latin-1, not UTF-8
      {"x\x85y", "x\\x85y"},     // NEL in an 8-bit set
      {"x\xC3", "x\xC3"},        // a character cut short
      {"\xC2\x9B"
       "31m",
       "\\u009b31m"},  // CSI as a C1 control
      {"ab\xE2\x80\xAE"
       "cd",
       "ab\\u202ecd"},                   // right-to-left override
      {"\xE2\x81\xA6x", "\\u2066x"},     // left-to-right isolate
      {"\xE2\x80\x94", "\xE2\x80\x94"},  // an em dash is text
  };
  for (const auto& c : cases)
    EXPECT_EQ(karvelo::control_escaped(c.text), c.shown) << c.text;
}

TEST(ControlEscaped, AnArgumentThatIsNotTextReachesTheMessageEscaped) {
  const CliRun r = run({"almanac",
                        "\xFF\x9B"
                        "31m"});
  EXPECT_TRUE(refused(r, "BODY '\xFF\\x9b31m'"));
}

// A day typed without its leading zeros is the same day, and the form
// names it as the almanac writes a day, in every view.
TEST(HostileDates, ADayWithoutLeadingZerosIsNamedInFull) {
  for (const char* format : {"text", "json"}) {
    const CliRun typed =
        run({"noon", "--dr", "41N", "70W", "--date", "2024-6-2", "--format", format});
    const CliRun full =
        run({"noon", "--dr", "41N", "70W", "--date", "2024-06-02", "--format", format});
    ASSERT_EQ(typed.status, 0) << typed.err;
    EXPECT_EQ(typed.out, full.out) << format;
  }
  for (const char* format : {"text", "csv", "json"}) {
    const CliRun typed = run({"almanac", "--lunars", "2024-6-2", "--format", format});
    const CliRun full = run({"almanac", "--lunars", "2024-06-02", "--format", format});
    ASSERT_EQ(typed.status, 0) << typed.err;
    EXPECT_EQ(typed.out, full.out) << format;
  }
  EXPECT_TRUE(refused(run({"noon", "--dr", "89N", "70W", "--date", "2024-12-1"}), "on 2024-12-01"));
  EXPECT_TRUE(
      refused(run({"plan", "--dr", "80N", "0E", "--twilight", "evening", "--date", "2024-6-21"}),
              "twilight on 2024-06-21"));
}

// A NUL byte in a book's cell ended the message at the byte ("row 2: hs
// '3" and nothing more): it is shown as an escape and the message runs on.
TEST(HostileBook, ANulInACellKeepsTheWholeMessage) {
  TempDir dir;
  const std::string book = written(dir, "nul.csv",
                                   std::string("body,time,hs\nVega,2024-06-03T01:10:00Z,3") + '\0' +
                                       "0\nVega,2024-06-03T01:11:00Z,30\n");
  const CliRun r = run({"fix", book, "--dr", "40N", "70W"});
  EXPECT_TRUE(refused(r, "row 2: hs '3\\x000': not an angle"));
}

// A log's fix_from is the log's own text, shown in the table of fixes: an
// escape sequence in it was written to the terminal as it came, and a word
// outside ASCII pulled the column after it to the left.
TEST(HostileBook, ALogsTextReachesTheTableEscapedAndInLine) {
  TempDir dir;
  const std::string log = written(dir, "log.csv",
                                  "time,course,speed,fix_lat,fix_lon,fix_from\n"
                                  "2024-06-01T12:00Z,90,6,38N,30W,\"g\x1b[31mps\"\n"
                                  "2024-06-01T18:00Z,,,38N,29W,\xC3\xA9toiles\n"
                                  "2024-06-02T00:00Z,,,38N,28W,sights\n");
  const CliRun r = run({"track", log});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("g\\x1b[31mps"), std::string::npos) << r.out;
  // The column after the word, in the columns the screen shows.
  const auto after = [&](const std::string& word) {
    const std::size_t at = r.out.find(word);
    if (at == std::string::npos) return std::string::npos;
    const std::size_t line = r.out.rfind('\n', at) + 1;
    const std::size_t next = r.out.find_first_not_of(' ', at + word.size());
    return karvelo::display_columns(std::string_view(r.out).substr(line, next - line));
  };
  EXPECT_EQ(after("\xC3\xA9toiles"), after("sights")) << r.out;
}

// The log's words go out again in its JSON, which is UTF-8: a cell that
// is not UTF-8 is refused as a sight book's label is, where the JSON
// carried the byte as it came.
TEST(HostileBook, ALogsWordsAreUtf8) {
  TempDir dir;
  for (const char* column : {"fix_from", "note"}) {
    const std::string log = written(dir, std::string(column) + ".csv",
                                    std::string("time,course,speed,fix_lat,fix_lon,") + column +
                                        "\n2024-06-01T12:00Z,90,6,38N,30W,g\xFFps\n"
                                        "2024-06-01T18:00Z,,,38N,29W,\n");
    EXPECT_TRUE(refused(run({"track", log, "--format", "json"}),
                        std::string("row 2: ") + column + ": not valid UTF-8"));
  }
}

// Formulas that take tan L of the DR's latitude meet the pole: no command
// prints an overflow or NaN for it and calls that a success.
TEST(HostilePositions, ADrAtThePoleGivesNoNumberPastAllBounds) {
  const CliRun equal = run({"noon", "--dr", "90N", "0E", "--equal-altitudes",
                            "22:10@2024-06-02T06:00Z", "22:10@2024-06-02T18:00Z"});
  EXPECT_TRUE(refused(equal, "outside the two times"));
  const CliRun polaris =
      run({"polaris", "--hs", "41:32.4", "--time", "2024-06-02T01:10:00Z", "--dr", "90N", "180E"});
  ASSERT_EQ(polaris.status, 0) << polaris.err;
  EXPECT_EQ(polaris.out.find('%'), std::string::npos) << polaris.out;
}

// --log with an empty name is not --log left out: the run is refused,
// with or without a command, rather than starting without a log or
// running the command.
TEST(LogFileName, EmptyIsRefused) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--log", ""},
        std::vector<std::string>{"--log", "", "page", "41", "35"}}) {
    std::ostringstream out, err;
    const karvelo::cli::Outcome o =
        karvelo::cli::run_arguments(args, out, err, karvelo::cli::TextStyle{});
    EXPECT_FALSE(o.interactive);
    EXPECT_EQ(o.status, karvelo::cli::kUsageStatus);
    EXPECT_TRUE(out.str().empty()) << out.str();
    EXPECT_NE(err.str().find("--log '': empty"), std::string::npos) << err.str();
  }
}

}  // namespace
