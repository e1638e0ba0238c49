// The sight book's reader driven by random books: the input is the book's
// text. Whatever it is, the reader ends with its records or a UsageError
// naming the book (nothing else escapes it); it announces the room to
// reserve once, before the first record, and never less than the records
// it then takes; each record has its place ("row N" or "sight N") and cells
// named in lower case (a JSON key may be ""), none blank and none longer
// than a cell may be. A record whose "x" says "stop" is refused by the
// caller, as a caller's own fault would be, and no record is taken after
// it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/sight_book.h"
#include "cli/usage_error.h"
#include "fuzz_support.h"

namespace {

using karvelo::fuzz::check;

struct Stop {};

void check_record(const karvelo::cli::SightRecord& r) {
  check(r.where.rfind("row ", 0) == 0 || r.where.rfind("sight ", 0) == 0, "a record's place");
  check(!r.cells.empty(), "a record without a value");
  for (const auto& [name, value] : r.cells) {
    check(!value.empty(), "a blank value");
    check(value.size() <= karvelo::cli::kLongestBookCell, "a value too long");
    for (const char ch : name)
      check(ch < 'A' || ch > 'Z', "a name not in lower case");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view book(reinterpret_cast<const char*>(data), size);
  std::size_t announced = 0, taken = 0, expects = 0;
  bool stopped = false;
  const karvelo::cli::RecordTaker taker{
      [&](std::size_t n) {
        check(expects++ == 0 && taken == 0, "the room announced twice or late");
        announced = n;
      },
      [&](karvelo::cli::SightRecord&& r) {
        check(expects == 1, "a record taken before the room is announced");
        check(!stopped, "a record taken after the caller refused one");
        check(++taken <= announced, "more records than the room announced");
        check_record(r);
        const auto x = r.cells.find("x");
        if (x != r.cells.end() && x->second == "stop") {
          stopped = true;
          throw Stop{};
        }
      }};
  try {
    karvelo::cli::for_each_sight_record(book, "book", taker);
    check(!stopped, "the caller's fault lost");
  } catch (const karvelo::cli::UsageError& e) {
    check(std::string_view(e.what()).rfind("book", 0) == 0, "a message not naming the book");
  } catch (const Stop&) {
    check(stopped, "a fault of the caller's from nowhere");
  }
  return 0;
}
