#include "cli_run.h"

#include <sstream>

#include "cli/cli.h"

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

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

}  // namespace karvelo::testing
