#include "term/curses_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "term/display.h"
#include "term/signals.h"
#include "ui/key_decoder.h"

namespace karvelo {
namespace {

// How long a lone Escape byte waits for the rest of an escape sequence.
// Terminals send a sequence in one burst, so this is plenty, and a press of
// the Escape key is recognised without a noticeable delay.
constexpr int kEscapeDelayMs = 25;

// The statuses of a lost keyboard.
constexpr int kEndOfInputStatus = 1;
constexpr int signal_status(int signo) {
  return 128 + signo;
}

// The key codes ncurses gives for the terminfo key capabilities it reads
// in keypad mode; the key each stands for is the decoder's.
constexpr std::array<std::pair<int, const char*>, 11> kKeyCodes = {{
    {KEY_ENTER, "kent"},
    {KEY_BACKSPACE, "kbs"},
    {KEY_UP, "kcuu1"},
    {KEY_DOWN, "kcud1"},
    {KEY_LEFT, "kcub1"},
    {KEY_RIGHT, "kcuf1"},
    {KEY_HOME, "khome"},
    {KEY_END, "kend"},
    {KEY_PPAGE, "kpp"},
    {KEY_NPAGE, "knp"},
    {KEY_DC, "kdch1"},
}};

// A key as wget_wch delivered it: `code` is OK for a character, KEY_CODE_YES
// for a key code. KEY_RESIZE is handled before this.
Key decode_curses_key(int code, wint_t ch) {
  if (code == KEY_CODE_YES) {
    for (const auto& [key_code, capability] : kKeyCodes) {
      if (static_cast<wint_t>(key_code) == ch) return terminfo_key(capability);
    }
    return Key::of(Key::Kind::other);
  }
  // A character beyond ASCII is no key the program knows; the others are
  // the byte they are. The program echoes nothing but printable
  // characters, so no control character reaches the terminal.
  if (ch >= 128) return Key::of(Key::Kind::other);
  const char byte = static_cast<char>(ch);
  return decode_key(std::string_view(&byte, 1), false)->key;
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

// Bytes the terminal holds that nobody has read yet. A terminal that has
// hung up holds none.
bool bytes_waiting() {
  int waiting = 0;
  return ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting > 0;
}

// Whether standard input has ended, asked after ncurses found nothing to
// read on a descriptor that polled readable. Only what the system says
// counts: a hang-up, or read() giving 0 or EIO. Bytes that decode to no key
// (0xFF, an 8-bit Alt key, a character the locale does not know) have been
// read and dropped by ncurses; they leave nothing readable behind.
bool input_ended() {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  if (poll(&fd, 1, 0) <= 0) return false;
  if (bytes_waiting()) return false;  // the start of a character not complete yet
  if ((fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  // Readable with nothing held: the read cannot block, and tells which.
  unsigned char byte = 0;
  const ssize_t n = read(STDIN_FILENO, &byte, 1);
  if (n == 0) return true;
  if (n < 0) return errno == EIO;
  // A key typed just now: it goes back to ncurses.
  ungetch(byte);
  return false;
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

  ~State();

  bool start(std::string& error);
  void resized();
  void suspend();
  void take_back();
  std::optional<Key> take_signals();
  enum class Read { key, nothing, handled };
  Read read_one(Key& key);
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
  // Function and cursor keys arrive as single key codes instead of escape
  // sequences.
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  // Scrolls of a range of rows use the terminal's scroll region instead of
  // rewriting the rows.
  idlok(stdscr, TRUE);
  // Reads never wait inside ncurses: the waiting is done by poll().
  nodelay(stdscr, TRUE);
  // Writing the bottom-right cell must not scroll the whole screen.
  scrollok(stdscr, FALSE);
  display.choose_glyphs();
  return true;
}

std::unique_ptr<CursesTerminal> CursesTerminal::open(std::string& error) {
  auto state = std::make_unique<State>();
  if (!state->signals.install(error) || !state->start(error)) return nullptr;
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

CursesTerminal::State::Read CursesTerminal::State::read_one(Key& key) {
  wint_t ch = 0;
  const int code = wget_wch(stdscr, &ch);
  if (code == ERR) return Read::nothing;
  // resizeterm queues a KEY_RESIZE; the resize itself has been dealt with
  // on SIGWINCH.
  if (code == KEY_CODE_YES && ch == KEY_RESIZE) return Read::handled;
  key = decode_curses_key(code, ch);
  return Read::key;
}

std::optional<Key> CursesTerminal::next_key(Clock::time_point deadline) {
  State& s = *state_;
  // Whether the last poll() found standard input readable.
  bool readable = false;
  for (;;) {
    if (auto key = s.take_signals()) return key;
    // Keys that ncurses has already taken from the terminal (the rest of a
    // burst it looked at for an escape sequence) do not show in poll().
    Key key;
    switch (s.read_one(key)) {
      case State::Read::key:
        if (key.is_ctrl('Z')) {
          s.suspend();
          continue;
        }
        // While the size notice shows, nothing behind it may act on a key:
        // keys are read and dropped. The break key still ends the session.
        if (s.display.too_small() && key.kind != Key::Kind::brk) continue;
        return key;
      case State::Read::handled:
        continue;
      case State::Read::nothing:
        break;
    }
    if (readable && input_ended()) return Key::closing(kEndOfInputStatus);

    // The wait ends at the deadline to the nanosecond, so paced rows keep
    // their pace.
    const bool forever = deadline == Clock::time_point::max();
    const timespec timeout = forever ? timespec{} : time_left(deadline);
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {s.signals.wake_fd(), POLLIN, 0}};
    const int ready = ppoll(fds, 2, forever ? nullptr : &timeout, nullptr);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return Key::closing(kEndOfInputStatus);
    }
    if (ready == 0) return std::nullopt;
    const short input = fds[0].revents;
    if ((input & (POLLHUP | POLLERR | POLLNVAL)) != 0 && !bytes_waiting()) {
      return Key::closing(kEndOfInputStatus);
    }
    readable = (input & (POLLIN | POLLHUP)) != 0;
  }
}

}  // namespace karvelo
