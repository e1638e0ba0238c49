// The command line against the interactive program: for each command a
// table of inputs run both ways, the text lines equal to the screen's; the
// JSON and CSV read back to the computed numbers; the drawings of --plot;
// and bad arguments.
#include "cli/cli.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/menu.h"
#include "cli_run.h"
#include "core/answers.h"
#include "core/intercept.h"
#include "core/page.h"
#include "drawing_files.h"
#include "fake_terminal.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::FakeTerminal;
using karvelo::testing::lines_of;

using karvelo::testing::CliRun;
using karvelo::testing::run;
using karvelo::testing::with;

// The screen's text for a line: trailing blanks are not kept by the model.
std::string screen_form(std::string line) {
  // Only blanks go: a carriage return at the end of a line would stay. The empty() test comes
  // first because back() must not be called on an empty string, which is what a line of nothing
  // but blanks becomes.
  while (!line.empty() && line.back() == ' ')
    line.pop_back();
  return line;
}

// The command's text output, checked to succeed.
std::vector<std::string> cli_lines(const std::vector<std::string>& args) {
  const CliRun r = run(args);
  // EXPECT, not ASSERT: an ASSERT can't be used in a function that returns a value. A failed
  // command therefore still hands back whatever lines it printed, so a caller that indexes the
  // result should check its size first.
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = lines_of(r.out);
  for (std::string& line : lines)
    line = screen_form(line);
  return lines;
}

// --- page -----------------------------------------------------------------

struct PageCase {
  const char* what;
  // The angles are kept as the text typed at the prompts. The same strings joined with a colon
  // make the command's arguments, so one row of the table drives both programs.
  const char* lat_deg;
  const char* lat_min;
  const char* relation;  // "S" or "C"
  const char* lha_deg;
  const char* lha_min;
  const char* round;  // "Y" or "N"
  // Not a prompt of item 1: on the screen side it is switched by a menu key, on the command line
  // by --dsd.
  bool dsd;
};

const PageCase kPageCases[] = {
    {"the defaults", "30", "33", "S", "319", "27", "Y", false},
    {"the defaults unrounded", "30", "33", "S", "319", "27", "N", false},
    {"a contrary page crossing to same name", "31", "0", "C", "41", "0", "Y", false},
    {"a contrary page at the horizon from the start", "31", "0", "C", "100", "0", "Y", false},
    {"rows skipped below the horizon", "31", "0", "S", "100", "0", "Y", false},
    {"the dsd columns and the marker", "31", "0", "S", "5", "0", "Y", true},
    {"the dsd columns on a crossing page", "31", "0", "C", "41", "0", "Y", true},
};

// Turns "30", "33" into "30:33" and adds an option only for the answers "C", "Y" and dsd. Same
// name and unrounded have no option of their own here, so these cases also check that they are the
// command's defaults.
std::vector<std::string> page_args(const PageCase& c) {
  std::vector<std::string> args = {"page", std::string(c.lat_deg) + ":" + c.lat_min,
                                   std::string(c.lha_deg) + ":" + c.lha_min};
  if (std::string(c.relation) == "C") args.push_back("--contrary");
  if (std::string(c.round) == "Y") args.push_back("--round");
  if (c.dsd) args.push_back("--dsd");
  return args;
}

// The screen of item 1 when the key check after printed row `escape_after`
// reads Escape (-1: no Escape, the whole page).
Screen page_screen(const PageCase& c, int escape_after) {
  FakeTerminal term;
  // The toggle must be typed at the menu before item 1 is chosen, because after the "1" the keys
  // answer the prompts of the page.
  if (c.dsd) term.type("8\r");
  term.type("1\r");
  // The order of this list is the order in which the program asks; an answer out of place would go
  // to the wrong prompt.
  for (const char* answer : {c.lat_deg, c.lat_min, c.relation, c.lha_deg, c.lha_min, c.round})
    term.type(answer).type("\r");
  // The key comes due halfway between two multiples of 0.2, so it can't tie with a check that
  // falls on a multiple. For escape_after 18 that is 3.7, between 3.6 and 3.8.
  if (escape_after >= 0) term.type_at(0.2 * escape_after + 0.1, "\x1b");
  run_program(term);
  return term.screen();
}

// Rows 4 up to the "PRESS ENTER" line: the rows area as it stands.
std::vector<std::string> rows_area(const Screen& s) {
  std::vector<std::string> rows;
  // Row 24 is left out because it holds the status line, which is compared on its own. The prompt
  // ends the area early when fewer rows stand above it.
  for (int r = 4; r <= 23 && s.row(r) != "PRESS ENTER TO CONTINUE ?"; ++r)
    rows.push_back(s.row(r));
  return rows;
}

