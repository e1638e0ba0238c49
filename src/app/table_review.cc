/*
 * Brackets a table page: scrolled-off rows are kept from its start until its closing prompt is
 * answered.
 */
#include "app/table_review.h"

#include "text/characters.h"
#include "ui/page_review.h"
#include "ui/result_log.h"

namespace karvelo {

void begin_table_page(Screen& screen) {
  screen.keep_scrolled_lines();
}

void end_table_page(Console& console, int item, bool stopped,
                    const std::vector<std::string>& lines) {
  std::vector<std::string> logged;
  for (const std::string& line : lines)
    logged.push_back(shown_text(line));
  record_lines(console, item, stopped ? "stopped with Escape" : "", logged);
  // The review scrolls through the kept rows, so keeping stops only after it.
  wait_enter_reviewing(console);
  console.screen().stop_keeping_lines();
}

}  // namespace karvelo
