// The plotting sheet of a fix for the drawing tests: the README's
// three-star sight book worked by the command line, drawn as it draws it.
// Apart from draw_samples.h, whose intercept sheet has a position type of
// its own.
#ifndef KARVELO_TESTS_FIX_SAMPLES_H_
#define KARVELO_TESTS_FIX_SAMPLES_H_

#include <string>

#include "draw/surface.h"

namespace karvelo::testing {

// `karvelo fix doc/examples/three-stars.csv --dr 40:25N 70:55W --course 060
// --speed 12 --plot PATH`; the command's message as the error when it
// fails.
DrawingResult write_sample_fix_sheet(const std::string& path);

}  // namespace karvelo::testing

#endif  // KARVELO_TESTS_FIX_SAMPLES_H_