TEST(CliPage, TextLinesAreTheScreenLines) {
  for (const PageCase& c : kPageCases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> cli = cli_lines(page_args(c));
    // Three heading lines and at least one row: the indexing and the iterator arithmetic below
    // rely on it.
    ASSERT_GE(cli.size(), 4u);
    // The header, titles and units, and the status line after a crossing.
    const Screen whole = page_screen(c, -1);
    for (int r = 1; r <= 3; ++r)
      EXPECT_EQ(cli[r - 1], whole.row(r));
    // The screen decides whether there was a crossing: its status row is blank on a page without
    // one. The text output then has that status as its last line, which must be cut off before the
    // rows are compared.
    const bool crossing = !whole.row(24).empty();
    if (crossing) {
      EXPECT_EQ(cli.back(), whole.row(24));
    }
    const std::vector<std::string> body(cli.begin() + 3, cli.end() - (crossing ? 1 : 0));
    // The rows area seen at several points of the page: each window is the
    // stretch of the printed lines that ends with the last row printed.
    int printed = 0;
    // The rule of dashes drawn at a crossing is a line of the body but not a printed row, so it is
    // not counted.
    for (const std::string& line : body)
      printed += line.rfind("-----", 0) == 0 ? 0 : 1;
    // Running n up to printed + 18 makes the last step reach or pass the row count, so min()
    // always brings in the final row, even on a page of fewer than 18 rows. With 91 rows n goes
    // 18, 36, 54, 72, 90, 108 and `last` ends at 90.
    for (int n = 18; n < printed + 18; n += 18) {
      const int last = std::min(n, printed - 1);
      const std::vector<std::string> window = rows_area(page_screen(c, last));
      int end = -1;  // the body index of printed row `last`
      // Walks the body until printed row `last` is reached. A rule moves `end` on but not `row`,
      // so the two drift apart by one after a crossing: with a rule at body index 52, printed row
      // 52 is found at index 53. The loop stops on the row itself, before a rule that may follow
      // it.
      for (int i = 0, row = -1; i < static_cast<int>(body.size()) && row < last; ++i) {
        if (body[i].rfind("-----", 0) != 0) ++row;
        end = i;
      }
      ASSERT_FALSE(window.empty());
      // Without this bound a window longer than the lines printed so far would put the start of
      // the slice before body.begin().
      ASSERT_LE(window.size(), static_cast<std::size_t>(end + 1));
      // The slice is as long as the window and ends with body[end] included, so the comparison
      // holds for however many lines the screen kept, rules among them.
      const std::vector<std::string> slice(body.begin() + end + 1 - window.size(),
                                           body.begin() + end + 1);
      EXPECT_EQ(window, slice) << "up to printed row " << last;
    }
  }
}

TEST(CliPage, CsvHasOneRowPerPrintedDeclination) {
  const CliRun r = run({"page", "31", "100", "--round", "--format", "csv"});
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> lines = lines_of(r.out);
  // The same page worked directly: latitude 31, LHA 100, not contrary, rounded, matching the
  // arguments above.
  const PageResult page = compute_page({31, 100, false, true});
  int printed = 0;
  // Rows skipped below the horizon are still present in the computed page but get no CSV line, so
  // they must be left out of the expected count. The one added below is for the heading line.
  for (const PageRow& row : page.rows)
    printed += row.skipped ? 0 : 1;
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(printed) + 1);
  EXPECT_EQ(lines[0].rfind("dec,name,t_angle,hc,d,z,", 0), 0u);
  // The first printed row: declination 17, its Hc read back exactly.
  const std::string& first = lines[1];
  EXPECT_EQ(first.rfind("17,same,100,", 0), 0u) << first;
  const std::size_t hc_at = std::string("17,same,100,").size();
  // from_chars stops at the comma after the number. The result is compared with ==, not within a
  // tolerance, so the CSV has to give enough digits for the double to come back unchanged.
  double hc = 0;
  std::from_chars(first.data() + hc_at, first.data() + first.size(), hc);
  EXPECT_EQ(hc, page.rows[17].entry.hc);
  EXPECT_NE(first.find(",\"17\","), std::string::npos);
  // lines_of leaves the carriage return in place, which shows that the CSV rows end in CR LF.
  EXPECT_EQ(first.substr(first.size() - 1), "\r");
}

TEST(CliPage, JsonReadsBackToTheComputedNumbers) {
  const CliRun r = run({"page", "31", "41", "--contrary", "--round", "--format", "json"});
  ASSERT_EQ(r.status, 0);
  const nlohmann::json json = nlohmann::json::parse(r.out);
  const PageResult page = compute_page({31, 41, true, true});
  // ASSERT, because the loop below indexes json["rows"] by declination. On this page no row is
  // skipped, so index and declination agree from 0 to 90.
  ASSERT_EQ(json["rows"].size(), 91u);
  for (int d = 0; d < kPageRows; ++d) {
    const nlohmann::json& row = json["rows"][d];
    EXPECT_EQ(row["dec"].get<double>(), page.rows[d].dec);
    EXPECT_EQ(row["hc"].get<double>(), page.rows[d].entry.hc);
    EXPECT_EQ(row["z"].get<double>(), page.rows[d].entry.z);
    EXPECT_EQ(row["dsd"].get<double>(), page.rows[d].entry.dsd);
    // The crossing lies between 51 and 52: up to 51 the values are for contrary name, from 52 on
    // for same name.
    EXPECT_EQ(row["name"], d < 52 ? "contrary" : "same");
  }
  EXPECT_EQ(json["crossing"]["dec"].get<double>(), 52);
  // Past the crossing the angle is the supplement of the one asked for: 180 - 41 = 139.
  EXPECT_EQ(json["crossing"]["t_angle"].get<double>(), 139);
  EXPECT_EQ(json["rows"][52]["text"], " 52    0 26.0  +49.6    23.8");
}

// --- --book -----------------------------------------------------------------

// A row of the page's text, its cells read back as whole tenths of a minute.
struct PrintedRow {
  int dec = 0;
  // In tenths of a minute, so that differences are exact integers: 52 degrees 02.8' is 52 * 600 +
  // 28 = 31228.
  long hc = 0;  // the Hc cell, signed
  long d = 0;   // the d cell, signed
  // True for the rows printed after the rule of dashes, where the page has changed from contrary
  // to same name.
  bool below_crossing = false;
};

long tenths_of(const std::string& minutes) {
  // Rounds instead of truncating, since a decimal such as 23.7 has no exact double and its product
  // with 10 may fall just short of the whole number.
  return std::lround(std::stod(minutes) * 10);
}

bool crossed_here(const std::string& line) {
  // A row can't match, because it begins with its declination in the first three columns.
  return line.rfind("-----", 0) == 0;
}

