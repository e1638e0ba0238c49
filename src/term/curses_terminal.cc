#include "term/curses_terminal.h"

#include "ui/console.h"

// The wide-character interface of ncursesw (cchar_t, wget_wch).
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>
#include <utility>

namespace karvelo {
namespace {

// How long a lone Escape byte waits for the rest of an escape sequence.
// Terminals send a sequence in one burst, so this is plenty, and a press of
// the Escape key is recognised without a noticeable delay.
constexpr int kEscapeDelayMs = 25;

// Scrolls of the model further behind than this are not replayed; the rows
// are simply written again. Beyond one screenful no line survives a scroll.
constexpr std::uint64_t kMaxReplay =
    std::min<std::uint64_t>(Screen::kScrollLog, static_cast<std::uint64_t>(Screen::kRows));

// The statuses of a lost keyboard.
constexpr int kEndOfInputStatus = 1;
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
// many others arrive. A byte on a pipe only wakes the one poll() of
// next_key, which then looks at the flags; a full pipe already holds a
// wake-up, so a byte that does not fit loses nothing.
constexpr std::array<int, 6> kCaughtSignals = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT};
volatile sig_atomic_t g_raised[kCaughtSignals.size()] = {};

// What the handlers read but the program changes while they are installed
// is held in lock-free atomics, which a handler may read safely and which
// the compiler does not move other writes across: the restore sequences are
// written before g_curses_active is set, so a handler that finds it set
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
std::atomic<bool> g_curses_active{false};
std::atomic<timer_t> g_deadline_timer{};
std::atomic<bool> g_deadline_timer_made{false};
termios g_saved_modes{};
std::atomic<bool> g_have_saved_modes{false};
std::atomic<int> g_restore_fd{-1};
char g_restore_text[256];
std::atomic<std::size_t> g_restore_length{0};

constexpr int signal_index(int signo) {
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    if (kCaughtSignals[i] == signo) return static_cast<int>(i);
  }
  return -1;
}

// Whether `signo` was raised since the last look, clearing its flag.
bool take_flag(int signo) {
  volatile sig_atomic_t& flag = g_raised[signal_index(signo)];
  if (flag == 0) return false;
  flag = 0;
  return true;
}

// Ends the process from a signal handler: only async-signal-safe calls.
// The screen sequences go out only if the terminal takes them at once; the
// modes are restored either way (with SIGTTOU blocked, so that a program in
// the background is not stopped by it).
[[noreturn]] void end_now(int status) {
  const int fd = g_restore_fd;
  const std::size_t length = g_restore_length;
  if (g_curses_active && fd >= 0 && length > 0) {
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
  if (write(g_signal_pipe_write, &byte, 1) < 0) {
  }
  errno = saved_errno;
}

// The sequences that leave the terminal's full-screen modes, from terminfo,
// kept for end_now.
// Called while g_curses_active is not yet set: a handler does not read the
// text meanwhile.
void keep_restore_text() {
  std::size_t kept = 0;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<char*>(-1)) continue;
    const std::size_t length = std::strlen(text);
    if (kept + length > sizeof g_restore_text) break;
    std::memcpy(g_restore_text + kept, text, length);
    kept += length;
  }
  g_restore_length = kept;
}

// The kind of a function or cursor key that ncurses reports as a key code.
Key::Kind special_key_kind(wint_t key) {
  switch (key) {
    case KEY_ENTER:
      return Key::Kind::enter;
    case KEY_BACKSPACE:
      return Key::Kind::backspace;
    case KEY_UP:
      return Key::Kind::up;
    case KEY_DOWN:
      return Key::Kind::down;
    case KEY_LEFT:
      return Key::Kind::left;
    case KEY_RIGHT:
      return Key::Kind::right;
    case KEY_HOME:
      return Key::Kind::home;
    case KEY_END:
      return Key::Kind::end;
    case KEY_PPAGE:
      return Key::Kind::page_up;
    case KEY_NPAGE:
      return Key::Kind::page_down;
    case KEY_DC:
      return Key::Kind::del;
    default:
      return Key::Kind::other;
  }
}

