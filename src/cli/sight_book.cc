#include "cli/sight_book.h"

#include <csv.h>
#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "cli/angle_arg.h"
#include "cli/fields.h"
#include "text/characters.h"

namespace karvelo::cli {
namespace {

std::string lower(std::string_view text) {
  std::string out;
  for (const char ch : text)
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// What counts as blank around a cell: line ends and tabs too.
constexpr std::string_view kCellBlanks = " \t\r\n";

// The most records a CSV book can hold, cheaply counted: a record is a
// row with a value, rows end at a CR or LF outside quotes, and a value (or
// its quote) is a byte other than a blank or a comma. So each record has a
// line of its own with such a byte, and so has the header when it names a
// column (when it names none, no row is a record).
std::size_t csv_bound(std::string_view text) {
  std::size_t lines = 0;
  bool marked = false;
  for (const char ch : text) {
    if (ch == '\r' || ch == '\n') {
      lines += marked ? 1 : 0;
      marked = false;
    } else if (ch != ' ' && ch != '\t' && ch != ',') {
      marked = true;
    }
  }
  lines += marked ? 1 : 0;
  return lines > 0 ? lines - 1 : 0;
}

// A CSV book read as libcsv reports it: the header row, then each row made
// into its record and taken as soon as it ends, so that no row outlives
// its turn. The first fault (the reader's own, or one that `take` throws)
// is kept and no later row is taken: an exception must not unwind through
// the C library, and the book's syntax, whose fault is reported first, is
// known only once the parse is done.
struct CsvReader {
  std::string_view text;
  const std::string& argument;
  const RecordTaker& take;
  std::size_t rows = 0;    // rows ended, the header the first of them
  std::size_t column = 0;  // of the next cell of the row
  std::vector<std::string> header;
  std::map<std::string, std::size_t> seen;
  SightRecord record;
  std::exception_ptr fault;

  std::string where() const { return "row " + std::to_string(rows + 1); }

  void header_cell(std::string_view name) {
    header.push_back(lower(trim(name, kCellBlanks)));
    if (header.back().empty()) return;
    // A repeated column would leave one of its values unread, and which
    // one the fix takes a matter of chance: refuse it, whatever its case.
    const auto [at, fresh] = seen.emplace(header.back(), header.size());
    if (!fresh) {
      throw UsageError(argument + " row 1: column '" + trim(name, kCellBlanks) +
                       "' is named twice (columns " + std::to_string(at->second) + " and " +
                       std::to_string(header.size()) +
                       "; names are compared without case); expected each column once");
    }
  }

  void cell(std::string_view text_of_cell) {
    const std::size_t c = column++;
    if (rows == 0) return header_cell(text_of_cell);
    std::string value = trim(text_of_cell, kCellBlanks);
    if (value.empty()) return;
    if (value.size() > kLongestBookCell) {
      throw UsageError(argument + " " + where() + ": column " + std::to_string(c + 1) +
                       ": a cell of " + std::to_string(value.size()) + " bytes; expected at most " +
                       std::to_string(kLongestBookCell));
    }
    if (c >= header.size() || header[c].empty()) {
      throw UsageError(argument + " " + where() + ": a value in column " + std::to_string(c + 1) +
                       ", which the header row does not name");
    }
    record.cells[header[c]] = std::move(value);
  }

  void row_end() {
    if (rows == 0) {
      if (take.header) take.header(header);
      take.expect(std::min(csv_bound(text), kMostRecordsExpected));
    } else if (!record.cells.empty()) {
      record.where = where();
      take.take(std::move(record));
    }
  }
};

void on_cell(void* cell, std::size_t length, void* data) {
  auto* reader = static_cast<CsvReader*>(data);
  if (reader->fault) return;
  try {
    reader->cell({static_cast<const char*>(cell), length});
  } catch (...) {
    reader->fault = std::current_exception();
  }
}

void on_row_end(int, void* data) {
  auto* reader = static_cast<CsvReader*>(data);
  if (!reader->fault) {
    try {
      reader->row_end();
    } catch (...) {
      reader->fault = std::current_exception();
    }
  }
  reader->record = {};
  reader->column = 0;
  ++reader->rows;
}

void csv_records(std::string_view text, const std::string& argument, const RecordTaker& take) {
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
    throw UsageError(argument + ": cannot start the CSV reader");
  CsvReader reader{text, argument, take, 0, 0, {}, {}, {}, {}};
  const std::size_t read =
      csv_parse(&parser, text.data(), text.size(), on_cell, on_row_end, &reader);
  int error = read == text.size() ? CSV_SUCCESS : csv_error(&parser);
  if (error == CSV_SUCCESS && csv_fini(&parser, on_cell, on_row_end, &reader) != 0)
    error = csv_error(&parser);
  csv_free(&parser);
  if (error != CSV_SUCCESS) {
    throw UsageError(argument + ": not a CSV file (" + csv_strerror(error) + " after row " +
                     std::to_string(reader.rows + 1) +
                     "); expected a header row of column names, then one sight a row");
  }
  if (reader.rows == 0)
    throw UsageError(argument + ": empty; expected a header row (body,time,hs) and the sights");
  if (reader.fault) std::rethrow_exception(reader.fault);
}

// The most records a JSON book can hold, cheaply counted: a record is an
// object with a value, so it has a key, and the colon after its first key
// is the first ':' after its '{' (strings passed over).
std::size_t json_bound(std::string_view text) {
  std::size_t objects = 0;
  bool in_string = false, escaped = false, opened = false;
  for (const char ch : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (ch == '\\') {
        escaped = true;
      } else if (ch == '"') {
        in_string = false;
      }
    } else if (ch == '"') {
      in_string = true;
    } else if (ch == '{') {
      opened = true;
    } else if (ch == ':') {
      objects += opened ? 1 : 0;
      opened = false;
    }
  }
  return objects;
}

// The first key an object of the document repeats (compared without case,
// as the columns are), and the sight it is in (0 for none).
struct RepeatedKey {
  std::string key;
  std::size_t sight = 0;
};

// A JSON book read as nlohmann's parser reports it (its SAX events), each
// object of the sights made into its record and taken when it closes, so
// that the document is never held. The faults come in the order of a
// whole document read first: not JSON at all, then a key repeated anywhere
// in it, then not the shape of a book, then the sights' own faults in
// order. So the first fault of the sights (the reader's own, or one that
// `take` throws) is kept, no later sight is taken, and the parse goes on to
// its end before finish() says which fault it is.
class JsonReader {
  // An object's keys as read so far, to find one given twice. Most objects
  // of a book are open one at a time; a document of objects nested deeply
  // holds one key at each depth, kept without a set of its own.
  struct ObjectKeys {
    std::string first;
    bool keyed = false;
    std::unique_ptr<std::set<std::string>> more;

