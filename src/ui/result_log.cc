/*
 * Hands finished results to the console's log, as rows read back from the screen or as lines given
 * by the caller; without a log nothing happens.
 */
#include "ui/result_log.h"

#include "ui/console.h"

namespace karvelo {

void record_screen(Console& console, int item) {
  if (console.result_log() == nullptr) return;
  const Screen& screen = console.screen();
  int last = screen.cursor_column() > 1 ? screen.cursor_row() : screen.cursor_row() - 1;
  int first = 1;
  while (first <= last && screen.row(first).empty())
    ++first;
  // If all rows were empty, first is already last + 1, and an empty list is recorded.
  while (last >= first && screen.row(last).empty())
    --last;
  std::vector<std::string> lines;
  for (int r = first; r <= last; ++r)
    lines.push_back(screen.row(r));
  console.result_log()->record(item, {}, lines);
}

void record_lines(Console& console, int item, std::string_view remark,
                  const std::vector<std::string>& lines) {
  if (console.result_log() != nullptr) console.result_log()->record(item, remark, lines);
}

}  // namespace karvelo
