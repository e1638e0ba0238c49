// One value reads the same in every command: an altitude typed to
// `intercept` and a sight book's ho through `fix` (its text and its JSON),
// at a value whose double lies just below a half tenth of a minute.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "cli_run.h"
#include "drawing_files.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::CliRun;
using karvelo::testing::run;

// 45.1025 is held as 45.10249999999999915: 45°06.1', not 45°06.2'.
constexpr const char* kHo = "45.1025";
constexpr const char* kShown = "45\u00B006.1'";

TEST(SameReading, AnAltitudeReadsAlikeInInterceptAndFix) {
  const CliRun intercept = run({"intercept", "--lat", "40:25N", "--lon", "70:55W", "--dec",
                                "38:48N", "--gha", "100", "--ho", kHo});
  ASSERT_EQ(intercept.status, 0) << intercept.err;
  EXPECT_NE(intercept.out.find(std::string("Ho     = +") + kShown), std::string::npos)
      << intercept.out;

  karvelo::testing::TempDir dir;
  const std::string book = dir.file("book.csv");
  std::ofstream(book) << "body,time,gha,dec,ho\n"
                      << "A,2024-06-03T01:10:00Z,100,38.8," << kHo << "\n"
                      << "B,2024-06-03T01:14:00Z,30,20,30.5\n";
  const std::vector<std::string> track = {"--dr", "40:25N", "70:55W"};
  const CliRun text = run(karvelo::testing::with({"fix", book}, track));
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find(std::string(" ") + kShown + "   100\u00B000.0'"), std::string::npos)
      << text.out;
  const CliRun json = run(karvelo::testing::with({"fix", book, "--format", "json"}, track));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["sights"][0]["ho_text"], kShown);
  EXPECT_EQ(j["sights"][0]["gha_text"], "100\u00B000.0'");
}

}  // namespace
}  // namespace karvelo::cli
