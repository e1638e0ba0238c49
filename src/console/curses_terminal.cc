#include "console/curses_terminal.h"

// The wide-character interface of ncursesw (cchar_t, wget_wch).
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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

// Times in a row that standard input may poll readable while nothing at all
// can be read from it before it counts as ended.
constexpr int kEmptyReadLimit = 3;

// Scrolls of the model further behind than this are not replayed; the rows
// are simply written again. Beyond one screenful no line survives a scroll.
constexpr std::uint64_t kMaxReplay =
    std::min<std::uint64_t>(Screen::kScrollLog, static_cast<std::uint64_t>(Screen::kRows));

// The statuses of a lost keyboard.
constexpr int kEndOfInputStatus = 1;
constexpr int signal_status(int signo) {
  return 128 + signo;
}

// Signals are turned into bytes on a pipe, so that the one poll() of
// next_key wakes for them as it does for keys, without a race between a
// flag test and the wait.
constexpr std::array<int, 4> kCaughtSignals = {SIGINT, SIGTERM, SIGHUP, SIGWINCH};
int g_signal_pipe_write = -1;

void on_signal(int signo) {
  const int saved_errno = errno;
  const auto byte = static_cast<unsigned char>(signo);
  // A full pipe already holds a wake-up; losing this byte loses nothing.
  if (write(g_signal_pipe_write, &byte, 1) < 0) {
  }
  errno = saved_errno;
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

  // How each code page 437 cell byte is drawn: printable ASCII as itself,
  // the degree sign as well as the terminal can, anything else as '?'.
  std::array<cchar_t, 256> glyphs{};

  // The model as of the last show(), kept for redrawing after a resize.
  std::optional<Screen> shown;
  // Whether the terminal shows `shown` exactly, so that only what changed
  // since needs drawing.
  bool in_sync = false;
  std::uint64_t bells = 0;
  int empty_reads = 0;

  ~State() {
    if (term != nullptr) {
      endwin();
      delscreen(term);
    }
    if (signal_write >= 0) {
      for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
        sigaction(kCaughtSignals[i], &old_actions[i], nullptr);
      }
      g_signal_pipe_write = -1;
      close(signal_write);
      close(signal_read);
    }
  }

  void paint(const Screen& screen);
  void paint_notice();
  void write_row(const Screen& screen, int r);
  void replay_scrolls(const Screen& screen);
  void resized();
  void redraw();
  std::optional<Key> take_signals();
  enum class Read { key, nothing, handled };
  Read read_one(Key& key);
};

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
  // Installed before ncurses starts, which then leaves these signals alone
  // instead of putting in handlers of its own that exit the process.
  for (std::size_t i = 0; i < kCaughtSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(kCaughtSignals[i], &action, &state->old_actions[i]);
    // A signal ignored by whoever started the program (nohup, a background
    // job) stays ignored; a hang-up then shows as the end of input.
    if (state->old_actions[i].sa_handler == SIG_IGN) {
      sigaction(kCaughtSignals[i], &state->old_actions[i], nullptr);
    }
  }

  // The user's locale decides the terminal's character set, and with it how
  // the degree sign and typed characters are encoded. Only the character
  // set: numbers are always written with a point, whatever the locale says.
  std::setlocale(LC_CTYPE, "");
  // newterm rather than initscr, which would exit the process on an unknown
  // terminal type.
  state->term = newterm(nullptr, stdout, stdin);
  if (state->term == nullptr) {
    const char* type = std::getenv("TERM");
    error = std::string("cannot use the terminal type \"") + (type ? type : "") + "\"";
    return nullptr;
  }
  set_term(state->term);
  // Raw: keys arrive one by one as typed, and Ctrl+C arrives as the byte 3
  // (the break key) instead of raising SIGINT; Ctrl+S and Ctrl+Q are plain
  // keys too.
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
  for (; s.bells < screen.bells(); ++s.bells)
    beep();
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
  } else if (LINES < Screen::kRows || COLS < Screen::kColumns) {
    paint_notice();
  }
}

std::optional<Key> CursesTerminal::State::take_signals() {
  std::optional<Key> result;
  unsigned char bytes[64];
  ssize_t count;
  while ((count = read(signal_read, bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < count; ++i) {
      const int signo = bytes[i];
      if (signo == SIGWINCH) {
        resized();
      } else if (signo == SIGINT) {
        // The break key, unless the session is being closed anyway.
        if (!result) result = Key::of(Key::Kind::brk);
      } else {
        result = closed(signal_status(signo));
      }
    }
  }
  return result;
}

CursesTerminal::State::Read CursesTerminal::State::read_one(Key& key) {
  wint_t ch = 0;
  const int code = wget_wch(stdscr, &ch);
  if (code == ERR) return Read::nothing;
  empty_reads = 0;
  if (code == KEY_CODE_YES && ch == KEY_RESIZE) {
    // The resize itself has been dealt with on SIGWINCH.
    redraw();
    return Read::handled;
  }
  key = decode_key(code, ch);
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
        return key;
      case State::Read::handled:
        continue;
      case State::Read::nothing:
        break;
    }
    if (readable) {
      // Readable with nothing to read is the end of input, unless bytes are
      // still waiting (the pieces of a character ncurses could not decode).
      int waiting = 0;
      const bool pending = ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting > 0;
      if (!pending && ++s.empty_reads >= kEmptyReadLimit) return closed(kEndOfInputStatus);
    }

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
    readable = (fds[0].revents & POLLIN) != 0;
    if (fds[1].revents != 0 || readable) continue;
    if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return closed(kEndOfInputStatus);
  }
}

}  // namespace karvelo