// Reads the rows of `karvelo page` text: Hc in columns 5 to 13 (sign, three
// degree positions, a blank, the minutes), d in columns 16 to 20.
std::vector<PrintedRow> printed_rows(const std::vector<std::string>& lines) {
  std::vector<PrintedRow> rows;
  // Once set it stays set: a page is read from top to bottom and the rows after the rule all lie
  // below the crossing.
  bool crossed = false;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (crossed_here(line)) crossed = true;
    // Passes over the rule, the status line and lines too short to hold a d cell. The rule has
    // already set `crossed` by now, so the order of these two statements matters. The length test
    // also keeps the substr calls below within the line.
    if (line.size() < 20 || line.rfind(" LAT", 0) == 0 || crossed_here(line)) continue;
    PrintedRow row;
    row.dec = std::stoi(line.substr(0, 3));
    const std::string hc = line.substr(4, 9);
    // For the row " 21   52 02.8  +23.8    95.2" the cell is "  52 02.8": degrees " 52", minutes
    // "02.8", so 31228 tenths. The sign is read apart from the digits, because an altitude of
    // minus 0 degrees and some minutes would lose it in the integer 0.
    const long hc_tenths = std::stol(hc.substr(1, 3)) * 600 + tenths_of(hc.substr(5, 4));
    row.hc = hc[0] == '-' ? -hc_tenths : hc_tenths;
    const std::string d = line.substr(15, 5);
    row.d = (d[0] == '-' ? -1 : 1) * tenths_of(d.substr(1));
    row.below_crossing = crossed;
    rows.push_back(row);
  }
  return rows;
}

// Chosen so that the d column is tested with rising and falling altitudes, on both sides of a
// crossing, and on pages whose first printed row is not declination 0.
const std::vector<std::vector<std::string>> kBookPages = {
    {"page", "31", "41"},                 // same name
    {"page", "30:33", "319:27"},          // same name, unrounded
    {"page", "31", "41", "--contrary"},   // a crossing at 52
    {"page", "31", "100", "--contrary"},  // the horizon at declination 0
    {"page", "31", "100"},                // rows skipped below the horizon
    {"page", "62", "40", "--contrary"},   // a crossing at 23, high latitude
    {"page", "12", "75", "--contrary", "--dsd"},
};

TEST(CliBook, DIsTheDifferenceOfThePrintedHcCells) {
  for (const std::vector<std::string>& args : kBookPages) {
    SCOPED_TRACE(args[1] + " " + args[2] + " " + (args.size() > 3 ? args[3] : ""));
    const std::vector<PrintedRow> rows = printed_rows(cli_lines(with(args, {"--book"})));
    int checked = 0;
    // Stops one short of the end: the last row printed has no following row to take a difference
    // with.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
      const PrintedRow& row = rows[i];
      const PrintedRow& next = rows[i + 1];
      // The difference means something only between neighbouring declinations, so a gap in the
      // rows ends the test here.
      ASSERT_EQ(next.dec, row.dec + 1);
      // Across the crossing the book carries the altitude on below the
      // horizon: the contrary-name Hc there is the same-name one negated.
      const long next_hc = next.below_crossing && !row.below_crossing ? -next.hc : next.hc;
      EXPECT_EQ(row.d, next_hc - row.hc) << "dec " << row.dec;
      ++checked;
    }
    // Guards against a pass with nothing compared, as would happen if the row reader found no
    // rows.
    EXPECT_GE(checked, 40);
  }
}

// Where the two d differ they differ by a tenth; the page's own d is the
// exact difference rounded (to 0.001 degree, then to 0.1'), within 0.08' of
// it, and only the d cells change.
TEST(CliBook, BothDsShownWhereTheyDiffer) {
  int differing = 0;
  for (const std::vector<std::string>& args : kBookPages) {
    SCOPED_TRACE(args[1] + " " + args[2]);
    const std::vector<std::string> page = cli_lines(args);
    const std::vector<std::string> book = cli_lines(with(args, {"--book"}));
    ASSERT_EQ(page.size(), book.size());
    const CliRun json_run = run(with(args, {"--format", "json"}));
    const nlohmann::json json = nlohmann::json::parse(json_run.out);
    const std::vector<PrintedRow> page_rows = printed_rows(page);
    const std::vector<PrintedRow> book_rows = printed_rows(book);
    // The JSON leaves out the skipped rows too, so index i means the same row in both, though on a
    // page with skipped rows it is not the declination.
    ASSERT_EQ(page_rows.size(), json["rows"].size());
    for (std::size_t i = 0; i < page_rows.size(); ++i) {
      const double exact = json["rows"][i]["d"].get<double>() * 60;
      // The JSON gives d in degrees, hence the factor 60 above. The bound is the sum of two half
      // steps: 0.0005 degree is 0.03', and half of 0.1' is 0.05', together 0.08'. The 1e-9 covers
      // floating-point error.
      EXPECT_LE(std::fabs(static_cast<double>(page_rows[i].d) / 10 - exact), 0.08 + 1e-9)
          << page_rows[i].dec;
      // Degrees to tenths of a minute is a factor of 600: 23.8' is stored as 23.8 / 60 and comes
      // back as 238.
      EXPECT_EQ(std::lround(json["rows"][i]["d_book"].get<double>() * 600), book_rows[i].d);
      if (page_rows[i].d == book_rows[i].d) continue;
      ++differing;
      EXPECT_EQ(std::labs(page_rows[i].d - book_rows[i].d), 1) << page_rows[i].dec;
    }
    for (std::size_t i = 0; i < page.size(); ++i) {
      std::string a = page[i];
      std::string b = book[i];
      // Cuts columns 16 to 20, the d cell, out of both lines, so that whatever else differs still
      // fails. A differing line too short for a d cell is compared whole, and the length test
      // keeps replace() from throwing on a position past its end.
      if (page[i] != book[i] && a.size() > 20) {
        a.replace(15, 5, "");
        b.replace(15, 5, "");
      }
      EXPECT_EQ(a, b) << i;
    }
  }
  // If --book had no effect the two outputs would be equal and the checks above would pass, so a
  // minimum number of differing rows is required over the whole set of pages.
  EXPECT_GE(differing, 20);
}

