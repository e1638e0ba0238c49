// `karvelo almanac --table` and the year's book: each table's rows named
// as the README gives them, the stars against `karvelo almanac STAR`, the
// Polaris tables against `karvelo polaris`, the altitude tables against
// `karvelo ho`, and the book read back with poppler's pdfinfo, pdftotext
// and pdftohtml.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "almanac/ephemeris.h"
#include "almanac/time.h"
#include "cli_run.h"
#include "core/angles.h"
#include "draw/almanac_book.h"
#include "draw/almanac_sheet.h"
#include "drawing_files.h"
#include "fix/almanac_year.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::CliRun;
using Json = nlohmann::json;

CliRun almanac(const std::vector<std::string>& args) {
  return karvelo::testing::run(karvelo::testing::with({"almanac"}, args));
}

Json json_of(const CliRun& r) {
  EXPECT_EQ(r.status, 0) << r.err;
  return Json::parse(r.out);
}

Json table(const std::string& name, const std::string& year = "2024") {
  return json_of(almanac({"--table", name, "--year", year, "--format", "json"}));
}

std::string decimal(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10f", x);
  return text;
}

TEST(AlmanacTables, AnIncrementsRowNamesItsArgumentsAndValues) {
  const Json j = json_of(almanac({"--table", "increments", "--format", "json"}));
  EXPECT_EQ(j["table"], "increments");
  const Json& row = j["rows"][15 * 60 + 30];
  EXPECT_TRUE(row["minute"].is_number_integer());
  EXPECT_EQ(row["minute"], 15);
  EXPECT_EQ(row["second"], 30);
  EXPECT_DOUBLE_EQ(row["sun"].get<double>(), 3.875);
  EXPECT_NEAR(row["aries"].get<double>() * 60, 3 * 60 + 53.1, 0.05);
  EXPECT_NEAR(row["moon"].get<double>() * 60, 3 * 60 + 41.9, 0.05);
  EXPECT_EQ(row["sun_text"], "3°52.5'");
  const CliRun csv = almanac({"--table", "increments", "--format", "csv"});
  ASSERT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n")),
            "minute,second,sun,aries,moon,sun_text,aries_text,moon_text");
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 3601);
}

TEST(AlmanacTables, APhaseRowGivesItsKeyAndMinute) {
  const Json rows = table("phases")["rows"];
  ASSERT_GE(rows.size(), 48u);
  // The full Moon of 25 January 2024, 17:54 UT.
  EXPECT_EQ(rows[3]["phase"], "full");
  EXPECT_EQ(rows[3]["time"], "2024-01-25T17:54Z");
}

TEST(AlmanacTables, TheEquationOfTimeIsTheDailyPagesInMinutesAndSeconds) {
  const Json rows = table("equation-of-time")["rows"];
  ASSERT_EQ(rows.size(), 366u);
  const Json& day = rows[31 + 10];  // 11 February, printed 14m 12s, the Sun late
  EXPECT_EQ(day["date"], "2024-02-11");
  EXPECT_EQ(day["eqn_12_text"], "\u221214:12");
  const Json page = json_of(almanac({"--day", "2024-02-11", "--format", "json"}));
  EXPECT_EQ(day["eqn_12"].get<double>(), page["sun"]["eqn_of_time_12"].get<double>());
  EXPECT_EQ(day["eqn_12_text"], page["sun"]["eqn_of_time_12_text"]);
  const Json planets = table("planets")["rows"];
  ASSERT_EQ(planets.size(), 48u);
  EXPECT_EQ(planets[0]["planet"], "Venus");
  EXPECT_EQ(planets[0]["visibility"], "morning");
}

TEST(AlmanacTables, TheStarsAreTheAlmanacsAtMidMonth) {
  const Json rows = table("stars")["rows"];
  ASSERT_EQ(rows.size(), 58u * 12);
  struct Case {
    const char* name;
    int month;
  };
  for (const Case& c : {Case{"Vega", 3}, Case{"Polaris", 11}, Case{"Acrux", 7}}) {
    SCOPED_TRACE(c.name);
    const Json* found = nullptr;
    for (const Json& row : rows) {
      if (row["name"] == c.name && row["month"] == c.month) found = &row;
    }
    ASSERT_NE(found, nullptr);
    char time[32];
    std::snprintf(time, sizeof time, "2024-%02d-15T00:00:00Z", c.month);
    const Json one = json_of(almanac({c.name, time, "--format", "json"}));
    EXPECT_NEAR((*found)["sha"].get<double>(), one["sha"].get<double>(), 1e-9);
    EXPECT_NEAR((*found)["dec"].get<double>(), one["dec"].get<double>(), 1e-9);
    EXPECT_DOUBLE_EQ((*found)["mag"].get<double>(), one["mag"].get<double>());
    EXPECT_EQ((*found)["sha_text"], one["sha_text"]);
  }
}

