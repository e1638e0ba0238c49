// The program entry. With a command (`karvelo page`, `almanac`, `fix`, ...:
// see `karvelo --help`) it is the command line (src/cli), which needs no
// terminal; without one, the calculator on the terminal of standard input
// and output. `--log FILE`, or KARVELO_LOG=FILE in the environment, appends
// every finished result of the interactive session to FILE.
//
// Exit status (cli/exit_status.h): 0 after menu item 9 or a command; 2 for
// a usage error (an argument refused, --log with a command), a log file
// that cannot be opened, or when there is no terminal to run on; 130 after
// the break key; 128 + the signal after SIGTERM or SIGHUP; 1 at the end of
// input, after menu item 9 when the log could not be written to the end,
// or when a command's --plot drawing or its output cannot be written; 70
// after an internal failure.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/menu.h"
#include "app/session_log.h"
#include "cli/cli.h"
#include "term/curses_terminal.h"
#include "ui/console.h"

namespace {

using karvelo::cli::kInternalErrorStatus;
using karvelo::cli::kNoTerminalStatus;
using karvelo::cli::kUsageStatus;
using karvelo::cli::kWriteFailedStatus;

// The log file of an interactive session: the one --log named, else
// KARVELO_LOG when set and not empty.
std::optional<std::string> log_path(const karvelo::cli::Outcome& outcome) {
  if (outcome.log_path) return outcome.log_path;
  const char* env = std::getenv("KARVELO_LOG");
  if (env != nullptr && *env != '\0') return std::string(env);
  return std::nullopt;
}

int run_interactive(const std::optional<std::string>& path) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    // One line, as before, with the way to the command line at its end.
    std::fputs(
        "karvelo: needs an interactive terminal (standard input and output must be a "
        "terminal); try 'karvelo --help' for the command line\n",
        stderr);
    return kNoTerminalStatus;
  }
  // A log that can no longer be written (a full disk, a file-size limit)
  // is a write error the session reports, not a signal that ends it.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  std::string error;
  std::unique_ptr<karvelo::SessionLog> log;
  if (path) {
    log = karvelo::SessionLog::open(*path, error);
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
  if (log && log->failure()) {
    // The results asked to be kept were not all kept: no success to report.
    std::fprintf(stderr, "karvelo: %s\n", log->failure()->c_str());
    if (status == 0) status = kWriteFailedStatus;
  }
  if (status == karvelo::kBreakStatus) std::fputs("*Break*\n", stdout);
  return status;
}

// Standard output as a command writes it: in blocks as the output is
// composed, so that a long output is never held whole. A write that fails
// (a full disk, a closed descriptor, a file-size limit, a reader gone away)
// is kept, and nothing more is written.
class StandardOutput : public std::streambuf {
 public:
  StandardOutput() { setp(buffer_, buffer_ + sizeof buffer_); }

  // Writes what is left. Returned: the errno of the first write that
  // failed, or 0.
  int finish() {
    drain();
    return failed_;
  }

 protected:
  int_type overflow(int_type ch) override {
    drain();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }
  int sync() override {
    drain();
    return 0;
  }

 private:
  void drain() {
    const char* p = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    while (left > 0 && failed_ == 0) {
      const ssize_t n = ::write(STDOUT_FILENO, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failed_ = n < 0 ? errno : ENOSPC;
      } else {
        p += n;
        left -= static_cast<std::size_t>(n);
      }
    }
    setp(buffer_, buffer_ + sizeof buffer_);
  }

  char buffer_[std::size_t{1} << 16];
  int failed_ = 0;
};

// The exit status once a command's output is written: a write that failed
// is exit 1 with one line; a reader that went away (EPIPE) ends it
// quietly, as with other tools.
int written_status(int failed, int status) {
  if (failed == 0) return status;
  if (failed != EPIPE)
    std::fprintf(stderr, "karvelo: cannot write to standard output: %s\n", std::strerror(failed));
  return status == 0 ? kWriteFailedStatus : status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  karvelo::cli::TextStyle style;
  style.degree = karvelo::cli::locale_degree_sign();
  karvelo::cli::Outcome outcome;
  // A command's output is written as it is composed, and checked.
  StandardOutput output;
  std::ostream out(&output);
  try {
    outcome = karvelo::cli::run_arguments(args, out, std::cerr, style);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "karvelo: %s\n", e.what());
    return kInternalErrorStatus;
  }
  if (!outcome.interactive) return written_status(output.finish(), outcome.status);
  return run_interactive(log_path(outcome));
}