    // Whether `key` is new to the object.
    bool add(std::string key) {
      if (!keyed) {
        keyed = true;
        first = std::move(key);
        return true;
      }
      if (key == first) return false;
      if (!more) more = std::make_unique<std::set<std::string>>();
      return more->insert(std::move(key)).second;
    }
  };

 public:
  JsonReader(std::string_view text, const std::string& argument, const RecordTaker& take)
      : text_(text), argument_(argument), take_(take) {}

  // The parser's events; each goes on with the parse.
  bool null() {
    return scalar([] { return std::string(); });
  }
  bool boolean(bool b) {
    return scalar([b] { return std::string(b ? "true" : "false"); });
  }
  bool number_integer(nlohmann::json::number_integer_t n) {
    return scalar([n] { return number(static_cast<double>(n)); });
  }
  bool number_unsigned(nlohmann::json::number_unsigned_t n) {
    return scalar([n] { return number(static_cast<double>(n)); });
  }
  bool number_float(nlohmann::json::number_float_t x, const std::string&) {
    return scalar([x] { return number(x); });
  }
  bool string(std::string& s) {
    return scalar([&s] { return trim(s, kCellBlanks); });
  }
  bool binary(nlohmann::json::binary_t&) {
    return scalar([] { return std::string(); });
  }
  bool start_object(std::size_t) { return open(true); }
  bool start_array(std::size_t) { return open(false); }
  bool key(std::string& name);
  bool end_object();
  bool end_array();
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) {
    invalid_ = true;
    return false;
  }

  // Throws the book's first fault, if it has one.
  void finish() const;

