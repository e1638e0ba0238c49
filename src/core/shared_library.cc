/*
 * Opens a library with dlopen and finds names in it with dlsym, turning a null result from either
 * into a MissingLibrary that carries dlerror's text.
 */
#include "core/shared_library.h"

#include <dlfcn.h>

#include <utility>

namespace karvelo {
namespace {

std::string loader_error() {
  const char* e = dlerror();
  return e ? e : "unknown reason";
}

}  // namespace

SharedLibrary::SharedLibrary(std::string soname, std::string needed_by)
    : soname_(std::move(soname)), needed_by_(std::move(needed_by)) {
  handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_)
    throw MissingLibrary(needed_by_ + " needs " + soname_ + ", which cannot be loaded (" +
                         loader_error() + ")");
}

void* SharedLibrary::symbol(const char* name, const char* kind) const {
  // Clears any error still pending, so that the text reported below belongs to this lookup; a
  // symbol whose address is null gives "unknown reason".
  dlerror();
  void* found = dlsym(handle_, name);
  if (!found)
    throw MissingLibrary(needed_by_ + " needs " + soname_ + " with its " + kind + " " + name +
                         ", which it lacks (" + loader_error() + ")");
  return found;
}

}  // namespace karvelo
