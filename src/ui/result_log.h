// Where finished results go besides the screen: the session log, when the
// program keeps one. The procedures hand over their result screens as the
// lines the screen shows, through record_screen and record_lines.
#ifndef KARVELO_UI_RESULT_LOG_H_
#define KARVELO_UI_RESULT_LOG_H_

#include <string>
#include <string_view>
#include <vector>

namespace karvelo {

class Console;

class ResultLog {
 public:
  virtual ~ResultLog() = default;
  // One finished result of menu item `item`: its lines as the screen shows
  // them (UTF-8), and a remark on how it ended, or nothing.
  virtual void record(int item, std::string_view remark, const std::vector<std::string>& lines) = 0;
};

// The screen's rows above the cursor's row (and the cursor's row when the
// cursor is not at its start), without the empty rows at the top and at the
// bottom: the result as it stands when its closing prompt is about to be
// shown. Goes to the console's log, if it has one.
void record_screen(Console& console, int item);

// The lines to the console's log, if it has one.
void record_lines(Console& console, int item, std::string_view remark,
                  const std::vector<std::string>& lines);

}  // namespace karvelo

#endif  // KARVELO_UI_RESULT_LOG_H_
