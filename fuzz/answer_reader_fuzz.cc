// An answer line of any keys, read as a prompt reads it: the answer item is
// never longer than a line can hold and the screen stays whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fake_terminal.h"
#include "fuzz_support.h"
#include "keys.h"
#include "ui/console.h"
#include "ui/input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  karvelo::testing::FakeTerminal term;
  karvelo::fuzz::type_keys(term, data, size);
  term.type("\r");
  karvelo::Console console(term);
  try {
    const std::string item = karvelo::read_answer_item(console, "");
    karvelo::fuzz::check(item.size() <= karvelo::kMaxAnswerLength, "an answer item too long");
    double field = 30;
    karvelo::input_number(console, field);
  } catch (const karvelo::SessionEnded& ended) {
    karvelo::fuzz::check(
        ended.status == karvelo::kBreakStatus || ended.status == karvelo::testing::kScriptEnded,
        "a session ended with an unknown status");
  }
  karvelo::fuzz::check_screen(console.screen());
  karvelo::fuzz::check(console.buffered_keys() <= karvelo::kMaxTypeAhead, "keys beyond the bound");
  return 0;
}