TEST(AlmanacTables, ThePolarisTablesAreThePolarisCommandsTerms) {
  const Json rows = table("polaris")["rows"];
  // A sight at mid-March 2024 from 40 N, at the longitude that puts LHA
  // Aries at 35 degrees: the middle of its column.
  const char* time = "2024-03-15T00:00:00Z";
  const almanac::Moment m = almanac::moment_from_utc(almanac::parse_time(time).utc);
  const double gha_aries = almanac::aries_position(m).gha;
  const double lon = std::remainder(35 - gha_aries, 360.0);
  const CliRun r = karvelo::testing::run(
      {"polaris", "--hs", "40", "--time", time, "--dr", "40", decimal(lon), "--format", "json"});
  const Json p = json_of(r);
  ASSERT_NEAR(p["table"]["lha_aries"].get<double>(), 35, 1e-6);
  double a0 = NAN, a1 = NAN, a2 = NAN, zn = NAN;
  for (const Json& row : rows) {
    if (row["lha_aries"] != 35) continue;
    if (row["part"] == "a0") a0 = row["a0"];
    if (row["part"] == "a1" && row["lat"] == 40) a1 = row["a1"];
    if (row["part"] == "a2" && row["month"] == 3) a2 = row["a2"];
    if (row["part"] == "azimuth" && row["lat"] == 40) zn = row["azimuth"];
  }
  EXPECT_NEAR(a0, p["table"]["a0"].get<double>(), 1e-6);
  EXPECT_NEAR(a1, p["table"]["a1"].get<double>(), 1e-6);
  EXPECT_NEAR(a2, p["table"]["a2"].get<double>(), 1e-6);
  // The azimuth of the year's mean place, against the command's at the
  // sight's own place and latitude: the same to the table's tenth.
  EXPECT_NEAR(std::remainder(zn - p["zn"].get<double>(), 360.0), 0, 0.05);
}

// The line of a critical table that holds `x`.
const Json& line_at(const Json& rows, const std::string& part, double x) {
  for (const Json& row : rows) {
    if (row["part"] == part && x >= row["from"].get<double>() && x < row["to"].get<double>())
      return row;
  }
  static const Json kNone = Json::object();
  ADD_FAILURE() << part << " holds no line at " << x;
  return kNone;
}

