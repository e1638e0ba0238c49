#include "term/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "ui/console.h"

namespace karvelo {
namespace {

constexpr int signal_status(int signo) {
  return 128 + signo;
}

// How long the program may take to end once a terminating signal has
// arrived. The ordinary way out (the terminal given back, the last line
// printed) takes a few milliseconds; when it has not ended by then, output
// is blocked on a terminal that reads nothing, and the process ends at once
// with what can be restored without writing (see end_now).
constexpr long kEndingDeadlineNs = 50'000'000;

// Each caught signal raises a flag of its own, so no signal is lost however
// many others arrive. A byte on a pipe only wakes the one poll() of the key
// loop, which then looks at the flags; a full pipe already holds a wake-up,
// so a byte that does not fit loses nothing.
constexpr std::array<int, 6> kCaughtSignals = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT};
volatile sig_atomic_t g_raised[kCaughtSignals.size()] = {};

// What the handlers read but the program changes while they are installed
// is held in lock-free atomics, which a handler may read safely and which
// the compiler does not move other writes across: the restore sequences are
// written before g_screen_active is set, so a handler that finds it set
// finds them complete. Everything else a handler reads (the saved modes)
// is written before the handlers are installed.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
              std::atomic<std::size_t>::is_always_lock_free &&
              std::atomic<timer_t>::is_always_lock_free);
std::atomic<int> g_signal_pipe_write{-1};

// For ending the process from a signal handler: the status the pending
// termination ends with (0 while there is none), a timer that fires
// kEndingDeadlineNs after it arrived, the terminal modes found at start,
// and the sequences that give the screen back, written through a
// descriptor of the terminal that never blocks.
volatile sig_atomic_t g_ending_status = 0;
std::atomic<bool> g_screen_active{false};
std::atomic<timer_t> g_deadline_timer{};
std::atomic<bool> g_deadline_timer_made{false};
termios g_saved_modes{};
std::atomic<bool> g_have_saved_modes{false};
std::atomic<int> g_restore_fd{-1};
char g_restore_text[256];
std::atomic<std::size_t> g_restore_length{0};

// The handlers found at install, put back at the end. Only one set of
// handlers exists at a time, so they live here with the flags.
std::array<struct sigaction, kCaughtSignals.size()> g_old_actions{};
struct sigaction g_old_alarm_action {};

constexpr int signal_index(int signo) {
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    if (kCaughtSignals[i] == signo) return static_cast<int>(i);
  }
  return -1;
}

// Ends the process from a signal handler: only async-signal-safe calls.
// The screen sequences go out only if the terminal takes them at once; the
// modes are restored either way (with SIGTTOU blocked, so that a program in
// the background is not stopped by it).
[[noreturn]] void end_now(int status) {
  const int fd = g_restore_fd;
  const std::size_t length = g_restore_length;
  if (g_screen_active && fd >= 0 && length > 0) {
    // Nothing more can be done when the terminal takes nothing.
    if (write(fd, g_restore_text, length) < 0) {
    }
  }
  if (g_have_saved_modes) {
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, nullptr);
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_modes);
  }
  _exit(status);
}

void on_deadline(int) {
  end_now(g_ending_status != 0 ? g_ending_status : signal_status(SIGTERM));
}

void on_signal(int signo) {
  const int saved_errno = errno;
  const int index = signal_index(signo);
  if (index >= 0) g_raised[index] = 1;
  if (signo == SIGTERM || signo == SIGHUP || signo == SIGINT) {
    if (g_ending_status == 0) {
      // SIGINT is the break key, which ends the session too.
      g_ending_status = signo == SIGINT ? kBreakStatus : signal_status(signo);
      if (g_deadline_timer_made) {
        itimerspec deadline{};
        deadline.it_value.tv_nsec = kEndingDeadlineNs;
        timer_settime(g_deadline_timer.load(), 0, &deadline, nullptr);
      }
    }
  }
  const unsigned char byte = 1;
  // A full pipe already holds a wake-up.
  if (write(g_signal_pipe_write, &byte, 1) < 0) {
  }
  errno = saved_errno;
}

}  // namespace

