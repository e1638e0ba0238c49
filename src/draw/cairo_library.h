// cairo, which the program opens only to draw (cairo_library.cc).
#ifndef KARVELO_DRAW_CAIRO_LIBRARY_H_
#define KARVELO_DRAW_CAIRO_LIBRARY_H_

namespace karvelo {

// Opens cairo, for a command that will draw to check before it computes
// anything. Throws karvelo::MissingLibrary when cairo cannot be loaded or
// lacks a function the drawings use.
void open_cairo();

}  // namespace karvelo

#endif  // KARVELO_DRAW_CAIRO_LIBRARY_H_