TEST(CliBook, CsvAndJsonCarryTheBooksDWithAndWithoutTheOption) {
  const CliRun csv = run({"page", "31", "41", "--format", "csv"});
  ASSERT_EQ(csv.status, 0);
  const std::vector<std::string> lines = lines_of(csv.out);
  EXPECT_NE(lines[0].find(",d_book,d_book_text"), std::string::npos) << lines[0];
  // Declination 21: the page's d +23.7, the book's 52°26.6' - 52°02.8'.
  EXPECT_NE(lines[22].rfind(",\"+23.7\","), std::string::npos) << lines[22];
  EXPECT_EQ(lines[22].substr(lines[22].size() - 8), "\"+23.8\"\r") << lines[22];
  // The CSV has both values of d in their own columns, so the option must leave it unchanged byte
  // for byte.
  EXPECT_EQ(run({"page", "31", "41", "--format", "csv", "--book"}).out, csv.out);
  const nlohmann::json json =
      nlohmann::json::parse(run({"page", "31", "41", "--book", "--format", "json"}).out);
  EXPECT_EQ(json["inputs"]["book"], true);
  EXPECT_NEAR(json["rows"][21]["d_book"].get<double>() * 60, 23.8, 1e-12);
  // Unlike the number fields, the row's text does follow the option: here it shows +23.8 where the
  // page without --book has +23.7.
  EXPECT_EQ(json["rows"][21]["text"], " 21   52 02.8  +23.8    95.2");
}

