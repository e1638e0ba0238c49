// The end of a table page: the page goes to the session log, then the
// closing "PRESS ENTER TO CONTINUE ? " waits with the page open for reading
// again (see ui/page_review.h).
#ifndef KARVELO_APP_TABLE_REVIEW_H_
#define KARVELO_APP_TABLE_REVIEW_H_

#include <string>
#include <vector>

#include "ui/console.h"

namespace karvelo {

// Called as the page's rows begin, with the rows viewport set: the screen
// keeps every row that scrolls off it.
void begin_table_page(Screen& screen);

// Called in place of the closing wait_enter, with the page's lines as
// shown (composed lines, top to bottom), logged under menu item `item`. A
// page `stopped` with Escape before its last row is logged as such.
void end_table_page(Console& console, int item, bool stopped,
                    const std::vector<std::string>& lines);

}  // namespace karvelo

#endif  // KARVELO_APP_TABLE_REVIEW_H_
