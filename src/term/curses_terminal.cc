#include "term/curses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "core/shared_library.h"
#include "term/display.h"
#include "term/signals.h"
#include "ui/key_decoder.h"

namespace karvelo {
namespace {

// How long the start of an escape sequence (or of a character) waits for
// its next byte. Terminals send a sequence in one burst, so this is plenty,
// and a press of the Escape key is recognised without a noticeable delay.
constexpr auto kEscapeDelay = std::chrono::milliseconds(25);

// The most bytes taken from the terminal at once.
constexpr std::size_t kReadSize = 256;

// The statuses of a lost keyboard.
constexpr int kEndOfInputStatus = 1;
constexpr int signal_status(int signo) {
  return 128 + signo;
}

// The character set of the user's locale, once LC_CTYPE is set from it.
Charset locale_charset() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? Charset::utf8 : Charset::single_byte;
}

// The sequences that leave the terminal's full-screen modes, from terminfo,
// whole ones only as far as the handler's room for them goes.
std::string restore_sequences() {
  std::string text;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* sequence = tigetstr(name);
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
    if (text.size() + std::strlen(sequence) > 256) break;
    text += sequence;
  }
  return text;
}

// Whether the terminal can place the cursor anywhere: without it (a "dumb"
// terminal, a printing one) no screen can be shown.
bool can_address_cursor() {
  const char* cup = tigetstr("cup");
  return cup != nullptr && cup != reinterpret_cast<char*>(-1);
}

// The time left to `deadline` as ppoll takes it.
timespec time_left(Clock::time_point deadline) {
  const auto left = std::max(deadline - Clock::now(), Clock::duration::zero());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
  timespec timeout{};
  timeout.tv_sec = static_cast<time_t>(seconds.count());
  timeout.tv_nsec = static_cast<long>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count());
  return timeout;
}

}  // namespace

struct CursesTerminal::State {
  // Declared first: the handlers are installed before ncurses starts and
  // put back after it has ended.
  TerminalSignals signals;
  SCREEN* term = nullptr;
  CursesDisplay display;
  Charset charset = Charset::single_byte;
  // Bytes read from the terminal and not yet taken as keys: keys typed
  // ahead, or the start of a sequence whose rest may still come.
  std::string pending;
  // When the last of them arrived.
  Clock::time_point last_byte{};

  ~State();

  bool start(std::string& error);
  void resized();
  void suspend();
  void take_back();
  std::optional<Key> take_signals();
  std::optional<Key> take_key(Clock::time_point now);
  bool read_bytes();
};

CursesTerminal::State::~State() {
  if (term == nullptr) return;
  endwin();
  TerminalSignals::set_screen_active(false);
  delscreen(term);
}

// ncurses on standard input and output, in the modes the program needs.
bool CursesTerminal::State::start(std::string& error) {
  // The user's locale decides the terminal's character set, and with it how
  // the degree sign and typed characters are encoded. Only the character
  // set: numbers are always written with a point, whatever the locale says.
  std::setlocale(LC_CTYPE, "");
  charset = locale_charset();
  // The window's real size, not LINES and COLUMNS from the environment
  // (which a shell may have left stale or set for another window): those
  // only stand in where the terminal cannot tell its size.
  use_tioctl(TRUE);
  // newterm rather than initscr, which would exit the process on an unknown
  // terminal type.
  term = newterm(nullptr, stdout, stdin);
  if (term == nullptr) {
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
      error = "TERM is not set: set it to the terminal's type (e.g. TERM=xterm)";
    } else {
      error = std::string("cannot use the terminal type \"") + type + "\"";
    }
    return false;
  }
  set_term(term);
  if (!can_address_cursor()) {
    const char* type = std::getenv("TERM");
    error = std::string("cannot use the terminal type \"") + (type ? type : "") +
            "\": it cannot move the cursor";
    return false;  // the state gives the terminal back as it was
  }
  TerminalSignals::set_restore_sequences(restore_sequences());
  TerminalSignals::set_screen_active(true);
  // Raw: keys arrive one by one as typed, and Ctrl+C arrives as the byte 3
  // (the break key) instead of raising SIGINT; Ctrl+S and Ctrl+Q are plain
  // keys too, and Ctrl+Z is the byte 26, taken as a request to suspend.
  raw();
  // The program echoes what it accepts itself, and only printable
  // characters, so the terminal must echo nothing.
  noecho();
  // Enter arrives as the carriage return it is, and ncurses may use line
  // feeds to move the cursor.
  nonl();
  // Keypad mode stays off: the keys arrive as the bytes the terminal
  // sends, and every byte goes through the one key decoder, which knows
  // the sequences of the common terminals whatever TERM says.
  // Scrolls of a range of rows use the terminal's scroll region instead of
  // rewriting the rows.
  idlok(stdscr, TRUE);
  // Writing the bottom-right cell must not scroll the whole screen.
  scrollok(stdscr, FALSE);
  display.choose_glyphs();
  return true;
}

