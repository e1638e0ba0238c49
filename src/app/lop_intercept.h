// Menu item 3: a line of position by the intercept method, from the DR
// position, the body's GHA and declination and the observed altitude.
#ifndef KARVELO_APP_LOP_INTERCEPT_H_
#define KARVELO_APP_LOP_INTERCEPT_H_

#include "app/worksheet.h"
#include "ui/console.h"

namespace karvelo {

// Starts on a cleared screen with the whole screen as the viewport, and
// ends the same way after "PRESS 'Y' TO CONTINUE". The result goes to the
// session log under `item`, the number the menu gives it.
void run_lop_by_intercept(Console& console, Worksheet& ws, int item);

}  // namespace karvelo

#endif  // KARVELO_APP_LOP_INTERCEPT_H_