// The intercept with --book takes the table d the page prints for its AP,
// and its d correction from that.
TEST(CliBook, InterceptTakesTheBooksTableD) {
  struct Case {
    std::vector<std::string> sight;
    std::vector<std::string> page;  // the AP's page
    // The whole degrees of the declination, used below as an index into the page's rows. That
    // works because these two pages print from declination 0 without a gap.
    int ap_dec;
    const char* d;  // the table d and the d correction, page's and book's
    const char* d_corr;
    const char* book_d;
    const char* book_d_corr;
  };
  // The 54' of declination make the tenth in d show in the correction as well: 0.9 * 23.7 = 21.33
  // against 0.9 * 23.8 = 21.42, and 0.9 * 48.0 = 43.20 against 0.9 * 47.9 = 43.11. With GHA 41 and
  // longitude 0 the LHA is 41, which is the page named beside each sight.
  const Case cases[] = {
      {{"--lat", "31N", "--lon", "0:00E", "--dec", "21:54N", "--gha", "41", "--ho", "52:20"},
       {"page", "31", "41"},
       21,
       "+23.7",
       "+21.3",
       "+23.8",
       "+21.4"},
      {{"--lat", "31N", "--lon", "0:00E", "--dec", "26:54S", "--gha", "41", "--ho", "20"},
       {"page", "31", "41", "--contrary"},
       26,
       "-48.0",
       "-43.2",
       "-47.9",
       "-43.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sight[5]);
    const std::vector<std::string> args = with({"intercept"}, c.sight);
    const std::vector<std::string> plain = cli_lines(args);
    const std::vector<std::string> book = cli_lines(with(args, {"--book"}));
    ASSERT_EQ(plain.size(), 19u);
    ASSERT_EQ(book.size(), 19u);
    EXPECT_NE(plain[7].find(std::string(" d = ") + c.d + "'"), std::string::npos) << plain[7];
    EXPECT_NE(plain[8].find(std::string("=    ") + c.d_corr + "'"), std::string::npos) << plain[8];
    EXPECT_NE(book[7].find(std::string(" d = ") + c.book_d + "'"), std::string::npos) << book[7];
    EXPECT_NE(book[8].find(std::string("=    ") + c.book_d_corr + "'"), std::string::npos)
        << book[8];
    const nlohmann::json sight =
        nlohmann::json::parse(run(with(args, {"--book", "--format", "json"})).out);
    const nlohmann::json page = nlohmann::json::parse(run(with(c.page, {"--format", "json"})).out);
    // Two separate runs must give the identical number, with no tolerance. The page is run without
    // --book, since its JSON has d_book either way.
    EXPECT_EQ(sight["table_d"], page["rows"][c.ap_dec]["d_book"]);
    EXPECT_EQ(sight["book"], true);
  }
}

// --- sight ----------------------------------------------------------------

struct SightCase {
  const char* what;
  const char* lat;  // degrees and minutes typed, then the name
  const char* lat_min;
  const char* lat_name;
  const char* dec;
  const char* dec_min;
  const char* dec_name;
  const char* lha;
  const char* lha_min;
};

// The names decide between same and contrary, and the LHA on either side of 180 between a body to
// the east and one to the west. The last row puts the declination at 90 and the LHA at 180, the
// ends of their ranges.
const SightCase kSightCases[] = {
    {"the defaults", "30", "33", "N", "15", "22", "N", "319", "27"},
    {"contrary name, west", "41", "20.5", "S", "12", "15", "N", "35", "40"},
    {"south, same name", "33", "50", "S", "20", "5", "S", "300", "0"},
    {"poles clamped", "0", "0", "N", "90", "0", "N", "180", "0"},
};

TEST(CliSight, TextLinesAreTheScreenLines) {
  for (const SightCase& c : kSightCases) {
    SCOPED_TRACE(c.what);
    FakeTerminal term;
    term.type("2\r");
    for (const char* answer :
         {c.lat, c.lat_min, c.lat_name, c.dec, c.dec_min, c.dec_name, c.lha, c.lha_min})
      term.type(answer).type("\r");
    run_program(term);
    // Each angle is written in a different accepted form: "30:33N", "15d22mN" after an equals
    // sign, and "319 27" with a blank. The screen gets the same values as separate answers.
    const std::vector<std::string> cli =
        cli_lines({"sight", "--lat", std::string(c.lat) + ":" + c.lat_min + c.lat_name,
                   "--dec=" + std::string(c.dec) + "d" + c.dec_min + "m" + c.dec_name, "--lha",
                   std::string(c.lha) + " " + c.lha_min});
    ASSERT_EQ(cli.size(), 6u);
    for (int r = 1; r <= 6; ++r)
      EXPECT_EQ(cli[r - 1], term.screen().row(r)) << r;
  }
}

TEST(CliSight, JsonReadsBackToTheComputedNumbers) {
  const CliRun r =
      run({"sight", "--lat", "30:33N", "--dec", "15:22N", "--lha", "319:27", "--format", "json"});
  ASSERT_EQ(r.status, 0);
  const nlohmann::json json = nlohmann::json::parse(r.out);
  // The last field repeats the minutes of the declination, 22, on their own, next to the
  // declination already joined into degrees.
  const SightResult s = compute_sight(
      {angle_magnitude(30, 33), "N", angle_magnitude(15, 22), "N", angle_magnitude(319, 27), 22});
  EXPECT_EQ(json["hc"].get<double>(), s.entry.hc);
  EXPECT_EQ(json["z"].get<double>(), s.entry.z);
  EXPECT_EQ(json["zn"].get<double>(), s.zn);
  EXPECT_EQ(json["hc_text"], "49\u00B058.0'");
  EXPECT_EQ(json["lines"][3], " Hc =  49\u00B058.0'");
}

// --- intercept ------------------------------------------------------------

struct InterceptCase {
  const char* what;
  // Typed at the menu ahead of item 3, with a return after each key; an empty string leaves the
  // corrections as they are at the start.
  const char* toggles;               // menu keys typed first
  // In order: latitude, declination and Ho, each as degrees, minutes and name or sign; GHA as
  // degrees and minutes; longitude as degrees, minutes and name. An empty answer takes the
  // prompt's default.
  std::vector<std::string> answers;  // the fourteen prompts
  std::vector<std::string> args;
};

// Where the answers are left empty the arguments spell out the program's defaults, since the
// command has no defaults for them. The later rows also use signed angles: "-0:10" for 0 10 W,
// "-5:30" for 5 30 S and "-0:20" for a negative Ho, so a minus sign must survive zero degrees.
const InterceptCase kInterceptCases[] = {
    {"the defaults",
     "",
     {"", "", "", "", "", "", "", "", "", "", "", "", "", ""},
     {"--lat", "30:33N", "--lon", "150:44W", "--dec", "15:22N", "--gha", "110:11", "--ho", "50"}},
    {"a southern contrary-name sight",
     "",
     {"40", "45", "s", "10", "15", "N", "31", "10", "+", "330", "30", "60", "10", "e"},
     {"--lat", "S40:45", "--lon", "60:10E", "--dec", "10:15N", "--gha", "330:30", "--ho", "31:10"}},
    {"both toggles off",
     "6\r7\r",
     {"", "", "", "", "", "", "", "", "", "", "", "", "", ""},
     {"--lat", "30:33N", "--lon", "150:44W", "--dec", "15:22N", "--gha", "110:11", "--ho", "50",
      "--no-z-corr", "--no-dsd-corr"}},
    {"the AP across Greenwich",
     "",
     {"", "", "", "", "", "", "", "", "", "10", "40", "0", "10", "W"},
     {"--lat", "30:33N", "--lon", "-0:10", "--dec", "15:22N", "--gha", "10:40", "--ho", "50"}},
    {"a negative Ho and a southern declination",
     "",
     {"12", "0", "N", "5", "30", "S", "0", "20", "-", "95", "0", "20", "0", "W"},
     {"--lat", "12N", "--lon", "20W", "--dec", "-5:30", "--gha", "95", "--ho", "-0:20"}},
};

TEST(CliIntercept, TextLinesAreTheScreenLines) {
  for (const InterceptCase& c : kInterceptCases) {
    SCOPED_TRACE(c.what);
    FakeTerminal term;
    term.type(c.toggles).type("3\r");
    for (const std::string& answer : c.answers)
      term.type(answer).type("\r");
    run_program(term);
    std::vector<std::string> args = {"intercept"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const std::vector<std::string> cli = cli_lines(args);
    ASSERT_EQ(cli.size(), 19u);
    // The text output starts with what the screen has in row 2, hence the offset of 2 and the 19
    // lines checked above.
    for (int r = 2; r <= 20; ++r)
      EXPECT_EQ(cli[r - 2], term.screen().row(r)) << r;
  }
}

TEST(CliIntercept, JsonReadsBackToTheComputedNumbersAndTheApLetter) {
  const CliRun r = run({"intercept", "--lat", "30:33N", "--lon", "0:10W", "--dec", "15:22N",
                        "--gha", "10:40", "--ho", "50", "--format", "json"});
  ASSERT_EQ(r.status, 0);
  const nlohmann::json json = nlohmann::json::parse(r.out);
  InterceptRequest s;
  s.dr_lat = angle_magnitude(30, 33);
  s.lat_name = "N";
  s.body_dec = angle_magnitude(15, 22);
  s.dec_name = "N";
  s.dec_min = 22;
  s.ho = 50;
  s.ho_sign = "+";
  s.gha = angle_magnitude(10, 40);
  // Longitude is signed, west negative, and the name is passed as well.
  s.dr_lon = -angle_magnitude(0, 10);
  s.dr_lon_name = "W";
  const InterceptResult x = compute_intercept(s);
  // The assumed longitude makes the LHA a whole degree: 10 40 plus 0 20 E is 11. The DR longitude
  // is 0 10 W, so the AP falls on the other side of Greenwich and its letter must come from the
  // AP, not from the DR position.
  EXPECT_EQ(json["ap_lon"].get<double>(), x.ap.shown_lon);
  EXPECT_EQ(json["ap_lon_name"], "E");
  EXPECT_EQ(json["ap_lon_text"], "0\u00B020.0'E");
  EXPECT_EQ(json["hc"].get<double>(), x.in.hc_corrected);
  EXPECT_EQ(json["intercept"].get<double>(), x.intercept);
  EXPECT_EQ(json["ep_lon"].get<double>(), x.end_point.lon);
  EXPECT_EQ(json["verify_zn"].get<double>(), x.verify.verify_zn);
}

// A given assumed position: the sight reduced from exactly there, its Hc
// and Zn those of the spherical triangle at that point (worked here by the
// cosine and azimuth formulas in double precision), the intercept from them.
TEST(CliIntercept, AGivenApIsReducedExactlyThere) {
  struct Case {
    const char *lat, *lon, *dec, *gha, *ho, *ap_lat, *ap_lon;
    double ap_lat_deg, ap_lon_deg;
  };
  // The expected AP is in signed degrees, north and east positive. The cases cover a north and a
  // south latitude, west and east longitudes, and an Ho with tenths of a minute.
  const Case cases[] = {
      {"30:33N", "150:44W", "15:22N", "110:11", "50", "30:30N", "150:50.3W", 30.5,
       -(150 + 50.3 / 60)},
      {"30:33S", "150:44E", "15:22N", "250:11", "30", "30:30S", "150:50.3E", -30.5,
       150 + 50.3 / 60},
      {"41:10N", "29:50W", "38:48N", "350:02.5", "30:04.2", "41:12.4N", "29:47.1W", 41 + 12.4 / 60,
       -(29 + 47.1 / 60)},
  };
  constexpr double kRad = 3.14159265358979323846 / 180;
  for (const Case& c : cases) {
    const CliRun r = run({"intercept", "--lat", c.lat, "--lon", c.lon, "--dec", c.dec, "--gha",
                          c.gha, "--ho", c.ho, "--ap", c.ap_lat, c.ap_lon, "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_NEAR(j["ap_lat"].get<double>(), c.ap_lat_deg, 1e-12) << c.ap_lat;
    EXPECT_NEAR(j["ap_lon"].get<double>(), c.ap_lon_deg, 1e-12) << c.ap_lon;
    const double lat = c.ap_lat_deg * kRad, dec = j["dec"].get<double>() * kRad;
    // East longitude is added. In the first case 110 11.0 - 150 50.3 = -40 39.3, the same angle as
    // the 319 20.7 printed further down; sine and cosine don't need it brought into 0 to 360.
    const double lha = (j["gha"].get<double>() + c.ap_lon_deg) * kRad;
    const double hc =
        std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(lha));
    // The bearing from north, positive towards east. atan2 gives it between -180 and 180, so a
    // westerly body comes out negative and is moved up by 360 below.
    double zn =
        std::atan2(-std::cos(dec) * std::sin(lha),
                   std::cos(lat) * std::sin(dec) - std::sin(lat) * std::cos(dec) * std::cos(lha)) /
        kRad;
    if (zn < 0) zn += 360;
    EXPECT_NEAR(j["hc"].get<double>(), hc / kRad, 1e-9) << c.ap_lat;
    EXPECT_NEAR(j["zn"].get<double>(), zn, 1e-9) << c.ap_lat;
    // Hc minus Ho, in degrees: the value is negative when the observed altitude is the greater.
    EXPECT_NEAR(j["intercept"].get<double>(), hc / kRad - j["ho"].get<double>(), 1e-9);
    // No table interpolation: no table entry and no d, dsd or Z correction
    // in the output, and the declination shown at the AP is the real one.
    for (const char* key :
         {"table_hc", "table_d", "d_corr", "dsd_corr", "zd_corr", "dec_increment"})
      EXPECT_FALSE(j.contains(key)) << key;
    EXPECT_EQ(j["ap_dec"].get<double>(), j["dec"].get<double>()) << c.ap_lat;
  }
  // The screen shows the values the Hc was computed from, and no table line.
  const CliRun text = run({"intercept", "--lat", "30:33N", "--lon", "150:44W", "--dec", "15:22N",
                           "--gha", "110:11", "--ho", "50", "--ap", "30:30N", "150:50.3W"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("AP Dec =  15\u00B022.0'N"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("AP LHA = 319\u00B020.7'"), std::string::npos) << text.out;
  // These are what a reduction through the table would show: a declination cut to whole degrees, a
  // table line and corrections of zero.
  for (const char* unused : {"AP Dec =  15\u00B000.0'N", "Table:", "d = +00.0'", "(Dec 00.0')"})
    EXPECT_EQ(text.out.find(unused), std::string::npos) << unused << "\n" << text.out;
  // A latitude beyond 90 in the first of the two values of --ap is a usage error and must be named
  // with the text as given.
  const CliRun bad = run({"intercept", "--lat", "30N", "--lon", "150W", "--dec", "15N", "--gha",
                          "110", "--ho", "50", "--ap", "95N", "150W"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("--ap '95N'"), std::string::npos) << bad.err;
}

// --- correct --------------------------------------------------------------

struct CorrectCase {
  const char* dec_min;
  const char* d;
  const char* dsd;
};

TEST(CliCorrect, TextLinesAreTheScreenLines) {
  // The minutes run up to 60, which is still accepted; 61 is refused in the test of bad arguments
  // below. The second case passes a negative d as a separate argument, which must be read as the
  // value of --d and not as an option.
  const CorrectCase cases[] = {
      {"22", "29.9", "1.8"}, {"30", "-40", "2"}, {"45", "55.5", "4.4"}, {"60", "5", "0"}};
  for (const CorrectCase& c : cases) {
    FakeTerminal term;
    term.type("4\r").type(c.dec_min).type("\r").type(c.d).type("\r").type(c.dsd).type("\r");
    run_program(term);
    const std::vector<std::string> cli =
        cli_lines({"correct", "--dec-min", c.dec_min, "--d", c.d, "--dsd", c.dsd});
    ASSERT_EQ(cli.size(), 3u);
    // The result stands in screen rows 8 to 10, and the command prints just those three lines.
    for (int r = 8; r <= 10; ++r)
      EXPECT_EQ(cli[r - 8], term.screen().row(r)) << c.dec_min << " " << r;
  }
}

TEST(CliCorrect, CorrectedHcAndCsv) {
  // From 18.2' to 29.3' is a correction of 11.1': 22/60 of 29.9 is 10.96', and the small rest
  // comes from the dsd.
  EXPECT_EQ(
      cli_lines({"correct", "--dec-min", "22", "--d", "29.9", "--dsd", "1.8", "--hc", "49:18.2"})
          .back(),
      "CORRECTED Hc     =  49\u00B029.3'");
  const CliRun r = run({"correct", "--dec-min=30", "--d=-40", "--dsd=2", "--format=csv"});
  ASSERT_EQ(r.status, 0);
  // Half of -40 is exactly -20, so the text of the number can be compared directly. The prefix
  // stops there and leaves the later columns unchecked.
  EXPECT_EQ(lines_of(r.out).at(1).rfind("30,-40,2,-20,", 0), 0u) << r.out;
}

// --- --plot ---------------------------------------------------------------

using karvelo::testing::TempDir;

const std::vector<std::string> kDefaultIntercept = {"intercept", "--lat", "30:33N", "--lon",
                                                    "150:44W",   "--dec", "15:22N", "--gha",
                                                    "110:11",    "--ho",  "50"};

// The width and height a PNG's header gives.
std::pair<long, long> png_size(const std::string& bytes) {
  // A PNG has its 8-byte signature, then 8 bytes of length and type of the IHDR chunk, then width
  // and height, so 24 bytes are needed. Bytes that are no PNG give {0, 0}, which fails the
  // comparison in the caller.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  const auto be32 = [&bytes](std::size_t at) {
    long v = 0;
    // Big-endian, most significant byte first. The cast matters where char is signed: 1169 is the
    // bytes 04 91 hex, and 91 hex would count as -111 instead of 145, giving 913.
    for (std::size_t i = 0; i < 4; ++i)
      v = v * 256 + static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

bool svg_shows(const std::string& bytes, const std::string& label) {
  const karvelo::testing::SvgText svg = karvelo::testing::parse_svg(bytes);
  const std::vector<std::string> drawn = lines_of(svg.desc);
  // The label has to equal a whole line of the drawn text, not just occur in one, and the file
  // must parse as XML with svg as its root.
  return svg.well_formed && svg.root == "svg" &&
         std::find(drawn.begin(), drawn.end(), label) != drawn.end();
}

TEST(CliPlot, WritesTheDrawingAndPrintsTheTextUnchanged) {
  struct Case {
    std::vector<std::string> args;
    const char* file;
    // Looked at for the SVG cases alone; it is left empty for the others.
    const char* label;  // an SVG's drawn text to find
  };
  // Each kind of file is paired with different output formats, so that --plot is seen not to
  // depend on --format. "lop.PDF" checks that the extension is accepted in capitals.
  const Case cases[] = {
      // The end point the screen prints, marked on the sheet.
      {kDefaultIntercept, "lop.svg", "EP 30\u00B053.0'N 150\u00B036.1'W"},
      {with(kDefaultIntercept, {"--format", "json", "--no-dsd-corr"}), "lop.png", ""},
      {with(kDefaultIntercept, {"--format=csv"}), "lop.PDF", ""},
      {{"page", "41", "35", "--round"}, "page.pdf", ""},
      {{"page", "31", "41", "--contrary", "--dsd", "--format", "csv"},
       "page.svg",
       "USE SAME NAME BELOW"},
      {{"page", "31", "5", "--dsd", "--format", "json"}, "page.png", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new directory for each case, so that the list of entries below shows exactly what this one
    // run left behind, a leftover temporary file included.
    TempDir dir;
    const std::string path = dir.file(c.file);
    const CliRun plotted = run(with(c.args, {"--plot", path}));
    const CliRun plain = run(c.args);
    ASSERT_EQ(plotted.status, 0) << plotted.err;
    EXPECT_EQ(plotted.err, "");
    EXPECT_EQ(plotted.out, plain.out);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{c.file});
    const std::string bytes = karvelo::testing::read_file(path);
    // Case counts in this comparison, so ".PDF" and ".pdf" both reach the last branch, which
    // checks the PDF header.
    const std::string extension = std::filesystem::path(c.file).extension().string();
    if (extension == ".svg") {
      EXPECT_TRUE(svg_shows(bytes, c.label)) << c.label;
    } else if (extension == ".png") {
      EXPECT_EQ(png_size(bytes), std::make_pair(827L, 1169L));
    } else {
      EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    }
  }
}

TEST(CliPlot, DrawsTheSameResultTheTextPrints) {
  // A sight whose numbers differ from the default's in every field: the
  // sheet's caption holds the Hc, Zn, intercept and end point printed.
  TempDir dir;
  const std::vector<std::string> args = {"intercept", "--lat", "S40:45", "--lon", "60:10E", "--dec",
                                         "10:15N",    "--gha", "330:30", "--ho",  "31:10"};
  const CliRun r = run(with(args, {"--plot", dir.file("lop.svg"), "--format", "json"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json json = nlohmann::json::parse(r.out);
  const std::string svg = karvelo::testing::read_file(dir.file("lop.svg"));
  const std::string hc = json["hc_text"];
  const std::string intercept = json["intercept_text"];
  // Searched in the raw bytes of the file, so the caption's Hc must be written there exactly as in
  // the JSON text, degree sign and all.
  EXPECT_NE(svg.find("   Hc " + hc + "   Zn "), std::string::npos) << hc;
  EXPECT_TRUE(svg_shows(svg, "Intercept " + intercept + (json["toward"] ? ", Ho>Hc" : ", Ho<Hc")))
      << intercept;
}

TEST(CliPlot, AFailedDrawingPrintsNothingAndLeavesNoFile) {
  TempDir dir;
  // A directory already has the name of the drawing, so the file can't be put there.
  std::filesystem::create_directory(dir.path() / "taken.svg");
  // A FIFO no one reads: refused at once, never waited on nor replaced.
  ASSERT_EQ(mkfifo(dir.file("pipe.png").c_str(), 0600), 0);
  struct Case {
    std::string file;
    int status;
    const char* cause;
  };
  // The first three paths have a valid extension and fail on writing; the last two are refused for
  // the extension itself, before a file is made, and so count as usage errors.
  const Case cases[] = {
      {dir.file("missing/lop.png"), kWriteFailedStatus, "No such file or directory"},
      {dir.file("taken.svg"), kWriteFailedStatus, "Is a directory"},
      {dir.file("pipe.png"), kWriteFailedStatus, "a FIFO with no reader"},
      {dir.file("lop.jpg"), kUsageStatus, ".svg, .pdf or .png"},
      {dir.file("lop"), kUsageStatus, ".svg, .pdf or .png"},
  };
  for (const Case& c : cases) {
    for (const std::vector<std::string>& args :
         {kDefaultIntercept, std::vector<std::string>{"page", "41", "35"}}) {
      SCOPED_TRACE(args[0] + " " + c.file);
      const CliRun r = run(with(args, {"--plot", c.file}));
      EXPECT_EQ(r.status, c.status);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err.rfind("karvelo " + args[0] + ": ", 0), 0u) << r.err;
      EXPECT_NE(r.err.find("'" + c.file + "'"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(c.cause), std::string::npos) << r.err;
      // The first newline is the last character, so the message is one line. For an empty message
      // both sides would be npos, which is why the check of the prefix above is needed as well.
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
      // After each run the directory holds just the two entries made at the start: no drawing, no
      // partial file.
      EXPECT_EQ(dir.entries(), (std::vector<std::string>{"pipe.png", "taken.svg"}));
      // The list of entries compares names only; this makes sure that pipe.png was not replaced by
      // an ordinary file.
      EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "pipe.png"));
    }
  }
}

// --- the rest -------------------------------------------------------------

TEST(Cli, HelpAndVersionGoToStandardOutput) {
  struct HelpCase {
    std::vector<std::string> args;
    const char* usage;
  };
  for (const HelpCase& c : std::vector<HelpCase>{{{"--help"}, "Usage: karvelo [OPTIONS]"},
                                                 {{"page", "--help"}, "Usage: karvelo page "},
                                                 {{"sight", "-h"}, "Usage: karvelo sight "}}) {
    const CliRun r = run(c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(c.usage), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
  }
  const CliRun v = run({"--version"});
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(lines_of(v.out).at(0), "karvelo 3.9");
}

TEST(Cli, OptionsFollowGetoptLong) {
  const std::vector<std::string> expected =
      cli_lines({"sight", "--lat", "30:33N", "--dec", "15:22N", "--lha", "319:27"});
  EXPECT_EQ(cli_lines({"sight", "--lat=30:33N", "--dec=15:22N", "--lha=319:27"}), expected);
  // 319.45 is the same LHA as 319:27, since 0.45 * 60 = 27. The name may stand before or after the
  // angle.
  EXPECT_EQ(cli_lines({"sight", "--lat", "30°33'N", "--dec", "N15 22", "--lha", "319.45"}),
            expected);
  // Options may come before or after the positions, and "--" ends them, so that what follows is
  // taken as a position even if it starts with a dash.
  EXPECT_EQ(cli_lines({"page", "--round", "--", "41", "35"}),
            cli_lines({"page", "41", "35", "--round"}));
}

struct BadCase {
  std::vector<std::string> args;
  const char* names;  // what the message must name
};

TEST(Cli, BadArgumentsExitTwoWithOneLineNamingTheArgument) {
  // Beyond the ranges, these cover forms that don't go together: a name on the page's LAT, which
  // takes none; a sign and a name at once; a fraction of a degree followed by minutes; 60 minutes
  // in an angle; and an E on a declination. A missing option or position is named too.
  const BadCase cases[] = {
      {{"page", "95", "35"}, "LAT"},
      {{"page", "41", "361"}, "LHA"},
      {{"page", "-41", "35"}, "LAT"},
      {{"page", "N41", "35"}, "LAT"},
      {{"page", "41", "35", "--format", "xml"}, "--format"},
      {{"page", "41"}, "LHA"},
      {{"page", "41", "35", "--frob"}, "--frob"},
      {{"sight", "--lat", "41:60N", "--dec", "15N", "--lha", "3"}, "--lat"},
      {{"sight", "--lat", "-41N", "--dec", "15N", "--lha", "3"}, "--lat"},
      {{"sight", "--lat", "41N", "--dec", "15E", "--lha", "3"}, "--dec"},
      {{"sight", "--lat", "41N", "--dec", "15N", "--lha", "3x"}, "--lha"},
      {{"sight", "--lat", "41.5:20N", "--dec", "15N", "--lha", "3"}, "--lat"},
      {{"sight", "--lat", "41N", "--dec", "15N"}, "--lha"},
      {{"sight", "--lat"}, "--lat"},
      {{"intercept", "--lat", "30N", "--lon", "181E", "--dec", "15N", "--gha", "1", "--ho", "5"},
       "--lon"},
      {{"intercept", "--lat", "30N", "--lon", "1E", "--dec", "15N", "--gha", "1", "--ho", "91"},
       "--ho"},
      {{"intercept", "--lat", "30N", "--lon", "1E", "--dec", "15N", "--gha", "-1", "--ho", "5"},
       "--gha"},
      {{"correct", "--dec-min", "61", "--d", "3"}, "--dec-min"},
      {{"correct", "--dec-min", "20", "--d", "3..1"}, "--d"},
      {{"correct", "--dec-min", "20", "--d", "3", "--hc", "49:18.2N"}, "--hc"},
      {{"bogus"}, "bogus"},
  };
  for (const BadCase& c : cases) {
    const CliRun r = run(c.args);
    const std::string shown = c.args.at(0) + " " + (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_TRUE(karvelo::testing::refused(r, c.names)) << shown;
    // The message must also give an example of a right argument, whatever the kind of error.
    EXPECT_NE(r.err.find("e.g."), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace karvelo::cli
