/*
 * Defines the ncurses functions the terminal uses under their own global names, so callers write
 * ordinary curses calls while the real library is opened only at run time. Each wrapper fetches
 * one shared table through curses() and passes its arguments and result through unchanged. The
 * first call to any wrapper, or to curses_variables(), opens the library and looks up the whole
 * table. Any of them can therefore throw MissingLibrary until one call has succeeded.
 */
#include "term/curses_library.h"

#include "core/shared_library.h"

namespace karvelo {
namespace {

// A function added here also needs a wrapper of the same name below; the list alone only adds a
// pointer to the table.
#define KARVELO_CURSES_FUNCTIONS(X) \
  X(beep)                           \
  X(clearok)                        \
  X(delscreen)                      \
  X(doupdate)                       \
  X(endwin)                         \
  X(idlok)                          \
  X(newterm)                        \
  X(noecho)                         \
  X(nonl)                           \
  X(raw)                            \
  X(reset_prog_mode)                \
  X(resizeterm)                     \
  X(scrollok)                       \
  X(set_term)                       \
  X(setcchar)                       \
  X(tigetstr)                       \
  X(use_tioctl)                     \
  X(wadd_wchnstr)                   \
  X(waddnstr)                       \
  X(werase)                         \
  X(wmove)                          \
  X(wnoutrefresh)                   \
  X(wscrl)                          \
  X(wsetscrreg)

// Every function and variable the terminal uses, found when the library is
// opened.
struct Curses {
  // Must stay the first member: members are initialized in declaration order, and the lookups
  // below call into it.
  SharedLibrary library{KARVELO_CURSES_SONAME, "the interactive calculator"};
// X(beep) becomes a member beep of type decltype(&::beep), looked up as "beep". The :: picks the
// global declaration over the member of the same name, and decltype does not evaluate it, so the
// signature follows the header.
#define KARVELO_CURSES_LOOKUP(name) \
  decltype(&::name) name = library.function<decltype(&::name)>(#name);
  KARVELO_CURSES_FUNCTIONS(KARVELO_CURSES_LOOKUP)
#undef KARVELO_CURSES_LOOKUP
  CursesVariables variables{library.variable<WINDOW*>("stdscr"),
                            library.variable<WINDOW*>("curscr"), library.variable<int>("LINES"),
                            library.variable<int>("COLS")};
};

// Opened on the first call; a library that cannot be opened, or lacks a
// function, throws MissingLibrary at that call, before any of ncurses has
// run, and again at every later call.
const Curses& curses() {
  // If the constructor throws, the static stays uninitialized, so the next call tries again.
  static const Curses table;
  return table;
}

}  // namespace

const CursesVariables& curses_variables() {
  return curses().variables;
}

}  // namespace karvelo

using karvelo::curses;

// The call goes through the table's member pointer, not back to this global function, so it does
// not recurse.
int beep() {
  return curses().beep();
}

int clearok(WINDOW* window, bool on) {
  return curses().clearok(window, on);
}

void delscreen(SCREEN* screen) {
  curses().delscreen(screen);
}

int doupdate() {
  return curses().doupdate();
}

// Even a cleanup call opens the library if nothing has before.
int endwin() {
  return curses().endwin();
}

int idlok(WINDOW* window, bool on) {
  return curses().idlok(window, on);
}

SCREEN* newterm(const char* type, FILE* out, FILE* in) {
  return curses().newterm(type, out, in);
}

int noecho() {
  return curses().noecho();
}

int nonl() {
  return curses().nonl();
}

int raw() {
  return curses().raw();
}

int reset_prog_mode() {
  return curses().reset_prog_mode();
}

int resizeterm(int lines, int columns) {
  return curses().resizeterm(lines, columns);
}

int scrollok(WINDOW* window, bool on) {
  return curses().scrollok(window, on);
}

SCREEN* set_term(SCREEN* screen) {
  return curses().set_term(screen);
}

int setcchar(cchar_t* glyph, const wchar_t* text, const attr_t attributes, NCURSES_PAIRS_T pair,
             const void* options) {
  return curses().setcchar(glyph, text, attributes, pair, options);
}

char* tigetstr(const char* name) {
  return curses().tigetstr(name);
}

void use_tioctl(bool on) {
  curses().use_tioctl(on);
}

int wadd_wchnstr(WINDOW* window, const cchar_t* glyphs, int n) {
  return curses().wadd_wchnstr(window, glyphs, n);
}

int waddnstr(WINDOW* window, const char* text, int n) {
  return curses().waddnstr(window, text, n);
}

int werase(WINDOW* window) {
  return curses().werase(window);
}

int wmove(WINDOW* window, int row, int column) {
  return curses().wmove(window, row, column);
}

int wnoutrefresh(WINDOW* window) {
  return curses().wnoutrefresh(window);
}

int wscrl(WINDOW* window, int n) {
  return curses().wscrl(window, n);
}

int wsetscrreg(WINDOW* window, int top, int bottom) {
  return curses().wsetscrreg(window, top, bottom);
}