// A key as wget_wch delivered it: `code` is OK for a character, KEY_CODE_YES
// for a key code. KEY_RESIZE is handled before this.
Key decode_key(int code, wint_t ch) {
  if (code == KEY_CODE_YES) return Key::of(special_key_kind(ch));
  switch (ch) {
    case 3:
      return Key::of(Key::Kind::brk);
    case '\r':
    case '\n':
      return Key::of(Key::Kind::enter);
    case 8:
    case 127:
      return Key::of(Key::Kind::backspace);
    case 27:
      return Key::of(Key::Kind::escape);
    default:
      break;
  }
  // The other control characters come as themselves; the program echoes
  // nothing but printable characters, so none of them reaches the terminal.
  // The screen holds ASCII only, so a character beyond it is no key the
  // program knows.
  if (ch < 128) return Key::character(static_cast<char>(ch));
  return Key::of(Key::Kind::other);
}

Key closed(int status) {
  return Key::closing(status);
}

// Whether the terminal can draw the degree sign of its alternate character
// set: terminfo's acsc pairs list it as 'f'.
bool acs_has_degree() {
  const char* acsc = tigetstr("acsc");
  if (acsc == nullptr || acsc == reinterpret_cast<char*>(-1)) return false;
  const std::size_t length = std::strlen(acsc);
  for (std::size_t i = 0; i + 1 < length; i += 2) {
    if (acsc[i] == 'f') return true;
  }
  return false;
}

// Whether the locale's character set has the degree sign U+00B0.
bool locale_has_degree() {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, L'\u00B0', &state) != static_cast<std::size_t>(-1);
}

cchar_t make_glyph(wchar_t ch, attr_t attributes) {
  const wchar_t text[2] = {ch, L'\0'};
  cchar_t glyph{};
  setcchar(&glyph, text, attributes, 0, nullptr);
  return glyph;
}

}  // namespace

struct CursesTerminal::State {
  SCREEN* term = nullptr;
  int signal_read = -1;
  int signal_write = -1;
  std::array<struct sigaction, kCaughtSignals.size()> old_actions{};
  struct sigaction old_alarm_action {};
  // Whoever started the program ignores SIGTSTP: there is no job control
  // to come back from a stop, so Ctrl+Z does nothing.
  bool stop_ignored = false;

  // How each code page 437 cell byte is drawn: printable ASCII as itself,
  // the degree sign as well as the terminal can, anything else as '?'.
  std::array<cchar_t, 256> glyphs{};

  // The model as of the last show(), kept for redrawing after a resize.
  std::optional<Screen> shown;
  // Whether the terminal shows `shown` exactly, so that only what changed
  // since needs drawing.
  bool in_sync = false;
  std::uint64_t bells = 0;

  ~State();

  bool too_small() const { return LINES < Screen::kRows || COLS < Screen::kColumns; }
  void paint(const Screen& screen);
  void paint_notice();
  void write_row(const Screen& screen, int r);
  void replay_scrolls(const Screen& screen);
  void resized();
  void redraw();
  void suspend();
  void take_back();
  std::optional<Key> take_signals();
  enum class Read { key, nothing, handled };
  Read read_one(Key& key);
};

CursesTerminal::State::~State() {
  if (term != nullptr) {
    endwin();
    g_curses_active = false;
    delscreen(term);
  }
  if (signal_write < 0) return;
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    sigaction(kCaughtSignals[i], &old_actions[i], nullptr);
  }
  // Once a terminating signal has arrived, its deadline stays armed for
  // what is left of the way out (the last line printed), which may block
  // on the terminal too.
  if (g_ending_status == 0) {
    if (g_deadline_timer_made) {
      timer_delete(g_deadline_timer.load());
      g_deadline_timer_made = false;
    }
    sigaction(SIGALRM, &old_alarm_action, nullptr);
  }
  // Taken from a handler that may still run before it is closed.
  if (const int fd = g_restore_fd.exchange(-1); fd >= 0) close(fd);
  g_signal_pipe_write = -1;
  close(signal_write);
  close(signal_read);
}

namespace {

// Whether the terminal can place the cursor anywhere: without it (a "dumb"
// terminal, a printing one) no screen can be shown.
bool can_address_cursor() {
  const char* cup = tigetstr("cup");
  return cup != nullptr && cup != reinterpret_cast<char*>(-1);
}

}  // namespace