std::unique_ptr<CursesTerminal> CursesTerminal::open(std::string& error) {
  auto state = std::make_unique<State>();
  try {
    if (!state->signals.install(error) || !state->start(error)) return nullptr;
  } catch (const MissingLibrary& e) {
    // ncursesw, opened by the first of its calls: nothing of it has run.
    error = e.what();
    return nullptr;
  }
  return std::unique_ptr<CursesTerminal>(new CursesTerminal(std::move(state)));
}

CursesTerminal::CursesTerminal(std::unique_ptr<State> state) : state_(std::move(state)) {}

CursesTerminal::~CursesTerminal() = default;

void CursesTerminal::show(const Screen& screen) {
  state_->display.show(screen);
}

void CursesTerminal::State::resized() {
  winsize size{};
  // resizeterm queues a KEY_RESIZE even for an unchanged size, so it is
  // called for real changes only.
  if (ioctl(fileno(stdout), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resizeterm(size.ws_row, size.ws_col);
  }
  // What the terminal shows after a resize is not known.
  display.redraw();
}

// Ctrl+Z, or SIGTSTP from outside: the terminal is given back, the process
// stops as it would without a handler, and once continued takes the
// terminal again. All of it runs here, in the main loop.
void CursesTerminal::State::suspend() {
  // Whoever started the program ignores SIGTSTP: there is no job control
  // to come back from a stop, so Ctrl+Z does nothing.
  if (signals.stop_ignored()) return;
  endwin();
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &plain, &ours);
  // In an orphaned process group (no shell to continue it) the kernel
  // drops the signal and the program simply goes on.
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  // The SIGCONT that ended the stop is this one.
  TerminalSignals::take(SIGCONT);
  take_back();
}

// After a stop the terminal may have been used by anyone, in other modes:
// the modes are set again, the size read again and the screen redrawn.
void CursesTerminal::State::take_back() {
  reset_prog_mode();
  clearok(curscr, TRUE);
  resized();
}

std::optional<Key> CursesTerminal::State::take_signals() {
  signals.drain();
  // Termination first: it ends the session whatever else arrived with it.
  if (TerminalSignals::take(SIGTERM)) return Key::closing(signal_status(SIGTERM));
  if (TerminalSignals::take(SIGHUP)) return Key::closing(signal_status(SIGHUP));
  if (TerminalSignals::take(SIGINT)) return Key::of(Key::Kind::brk);
  if (TerminalSignals::take(SIGTSTP)) suspend();
  if (TerminalSignals::take(SIGCONT)) {
    // Continued after a stop that did not come through suspend() (SIGSTOP).
    endwin();
    take_back();
  }
  // Any number of resizes since the last look: one redraw.
  if (TerminalSignals::take(SIGWINCH)) resized();
  return std::nullopt;
}

// The first key of the bytes read. The start of a sequence is held back
// until its rest comes or its next byte is overdue.
std::optional<Key> CursesTerminal::State::take_key(Clock::time_point now) {
  const bool more_may_come = now < last_byte + kEscapeDelay;
  const auto decoded = decode_key(pending, more_may_come, charset);
  if (!decoded) return std::nullopt;
  pending.erase(0, decoded->length);
  return decoded->key;
}

// Reads what standard input holds, after poll() found it readable. Returns
// false when the input has ended: a hang-up, or a read giving 0 or an error
// other than an interruption.
bool CursesTerminal::State::read_bytes() {
  char bytes[kReadSize];
  const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
  if (n < 0) return errno == EINTR || errno == EAGAIN;
  if (n == 0) return false;
  pending.append(bytes, static_cast<std::size_t>(n));
  last_byte = Clock::now();
  return true;
}

std::optional<Key> CursesTerminal::next_key(Clock::time_point deadline) {
  State& s = *state_;
  for (;;) {
    if (auto key = s.take_signals()) return key;
    if (auto key = s.take_key(Clock::now())) {
      if (key->is_ctrl('Z')) {
        s.suspend();
        continue;
      }
      // While the size notice shows, nothing behind it may act on a key:
      // keys are read and dropped. The break key still ends the session.
      if (s.display.too_small() && key->kind != Key::Kind::brk) continue;
      return key;
    }
    // Nothing whole yet. The wait ends at the deadline to the nanosecond,
    // so paced rows keep their pace, or earlier when the start of a
    // sequence is waiting for its rest.
    Clock::time_point until = deadline;
    if (!s.pending.empty()) until = std::min(until, s.last_byte + kEscapeDelay);
    const bool forever = until == Clock::time_point::max();
    const timespec timeout = forever ? timespec{} : time_left(until);
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {s.signals.wake_fd(), POLLIN, 0}};
    const int ready = ppoll(fds, 2, forever ? nullptr : &timeout, nullptr);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return Key::closing(kEndOfInputStatus);
    }
    if (ready == 0) {
      // The rest of a sequence is overdue: what came is taken as it is.
      if (until < deadline) continue;
      return std::nullopt;
    }
    const short input = fds[0].revents;
    if ((input & POLLNVAL) != 0) return Key::closing(kEndOfInputStatus);
    if ((input & (POLLIN | POLLHUP | POLLERR)) != 0 && !s.read_bytes()) {
      return Key::closing(kEndOfInputStatus);
    }
  }
}

}  // namespace karvelo
