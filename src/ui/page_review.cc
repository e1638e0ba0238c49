/*
 * Scrolls a finished page back and forth while the program waits for Enter. PageReview goes to
 * wait_enter as its AnswerKeys; take turns a key into a distance from the bottom, and go_back_to
 * clamps it, saves or restores the live rows and lets draw paint the view. The view is painted
 * over the screen's own cells, so the live rows, the marker row and the cursor must be back in
 * place before anything else is written.
 */
#include "ui/page_review.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "ui/input.h"

namespace karvelo {
namespace {

// The row that tells where the view stands.
constexpr int kMarkerRow = Screen::kRows;

class PageReview : public AnswerKeys {
 public:
  // Reviews the current viewport of `screen` with the lines it has kept.
  explicit PageReview(Screen& screen);
  ~PageReview() override;

  // True means the key is used up, even when the view already stood at its limit and did not move.
  bool take(const Key& key, bool line_empty) override;

 private:
  void go_back_to(long back);
  void draw();

  Screen& screen_;
  int top_;
  int bottom_;
  // How many lines the view stands above the bottom; at 0 the screen shows its live rows.
  std::size_t back_ = 0;
  // Taken when the view leaves the bottom, put back when it returns.
  std::vector<Screen::Cells> live_;
  Screen::Cells marker_row_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
};

PageReview::PageReview(Screen& screen)
    : screen_(screen), top_(screen.viewport_top()), bottom_(screen.viewport_bottom()) {}

// Covers a wait that ends while the view is still scrolled back; the Screen must outlive this
// object.
PageReview::~PageReview() {
  if (back_ > 0) go_back_to(0);
}

bool PageReview::take(const Key& key, bool line_empty) {
  const long height = bottom_ - top_ + 1;
  const long back = static_cast<long>(back_);
  // The keys that also edit the answer line scroll only while it is empty
  // or the view is already scrolled back.
  const bool line_keys_scroll = line_empty || back_ > 0;
  switch (key.kind) {
    case Key::Kind::page_up:
      go_back_to(back + height);
      return true;
    case Key::Kind::page_down:
      go_back_to(back - height);
      return true;
    case Key::Kind::up:
      if (!line_keys_scroll) break;
      go_back_to(back + 1);
      return true;
    case Key::Kind::down:
      if (!line_keys_scroll) break;
      go_back_to(back - 1);
      return true;
    case Key::Kind::home:
      if (!line_keys_scroll) break;
      go_back_to(static_cast<long>(screen_.scrolled_lines().size()));
      return true;
    case Key::Kind::end:
      if (!line_keys_scroll) break;
      go_back_to(0);
      return true;
    default:
      break;
  }
  // The view returns before the key is handed back, so that its echo lands at the saved cursor and
  // not behind the marker.
  if (back_ > 0) go_back_to(0);
  return false;
}

void PageReview::go_back_to(long back) {
  const long most = static_cast<long>(screen_.scrolled_lines().size());
  const auto target = static_cast<std::size_t>(std::clamp(back, 0L, most));
  if (target == back_) return;
  // Saved only on leaving the bottom: on later moves the rows already hold drawn lines, and saving
  // those would lose the live page.
  if (back_ == 0) {
    live_.clear();
    for (int r = top_; r <= bottom_; ++r)
      live_.push_back(screen_.cells(r));
    marker_row_ = screen_.cells(kMarkerRow);
    cursor_row_ = screen_.cursor_row();
    cursor_column_ = screen_.cursor_column();
  }
  back_ = target;
  if (back_ == 0) {
    for (int r = top_; r <= bottom_; ++r)
      screen_.set_cells(r, live_[static_cast<std::size_t>(r - top_)]);
    screen_.set_cells(kMarkerRow, marker_row_);
    screen_.set_cursor(cursor_row_, cursor_column_);
    return;
  }
  draw();
}

void PageReview::draw() {
  const auto& kept = screen_.scrolled_lines();
  const std::size_t height = live_.size();
  const std::size_t total = kept.size() + height;
  const std::size_t first = total - height - back_;
  for (std::size_t i = 0; i < height; ++i) {
    const std::size_t line = first + i;
    screen_.set_cells(top_ + static_cast<int>(i),
                      line < kept.size() ? kept[line] : live_[line - kept.size()]);
  }
  const std::string marker = " lines " + std::to_string(first + 1) + "-" +
                             std::to_string(first + height) + " of " + std::to_string(total) +
                             "  PgUp PgDn Home End";
  Screen::Cells cells;
  cells.fill(' ');
  std::copy_n(marker.begin(), std::min<std::size_t>(marker.size(), Screen::kColumns - 1),
              cells.begin());
  screen_.set_cells(kMarkerRow, cells);
  screen_.set_cursor(kMarkerRow, static_cast<int>(marker.size()) + 1);
}

}  // namespace

void wait_enter_reviewing(Console& console) {
  PageReview review(console.screen());
  wait_enter(console, &review);
}

}  // namespace karvelo
