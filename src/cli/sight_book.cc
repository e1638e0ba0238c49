#include "cli/sight_book.h"

#include <csv.h>
#include <fcntl.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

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

// The rows libcsv reports, each a list of cells.
struct CsvRows {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> current;
};

void on_cell(void* cell, std::size_t length, void* data) {
  auto* rows = static_cast<CsvRows*>(data);
  rows->current.emplace_back(static_cast<const char*>(cell), length);
}

void on_row_end(int, void* data) {
  auto* rows = static_cast<CsvRows*>(data);
  rows->rows.push_back(std::move(rows->current));
  rows->current.clear();
}

void csv_records(std::string_view text, const std::string& argument, const RecordTaker& take) {
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
    throw UsageError(argument + ": cannot start the CSV reader");
  CsvRows rows;
  const std::size_t read = csv_parse(&parser, text.data(), text.size(), on_cell, on_row_end, &rows);
  int error = read == text.size() ? CSV_SUCCESS : csv_error(&parser);
  if (error == CSV_SUCCESS && csv_fini(&parser, on_cell, on_row_end, &rows) != 0)
    error = csv_error(&parser);
  csv_free(&parser);
  if (error != CSV_SUCCESS) {
    throw UsageError(argument + ": not a CSV file (" + csv_strerror(error) + " after row " +
                     std::to_string(rows.rows.size() + 1) +
                     "); expected a header row of column names, then one sight a row");
  }
  if (rows.rows.empty())
    throw UsageError(argument + ": empty; expected a header row (body,time,hs) and the sights");
  std::vector<std::string> header;
  std::map<std::string, std::size_t> seen;
  for (const std::string& name : rows.rows.front()) {
    header.push_back(lower(trim(name, kCellBlanks)));
    if (header.back().empty()) continue;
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
  take.expect(rows.rows.size() - 1);
  for (std::size_t r = 1; r < rows.rows.size(); ++r) {
    SightRecord record{"row " + std::to_string(r + 1), {}};
    // Each row's cells go as it becomes a record.
    const std::vector<std::string> cells = std::move(rows.rows[r]);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const std::string value = trim(cells[c], kCellBlanks);
      if (value.empty()) continue;
      if (value.size() > kLongestBookCell) {
        throw UsageError(argument + " " + record.where + ": column " + std::to_string(c + 1) +
                         ": a cell of " + std::to_string(value.size()) +
                         " bytes; expected at most " + std::to_string(kLongestBookCell));
      }
      if (c >= header.size() || header[c].empty()) {
        throw UsageError(argument + " " + record.where + ": a value in column " +
                         std::to_string(c + 1) + ", which the header row does not name");
      }
      record.cells[header[c]] = value;
    }
    if (!record.cells.empty()) take.take(std::move(record));
  }
}

// The first key an object of the document repeats (compared without case,
// as the columns are), and the sight it is in (0 for none).
struct RepeatedKey {
  std::string key;
  std::size_t sight = 0;
};

void json_records(std::string_view text, const std::string& argument, const RecordTaker& take) {
  // JSON's readers keep the last of two equal keys: one of the values would
  // go unread. The parse watches every object's keys for a repeat.
  std::vector<std::set<std::string>> keys;
  std::map<int, std::size_t> objects_at;  // objects begun at each depth
  RepeatedKey repeated;
  const auto watch = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start) {
      keys.emplace_back();
      ++objects_at[depth];
    } else if (event == Event::object_end && !keys.empty()) {
      keys.pop_back();
    } else if (event == Event::key && !keys.empty() && repeated.key.empty() &&
               !keys.back().insert(lower(trim(parsed.get<std::string>(), kCellBlanks))).second) {
      repeated = {parsed.get<std::string>(), depth > 1 ? objects_at[depth - 1] : 0};
    }
    return true;
  };
  nlohmann::json doc = nlohmann::json::parse(text, watch, false);
  if (!doc.is_discarded() && !repeated.key.empty()) {
    throw UsageError(argument + (repeated.sight ? " sight " + std::to_string(repeated.sight) : "") +
                     ": key \"" + repeated.key +
                     "\" is given twice (keys are compared without case); expected each key once");
  }
  if (doc.is_discarded())
    throw UsageError(
        argument + ": not valid JSON; expected an array of sights, e.g. " +
        "[{\"body\": \"Vega\", \"time\": \"2024-06-02T20:10Z\", \"hs\": \"45:12.3\"}]");
  nlohmann::json& list = doc.is_object() && doc.contains("sights") ? doc["sights"] : doc;
  if (!list.is_array())
    throw UsageError(argument + ": expected a JSON array of sights (or an object with \"sights\")");
  take.expect(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    SightRecord record{"sight " + std::to_string(i + 1), {}};
    if (!list[i].is_object())
      throw UsageError(argument + " " + record.where + ": not an object of named values");
    for (const auto& [name, value] : list[i].items()) {
      std::string cell;
      if (value.is_string()) {
        cell = trim(value.get<std::string>(), kCellBlanks);
      } else if (value.is_number()) {
        cell = number(value.get<double>());
      } else if (value.is_boolean()) {
        cell = value.get<bool>() ? "true" : "false";
      } else if (!value.is_null()) {
        throw UsageError(argument + " " + record.where + ": " + name +
                         ": not a value (an object or an array)");
      }
      if (cell.size() > kLongestBookCell) {
        throw UsageError(argument + " " + record.where + ": " + name + ": a value of " +
                         std::to_string(cell.size()) + " bytes; expected at most " +
                         std::to_string(kLongestBookCell));
      }
      if (!cell.empty()) record.cells[lower(trim(name, kCellBlanks))] = cell;
    }
    // Each object goes once it is a record: the document and the records
    // are not held whole side by side.
    list[i] = nullptr;
    if (!record.cells.empty()) take.take(std::move(record));
  }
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

std::vector<SightRecord> read_sight_book(std::string_view text, const std::string& argument) {
  std::vector<SightRecord> records;
  for_each_sight_record(text, argument,
                        {[&](std::size_t n) { records.reserve(n); },
                         [&](SightRecord&& r) { records.push_back(std::move(r)); }});
  return records;
}

}  // namespace karvelo::cli
