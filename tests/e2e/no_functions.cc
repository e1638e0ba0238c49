// A shared library with none of cairo's or libgps's functions, put where
// the program looks for those libraries: it opens, and lacks what is asked.
extern "C" int karvelo_test_nothing_here() {
  return 0;
}