std::unique_ptr<CursesTerminal> CursesTerminal::open(std::string& error) {
  if (g_signal_pipe_write >= 0) {
    error = "the terminal is already in use";
    return nullptr;
  }
  auto state = std::make_unique<State>();
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = std::string("cannot create a pipe: ") + std::strerror(errno);
    return nullptr;
  }
  state->signal_read = fds[0];
  state->signal_write = fds[1];
  g_signal_pipe_write = fds[1];
  for (auto& flag : g_raised)
    flag = 0;
  g_ending_status = 0;
  g_curses_active = false;
  g_have_saved_modes = tcgetattr(STDIN_FILENO, &g_saved_modes) == 0;
  if (const char* path = ttyname(STDOUT_FILENO)) {
    g_restore_fd = ::open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  }

  // The deadline of a terminating signal.
  struct sigaction alarm_action {};
  alarm_action.sa_handler = on_deadline;
  sigfillset(&alarm_action.sa_mask);
  sigaction(SIGALRM, &alarm_action, &state->old_alarm_action);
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
    sigaction(kCaughtSignals[i], &action, &state->old_actions[i]);
    // A signal ignored by whoever started the program (nohup, a background
    // job) stays ignored; a hang-up then shows as the end of input.
    if (state->old_actions[i].sa_handler == SIG_IGN) {
      sigaction(kCaughtSignals[i], &state->old_actions[i], nullptr);
      if (kCaughtSignals[i] == SIGTSTP) state->stop_ignored = true;
    }
  }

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
  state->term = newterm(nullptr, stdout, stdin);
  if (state->term == nullptr) {
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
      error = "TERM is not set: set it to the terminal's type (e.g. TERM=xterm)";
    } else {
      error = std::string("cannot use the terminal type \"") + type + "\"";
    }
    return nullptr;
  }
  set_term(state->term);
  if (!can_address_cursor()) {
    const char* type = std::getenv("TERM");
    error = std::string("cannot use the terminal type \"") + (type ? type : "") +
            "\": it cannot move the cursor";
    return nullptr;  // the state gives the terminal back as it was
  }
  keep_restore_text();
  g_curses_active = true;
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

  for (int b = 0; b < 256; ++b) {
    const wchar_t ch = b >= 32 && b <= 126 ? static_cast<wchar_t>(b) : L'?';
    state->glyphs[static_cast<std::size_t>(b)] = make_glyph(ch, A_NORMAL);
  }
  cchar_t& degree = state->glyphs[static_cast<unsigned char>(kDegreeSign)];
  if (locale_has_degree()) {
    degree = make_glyph(L'\u00B0', A_NORMAL);
  } else if (acs_has_degree()) {
    degree = make_glyph(L'f', A_ALTCHARSET);
  } else {
    degree = make_glyph(L'o', A_NORMAL);
  }
  return std::unique_ptr<CursesTerminal>(new CursesTerminal(std::move(state)));
}

CursesTerminal::CursesTerminal(std::unique_ptr<State> state) : state_(std::move(state)) {}

CursesTerminal::~CursesTerminal() = default;

void CursesTerminal::show(const Screen& screen) {
  State& s = *state_;
  // A new model starts its count again.
  if (screen.bells() < s.bells) s.bells = 0;
  // One bell however many beeps came since the last update: a paste into a
  // full answer line would otherwise ring once for every key refused.
  if (screen.bells() > s.bells) {
    beep();
    s.bells = screen.bells();
  }
  s.paint(screen);
  s.shown = screen;
}

void CursesTerminal::State::paint(const Screen& screen) {
  if (LINES < Screen::kRows || COLS < Screen::kColumns) {
    paint_notice();
    return;
  }
  bool full = !in_sync || !shown || screen.scroll_count() < shown->scroll_count() ||
              screen.scroll_count() - shown->scroll_count() > kMaxReplay;
  if (full) {
    werase(stdscr);
  } else {
    replay_scrolls(screen);
  }
  for (int r = 1; r <= Screen::kRows; ++r) {
    if (full || screen.row_version(r) != shown->row_version(r)) write_row(screen, r);
  }
  // A full line leaves the model's cursor in column 81; it is shown on the
  // last column.
  wmove(stdscr, screen.cursor_row() - 1, std::min(screen.cursor_column(), Screen::kColumns) - 1);
  wnoutrefresh(stdscr);
  doupdate();
  in_sync = true;
}

void CursesTerminal::State::paint_notice() {
  werase(stdscr);
  const std::string notice = "Karvelo needs a terminal of at least " +
                             std::to_string(Screen::kColumns) + " x " +
                             std::to_string(Screen::kRows) + " (now " + std::to_string(COLS) +
                             " x " + std::to_string(LINES) + ").";
  mvwaddnstr(stdscr, 0, 0, notice.c_str(), static_cast<int>(notice.size()));
  wnoutrefresh(stdscr);
  doupdate();
  in_sync = false;
}