TEST(AlmanacTables, TheAltitudeTablesAgreeWithHoWithinTheirRounding) {
  const Json rows = table("altitude")["rows"];
  constexpr double kRounding = 0.05 + 1e-9;  // a tenth's half
  for (double hs : {10.2, 17.75, 33.3, 61.0, 88.5}) {
    SCOPED_TRACE(hs);
    const Json ho = json_of(
        karvelo::testing::run({"ho", "--body", "vega", "--hs", decimal(hs), "--format", "json"}));
    EXPECT_NEAR(line_at(rows, "stars", hs)["corr"].get<double>(), ho["total"].get<double>() * 60,
                kRounding);
    // The Sun in January, its SD that day against the table's half-year's.
    const char* time = "2024-01-20T12:00:00Z";
    const Json sun = json_of(karvelo::testing::run(
        {"ho", "--body", "sun", "--hs", decimal(hs), "--time", time, "--format", "json"}));
    const double sd_day =
        almanac::sun_position(almanac::moment_from_utc(almanac::parse_time(time).utc)).sd.value() *
        60;
    const double shift = sd_day - sun_seasons(2024).winter_sd;
    EXPECT_NEAR(line_at(rows, "sun_lower_winter", hs)["corr"].get<double>() + shift,
                sun["total"].get<double>() * 60, kRounding + 1e-6);
  }
  // The Moon: the table's line at the apparent altitude, between the two
  // columns of HP about the Moon's HP at the moment.
  const char* moon_time = "2024-03-20T06:00:00Z";
  const double hp =
      json_of(almanac({"moon", moon_time, "--format", "json"}))["hp"].get<double>() * 60;
  for (int ha : {8, 25, 47, 72}) {
    for (const char* limb : {"lower", "upper"}) {
      SCOPED_TRACE(std::to_string(ha) + " " + limb);
      const Json ho =
          json_of(karvelo::testing::run({"ho", "--body", "moon", "--hs", std::to_string(ha),
                                         "--time", moon_time, "--limb", limb, "--format", "json"}));
      const std::string part = std::string("moon_") + limb;
      const double below = std::floor(hp * 2) / 2, above = below + 0.5;
      double at_below = NAN, at_above = NAN;
      for (const Json& row : rows) {
        if (row["part"] != part || row["ha"] != ha) continue;
        if (row["hp"] == below) at_below = row["corr"];
        if (row["hp"] == above) at_above = row["corr"];
      }
      const double table = at_below + (at_above - at_below) * (hp - below) / 0.5;
      EXPECT_NEAR(table, ho["total"].get<double>() * 60, kRounding);
    }
  }
  for (const char* eye : {"1.5", "4", "12.5", "27"}) {
    SCOPED_TRACE(eye);
    const Json ho = json_of(karvelo::testing::run({"ho", "--body", "vega", "--hs", "30", "--eye",
                                                   std::string(eye) + "m", "--format", "json"}));
    EXPECT_NEAR(line_at(rows, "dip", std::stod(eye))["corr"].get<double>(),
                ho["dip"].get<double>() * 60, kRounding);
  }
}

TEST(AlmanacTables, BadRequestsAreRefusedWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--table", "nope"}, "--table 'nope'"},
      {{"--table", "stars", "--year", "3000"}, "--year '3000'"},
      {{"--table", "stars", "--year", "24x"}, "--year '24x'"},
      {{"--year", "2024"}, "--plot book.pdf"},
      {{"--year", "2024", "--plot", "book.svg"}, "a .pdf"},
      {{"--year", "2024", "--plot", "book.pdf", "--paper", "a5"}, "--paper 'a5'"},
      {{"--table", "stars", "--plot", "x.pdf"}, "--plot 'x.pdf'"},
      {{"--table", "stars", "--day", "2024-01-01"}, "--table 'stars'"},
      {{"--table", "stars", "vega"}, "--table 'stars'"},
      {{"--paper", "letter"}, "--paper 'letter': give --table NAME"},
      {{"--year", "2024", "--dr", "41N", "70W"}, "--year '2024'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    EXPECT_TRUE(karvelo::testing::refused(almanac(c.args), c.says));
  }
}

// A poppler tool's standard output, or nothing where it is missing.
std::string tool_output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>/dev/null").c_str(), "r"),
                                             pclose);
  std::string out;
  if (!pipe) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
    out.append(buffer, n);
  return out;
}

bool have_poppler() {
  const std::string found =
      tool_output("for t in pdfinfo pdftotext pdftohtml; do command -v $t; done");
  return std::count(found.begin(), found.end(), '\n') == 3;
}

std::string page_text(const std::string& pdf, int page) {
  return tool_output("pdftotext -layout -f " + std::to_string(page) + " -l " +
                     std::to_string(page) + " '" + pdf + "' -");
}

// The book of 2023 (365 days: its last opening holds two, and the day
// after is 1 January 2024), drawn once for the tests that read it.
class AlmanacBook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new karvelo::testing::TempDir;
    const CliRun r = almanac({"--year", "2023", "--plot", dir_->file("book.pdf")});
    const CliRun letter =
        almanac({"--year", "2023", "--plot", dir_->file("letter.pdf"), "--paper", "letter"});
    status_ = r.status ? r.status : letter.status;
    err_ = r.err + letter.err;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(status_, 0) << err_;
    if (!have_poppler()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) not installed";
  }
  static std::string pdf() { return dir_->file("book.pdf"); }
  static karvelo::testing::TempDir* dir_;
  static int status_;
  static std::string err_;
};

karvelo::testing::TempDir* AlmanacBook::dir_ = nullptr;
int AlmanacBook::status_ = 0;
std::string AlmanacBook::err_;

