// A mistake in the arguments of a command.
#ifndef KARVELO_CLI_USAGE_ERROR_H_
#define KARVELO_CLI_USAGE_ERROR_H_

#include <stdexcept>
#include <string>

namespace karvelo::cli {

// A command-line mistake: the message names the argument, says what was
// expected and gives an example, and the program exits with status 2
// (kUsageStatus) after printing it as one line.
struct UsageError : std::runtime_error {
  // A NUL byte in a text the message quotes (a book's cell, a typed line)
  // is written as the escape "\x00": what() is read as a C string, which
  // would end at the byte and lose the rest of the message.
  explicit UsageError(const std::string& message) : std::runtime_error(without_nul(message)) {}
  explicit UsageError(const char* message) : std::runtime_error(message) {}

 private:
  static std::string without_nul(std::string text) {
    for (std::size_t at = text.find('\0'); at != std::string::npos; at = text.find('\0', at))
      text.replace(at, 1, "\\x00");
    return text;
  }
};

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_USAGE_ERROR_H_
