// The body of a table page on the screen: the column titles, then the rows
// of a computed page one by one with the pause between them, Escape, the
// silent skip below the horizon and the turn of a contrary-name page to
// same name with its bell and status line.
#ifndef KARVELO_APP_TABLE_ROWS_H_
#define KARVELO_APP_TABLE_ROWS_H_

#include "app/worksheet.h"
#include "core/page.h"
#include "ui/console.h"

namespace karvelo {

// Rows 2 and 3 of the page: the titles and their units; with the dsd
// columns when `dsd_columns` is set.
void print_column_headers(Screen& screen, bool dsd_columns);

// Shows the rows of `page` in the rows 4 to 23 viewport, then waits for
// Enter and leaves the whole screen cleared. Once the page has reached its
// crossing, ws.lat_name and ws.name_relation are left at "N" and "S", the
// answers the next prompts offer.
void run_declination_rows(Console& console, Worksheet& ws, const PageResult& page);

}  // namespace karvelo

#endif  // KARVELO_APP_TABLE_ROWS_H_
