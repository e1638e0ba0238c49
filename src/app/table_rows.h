// The body of a table page on the screen: the rows of the page's text one
// by one with the pause between them, Escape, the silent skip below the
// horizon and the turn of a contrary-name page to same name with its bell
// and status line; then the page goes to the session log and waits.
#ifndef KARVELO_APP_TABLE_ROWS_H_
#define KARVELO_APP_TABLE_ROWS_H_

#include <cstddef>
#include <span>

#include "text/page_lines.h"
#include "ui/console.h"

namespace karvelo {

// Given: the console with the header and the column titles shown and the
//   rows 4 to 23 viewport set; the page's whole text walk (page_text).
// Returned: how many lines of the walk were shown, the header and titles
//   counted: all of them, or those up to the row where Escape stopped the
//   page.
// Notes: logs the lines shown under menu item `item`, then waits for Enter
//   with the page open for review (table_review.h) and leaves the whole
//   screen cleared.
std::size_t run_declination_rows(Console& console, std::span<const PageLine> lines, int item);

}  // namespace karvelo

#endif  // KARVELO_APP_TABLE_ROWS_H_
