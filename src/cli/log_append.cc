#include "cli/log_append.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/fields.h"
#include "cli/sight_book.h"
#include "cli/usage_error.h"
#include "draw/surface.h"

namespace karvelo::cli {
namespace {

std::string lower(std::string s) {
  for (char& ch : s)
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

std::string trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return "";
  const auto e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

// The header row's names: split at the commas outside quotes, unquoted,
// trimmed and in lower case, as the book reader takes them.
std::vector<std::string> header_names(std::string_view line) {
  std::vector<std::string> names;
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    if (ch == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        cell += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (ch == ',' && !quoted) {
      names.push_back(lower(trimmed(cell)));
      cell.clear();
    } else {
      cell += ch;
    }
  }
  names.push_back(lower(trimmed(cell)));
  return names;
}

std::string csv_cell(const std::string& value) {
  return value.find_first_of(",\"\r\n") == std::string::npos ? value : csv_quoted(value);
}

bool is_json(std::string_view text) {
  std::size_t i = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
    ++i;
  return i < text.size() && (text[i] == '[' || text[i] == '{');
}

// A JSON log (an array of objects) with the row as one more object, its
// numeric cells numbers.
std::string json_log_with_row(std::string_view text, const LogCells& row,
                              const std::vector<std::string>& numeric, const std::string& where) {
  nlohmann::ordered_json log;
  try {
    log = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::exception&) {
    throw UsageError(where + ": not JSON that parses; the row is not added");
  }
  if (!log.is_array())
    throw UsageError(where + ": a JSON log is an array of objects; the row is not added");
  nlohmann::ordered_json entry = nlohmann::ordered_json::object();
  for (const auto& [name, value] : row) {
    if (std::find(numeric.begin(), numeric.end(), name) != numeric.end())
      entry[name] = std::stod(value);
    else
      entry[name] = value;
  }
  log.push_back(entry);
  return json_document(log);
}

// A CSV log with the row after its last, its line ends kept; `bom` bytes
// of a byte-order mark stand before its header's first name.
std::string csv_log_with_row(std::string_view text, std::size_t bom, const LogCells& row,
                             const std::string& where) {
  std::size_t header_end = text.find('\n');
  const std::string_view header_line =
      text.substr(0, header_end == std::string_view::npos ? text.size() : header_end);
  const bool crlf = !header_line.empty() && header_line.back() == '\r';
  const std::string eol = crlf ? "\r\n" : "\n";
  const std::string_view bare = crlf ? header_line.substr(0, header_line.size() - 1) : header_line;
  std::vector<std::string> names = header_names(bare.substr(bom));
  if (names.empty() || (names.size() == 1 && names[0].empty()))
    throw UsageError(where + ": a CSV log without a header row; the row is not added");
  // The columns the log lacks go on the end of its header: its rows, which
  // give no value there, read as before.
  std::string header(bare);
  for (const auto& [name, value] : row)
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(name);
      header += "," + name;
    }
  std::string cells;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string value;
    for (const auto& [name, v] : row)
      if (name == names[i]) value = v;
    cells += (i ? "," : "") + csv_cell(value);
  }
  std::string out = header + eol;
  if (header_end != std::string_view::npos) out += text.substr(header_end + 1);
  if (!out.empty() && out.back() != '\n') out += eol;
  return out + cells + eol;
}

}  // namespace

std::string log_with_row(std::string_view text, const LogCells& row,
                         const std::vector<std::string>& numeric, std::string_view argument) {
  const std::string where(argument);
  // A byte-order mark (a log saved by a spreadsheet) stays at the start
  // and is no part of the first column's name.
  const std::string_view bom = text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(0, 3) : "";
  if (is_json(text.substr(bom.size())))
    return std::string(bom) + json_log_with_row(text.substr(bom.size()), row, numeric, where);
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    // A log of no rows: the row's own columns for its header.
    std::string header, cells;
    for (const auto& [name, value] : row) {
      header += (header.empty() ? "" : ",") + name;
      cells += (cells.empty() ? "" : ",") + csv_cell(value);
    }
    return header + "\n" + cells + "\n";
  }
  return csv_log_with_row(text, bom.size(), row, where);
}

// The log held against the other runs that would add a row to it: an
// exclusive lock on the file the path names, taken again on the new file
// where another run renamed its own into place while this one waited. A
// log not there yet has nothing to hold.
class HeldLog {
 public:
  explicit HeldLog(const std::string& path) {
    while ((fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
      struct stat held {
      }, named{};
      if (::fstat(fd_, &held) != 0 || ::stat(path.c_str(), &named) != 0 ||
          (held.st_dev == named.st_dev && held.st_ino == named.st_ino))
        return;
      ::close(fd_);
    }
  }
  ~HeldLog() {
    if (fd_ >= 0) ::close(fd_);
  }
  HeldLog(const HeldLog&) = delete;
  HeldLog& operator=(const HeldLog&) = delete;

 private:
  int fd_ = -1;
};

void append_to_log(const std::string& path, const LogCells& row,
                   const std::vector<std::string>& numeric, std::string_view argument) {
  // A log is a file, renamed into place whole: a FIFO would hold the run
  // waiting for a writer before it was replaced, a device or a directory
  // cannot be.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    throw UsageError(std::string(argument) + ": " +
                     (S_ISDIR(info.st_mode) ? "a directory" : "not a regular file") +
                     "; the log the row is written into is a file, e.g. passage.csv");
  // Read, added to and replaced as one step: another run's row written in
  // between would be lost with the rename.
  const HeldLog held(path);
  std::string text;
  {
    std::ifstream probe(path, std::ios::binary);
    if (probe) text = read_book_file(path, std::string(argument));
  }
  const std::string updated = log_with_row(text, row, numeric, argument);
  if (const DrawingResult failed = write_file_whole(path, updated))
    throw UsageError(std::string(argument) + ": " + failed->message + "; the log is as it was");
}

}  // namespace karvelo::cli
