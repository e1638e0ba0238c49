// The command line run as main runs it, its streams caught: for the tests
// of the commands.
#ifndef KARVELO_TESTS_CLI_RUN_H_
#define KARVELO_TESTS_CLI_RUN_H_

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace karvelo::testing {

struct CliRun {
  int status = 0;
  std::string out;
  std::string err;
};

// The arguments after the program name, the degree sign in UTF-8.
CliRun run(const std::vector<std::string>& args);

// Whether the run was refused as every refusal is: status 2, nothing on
// standard output, and one line on standard error that holds `says`.
::testing::AssertionResult refused(const CliRun& run, std::string_view says);

// `args` followed by `more`.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more);

}  // namespace karvelo::testing

#endif  // KARVELO_TESTS_CLI_RUN_H_