bool TerminalSignals::installed() {
  return g_signal_pipe_write >= 0;
}

bool TerminalSignals::install(std::string& error) {
  if (installed()) {
    error = "the terminal is already in use";
    return false;
  }
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = std::string("cannot create a pipe: ") + std::strerror(errno);
    return false;
  }
  read_fd_ = fds[0];
  write_fd_ = fds[1];
  installed_ = true;
  g_signal_pipe_write = fds[1];
  for (auto& flag : g_raised)
    flag = 0;
  g_ending_status = 0;
  g_screen_active = false;
  g_have_saved_modes = tcgetattr(STDIN_FILENO, &g_saved_modes) == 0;
  if (const char* path = ttyname(STDOUT_FILENO)) {
    g_restore_fd = ::open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  }

  // The deadline of a terminating signal.
  struct sigaction alarm_action {};
  alarm_action.sa_handler = on_deadline;
  sigfillset(&alarm_action.sa_mask);
  sigaction(SIGALRM, &alarm_action, &g_old_alarm_action);
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGALRM;
  timer_t timer{};
  const bool timer_made = timer_create(CLOCK_MONOTONIC, &event, &timer) == 0;
  g_deadline_timer = timer;
  g_deadline_timer_made = timer_made;

  // Installed before ncurses starts, which then leaves these signals alone
  // instead of putting in handlers of its own (which exit the process, or
  // for SIGTSTP redraw from inside the handler).
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = on_signal;
    // One handler at a time: each blocks the others while it runs.
    sigemptyset(&action.sa_mask);
    for (int signo : kCaughtSignals)
      sigaddset(&action.sa_mask, signo);
    action.sa_flags = SA_RESTART;
    sigaction(kCaughtSignals[i], &action, &g_old_actions[i]);
    // A signal ignored by whoever started the program (nohup, a background
    // job) stays ignored; a hang-up then shows as the end of input.
    if (g_old_actions[i].sa_handler == SIG_IGN) {
      sigaction(kCaughtSignals[i], &g_old_actions[i], nullptr);
      if (kCaughtSignals[i] == SIGTSTP) stop_ignored_ = true;
    }
  }
  return true;
}

TerminalSignals::~TerminalSignals() {
  if (!installed_) return;
  g_screen_active = false;
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    sigaction(kCaughtSignals[i], &g_old_actions[i], nullptr);
  }
  // Once a terminating signal has arrived, its deadline stays armed for
  // what is left of the way out (the last line printed), which may block
  // on the terminal too.
  if (g_ending_status == 0) {
    if (g_deadline_timer_made) {
      timer_delete(g_deadline_timer.load());
      g_deadline_timer_made = false;
    }
    sigaction(SIGALRM, &g_old_alarm_action, nullptr);
  }
  // Taken from a handler that may still run before it is closed.
  if (const int fd = g_restore_fd.exchange(-1); fd >= 0) close(fd);
  g_signal_pipe_write = -1;
  close(write_fd_);
  close(read_fd_);
}

void TerminalSignals::drain() const {
  unsigned char bytes[256];
  while (read(read_fd_, bytes, sizeof bytes) > 0) {
  }
}

bool TerminalSignals::take(int signo) {
  volatile sig_atomic_t& flag = g_raised[signal_index(signo)];
  if (flag == 0) return false;
  flag = 0;
  return true;
}

// Called while the screen is not active: a handler does not read the text
// meanwhile.
void TerminalSignals::set_restore_sequences(std::string_view text) {
  const std::size_t length = std::min(text.size(), sizeof g_restore_text);
  std::memcpy(g_restore_text, text.data(), length);
  g_restore_length = length;
}

void TerminalSignals::set_screen_active(bool active) {
  g_screen_active = active;
}

}  // namespace karvelo
