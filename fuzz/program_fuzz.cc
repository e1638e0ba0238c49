// The whole program driven by random keys on the scripted keyboard and the
// fake clock, with the invariants checked at every screen update and every
// key: the screen whole and printable, the clock never going back, a timed
// wait that returns nothing having reached its deadline, and no wait loop
// that polls on and on without the clock or the script moving.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "app/menu.h"
#include "fake_terminal.h"
#include "fuzz_support.h"
#include "keys.h"
#include "ui/console.h"

namespace {

using karvelo::Clock;
using karvelo::Key;
using karvelo::fuzz::check;

// Polls in a row that find no key and leave the clock where it was. A
// prompt empties the buffer with one such poll; a loop that makes many is
// spinning.
constexpr int kMaxIdlePolls = 64;

class CheckingTerminal : public karvelo::testing::FakeTerminal {
 public:
  void show(const karvelo::Screen& screen) override {
    karvelo::fuzz::check_screen(screen);
    FakeTerminal::show(screen);
  }

  std::optional<Key> next_key(Clock::time_point deadline) override {
    const Clock::time_point before = now();
    std::optional<Key> key = FakeTerminal::next_key(deadline);
    check(now() >= before, "the clock went back");
    if (!key) {
      check(deadline == Clock::time_point::max() || now() >= deadline,
            "a timed wait ended before its deadline");
      idle_polls_ = now() == before ? idle_polls_ + 1 : 0;
      check(idle_polls_ <= kMaxIdlePolls, "the program polls without end");
    } else {
      idle_polls_ = 0;
    }
    return key;
  }

 private:
  int idle_polls_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Long inputs only make slow runs, not new paths.
  if (size > 4096) return 0;
  CheckingTerminal term;
  karvelo::fuzz::type_keys(term, data, size);
  const int status = karvelo::run_program(term);
  check(status == 0 || status == karvelo::kBreakStatus || status == karvelo::testing::kScriptEnded,
        "the program ended with an unknown status");
  karvelo::fuzz::check_screen(term.screen());
  return 0;
}
