// Each sight of a fix is reduced from the DR as `karvelo intercept` reduces
// the same typed values: the same Hc, Zn and intercept, the declination's
// minutes (and with them the d and DSD corrections) taken as typed.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"
#include "drawing_files.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::CliRun;
using karvelo::testing::TempDir;

nlohmann::json json_of(const std::vector<std::string>& args) {
  const CliRun r = karvelo::testing::run(karvelo::testing::with(args, {"--format", "json"}));
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

struct TypedSight {
  const char* gha;
  const char* dec;
  const char* ho;
};

TEST(FixTypedReduction, EachSightIsTheInterceptCommandWithTheSameTypedValues) {
  // The first sight stands high, where the table's DSD correction counts.
  const TypedSight sights[] = {{"90:55.0", "20:31.7N", "64:00.0"},
                               {"10:54.0", "15:12.4S", "11:40.0"}};
  const char* lat = "40:25N";
  const char* lon = "70:55W";
  TempDir dir;
  const std::string book = dir.file("book.csv");
  {
    std::ofstream out(book, std::ios::binary);
    out << "body,time,gha,dec,ho\n";
    int minute = 10;
    for (const TypedSight& s : sights)
      out << "x,2024-06-03T01:" << minute++ << ":00Z," << s.gha << "," << s.dec << "," << s.ho
          << "\n";
  }
  const nlohmann::json fix = json_of({"fix", book, "--dr", lat, lon});
  ASSERT_EQ(fix["sights"].size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const TypedSight& s = sights[i];
    const nlohmann::json one = json_of(
        {"intercept", "--lat", lat, "--lon", lon, "--dec", s.dec, "--gha", s.gha, "--ho", s.ho});
    if (i == 0) {
      ASSERT_NE(one["dsd_corr"].get<double>(), 0) << one;
    }
    const nlohmann::json& worked = fix["sights"][i];
    EXPECT_DOUBLE_EQ(worked["hc"].get<double>(), one["hc"].get<double>()) << i;
    EXPECT_DOUBLE_EQ(worked["zn"].get<double>(), one["zn"].get<double>()) << i;
    EXPECT_DOUBLE_EQ(worked["intercept_nm"].get<double>(), one["intercept_nm"].get<double>()) << i;
  }
}

}  // namespace
}  // namespace karvelo::cli
