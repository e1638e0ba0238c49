// The program entry. With arguments it is the command line (src/cli), which
// needs no terminal; without, the calculator on the terminal of standard
// input and output, reading no files.
//
// Exit status: 0 after menu item 9 or a command; 2 for a usage error or
// when there is no terminal to run on; 130 after the break key; 128 + the
// signal after SIGTERM or SIGHUP; 1 at the end of input; 70 after an
// internal failure.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "console/console.h"
#include "console/curses_terminal.h"
#include "state/menu.h"

namespace {

constexpr int kNoTerminalStatus = 2;
constexpr int kInternalErrorStatus = 70;

int run_command_line(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  karvelo::cli::TextStyle style;
  style.degree = karvelo::cli::locale_degree_sign();
  try {
    return karvelo::cli::run_cli(args, std::cout, std::cerr, style);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "karvelo: %s\n", e.what());
    return kInternalErrorStatus;
  }
}

int run_interactive() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    // One line, as before, with the way to the command line at its end.
    std::fputs(
        "karvelo: needs an interactive terminal (standard input and output must be a "
        "terminal); try 'karvelo --help' for the command line\n",
        stderr);
    return kNoTerminalStatus;
  }

  int status = 0;
  std::string failure;
  {
    std::string error;
    std::unique_ptr<karvelo::CursesTerminal> terminal = karvelo::CursesTerminal::open(error);
    if (!terminal) {
      std::fprintf(stderr, "karvelo: %s\n", error.c_str());
      return kNoTerminalStatus;
    }
    try {
      status = karvelo::run_program(*terminal);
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
  if (status == karvelo::kBreakStatus) std::fputs("*Break*\n", stdout);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return run_command_line(argc, argv);
  return run_interactive();
}
