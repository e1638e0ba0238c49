// A sight book as the fix command reads it: a CSV file whose header row
// names the columns (in any order, any case), or a JSON array of objects
// with the same names (or an object whose "sights" is such an array, as
// `karvelo fix --format json` writes it). Each sight becomes its named
// cells as text; what they mean is the fix command's to say.
#ifndef KARVELO_CLI_SIGHT_BOOK_H_
#define KARVELO_CLI_SIGHT_BOOK_H_

#include <functional>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace karvelo::cli {

// One sight's cells by column name (lower case), blank cells left out, and
// where it stands for the messages: "row 3" (the header being row 1) or
// "sight 2" (the second object of a JSON array).
struct SightRecord {
  std::string where;
  std::map<std::string, std::string> cells;
};

// The bounds of a sight book, bytes: a CSV line, a cell, and the whole book
// (some two million sights). Past them the book is refused rather than
// read on into all the memory there is.
inline constexpr std::size_t kLongestBookLine = 4096;
inline constexpr std::size_t kLongestBookCell = 256;
inline constexpr std::size_t kLargestBook = std::size_t{256} << 20;

// Given: a stream holding a sight book and the argument it came from.
// Returned: its text. Throws UsageError naming the argument: a read that
//   fails, a CSV line longer than kLongestBookLine (naming its row), or a
//   book larger than kLargestBook, each refused as soon as it is seen.
std::string read_book_text(std::istream& in, const std::string& argument);

// Given: a path. Returned: the file's text as read_book_text reads it;
//   refused naming the file when it cannot be opened or is a directory.
std::string read_book_file(const std::string& path, const std::string& argument);

// The text of standard input as read_book_text reads it; refused when
// standard input is closed.
std::string read_book_stdin();

// Given: the text of a sight book and the argument it came from, for the
//   messages.
// Returned: the records in order, rows without any value skipped. Throws
//   UsageError naming the argument: a CSV that does not parse (an
//   unbalanced quote) or has no header row, a column or key given twice
//   (compared without case), a cell longer than kLongestBookCell, JSON
//   that does not parse or is not an array of objects, a JSON value that is
//   an object or an array.
// Notes: text whose first character (after blanks and a byte-order mark)
//   is '[' or '{' is JSON; anything else is CSV, read by libcsv with blanks
//   around unquoted cells trimmed. JSON numbers are taken as the shortest
//   decimal that reads back as the same double, true and false as words,
//   null as a blank cell.
std::vector<SightRecord> read_sight_book(std::string_view text, const std::string& argument);

// The records of a book one at a time, as read_sight_book reads them: first
// `expect` with how many there are at most, then `take` with each in order,
// so that a caller that makes each into something smaller never holds
// them all. Throws as read_sight_book does, a record's own faults (a cell
// too long, a value not a value) when its turn comes.
struct RecordTaker {
  std::function<void(std::size_t)> expect;
  std::function<void(SightRecord&&)> take;
};
void for_each_sight_record(std::string_view text, const std::string& argument,
                           const RecordTaker& take);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_SIGHT_BOOK_H_
