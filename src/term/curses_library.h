// ncursesw, opened when the interactive calculator takes the terminal
// rather than at every start: the commands of the command line never map
// it, nor its terminfo library. curses_library.cc defines the functions
// the terminal uses under their own names, through the opened library.
//
// The library's variables are read where the opened library keeps them:
// after <curses.h>, stdscr, curscr, LINES and COLS name those, as in the
// library's own reentrant build, so the terminal's code reads as any
// curses program does. Included only by the terminal's sources.
#ifndef KARVELO_TERM_CURSES_LIBRARY_H_
#define KARVELO_TERM_CURSES_LIBRARY_H_

// The wide-character interface of ncursesw (cchar_t).
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace karvelo {

// Where the opened library keeps its variables.
struct CursesVariables {
  WINDOW** standard;
  WINDOW** current;
  int* lines;
  int* columns;
};

// Opens ncursesw on the first call. Throws karvelo::MissingLibrary when it
// cannot be loaded or lacks a function or variable the terminal uses.
const CursesVariables& curses_variables();

}  // namespace karvelo

#define stdscr (*::karvelo::curses_variables().standard)
#define curscr (*::karvelo::curses_variables().current)
#define LINES (*::karvelo::curses_variables().lines)
#define COLS (*::karvelo::curses_variables().columns)

#endif  // KARVELO_TERM_CURSES_LIBRARY_H_
