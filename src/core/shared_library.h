// A shared library opened while the program runs, by its SONAME, for what
// alone needs it (cairo for the drawings, libgps for the GPS, libcsv for CSV
// books, ncursesw for the interactive calculator): every other command
// starts without mapping it, or its own dependencies.
#ifndef KARVELO_CORE_SHARED_LIBRARY_H_
#define KARVELO_CORE_SHARED_LIBRARY_H_

#include <stdexcept>
#include <string>

namespace karvelo {

// A library that cannot be opened, or lacks a function or variable: the
// message is one line naming what needed it, the library and the loader's
// reason. The program reports it and exits with status 2.
struct MissingLibrary : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SharedLibrary {
 public:
  // Given: the SONAME ("libcairo.so.2") and what needs it ("drawing").
  // Opens it with every symbol bound at once; it stays open for the rest
  // of the run. Throws MissingLibrary.
  SharedLibrary(std::string soname, std::string needed_by);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The function NAME as the pointer type F, which the caller takes from
  // the library's own header (decltype(&::name)). Throws MissingLibrary.
  template <class F>
  F function(const char* name) const {
    return reinterpret_cast<F>(symbol(name, "function"));
  }

  // Where the library keeps its variable NAME, of type T.
  template <class T>
  T* variable(const char* name) const {
    return static_cast<T*>(symbol(name, "variable"));
  }

 private:
  void* symbol(const char* name, const char* kind) const;

  std::string soname_;
  std::string needed_by_;
  void* handle_;
};

}  // namespace karvelo

#endif  // KARVELO_CORE_SHARED_LIBRARY_H_
