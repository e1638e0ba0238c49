// The program entry: the calculator on the terminal of standard input and
// output. It reads no files; with --log FILE (or KARVELO_LOG=FILE in the
// environment) it appends every finished result to FILE.
//
// Exit status: 0 after menu item 9; 130 after the break key; 128 + the
// signal after SIGTERM or SIGHUP; 1 at the end of input; 2 when there is no
// terminal to run on, or for a wrong argument or a log file that cannot be
// opened; 70 after an internal failure.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/curses_terminal.h"
#include "state/menu.h"
#include "state/session_log.h"

namespace {

constexpr int kNoTerminalStatus = 2;
constexpr int kUsageStatus = 2;
constexpr int kInternalErrorStatus = 70;

// The log file named by "--log FILE" or "--log=FILE", else by KARVELO_LOG
// (when set and not empty); nothing when there is none. A wrong argument
// gives nothing and the reason in `error`.
std::optional<std::string> log_path_from(int argc, char** argv, std::string& error) {
  std::optional<std::string> path;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--log") == 0) {
      if (i + 1 >= argc) {
        error = "--log needs a file name";
        return std::nullopt;
      }
      path = argv[++i];
    } else if (std::strncmp(arg, "--log=", 6) == 0) {
      path = arg + 6;
    } else {
      error = std::string("unknown argument \"") + arg + "\" (usage: karvelo [--log FILE])";
      return std::nullopt;
    }
    if (path->empty()) {
      error = "--log needs a file name";
      return std::nullopt;
    }
  }
  if (!path) {
    const char* env = std::getenv("KARVELO_LOG");
    if (env != nullptr && *env != '\0') path = env;
  }
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<std::string> log_path = log_path_from(argc, argv, error);
  if (!error.empty()) {
    std::fprintf(stderr, "karvelo: %s\n", error.c_str());
    return kUsageStatus;
  }
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fputs(
        "karvelo: needs an interactive terminal (standard input and output must be a "
        "terminal)\n",
        stderr);
    return kNoTerminalStatus;
  }
  std::unique_ptr<karvelo::SessionLog> log;
  if (log_path) {
    log = karvelo::SessionLog::open(*log_path, error);
    if (!log) {
      std::fprintf(stderr, "karvelo: %s\n", error.c_str());
      return kUsageStatus;
    }
  }

  int status = 0;
  std::string failure;
  {
    std::unique_ptr<karvelo::CursesTerminal> terminal = karvelo::CursesTerminal::open(error);
    if (!terminal) {
      std::fprintf(stderr, "karvelo: %s\n", error.c_str());
      return kNoTerminalStatus;
    }
    try {
      status = karvelo::run_program(*terminal, log.get());
    } catch (const std::exception& e) {
      failure = e.what();
      status = kInternalErrorStatus;
    } catch (...) {
      failure = "unexpected failure";
      status = kInternalErrorStatus;
    }
    // Leaving this scope gives the terminal back before anything more is
    // printed, so what follows stays on the normal screen.
  }

  if (!failure.empty()) std::fprintf(stderr, "karvelo: %s\n", failure.c_str());
  if (log && log->failure()) std::fprintf(stderr, "karvelo: %s\n", log->failure()->c_str());
  if (status == karvelo::kBreakStatus) std::fputs("*Break*\n", stdout);
  return status;
}
