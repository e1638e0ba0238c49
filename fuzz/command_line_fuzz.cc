// The command line's entry point driven by random arguments: the input is
// the arguments, separated by NUL bytes. Whatever they are, the run ends
// with status 0 or 2; a failure prints one line on standard error and
// nothing on standard output, a success nothing on standard error; and
// every JSON printed parses, with a number wherever one is due (a NaN or
// an infinity would come out as null). --plot is left out: it writes files;
// and so is standard input ("-", or a device's path), which would wait for
// bytes, and so is --watch-error gps, which asks for the watch's reading
// there. A success may warn, each warning a line of its own.
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "fuzz_support.h"

namespace {

using karvelo::fuzz::check;

// Every null in the output stands for a number that was not finite, but
// for the page's "crossing", which is null when the page has none.
void check_numbers(const nlohmann::json& value, std::string_view key) {
  if (value.is_null()) {
    check(key == "crossing", "a null in the JSON (a number not finite)");
  } else if (value.is_number_float()) {
    check(std::isfinite(value.get<double>()), "a number not finite in the JSON");
  } else if (value.is_object()) {
    for (const auto& [name, item] : value.items())
      check_numbers(item, name);
  } else if (value.is_array()) {
    for (const nlohmann::json& item : value)
      check_numbers(item, key);
  }
}

// "gps" as --watch-error takes it: in any case, blanks about it.
bool names_gps(const std::string& arg) {
  std::string word;
  for (const char ch : arg)
    if (ch != ' ' && ch != '\t')
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return word == "gps";
}

std::vector<std::string> arguments(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Long inputs only make slow runs, not new paths.
  if (size > 2048) return 0;
  const std::vector<std::string> args = arguments(data, size);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--plot", 0) == 0 || arg == "-" || arg.find("/dev/") != std::string::npos ||
        arg.find("/proc/") != std::string::npos)
      return 0;
    if ((i > 0 && args[i - 1] == "--watch-error" && names_gps(arg)) ||
        (arg.rfind("--watch-error=", 0) == 0 && names_gps(arg.substr(14))))
      return 0;
  }
  // The first byte's parity picks the degree sign of a UTF-8 or a Latin-1
  // locale.
  karvelo::cli::TextStyle style;
  if (size > 0 && (data[0] & 1) != 0) style.degree = "\xB0";
  std::ostringstream out;
  std::ostringstream err;
  const int status = karvelo::cli::run_cli(args, out, err, style);
  const std::string printed = out.str();
  const std::string error = err.str();
  check(status == 0 || status == karvelo::cli::kUsageStatus, "an exit status not 0 or 2");
  if (status != 0) {
    check(printed.empty(), "standard output not empty after a failure");
    check(!error.empty() && error.find('\n') == error.size() - 1,
          "not one line on standard error after a failure");
    return 0;
  }
  for (std::size_t at = 0; at < error.size(); at = error.find('\n', at) + 1) {
    check(error.compare(at, 22, "karvelo fix: warning: ") == 0 &&
              error.find('\n', at) != std::string::npos,
          "standard error after a success holds more than warnings");
  }
  if (!printed.empty() && printed[0] == '{') {
    nlohmann::json json;
    try {
      json = nlohmann::json::parse(printed);
    } catch (const nlohmann::json::exception&) {
      check(false, "JSON output that does not parse");
    }
    check_numbers(json, "");
  }
  return 0;
}
