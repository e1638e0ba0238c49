// What the commands write for other programs and for the eye, at the
// edges: numbers in plain decimal however small, a page's CSV and JSON
// carrying the same values cell for cell (the book's d among them), and
// the texts of values that round to a boundary (a bearing to 000.0°, an
// altitude or a declination to zero without a sign).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/fields.h"
#include "cli_run.h"
#include "drawing_files.h"
#include "reckoning.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::altitude_at;
using karvelo::testing::CliRun;
using karvelo::testing::LatLon;
using karvelo::testing::TempDir;
using karvelo::testing::with;

constexpr double kRad = 3.14159265358979323846 / 180;

std::string output_of(const std::vector<std::string>& args) {
  const CliRun r = karvelo::testing::run(args);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// The CSV's records, each a list of cells; quoted cells keep their quotes,
// so that a number and a text tell apart. Enough of RFC 4180 for our own
// output: no line breaks inside a cell.
std::vector<std::vector<std::string>> csv_cells(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (const char ch : line) {
      if (ch == '"') quoted = !quoted;
      if (ch == ',' && !quoted) {
        cells.emplace_back();
      } else {
        cells.back() += ch;
      }
    }
    rows.push_back(cells);
  }
  return rows;
}

std::string unquoted(const std::string& cell) {
  const bool quoted = cell.size() >= 2 && cell.front() == '"' && cell.back() == '"';
  return quoted ? cell.substr(1, cell.size() - 2) : cell;
}