TEST_F(AlmanacBook, ItsPagesAreThePlansAndNothingWentToStandardError) {
  EXPECT_TRUE(err_.empty()) << err_;  // no terminal, no progress bar
  const std::string info = tool_output("pdfinfo '" + pdf() + "'");
  const AlmanacYear year = compute_almanac_year(2023);
  const BookPlan plan = plan_almanac_book(year, kA4Portrait);
  // A title, its back, the contents, 122 openings of two pages, then the
  // tables.
  EXPECT_EQ(year.openings.size(), 122u);
  EXPECT_NE(info.find("Pages:           " + std::to_string(plan.pages) + "\n"), std::string::npos)
      << info;
  EXPECT_NE(info.find("Title:           Nautical almanac 2023"), std::string::npos);
  EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos);
  ASSERT_EQ(plan.contents.size(), 9u);
  EXPECT_EQ(plan.contents[0].title, "Daily pages");
  EXPECT_EQ(plan.contents[0].page, 4);
  ASSERT_EQ(plan.contents[0].children.size(), 12u);
  EXPECT_EQ(plan.contents[0].children[1].title, "February");
  EXPECT_EQ(plan.contents[0].children[1].page, 4 + 2 * (31 / 3));
  // Every part starts on the page the contents give, with its tables.
  const std::pair<const char*, const char*> starts[] = {
      {"Stars", "SHA of the stars"},
      {"Polaris tables", "Polaris: a0"},
      {"Increments and corrections", "0m and 1m"},
      {"Altitude correction tables", "Sun, lower limb"},
      {"Conversion of arc to time", "arc to time"},
      {"Phases of the Moon", "Full Moon"},
      {"Visibility of the planets", "Venus"},
      {"Equation of time", "2023-01-01"},
  };
  for (const auto& [title, holds] : starts) {
    SCOPED_TRACE(title);
    const std::string name = title;
    const auto part = std::find_if(plan.contents.begin(), plan.contents.end(),
                                   [&name](const BookEntry& e) { return e.title == name; });
    ASSERT_NE(part, plan.contents.end());
    EXPECT_NE(page_text(pdf(), part->page).find(holds), std::string::npos);
    EXPECT_NE(page_text(pdf(), 3).find(title), std::string::npos);  // in the contents
  }
}

TEST_F(AlmanacBook, AnOpeningIsTwoFacingPagesWithTheDayAftersMoon) {
  // The left page on an even page, facing the right as a book binds them.
  const std::string left = page_text(pdf(), 4), right = page_text(pdf(), 5);
  EXPECT_NE(left.find("2023-01-01 to 2023-01-03"), std::string::npos);
  EXPECT_NE(left.find("ARIES, VENUS, MARS, JUPITER, SATURN, STARS"), std::string::npos);
  EXPECT_NE(left.find("Moonrise, moonset 2023-01-04"), std::string::npos);
  EXPECT_NE(left.find("Polaris"), std::string::npos);
  EXPECT_NE(right.find("SUN AND MOON, TIMES"), std::string::npos);
  EXPECT_NE(right.find("2023-01-03  TIMES (UT)"), std::string::npos);
  // Its page number, the last line at the foot.
  const auto foot = right.find_last_not_of(" \n\f");
  ASSERT_NE(foot, std::string::npos);
  const auto line = right.find_last_of('\n', foot) + 1;
  const std::string last_line = right.substr(line, foot + 1 - line);
  EXPECT_EQ(last_line.substr(last_line.find_first_not_of(' ')), "5");
  // The last opening, 30 and 31 December, gives 1 January of the next year.
  const std::string last = page_text(pdf(), 4 + 2 * 121);
  EXPECT_NE(last.find("2023-12-30 to 2023-12-31"), std::string::npos);
  EXPECT_NE(last.find("Moonrise, moonset 2024-01-01"), std::string::npos);
}

// A word poppler finds on a page, and its box in points.
struct Word {
  double x0, y0, x1, y1;
  std::string text;
};

std::vector<std::vector<Word>> words_by_page(const std::string& bbox_html) {
  std::vector<std::vector<Word>> pages;
  const std::regex word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::size_t at = 0;
  while ((at = bbox_html.find("<page ", at)) != std::string::npos) {
    const std::size_t end = bbox_html.find("</page>", at);
    const std::string page = bbox_html.substr(at, end - at);
    pages.emplace_back();
    for (std::sregex_iterator it(page.begin(), page.end(), word), last; it != last; ++it)
      pages.back().push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                              std::stod((*it)[4]), (*it)[5]});
    at = end;
  }
  return pages;
}

