// A fix written into a log: in the log's own form, the header given the
// columns it lacks, the old rows untouched, and read back by karvelo track
// as the fix the next DR runs from; a write that fails leaves the log as
// it was.
#include "cli/log_append.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/usage_error.h"
#include "cli_run.h"
#include "drawing_files.h"

namespace {

using karvelo::cli::log_with_row;
using karvelo::cli::LogCells;
using karvelo::testing::TempDir;

const LogCells kFix = {{"time", "2024-06-02T00:00:00Z"},
                       {"fix_lat", "37.5"},
                       {"fix_lon", "-30.75"},
                       {"fix_from", "sights"}};
const std::vector<std::string> kNumbers = {"fix_lat", "fix_lon"};

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(LogAppend, CsvGainsTheRowAndTheColumnsItLacks) {
  const struct {
    const char* what;
    std::string log, want;
  } cases[] = {
      {"the columns there",
       "time,fix_lat,fix_lon,fix_from,course\n2024-06-01T12:00Z,38,-30,gps,240\n",
       "time,fix_lat,fix_lon,fix_from,course\n2024-06-01T12:00Z,38,-30,gps,240\n"
       "2024-06-02T00:00:00Z,37.5,-30.75,sights,\n"},
      {"columns lacking, CR LF kept, no last line end",
       "Time,Course,Speed\r\n2024-06-01T12:00Z,240,6",
       "Time,Course,Speed,fix_lat,fix_lon,fix_from\r\n2024-06-01T12:00Z,240,6\r\n"
       "2024-06-02T00:00:00Z,,,37.5,-30.75,sights\r\n"},
      {"a byte-order mark kept, and no part of the first column's name",
       "\xEF\xBB\xBFtime,course\r\n2024-06-01T12:00Z,240\r\n",
       "\xEF\xBB\xBFtime,course,fix_lat,fix_lon,fix_from\r\n2024-06-01T12:00Z,240\r\n"
       "2024-06-02T00:00:00Z,,37.5,-30.75,sights\r\n"},
      {"a log of nothing", "",
       "time,fix_lat,fix_lon,fix_from\n2024-06-02T00:00:00Z,37.5,-30.75,sights\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(log_with_row(c.log, kFix, kNumbers, "--append-to"), c.want) << c.what;
}

// A JSON log saved with a byte-order mark is still JSON, not a CSV whose
// header is its first line.
TEST(LogAppend, JsonWithAByteOrderMarkGainsAnObject) {
  const std::string out =
      log_with_row("\xEF\xBB\xBF[{\"time\": \"2024-06-01T12:00Z\", \"fix_lat\": 38}]", kFix,
                   kNumbers, "--append-to");
  ASSERT_EQ(out.substr(0, 3), "\xEF\xBB\xBF");
  const nlohmann::json log = nlohmann::json::parse(out.substr(3));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1]["fix_from"], "sights");
}

TEST(LogAppend, JsonGainsAnObject) {
  const std::string out =
      log_with_row("[{\"time\": \"2024-06-01T12:00Z\", \"course\": 240}]", kFix, kNumbers, "x");
  const auto j = nlohmann::json::parse(out);
  ASSERT_EQ(j.size(), 2u);
  EXPECT_EQ(j[1]["fix_lat"], 37.5);
  EXPECT_EQ(j[1]["fix_from"], "sights");
  EXPECT_THROW(log_with_row("{\"time\": 1}", kFix, kNumbers, "x"), karvelo::cli::UsageError);
  EXPECT_THROW(log_with_row("[{", kFix, kNumbers, "x"), karvelo::cli::UsageError);
}

TEST(LogAppend, TheNextDrRunsFromTheFixWritten) {
  TempDir dir;
  const std::string path = dir.file("log.csv");
  std::ofstream(path) << "time,course,speed,fix_lat,fix_lon\n2024-06-01T12:00Z,240,6,38,-30\n";
  karvelo::cli::append_to_log(path, kFix, kNumbers, "--append-to");
  const auto r =
      karvelo::testing::run({"track", path, "--at", "2024-06-02T01:00Z", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["fixes"].size(), 2u);
  EXPECT_EQ(j["fixes"][1]["lat"], 37.5);
  // An hour on from the fix at 6 kn on 240.
  EXPECT_NEAR(j["dr"]["lat"].get<double>(), 37.5 - 3.0 / 60, 1e-6);
}

// Runs that append to one log at the same time each keep their row: the
// log is read and replaced under a lock, where the later rename dropped
// the rows written since its read (8 appends at once kept about 5).
TEST(LogAppend, AppendsAtOnceKeepEveryRow) {
  TempDir dir;
  const std::string path = dir.file("log.csv");
  std::ofstream(path) << "time,fix_lat,fix_lon,fix_from\n2024-06-01T00:00:00Z,37,-30,gps\n";
  constexpr int kRuns = 8;
  std::vector<std::thread> runs;
  for (int i = 0; i < kRuns; ++i) {
    runs.emplace_back([&path, i] {
      LogCells row = kFix;
      row[0].second = "2024-06-02T0" + std::to_string(i) + ":00:00Z";
      karvelo::cli::append_to_log(path, row, kNumbers, "--append-to");
    });
  }
  for (std::thread& t : runs)
    t.join();
  const std::string log = read(path);
  for (int i = 0; i < kRuns; ++i)
    EXPECT_NE(log.find("2024-06-02T0" + std::to_string(i) + ":00:00Z"), std::string::npos)
        << i << "\n"
        << log;
}

// A FIFO named as the log held the run waiting for a writer, with no end;
// a directory was named as a sight book. Each is refused at once.
TEST(LogAppend, AFifoOrADirectoryIsRefusedAtOnce) {
  TempDir dir;
  const std::string fifo = dir.file("log.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, dir.path().string()}) {
    try {
      karvelo::cli::append_to_log(path, kFix, kNumbers, "--append-to '" + path + "'");
      ADD_FAILURE() << path << ": not refused";
    } catch (const karvelo::cli::UsageError& e) {
      EXPECT_NE(std::string(e.what()).find("the log the row is written into is a file"),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(LogAppend, AFailedWriteLeavesTheLog) {
  TempDir dir;
  const std::string path = dir.file("log.json");
  const std::string before = "{\"sights\": []}";
  std::ofstream(path) << before;
  EXPECT_THROW(karvelo::cli::append_to_log(path, kFix, kNumbers, "--append-to"),
               karvelo::cli::UsageError);
  EXPECT_EQ(read(path), before);
  EXPECT_THROW(
      karvelo::cli::append_to_log(dir.file("no/such/log.csv"), kFix, kNumbers, "--append-to"),
      karvelo::cli::UsageError);
}

}  // namespace
