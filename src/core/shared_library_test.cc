/*
 * Provokes both refusals of SharedLibrary, an absent library and an absent function, and checks
 * their messages, then uses a real function and variable of the C library.
 */
#include "core/shared_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace karvelo {
namespace {

// Gives the refusal's message, or an empty text when nothing is thrown, which then fails the
// callers' prefix checks; without a function only the opening is tried.
std::string refusal(const char* soname, const char* function = nullptr) {
  try {
    const SharedLibrary library(soname, "drawing");
    if (function) library.function<void (*)()>(function);
  } catch (const MissingLibrary& e) {
    return e.what();
  }
  return "";
}

TEST(SharedLibrary, OneThatCannotBeFoundIsRefusedNamingItAndWhatNeedsIt) {
  const std::string message = refusal("libkarvelo-absent.so.9");
  EXPECT_EQ(message.rfind("drawing needs libkarvelo-absent.so.9, which cannot be loaded (", 0), 0u)
      << message;
  // This part is the dynamic loader's own wording, passed through from dlerror, so the match
  // depends on the C library.
  EXPECT_NE(message.find("libkarvelo-absent.so.9: cannot open shared object file"),
            std::string::npos)
      << message;
  EXPECT_EQ(message.find('\n'), std::string::npos);
}

TEST(SharedLibrary, OneLackingAFunctionIsRefusedNamingTheFunction) {
  const std::string message = refusal("libc.so.6", "karvelo_no_such_function");
  EXPECT_EQ(message.rfind("drawing needs libc.so.6 with its function karvelo_no_such_function, "
                          "which it lacks (",
                          0),
            0u)
      << message;
}

TEST(SharedLibrary, AFunctionAndAVariableFoundWorkAsTheirHeaderDeclaresThem) {
  const SharedLibrary libc("libc.so.6", "a test");
  const auto length = libc.function<decltype(&::strlen)>("strlen");
  EXPECT_EQ(length("karvelo"), 7u);
  // Set by the C library as the program started: the name it was run by.
  char* const* const name = libc.variable<char*>("program_invocation_short_name");
  // Holds only while the test executable runs under this file name.
  EXPECT_STREQ(*name, "karvelo_tests");
}

}  // namespace
}  // namespace karvelo