// That no word on the pages is set smaller than `smallest` points, and no
// two overlap.
void expect_legible(const std::vector<std::vector<Word>>& pages,
                    double smallest = kBookSmallestFont);

TEST_F(AlmanacBook, NoTypeIsSmallerThanSixPointsAndNoWordsOverlap) {
  for (const std::string& file : {pdf(), dir_->file("letter.pdf")}) {
    SCOPED_TRACE(file);
    const std::vector<std::vector<Word>> pages =
        words_by_page(tool_output("pdftotext -bbox '" + file + "' -"));
    ASSERT_GT(pages.size(), 250u);
    expect_legible(pages);
  }
}

void expect_legible(const std::vector<std::vector<Word>>& pages, double smallest) {
  // A word's box in the book's font stands 1.164 times its size.
  constexpr double kBoxPerPoint = 1.164;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    std::vector<Word> words = pages[p];
    for (const Word& w : words)
      ASSERT_GE((w.y1 - w.y0) / kBoxPerPoint, smallest - 0.01)
          << "page " << p + 1 << ": '" << w.text << "'";
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.x0 < b.x0; });
    for (std::size_t i = 0; i < words.size(); ++i) {
      for (std::size_t j = i + 1; j < words.size() && words[j].x0 < words[i].x1 - 0.3; ++j) {
        const bool across =
            std::min(words[i].y1, words[j].y1) - std::max(words[i].y0, words[j].y0) > 0.5;
        ASSERT_FALSE(across) << "page " << p + 1 << ": '" << words[i].text << "' and '"
                             << words[j].text << "'";
      }
    }
  }
}

TEST_F(AlmanacBook, TheOutlineLeadsToEveryPartAndMonth) {
  const std::string xml = tool_output("pdftohtml -xml -i -stdout '" + pdf() + "'");
  const auto outline = xml.find("<outline>");
  ASSERT_NE(outline, std::string::npos);
  const std::string tree = xml.substr(outline);
  for (const char* title :
       {"Contents", "Daily pages", "January", "December", "Stars", "Polaris tables",
        "Increments and corrections", "Altitude correction tables", "Conversion of arc to time",
        "Phases of the Moon", "Visibility of the planets", "Equation of time"}) {
    EXPECT_NE(tree.find(std::string(">") + title + "</item>"), std::string::npos) << title;
  }
  EXPECT_NE(tree.find("page=\"4\">Daily pages"), std::string::npos);
}