 private:
  enum class Place { root, sights_value, sight, cell, other };

  // Where a value that begins now stands; counts the sights as they begin.
  Place place();
  bool in_sight() const { return sights_depth_ != 0 && open_.size() > sights_depth_; }
  std::string where() const { return "sight " + std::to_string(sight_); }
  void begin_sights();
  // A fault of the sight being read; of two, the one of the smaller key, as
  // a reading of its keys in order would meet them.
  void sight_fault(const std::string& name, std::string message);
  void end_sight();

  template <typename Cell>
  bool scalar(Cell cell);
  bool open(bool object);

  std::string_view text_;
  const std::string& argument_;
  const RecordTaker& take_;
  std::vector<bool> open_;        // each open container: an object?
  std::deque<ObjectKeys> keys_;   // each open object's keys
  std::string key_;               // the last key read
  bool sights_key_ = false;       // the root object's "sights" is next
  bool shaped_ = false;           // the sights' array was met
  bool misshapen_ = false;        // the document is not a book
  std::size_t sights_depth_ = 0;  // of the open sights' array, 0 if none
  std::size_t sight_ = 0;         // the sights begun
  bool reading_ = false;          // an object of the sights is open
  SightRecord record_;
  std::string fault_key_;
  std::string fault_;  // of the sight being read
  std::exception_ptr first_fault_;
  RepeatedKey repeated_;
  bool invalid_ = false;
  bool too_deep_ = false;
};

JsonReader::Place JsonReader::place() {
  if (open_.empty()) return Place::root;
  if (sights_key_) {
    sights_key_ = false;
    return Place::sights_value;
  }
  if (open_.size() == sights_depth_) {
    ++sight_;
    return Place::sight;
  }
  if (reading_ && open_.size() == sights_depth_ + 1) return Place::cell;
  return Place::other;
}

void JsonReader::begin_sights() {
  shaped_ = true;
  take_.expect(std::min(json_bound(text_), kMostRecordsExpected));
}

void JsonReader::sight_fault(const std::string& name, std::string message) {
  if (!fault_.empty() && name >= fault_key_) return;
  fault_key_ = name;
  fault_ = std::move(message);
}

void JsonReader::end_sight() {
  reading_ = false;
  if (first_fault_) return;
  if (!fault_.empty()) {
    first_fault_ = std::make_exception_ptr(UsageError(argument_ + " " + where() + ": " + fault_));
  } else if (!record_.cells.empty()) {
    record_.where = where();
    try {
      take_.take(std::move(record_));
    } catch (...) {
      first_fault_ = std::current_exception();
    }
  }
  record_ = {};
  fault_.clear();
}

template <typename Cell>
bool JsonReader::scalar(Cell cell) {
  switch (place()) {
    case Place::root:
    case Place::sights_value:
      misshapen_ = true;
      break;
    case Place::sight:
      if (!first_fault_) {
        sight_fault("", "not an object of named values");
        end_sight();
      }
      break;
    case Place::cell:
      if (!first_fault_) {
        std::string value = cell();
        if (value.size() > kLongestBookCell) {
          sight_fault(key_, key_ + ": a value of " + std::to_string(value.size()) +
                                " bytes; expected at most " + std::to_string(kLongestBookCell));
        } else if (!value.empty()) {
          record_.cells[lower(trim(key_, kCellBlanks))] = std::move(value);
        }
      }
      break;
    case Place::other:
      break;
  }
  return true;
}

bool JsonReader::open(bool object) {
  bool sights = false;
  switch (place()) {
    case Place::root:
      sights = !object;
      break;
    case Place::sights_value:
      sights = !object;
      misshapen_ = misshapen_ || object;
      break;
    case Place::sight:
      if (object) {
        reading_ = true;
      } else if (!first_fault_) {
        sight_fault("", "not an object of named values");
        end_sight();
      }
      break;
    case Place::cell:
      if (!first_fault_) sight_fault(key_, key_ + ": not a value (an object or an array)");
      break;
    case Place::other:
      break;
  }
  if (open_.size() >= kDeepestBookNesting) {
    too_deep_ = true;
    return false;  // the parse ends here
  }
  if (sights) begin_sights();
  open_.push_back(object);
  if (object) keys_.emplace_back();
  if (sights) sights_depth_ = open_.size();
  return true;
}

bool JsonReader::key(std::string& name) {
  // JSON's readers keep the last of two equal keys: one of the values would
  // go unread.
  if (!keys_.back().add(lower(trim(name, kCellBlanks))) && repeated_.key.empty())
    repeated_ = {name, in_sight() ? sight_ : 0};
  sights_key_ = open_.size() == 1 && name == "sights";
  key_ = name;
  return true;
}

bool JsonReader::end_object() {
  if (reading_ && open_.size() == sights_depth_ + 1) end_sight();
  keys_.pop_back();
  open_.pop_back();
  return true;
}

bool JsonReader::end_array() {
  if (open_.size() == sights_depth_) sights_depth_ = 0;
  open_.pop_back();
  return true;
}

void JsonReader::finish() const {
  if (too_deep_) {
    throw UsageError(argument_ + ": arrays and objects nested more than " +
                     std::to_string(kDeepestBookNesting) +
                     " deep; expected an array of sights, each an object of values");
  }
  if (invalid_) {
    throw UsageError(
        argument_ + ": not valid JSON; expected an array of sights, e.g. " +
        "[{\"body\": \"Vega\", \"time\": \"2024-06-02T20:10Z\", \"hs\": \"45:12.3\"}]");
  }
  if (!repeated_.key.empty()) {
    throw UsageError(argument_ +
                     (repeated_.sight ? " sight " + std::to_string(repeated_.sight) : "") +
                     ": key \"" + repeated_.key +
                     "\" is given twice (keys are compared without case); expected each key once");
  }
  if (misshapen_ || !shaped_)
    throw UsageError(argument_ +
                     ": expected a JSON array of sights (or an object with \"sights\")");
  if (first_fault_) std::rethrow_exception(first_fault_);
}

void json_records(std::string_view text, const std::string& argument, const RecordTaker& take) {
  JsonReader reader(text, argument, take);
  nlohmann::json::sax_parse(text, &reader);
  reader.finish();
}

}  // namespace

