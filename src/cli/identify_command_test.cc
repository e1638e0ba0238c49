// `karvelo identify` from the command line: the views agree with the
// computation, the body named or none, and every bad argument refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::CliRun;

const std::vector<std::string> kVega = {
    "identify",          "--hs", "30:22",  "--zn",  "61", "--time",
    "2024-06-02T01:10Z", "--dr", "41:30N", "70:12W"};

CliRun run(const std::vector<std::string>& more) {
  return karvelo::testing::run(karvelo::testing::with(kVega, more));
}

TEST(IdentifyCommand, NamesTheBodyInEveryView) {
  const CliRun text = run({});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("Named: Vega, "), std::string::npos) << text.out;
  const nlohmann::json j = nlohmann::json::parse(run({"--format", "json"}).out);
  EXPECT_EQ(j["named"], "Vega");
  EXPECT_EQ(j["candidates"][0]["body"], "Vega");
  // Every body but the Sun: the Moon, four planets, 57 stars and Polaris.
  EXPECT_EQ(j["candidates"].size(), 63u);
  EXPECT_NEAR(j["dec"].get<double>(), 38.8, 2);  // Vega's, within the bearing's error
  EXPECT_EQ(j["delta_t"], 69.184);
  const CliRun csv = run({"--format", "csv"});
  EXPECT_EQ(csv.out.rfind("rank,time,body,hc,zn,ho,d_alt,d_zn,distance,score,named,", 0), 0u);
  EXPECT_NE(csv.out.find("\r\n1,2024-06-02T01:10:00Z,\"Vega\","), std::string::npos);
  // The same bearing with a tighter error: 2.1 degrees off is outside 1.
  const nlohmann::json tight =
      nlohmann::json::parse(run({"--zn-error", "1", "--format", "json"}).out);
  EXPECT_TRUE(tight["named"].is_null());
  EXPECT_NE(run({"--zn-error", "1"}).out.find("nothing lies within the errors"), std::string::npos);
}

TEST(IdentifyCommand, RefusesBadInput) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const std::vector<std::string> base = {"identify", "--time", "2024-06-02T01:10Z",
                                         "--dr",     "41:30N", "70:12W"};
  for (const Case& c : std::vector<Case>{
           {{"--hs", "30", "--zn", "400"}, "--zn '400'"},
           {{"--hs", "30", "--zn", "north"}, "--zn 'north'"},
           {{"--hs", "95", "--zn", "61"}, "--hs '95'"},
           {{"--hs", "30", "--zn", "61", "--zn-error", "0"}, "--zn-error '0'"},
           {{"--hs", "30", "--zn", "61", "--zn-error", ""}, "--zn-error ''"},
           {{"--hs", "30", "--zn", "61", "--eye", "-3m"}, "--eye '-3m'"},
           {{"--hs", "30"}, "--zn"},
       }) {
    EXPECT_TRUE(karvelo::testing::refused(
        karvelo::testing::run(karvelo::testing::with(base, c.args)), c.says))
        << c.says;
  }
  EXPECT_TRUE(karvelo::testing::refused(
      karvelo::testing::run(
          {"identify", "--hs", "30", "--zn", "61", "--time", "yesterday", "--dr", "41N", "70W"}),
      "--time 'yesterday'"));
}

}  // namespace
}  // namespace karvelo::cli
