// A run of daily pages against its days alone and against pages stored
// from an earlier build: one moment gives the same bytes however it is
// reached, and the text of a page does not move.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "drawing_files.h"

namespace karvelo::cli {
namespace {

std::string output_of(const std::vector<std::string>& args) {
  const testing::CliRun r = testing::run(args);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

std::vector<std::string> rows_of(const std::string& csv) {
  std::vector<std::string> rows;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);)
    rows.push_back(line);
  return rows;
}

std::string after(int days, const std::string& first) {
  // Dates within one month, as the cases below keep them.
  const int day = std::stoi(first.substr(8)) + days;
  return first.substr(0, 8) + (day < 10 ? "0" : "") + std::to_string(day);
}

struct RunCase {
  const char* name;
  const char* first;
};

class DayInARun : public ::testing::TestWithParam<RunCase> {};

TEST_P(DayInARun, IsTheDayAloneInEveryFormat) {
  // 2024-02-28's Venus GHA read 200.64665299874716 within a run from 02-27
  // and 200.6466530115799 alone; a run across a leap second (the end of
  // 2016) spaced its nodes from its first day.
  const std::string first = GetParam().first;
  const std::vector<std::string> csv =
      rows_of(output_of({"almanac", "--day", first, "--days", "6", "--format", "csv"}));
  std::vector<std::string> alone = {csv.front()};
  for (int day = 0; day < 6; ++day) {
    const std::vector<std::string> rows =
        rows_of(output_of({"almanac", "--day", after(day, first), "--format", "csv"}));
    EXPECT_EQ(rows.front(), csv.front());
    alone.insert(alone.end(), rows.begin() + 1, rows.end());
  }
  EXPECT_EQ(csv, alone);

  const nlohmann::json run = nlohmann::json::parse(
      output_of({"almanac", "--day", first, "--days", "6", "--format", "json"}));
  ASSERT_EQ(run["pages"].size(), 6u);
  for (int day = 0; day < 6; ++day) {
    const nlohmann::json page = nlohmann::json::parse(
        output_of({"almanac", "--day", after(day, first), "--format", "json"}));
    EXPECT_EQ(run["pages"][day], page) << after(day, first);
  }

  // The text's second opening is the opening of a run from its first day.
  const std::string six = output_of({"almanac", "--day", first, "--days", "6"});
  const std::string three = output_of({"almanac", "--day", after(3, first), "--days", "3"});
  ASSERT_GT(six.size(), three.size());
  EXPECT_EQ(six.substr(six.size() - three.size()), three);
}

INSTANTIATE_TEST_SUITE_P(Runs, DayInARun,
                         ::testing::Values(RunCase{"February2024", "2024-02-23"},
                                           RunCase{"AcrossALeapSecond", "2016-12-26"}),
                         [](const auto& c) { return std::string(c.param.name); });

struct TimesCase {
  const char* name;
  std::vector<std::string> where;  // the position and how it moves, the clock
};

class TimesOfDays : public ::testing::TestWithParam<TimesCase> {};

TEST_P(TimesOfDays, EachDayOfARunIsThatDayAloneInEveryFormat) {
  // --times DATE --days N: N days in one process, the places shared from
  // day to day; each day as --times gives it for that date alone.
  const std::vector<std::string> where = GetParam().where;
  const std::string first = "2024-06-27";  // across the month's end
  auto times = [&](const std::string& date, int days, const std::string& format) {
    std::vector<std::string> args = {"almanac", "--times", date};
    if (days > 1) args.insert(args.end(), {"--days", std::to_string(days)});
    args.insert(args.end(), {"--format", format});
    return output_of(testing::with(args, where));
  };
  const std::vector<std::string> dates = {"2024-06-27", "2024-06-28", "2024-06-29", "2024-06-30",
                                          "2024-07-01"};
  const nlohmann::json run = nlohmann::json::parse(times(first, 5, "json"));
  EXPECT_EQ(run["first"], first);
  EXPECT_EQ(run["days"], 5);
  ASSERT_EQ(run["times"].size(), dates.size());
  std::string text;
  std::vector<std::string> csv;
  for (std::size_t i = 0; i < dates.size(); ++i) {
    EXPECT_EQ(run["times"][i], nlohmann::json::parse(times(dates[i], 1, "json"))) << dates[i];
    text += (i ? "\n" : "") + times(dates[i], 1, "text");
    const std::vector<std::string> rows = rows_of(times(dates[i], 1, "csv"));
    if (i == 0) csv.push_back("date," + rows.front());
    for (std::size_t r = 1; r < rows.size(); ++r)
      csv.push_back(dates[i] + "," + rows[r]);
  }
  EXPECT_EQ(times(first, 5, "text"), text);
  EXPECT_EQ(rows_of(times(first, 5, "csv")), csv);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, TimesOfDays,
    ::testing::Values(TimesCase{"AtRest", {"--dr", "41:30N", "70:42W"}},
                      TimesCase{"InZoneTime", {"--dr", "33:52S", "151:12E", "--zone", "+10:00"}},
                      TimesCase{"UnderWay",
                                {"--dr", "41:30N", "70:42W", "--course", "090", "--speed", "12",
                                 "--dr-time", "2024-06-28T00:00Z"}},
                      TimesCase{"FarNorth", {"--dr", "69N", "19E"}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(TimesOfDays, ADaysCountOutOfRangeOrPastTheSpanIsRefused) {
  for (const auto& [days, says] : std::vector<std::pair<std::string, std::string>>{
           {"0", "--days '0'"}, {"367", "--days '367'"}, {"x", "--days 'x'"}}) {
    EXPECT_TRUE(testing::refused(
        testing::run({"almanac", "--times", "2024-06-02", "--days", days, "--dr", "40N", "70W"}),
        says));
  }
  EXPECT_TRUE(testing::refused(
      testing::run({"almanac", "--times", "2100-12-30", "--days", "3", "--dr", "40N", "70W"}),
      "span"));
}

struct StoredPage {
  const char* name;
  std::vector<std::string> args;
  const char* file;
};

class StoredPages : public ::testing::TestWithParam<StoredPage> {};

TEST_P(StoredPages, TheTextIsTheStoredTextByteForByte) {
  const StoredPage& p = GetParam();
  const std::string stored = testing::read_file(std::string(KARVELO_TEST_DATA_DIR) + "/" + p.file);
  ASSERT_FALSE(stored.empty()) << p.file;
  EXPECT_EQ(output_of(p.args), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, StoredPages,
    ::testing::Values(
        StoredPage{"Page2024June2", {"almanac", "--day", "2024-06-02"}, "page-2024-06-02.txt"},
        StoredPage{"Opening1900",
                   {"almanac", "--day", "1900-01-01", "--days", "3"},
                   "opening-1900-01-01.txt"},
        StoredPage{"OpeningOverALeapSecond",
                   {"almanac", "--day", "2016-12-30", "--days", "3"},
                   "opening-2016-12-30.txt"},
        StoredPage{"Opening2100",
                   {"almanac", "--day", "2100-12-29", "--days", "3"},
                   "opening-2100-12-29.txt"}),
    [](const auto& c) { return std::string(c.param.name); });

// A CSV's cells, a quoted one with its quotes (a text), an unquoted one a
// number or empty.
std::vector<std::vector<std::string>> cells_of(const std::string& csv) {
  std::vector<std::vector<std::string>> out;
  for (std::string row : rows_of(csv)) {
    if (!row.empty() && row.back() == '\r') row.pop_back();
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (const char ch : row) {
      if (ch == '"') quoted = !quoted;
      if (ch == ',' && !quoted) {
        cells.emplace_back();
      } else {
        cells.back() += ch;
      }
    }
    out.push_back(cells);
  }
  return out;
}

TEST(StoredPages, TheNumbersOfAStoredPageWithinATenThousandthOfAMinute) {
  // The CSV of 2016-12-31 (a day with a leap second at its end) as an
  // earlier build wrote it: every text the same, every number within
  // 0.0001' (degrees, or degrees an hour for v and d).
  const auto stored =
      cells_of(testing::read_file(std::string(KARVELO_TEST_DATA_DIR) + "/page-2016-12-31.csv"));
  const auto now = cells_of(output_of({"almanac", "--day", "2016-12-31", "--format", "csv"}));
  ASSERT_EQ(now.size(), stored.size());
  ASSERT_GT(stored.size(), 400u);
  for (std::size_t r = 0; r < stored.size(); ++r) {
    ASSERT_EQ(now[r].size(), stored[r].size()) << "row " << r;
    for (std::size_t c = 0; c < stored[r].size(); ++c) {
      const std::string& a = now[r][c];
      const std::string& b = stored[r][c];
      if (r == 0 || b.empty() || b.front() == '"') {
        EXPECT_EQ(a, b) << "row " << r << " cell " << c;
      } else {
        EXPECT_NEAR(std::stod(a), std::stod(b), 0.0001 / 60) << "row " << r << " cell " << c;
      }
    }
  }
}

}  // namespace
}  // namespace karvelo::cli