std::string read_book_text(std::istream& in, const std::string& argument) {
  std::string text;
  char chunk[1 << 16];
  std::size_t line_start = 0, row = 1;
  bool json = false, decided = false;
  while (in) {
    in.read(chunk, sizeof chunk);
    const std::size_t got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    const std::size_t from = text.size();
    text.append(chunk, got);
    if (text.size() > kLargestBook) {
      throw UsageError(argument + ": larger than " + std::to_string(kLargestBook >> 20) +
                       " MB; expected a sight book");
    }
    if (!decided) {
      const std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
      if (first != std::string::npos) {
        decided = true;
        json = text[first] == '[' || text[first] == '{';
      }
    }
    // A CSV line is bounded: a stream without line ends (a device, a
    // binary file) is refused at its first row rather than read whole.
    const auto too_long = [&](std::size_t end) {
      if (!json && end - line_start > kLongestBookLine) {
        throw UsageError(argument + " row " + std::to_string(row) + ": a line longer than " +
                         std::to_string(kLongestBookLine) +
                         " bytes; expected a CSV row of a sight");
      }
    };
    for (std::size_t i = from; i < text.size(); ++i) {
      if (text[i] != '\n') continue;
      too_long(i);
      line_start = i + 1;
      ++row;
    }
    too_long(text.size());
  }
  if (in.bad()) throw UsageError(argument + ": cannot read: " + std::strerror(errno));
  return text;
}

std::string read_book_file(const std::string& path, const std::string& argument) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    throw UsageError(argument + ": a directory; expected a sight book (a CSV or JSON file)");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError(argument + ": cannot read: " + std::strerror(errno));
  return read_book_text(in, argument);
}

std::string read_book_stdin() {
  if (fcntl(0, F_GETFD) == -1 && errno == EBADF)
    throw UsageError("standard input: closed; expected a sight book on it, or SIGHTS a file");
  return read_book_text(std::cin, "standard input");
}

void for_each_sight_record(std::string_view text, const std::string& argument,
                           const RecordTaker& take) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && (text[first] == '[' || text[first] == '{')) {
    json_records(text, argument, take);
  } else {
    csv_records(text, argument, take);
  }
}

}  // namespace karvelo::cli