void CursesTerminal::State::write_row(const Screen& screen, int r) {
  std::array<cchar_t, Screen::kColumns> line;
  for (int c = 1; c <= Screen::kColumns; ++c) {
    line[static_cast<std::size_t>(c - 1)] = glyphs[static_cast<unsigned char>(screen.cell(r, c))];
  }
  // Writes the cells without moving the cursor or wrapping, so the
  // bottom-right cell is written like any other.
  mvwadd_wchnstr(stdscr, r - 1, 0, line.data(), Screen::kColumns);
}

void CursesTerminal::State::replay_scrolls(const Screen& screen) {
  std::uint64_t n = shown->scroll_count();
  const std::uint64_t end = screen.scroll_count();
  if (n == end) return;
  scrollok(stdscr, TRUE);
  while (n < end) {
    const Screen::Scroll scroll = screen.scroll_at(n);
    int lines = 0;
    // Consecutive scrolls of the same rows become one.
    while (n < end && screen.scroll_at(n).top == scroll.top &&
           screen.scroll_at(n).bottom == scroll.bottom) {
      ++lines;
      ++n;
    }
    wsetscrreg(stdscr, scroll.top - 1, scroll.bottom - 1);
    wscrl(stdscr, lines);
  }
  wsetscrreg(stdscr, 0, LINES - 1);
  scrollok(stdscr, FALSE);
}

void CursesTerminal::State::resized() {
  winsize size{};
  // resizeterm queues a KEY_RESIZE even for an unchanged size, so it is
  // called for real changes only.
  if (ioctl(fileno(stdout), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resizeterm(size.ws_row, size.ws_col);
  }
  redraw();
}

void CursesTerminal::State::redraw() {
  // What the terminal shows after a resize is not known.
  in_sync = false;
  if (shown) {
    paint(*shown);
  } else if (too_small()) {
    paint_notice();
  }
}

// Ctrl+Z, or SIGTSTP from outside: the terminal is given back, the process
// stops as it would without a handler, and once continued takes the
// terminal again. All of it runs here, in the main loop.
void CursesTerminal::State::suspend() {
  if (stop_ignored) return;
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
  take_flag(SIGCONT);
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
  unsigned char bytes[256];
  while (read(signal_read, bytes, sizeof bytes) > 0) {
  }
  // Termination first: it ends the session whatever else arrived with it.
  if (take_flag(SIGTERM)) return closed(signal_status(SIGTERM));
  if (take_flag(SIGHUP)) return closed(signal_status(SIGHUP));
  if (take_flag(SIGINT)) return Key::of(Key::Kind::brk);
  if (take_flag(SIGTSTP)) suspend();
  if (take_flag(SIGCONT)) {
    // Continued after a stop that did not come through suspend() (SIGSTOP).
    endwin();
    take_back();
  }
  // Any number of resizes since the last look: one redraw.
  if (take_flag(SIGWINCH)) resized();
  return std::nullopt;
}

CursesTerminal::State::Read CursesTerminal::State::read_one(Key& key) {
  wint_t ch = 0;
  const int code = wget_wch(stdscr, &ch);
  if (code == ERR) return Read::nothing;
  // resizeterm queues a KEY_RESIZE; the resize itself has been dealt with
  // on SIGWINCH.
  if (code == KEY_CODE_YES && ch == KEY_RESIZE) return Read::handled;
  key = decode_key(code, ch);
  return Read::key;
}

namespace {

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

}  // namespace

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
        if (s.too_small() && key.kind != Key::Kind::brk) continue;
        return key;
      case State::Read::handled:
        continue;
      case State::Read::nothing:
        break;
    }
    if (readable && input_ended()) return closed(kEndOfInputStatus);

    // The wait ends at the deadline to the nanosecond, so paced rows keep
    // their pace.
    timespec timeout{};
    const bool forever = deadline == Clock::time_point::max();
    if (!forever) {
      const auto left = std::max(deadline - Clock::now(), Clock::duration::zero());
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
      timeout.tv_sec = static_cast<time_t>(seconds.count());
      timeout.tv_nsec = static_cast<long>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count());
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {s.signal_read, POLLIN, 0}};
    const int ready = ppoll(fds, 2, forever ? nullptr : &timeout, nullptr);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return closed(kEndOfInputStatus);
    }
    if (ready == 0) return std::nullopt;
    const short input = fds[0].revents;
    if ((input & (POLLHUP | POLLERR | POLLNVAL)) != 0 && !bytes_waiting()) {
      return closed(kEndOfInputStatus);
    }
    readable = (input & (POLLIN | POLLHUP)) != 0;
  }
}

}  // namespace karvelo
