// Menu item 4: the d and DSD corrections a tabulated Hc needs for the
// minutes of declination.
#ifndef KARVELO_APP_HC_CORRECTION_H_
#define KARVELO_APP_HC_CORRECTION_H_

#include "app/worksheet.h"
#include "ui/console.h"

namespace karvelo {

// Starts on a cleared screen with the whole screen as the viewport, and
// ends the same way after "PRESS ENTER TO CONTINUE ". The result goes to
// the session log under `item`, the number the menu gives it.
void run_hc_correction(Console& console, Worksheet& ws, int item);

}  // namespace karvelo

#endif  // KARVELO_APP_HC_CORRECTION_H_
