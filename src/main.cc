// The program entry: the calculator on the terminal of standard input and
// output. It takes no arguments and reads no files.
//
// Exit status: 0 after menu item 9; 130 after the break key; 128 + the
// signal after SIGTERM or SIGHUP; 1 at the end of input; 2 when there is no
// terminal to run on; 70 after an internal failure.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/curses_terminal.h"
#include "state/menu.h"

namespace {

constexpr int kNoTerminalStatus = 2;
constexpr int kInternalErrorStatus = 70;

}  // namespace

int main() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fputs(
        "karvelo: needs an interactive terminal (standard input and output must be a "
        "terminal)\n",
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
