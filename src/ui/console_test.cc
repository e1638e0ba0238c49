#include "ui/console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "fake_terminal.h"

namespace karvelo {
namespace {

using testing::FakeTerminal;

// A text of `n` keys that differ from their neighbours, so that a key lost
// or out of order shows.
std::string keys_of(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i)
    text += static_cast<char>('a' + i % 26);
  return text;
}

TEST(Console, KeepsKeysTypedDuringAPauseOnlyUpToTheBound) {
  FakeTerminal term;
  const std::string typed = keys_of(10000);
  term.type_at(0.1, typed);
  Console console(term);
  console.pause(std::chrono::seconds(1));
  ASSERT_EQ(console.buffered_keys(), kMaxTypeAhead);
  // The keys kept are the first ones, in order; the later ones are gone.
  for (std::size_t i = 0; i < kMaxTypeAhead; ++i) {
    const auto key = console.read_key();
    ASSERT_TRUE(key && key->is(typed[i])) << "key " << i;
  }
  EXPECT_FALSE(console.read_key());
}

// A wait never drops a key, however many come at once; the keys that came
// together are taken at once, so the display is brought up to date once for
// each batch instead of once a key.
TEST(Console, WaitTakesEveryKeyOfAPasteInBatches) {
  FakeTerminal term;
  const std::string typed = keys_of(3 * kMaxTypeAhead + 10);
  term.type_at(1, typed);
  Console console(term);
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const Key key = console.wait_key();
    ASSERT_TRUE(key.is(typed[i])) << "key " << i;
  }
  EXPECT_LE(term.shows(), 4);
}

TEST(Console, BreakKeyAmongKeysTypedAheadEndsTheSession) {
  FakeTerminal term;
  term.type_at(0.1, keys_of(kMaxTypeAhead + 5)).press_break_at(0.2);
  Console console(term);
  try {
    console.pause(std::chrono::seconds(1));
    FAIL() << "the break key did not end the session";
  } catch (const SessionEnded& ended) {
    EXPECT_EQ(ended.status, kBreakStatus);
    EXPECT_EQ(term.screen().row(1), "*Break*");
  }
}

}  // namespace
}  // namespace karvelo