// The book of 2026, whose leap-second table ends on 30 June: the title's
// back says how the times rest on a model past it, with the line the text
// gives for the year's last day; the pages of days past the table carry
// their opening's line at the foot, those before carry none; and the notes
// keep the book legible on the smaller paper.
TEST(AlmanacBookPastTheTable, SaysSoOnTheTitlesBackAndOnEveryPagePastIt) {
  if (!have_poppler()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) not installed";
  karvelo::testing::TempDir dir;
  const std::string pdf = dir.file("book.pdf");
  const CliRun r = almanac({"--year", "2026", "--plot", pdf, "--paper", "letter"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The text's line for a moment, its last line.
  const auto line_at = [](const std::string& moment) {
    const std::vector<std::string> lines = karvelo::testing::lines_of(almanac({"sun", moment}).out);
    EXPECT_EQ(lines.back().rfind("Past the leap-second table", 0), 0u) << moment;
    return lines.back();
  };
  const std::string back = page_text(pdf, 2);
  EXPECT_NE(back.find("UT1 = UTC to 2026-06-30"), std::string::npos) << back;
  EXPECT_NE(back.find(line_at("2026-12-31T12:00Z")), std::string::npos) << back;
  // 27 to 29 June, then 30 June to 2 July (its middle day past the table).
  for (const int page : {4 + 2 * 59, 5 + 2 * 59}) {
    EXPECT_NE(page_text(pdf, page).find("2026-06-27 to 2026-06-29"), std::string::npos);
    EXPECT_EQ(page_text(pdf, page).find("leap-second"), std::string::npos) << page;
  }
  for (const int page : {4 + 2 * 60, 5 + 2 * 60}) {
    EXPECT_NE(page_text(pdf, page).find("2026-06-30 to 2026-07-02"), std::string::npos);
    EXPECT_NE(page_text(pdf, page).find(line_at("2026-07-01T12:00Z")), std::string::npos) << page;
  }
  EXPECT_NE(page_text(pdf, 4 + 2 * 121).find("Past the leap-second table"), std::string::npos);
  const std::vector<std::vector<Word>> pages =
      words_by_page(tool_output("pdftotext -bbox '" + pdf + "' -"));
  ASSERT_GT(pages.size(), 250u);
  expect_legible(pages);
}

// The single day's sheet sets no type below 6 points, none overlapping,
// and all of it on the sheet within its edges: the left page's last star,
// the times' last latitude and the Moon's line beneath them (poppler
// leaves out what falls off the page), within the table and past it.
TEST(AlmanacSheet, ADaysTypeIsSixPointsOrMoreAndAllOfItOnTheSheet) {
  if (!have_poppler()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) not installed";
  for (const std::string day : {"2024-06-02", "2040-06-02"}) {
    SCOPED_TRACE(day);
    karvelo::testing::TempDir dir;
    const std::string pdf = dir.file("day.pdf");
    const CliRun r = almanac({"--day", day, "--plot", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::vector<Word>> pages =
        words_by_page(tool_output("pdftotext -bbox '" + pdf + "' -"));
    ASSERT_EQ(pages.size(), 1u);
    expect_legible(pages, kDailySheetSmallestFont);
    for (const Word& w : pages[0]) {
      EXPECT_TRUE(w.x0 >= 12 && w.y0 >= 12 && w.x1 <= kA4Landscape.width_pt - 12 &&
                  w.y1 <= kA4Landscape.height_pt - 12)
          << "'" << w.text << "' at " << w.x0 << ", " << w.y0;
    }
    const std::string text = page_text(pdf, 1);
    for (const char* last : {"Polaris", "60\u00B0S", "Moon: age", "Hours of UT"})
      EXPECT_NE(text.find(last), std::string::npos) << last;
  }
}

TEST(AlmanacPng, ADailyPagesPngIsDrawnLargeEnoughToRead) {
  karvelo::testing::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int width, height;
  };
  // A4 landscape: 200 pixels per inch unless --dpi says otherwise.
  const Case cases[] = {
      {{"--day", "2024-06-01", "--days", "3"}, 2339, 1654},
      {{"--day", "2024-06-01"}, 2339, 1654},
      {{"--day", "2024-06-01", "--dpi", "150"}, 1754, 1240},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file("page.png");
    const CliRun r = almanac(karvelo::testing::with(c.args, {"--plot", path}));
    ASSERT_EQ(r.status, 0) << r.err;
    // The PNG's IHDR: the signature, the chunk's length and type, then the
    // width and height, big-endian.
    const std::string bytes = karvelo::testing::read_file(path);
    ASSERT_GE(bytes.size(), 24u);
    ASSERT_EQ(bytes.substr(1, 3), "PNG");
    auto word = [&bytes](std::size_t at) {
      int v = 0;
      for (std::size_t i = at; i < at + 4; ++i)
        v = v * 256 + static_cast<unsigned char>(bytes[i]);
      return v;
    };
    EXPECT_EQ(word(16), c.width);
    EXPECT_EQ(word(20), c.height);
  }
  EXPECT_TRUE(karvelo::testing::refused(
      almanac({"--day", "2024-06-01", "--plot", dir.file("p.pdf"), "--dpi", "150"}),
      "--dpi '150'"));
  EXPECT_TRUE(karvelo::testing::refused(
      almanac({"--day", "2024-06-01", "--plot", dir.file("p.png"), "--dpi", "20"}), "--dpi '20'"));
  EXPECT_TRUE(karvelo::testing::refused(almanac({"sun", "--dpi", "300"}), "--dpi '300'"));
}

TEST(AlmanacBookWrite, AFailedWriteLeavesNoFileAndFails) {
  karvelo::testing::TempDir dir;
  const std::string path = dir.file("missing/book.pdf");
  const CliRun r = almanac({"--year", "2024", "--plot", path});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
  EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
}  // namespace karvelo::cli
