#include "app/table_review.h"

#include "app/table_rows.h"
#include "ui/page_review.h"
#include "ui/result_log.h"

namespace karvelo {

void begin_table_page(Screen& screen) {
  screen.keep_scrolled_lines();
}

void end_table_page(Console& console, bool stopped) {
  record_lines(console, 1, stopped ? "stopped with Escape" : "", page_lines(console.screen()));
  wait_enter_reviewing(console);
  console.screen().stop_keeping_lines();
}

}  // namespace karvelo
