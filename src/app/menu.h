// The main menu: the nine items with the toggle values, the choice, the
// help page, the toggles and exit (one table of items in menu.cc); and the
// program as a whole.
#ifndef KARVELO_APP_MENU_H_
#define KARVELO_APP_MENU_H_

#include <string>

#include "app/worksheet.h"
#include "ui/console.h"
#include "ui/result_log.h"
#include "ui/terminal.h"

namespace karvelo {

// Given: an item's number. Returned: its title as the menu shows it,
//   "2 = SIGHT REDUCTION"; the number alone for a number that is no item.
std::string menu_item_title(int item);

// The whole program on a terminal: start-up, then the menu until item 9.
// Returns the exit status: 0 after item 9, kBreakStatus after the break
// key, or the status the terminal gave when the keyboard went away. Finished
// results also go to `log`, when given.
int run_program(Terminal& terminal, ResultLog* log = nullptr);

}  // namespace karvelo

#endif  // KARVELO_APP_MENU_H_
