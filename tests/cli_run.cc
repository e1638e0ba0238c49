/*
 * Runs the command line inside the test process with string streams in place of standard output
 * and error, and judges a refusal from what they caught. A run becomes one CliRun record, which
 * the check then tests condition by condition, reporting the first that fails together with the
 * status and both streams.
 */
#include "cli_run.h"

#include <sstream>

#include "cli/cli.h"
#include "cli/exit_status.h"

namespace karvelo::testing {

CliRun run(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  CliRun r;
  r.status = cli::run_cli(args, out, err, cli::TextStyle{});
  r.out = out.str();
  r.err = err.str();
  return r;
}

::testing::AssertionResult refused(const CliRun& run, std::string_view says) {
  const auto failed = [&](const char* what) {
    return ::testing::AssertionFailure() << what << " (status " << run.status << ", stdout '"
                                         << run.out << "', stderr '" << run.err << "')";
  };
  if (run.status != cli::kUsageStatus) return failed("not the usage status");
  if (!run.out.empty()) return failed("something on standard output");
  // Emptiness goes first: for an empty string size() - 1 wraps round to npos, which is also what
  // find returns, so the comparison alone would pass.
  if (run.err.empty() || run.err.find('\n') != run.err.size() - 1)
    return failed("not one line on standard error");
  if (run.err.find(says) == std::string::npos)
    return failed(("the message does not say '" + std::string(says) + "'").c_str());
  return ::testing::AssertionSuccess();
}

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

}  // namespace karvelo::testing
