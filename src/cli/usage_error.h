// A mistake in the arguments of a command.
#ifndef KARVELO_CLI_USAGE_ERROR_H_
#define KARVELO_CLI_USAGE_ERROR_H_

#include <stdexcept>

namespace karvelo::cli {

// A command-line mistake: the message names the argument, says what was
// expected and gives an example, and the program exits with status 2
// (kUsageStatus) after printing it as one line.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_USAGE_ERROR_H_
