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
// The deepest a JSON book may nest its arrays and objects: a book is three
// deep (an object, its "sights", each sight), the fix's own JSON no more.
// A book of brackets alone would otherwise hold a level for each.
inline constexpr std::size_t kDeepestBookNesting = 64;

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

// The most records that `expect` announces: some two million, a book as
// large as kLargestBook of sights a row each. A book of many more (rows of
// a letter each) makes its caller grow past it.
inline constexpr std::size_t kMostRecordsExpected = kLargestBook / 128;

// What a reader of records is given: first `expect` with the room to
// reserve, then `take` with each record in order; and, where it is given,
// `header` with a CSV book's column names (trimmed, in lower case) as soon
// as its header row is read, rows or none under it.
struct RecordTaker {
  std::function<void(std::size_t)> expect;
  std::function<void(SightRecord&&)> take;
  std::function<void(const std::vector<std::string>&)> header = {};
};

// Given: the text of a sight book, the argument it came from (for the
//   messages), and what takes its records.
// Returned: nothing; the records go to `take` in order, rows without any
//   value skipped, each made as its row ends or its object closes, so that
//   neither the book's rows nor a parsed document is ever held and a caller
//   that makes each into something smaller never holds them all. Throws
//   UsageError naming the argument: a CSV that does not parse (an
//   unbalanced quote) or has no header row, a column or key given twice
//   (compared without case), a cell longer than kLongestBookCell, JSON
//   that does not parse, nests deeper than kDeepestBookNesting or is not an
//   array of objects, a JSON value that is an object or an array.
// Notes: text whose first character (after blanks and a byte-order mark)
//   is '[' or '{' is JSON; anything else is CSV, read by libcsv with blanks
//   around unquoted cells trimmed. JSON numbers are taken as the shortest
//   decimal that reads back as the same double, true and false as words,
//   null as a blank cell. Of two faults, the one reported is the first of:
//   the book's syntax (CSV or JSON), a JSON key repeated anywhere in the
//   document, the book's shape (the header row; the array of sights), then
//   the records' own faults in order (of a JSON object's, that of the
//   smallest key); so one found after records were taken (a CSV quote left
//   open, a JSON key repeated in a later sight) is thrown in place of an
//   earlier record's. An exception that `take` throws ends the taking; it
//   goes on to the caller, as thrown, once the parse has found none of
//   those before it. The room given to `expect` is a cheap count of the
//   records there can be (CSV lines with a byte other than a blank or a
//   comma, JSON objects with a key), and no more than kMostRecordsExpected:
//   a hostile book of empty rows or objects makes no caller reserve for
//   them.
void for_each_sight_record(std::string_view text, const std::string& argument,
                           const RecordTaker& take);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_SIGHT_BOOK_H_