// The JSON text with its strings blanked, so that only numbers, names of
// values and punctuation are left.
std::string without_strings(const std::string& json) {
  return std::regex_replace(json, std::regex(R"("(?:[^"\\]|\\.)*")"), "\"\"");
}

const std::regex kExponent(R"([0-9.][eE][-+]?[0-9])");

// The smallest magnitude other than zero among a JSON value's numbers.
double smallest(const nlohmann::json& j) {
  double least = HUGE_VAL;
  if (j.is_number_float() && j.get<double>() != 0) least = std::fabs(j.get<double>());
  if (j.is_structured()) {
    for (const auto& item : j)
      least = std::min(least, smallest(item));
  }
  return least;
}

struct Command {
  const char* name;
  std::vector<std::string> args;  // without --format
};

class PlainDecimal : public ::testing::TestWithParam<Command> {};

TEST_P(PlainDecimal, NoNumberInExponentFormAndEachReadsBackAsInJson) {
  const std::vector<std::string>& args = GetParam().args;
  const std::string json = output_of(with(args, {"--format", "json"}));
  EXPECT_FALSE(std::regex_search(without_strings(json), kExponent)) << json.substr(0, 2000);
  const nlohmann::json parsed = nlohmann::json::parse(json);
  // The case holds a value small enough for the fault to show.
  EXPECT_LT(smallest(parsed), 1e-4);
  const std::string csv = output_of(with(args, {"--format", "csv"}));
  bool tiny = false;
  for (const std::vector<std::string>& row : csv_cells(csv)) {
    for (const std::string& cell : row) {
      // Numbers only: not the texts, the header's names, flags or "same".
      if (cell.empty() || cell.find_first_of("-0123456789") != 0) continue;
      EXPECT_FALSE(std::regex_search(cell, kExponent)) << cell;
      const double x = std::strtod(cell.c_str(), nullptr);
      tiny = tiny || (x != 0 && std::fabs(x) < 1e-4);
    }
  }
  EXPECT_TRUE(tiny);
}

INSTANTIATE_TEST_SUITE_P(Commands, PlainDecimal,
                         ::testing::Values(
                             // Rows near the zenith and at the foot of the page.
                             Command{"page_on_the_equator", {"page", "0", "35"}},
                             // The EP's latitude is a rounding residue of 2e-15.
                             Command{"intercept_on_the_equator",
                                     {"intercept", "--lat", "0", "--lon", "0", "--dec", "0",
                                      "--gha", "0", "--ho", "50"}},
                             Command{"volume_on_the_equator", {"volume", "0-1", "35"}},
                             // The compass read as the Sun's bearing plus a
                             // variation given as that much west: a deviation
                             // of 3e-15, a rounding residue.
                             Command{"compass_without_deviation",
                                     {"compass", "--body", "sun", "--time", "2024-06-02T14:00:00Z",
                                      "--dr", "41N", "70W", "--compass", "107.46621109713062",
                                      "--variation", "0.3W"}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// "-28 12.3" as printed in a page's Hc cell, in minutes.
double printed_minutes(const std::string& text) {
  std::istringstream in(text);
  std::string degrees;
  double minutes = 0;
  in >> degrees >> minutes;
  const bool negative = degrees.front() == '-';
  const double total = std::fabs(std::stod(degrees)) * 60 + minutes;
  return negative ? -total : total;
}

class PageViews : public ::testing::TestWithParam<Command> {};

TEST_P(PageViews, CsvAndJsonCarryTheSameValuesCellForCell) {
  const std::vector<std::string>& args = GetParam().args;
  const auto csv = csv_cells(output_of(with(args, {"--format", "csv"})));
  const nlohmann::json json = nlohmann::json::parse(output_of(with(args, {"--format", "json"})));
  ASSERT_GE(csv.size(), 2u);
  const std::vector<std::string>& header = csv.front();
  const nlohmann::json& rows = json["rows"];
  ASSERT_EQ(csv.size() - 1, rows.size());
  int compared = 0, book_apart = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string>& cells = csv[i + 1];
    ASSERT_EQ(cells.size(), header.size()) << i;
    for (std::size_t c = 0; c < header.size(); ++c) {
      const std::string& name = header[c];
      if (!rows[i].contains(name)) continue;
      SCOPED_TRACE(name + " of row " + std::to_string(i));
      const nlohmann::json& value = rows[i][name];
      if (value.is_boolean()) {
        EXPECT_EQ(cells[c], value.get<bool>() ? "true" : "false");
      } else if (value.is_string()) {
        EXPECT_EQ(unquoted(cells[c]), value.get<std::string>());
      } else {
        // The same double, to the last bit.
        EXPECT_EQ(std::strtod(cells[c].c_str(), nullptr), value.get<double>());
      }
      ++compared;
    }
    book_apart += rows[i]["d_book"].get<double>() != rows[i]["d"].get<double>();
  }
  EXPECT_GT(compared, 10 * static_cast<int>(rows.size()));
  EXPECT_GT(book_apart, 0);
}

TEST_P(PageViews, TheCsvsBookDIsTheDifferenceOfThePrintedHc) {
  // The printed volumes' d: the next declination's printed Hc less this
  // one's, each already rounded to 0.1'.
  const auto csv = csv_cells(output_of(with(GetParam().args, {"--format", "csv"})));
  const std::vector<std::string>& header = csv.front();
  auto column = [&header](const char* name) {
    return std::find(header.begin(), header.end(), name) - header.begin();
  };
  const auto dec = column("dec"), name = column("name"), hc_text = column("hc_text"),
             d_book = column("d_book"), d_book_text = column("d_book_text");
  ASSERT_LT(static_cast<std::size_t>(d_book_text), header.size());
  int checked = 0;
  for (std::size_t i = 1; i + 1 < csv.size(); ++i) {
    const auto& row = csv[i];
    const auto& next = csv[i + 1];
    // Consecutive declinations of one name, as the printed column runs.
    if (std::stod(next[dec]) != std::stod(row[dec]) + 1 || next[name] != row[name]) continue;
    SCOPED_TRACE(row[dec]);
    const double book =
        printed_minutes(unquoted(next[hc_text])) - printed_minutes(unquoted(row[hc_text]));
    EXPECT_NEAR(std::strtod(row[d_book].c_str(), nullptr) * 60, book, 1e-9);
    EXPECT_NEAR(std::stod(unquoted(row[d_book_text])), book, 1e-9);
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageViews,
                         ::testing::Values(Command{"same_name", {"page", "41", "35", "--dsd"}},
                                           Command{"contrary_name",
                                                   {"page", "31", "41", "--contrary", "--dsd"}},
                                           Command{"equator", {"page", "0", "35"}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

std::string written(const TempDir& dir, const std::string& name, const std::string& text) {
  const std::string path = dir.file(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string reduced_row(const char* label, double gha, double dec, double ho) {
  return std::string(label) + ",2024-06-03T01:10:00Z," + number(gha) + "," + number(dec) + "," +
         number(ho) + "\n";
}

TEST(EdgeTexts, ABearingOf359Point96ReadsAs000Point0) {
  // Two sights that cross at 40°30'N 70°30'W, worked from a DR 60 NM on
  // 179.96° from there: the fix bears 359.96° from the DR.
  const LatLon fix{40.5, -70.5};
  const double back = 179.96 * kRad;
  const LatLon dr{fix.lat + std::cos(back), fix.lon + std::sin(back) / std::cos(40 * kRad)};
  std::string csv = "body,time,gha,dec,ho\n";
  csv += reduced_row("A", 100, 20, altitude_at(fix, 100, 20));
  csv += reduced_row("B", 30, 10, altitude_at(fix, 30, 10));
  TempDir dir;
  const std::string book = written(dir, "north.csv", csv);
  const std::vector<std::string> args = {"fix", book, "--dr", number(dr.lat), number(dr.lon)};
  const nlohmann::json j = nlohmann::json::parse(output_of(with(args, {"--format", "json"})));
  const double course = j["fix"]["from_dr"]["course"].get<double>();
  ASSERT_GT(course, 359.955);
  ASSERT_LT(course, 359.965);
  EXPECT_EQ(j["fix"]["from_dr_text"].get<std::string>().substr(0, 8), "000.0\u00B0 ");
  const std::string text = output_of(args);
  EXPECT_NE(text.find("fix 000.0\u00B0 "), std::string::npos) << text;
  EXPECT_EQ(text.find("360.0"), std::string::npos) << text;
}

TEST(EdgeTexts, AnAltitudeAndADeclinationThatRoundToZeroHaveNoSign) {
  // At 0°N 80°W: A on the celestial equator but for 1e-7 degrees south,
  // B on the horizon but for 0.0001 degrees below it.
  const LatLon at{0, -80};
  const double dec_b = 20;
  const double lha_b = std::acos(std::sin(-0.0001 * kRad) / std::cos(dec_b * kRad)) / kRad;  // west
  const double gha_b = lha_b - at.lon;
  std::string csv = "body,time,gha,dec,ho\n";
  csv += reduced_row("A", 120, -1e-7, altitude_at(at, 120, -1e-7));
  csv += reduced_row("B", gha_b, dec_b, -0.0001);
  TempDir dir;
  const std::string book = written(dir, "zero.csv", csv);
  const std::vector<std::string> args = {"fix", book, "--dr", "0N", "80W"};
  const nlohmann::json j = nlohmann::json::parse(output_of(with(args, {"--format", "json"})));
  ASSERT_EQ(j["sights"].size(), 2u);
  EXPECT_EQ(j["sights"][0]["dec_text"], "N0\u00B000.0'");
  EXPECT_EQ(j["sights"][1]["ho_text"], "0\u00B000.0'");
  const std::vector<std::string> lines = karvelo::testing::lines_of(output_of(args));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE(lines[1].find("N 0\u00B000.0'"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[1].find('S'), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("  0\u00B000.0'"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[2].find("-0\u00B0"), std::string::npos) << lines[2];
}

}  // namespace
}  // namespace karvelo::cli
