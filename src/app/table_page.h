// Menu items 1 and 2: one page of the HO-229 tables for a latitude and a
// local hour angle, and the reduction of a single sight to Hc, Z and Zn.
// Both share the latitude and LHA prompts, the folding of the LHA into a
// meridian angle and the page header.
#ifndef KARVELO_APP_TABLE_PAGE_H_
#define KARVELO_APP_TABLE_PAGE_H_

#include "app/worksheet.h"
#include "ui/console.h"

namespace karvelo {

// Menu item 1. Starts on a cleared screen with the whole screen as the
// viewport, and ends the same way after "PRESS ENTER TO CONTINUE ". The
// page goes to the session log under `item`, the number the menu gives it.
void run_table_page(Console& console, Worksheet& ws, int item);

// Menu item 2. Same start and end, after "PRESS 'Y' TO CONTINUE"; logged
// under `item`.
void run_single_sight(Console& console, Worksheet& ws, int item);

}  // namespace karvelo

#endif  // KARVELO_APP_TABLE_PAGE_H_
