// Reading a finished page again. A page that prints more lines than its
// viewport holds has the screen keep the lines that scroll off
// (Screen::keep_scrolled_lines); at its closing "PRESS ENTER TO CONTINUE ? "
// the viewport's rows then scroll back through all of them:
//
//   PgUp / PgDn               a viewport's height (20 rows) back / forward
//   Up / Down                 one row, while the answer line is empty
//   Home / End                the first / the last lines, likewise
//
// The rows outside the viewport stay as they are; while the view is
// scrolled back, the bottom row of the screen tells which lines are shown.
// Any other key first brings the view back to the bottom and then does what
// it always does, so what is typed echoes exactly as without the review.
#ifndef KARVELO_UI_PAGE_REVIEW_H_
#define KARVELO_UI_PAGE_REVIEW_H_

#include "ui/console.h"

namespace karvelo {

// wait_enter with the page open for review.
void wait_enter_reviewing(Console& console);

}  // namespace karvelo

#endif  // KARVELO_UI_PAGE_REVIEW_H_
