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

#include <cstddef>
#include <string>
#include <vector>

#include "ui/console.h"
#include "ui/input.h"

namespace karvelo {

class PageReview : public AnswerKeys {
 public:
  // Reviews the current viewport of `screen` with the lines it has kept.
  explicit PageReview(Screen& screen);
  ~PageReview() override;

  bool take(const Key& key, bool line_empty) override;

  // Lines the view stands back from the bottom; 0 at the bottom.
  std::size_t back() const { return back_; }

 private:
  void go_back_to(long back);
  void draw();

  Screen& screen_;
  int top_;
  int bottom_;
  std::size_t back_ = 0;
  // Taken when the view leaves the bottom, put back when it returns.
  std::vector<Screen::Cells> live_;
  Screen::Cells marker_row_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
};

// wait_enter with the page open for review.
void wait_enter_reviewing(Console& console);

}  // namespace karvelo

#endif  // KARVELO_UI_PAGE_REVIEW_H_
