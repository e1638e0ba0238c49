// A row written into a log (karvelo track's book): a fix, so that the next
// DR runs from it. The log is read whole, the row added in the log's own
// form (a CSV row under its header, the header given the columns it lacks;
// an object at the end of a JSON array), and the log written back whole
// through a temporary file renamed into place: a write that fails leaves
// the log as it was.
#ifndef KARVELO_CLI_LOG_APPEND_H_
#define KARVELO_CLI_LOG_APPEND_H_

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace karvelo::cli {

// The row's cells by column name, in the order they are to be written
// where the log has no such column yet; numbers as their shortest text.
using LogCells = std::vector<std::pair<std::string, std::string>>;

// Given: the log's text, the row, and whether each cell is a number (for
//   JSON, written bare) by column name.
// Returned: the log's text with the row added. Throws UsageError naming
//   `argument`: a JSON log that is not an array of objects, a CSV log with
//   no header row.
std::string log_with_row(std::string_view text, const LogCells& row,
                         const std::vector<std::string>& numeric, std::string_view argument);

// Given: the log's path and the row. Reads it (a missing file is a log of
// no rows, made with the row's columns), adds the row and writes it back
// atomically, all under an exclusive flock(2) of the log, so that runs
// appending at once keep every row. Throws UsageError naming `argument`
// when it cannot.
void append_to_log(const std::string& path, const LogCells& row,
                   const std::vector<std::string>& numeric, std::string_view argument);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_LOG_APPEND_H_
