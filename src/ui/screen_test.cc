/*
 * Drives a Screen through its public methods and reads back rows, cursor, scroll log and kept
 * lines. The first tests take one rule each: tabs, scrolling inside a viewport, wrapping and
 * rubbing out, row versions, and the lines kept after a scroll. The last one compares two routes
 * to the same picture, direct printing and a TextLine shown by show_line, over random input. Rows
 * read with row() have lost their trailing blanks, so blanks written at the end of a row show only
 * in the cursor's column or in the raw cells.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text/text_line.h"

namespace karvelo {
namespace {

// Fills every row with its own letter, so a move of rows is visible.
Screen lettered() {
  // Row 1 gets A and row 25 gets Y. Each row is reached by locate and no line is ended, so nothing
  // scrolls while filling.
  Screen s;
  for (int r = 1; r <= Screen::kRows; ++r) {
    s.locate(r, 1);
    s.print_text(std::string(1, static_cast<char>('A' + r - 1)));
  }
  return s;
}

struct TabCase {
  int from;    // cursor column before
  int target;  // argument of tab_to
  int row_after;
  int column_after;
  const char* row_text;  // text of the row the cursor ends on
};

TEST(ScreenTabTo, WritesBlanksOrEndsTheLine) {
  const TabCase cases[] = {
      {20, 25, 1, 25, "XXXXXXXXXXXXXXXXXXX"},  // five blanks after column 19
      {25, 25, 1, 25, "XXXXXXXXXXXXXXXXXXXXXXXX"},
      {30, 25, 2, 25, ""},  // past the target: next line, 24 blanks
      {1, 0, 1, 1, ""},     // below 1 counts as 1
      {1, 85, 1, 5, ""},    // taken modulo 80
  };
  for (const TabCase& c : cases) {
    Screen s;
    // Printing from - 1 characters leaves the cursor in column from, on row 1.
    s.print_text(std::string(c.from - 1, 'X'));
    s.tab_to(c.target);
    EXPECT_EQ(s.cursor_row(), c.row_after) << c.from << "->" << c.target;
    EXPECT_EQ(s.cursor_column(), c.column_after) << c.from << "->" << c.target;
    EXPECT_EQ(s.row(c.row_after), c.row_text) << c.from << "->" << c.target;
  }
}

TEST(ScreenScroll, EndingTheBottomLineScrollsOnlyTheViewport) {
  Screen s = lettered();
  s.set_viewport(4, 23);
  s.locate(23, 5);
  s.end_line();
  EXPECT_EQ(s.cursor_row(), 23);
  EXPECT_EQ(s.cursor_column(), 1);
  for (int r = 1; r <= 3; ++r)
    EXPECT_EQ(s.row(r), std::string(1, static_cast<char>('A' + r - 1)));
  // Each of these rows now holds the letter of the row below it: row 4 shows E, which is 'A' + 4.
  for (int r = 4; r <= 22; ++r)
    EXPECT_EQ(s.row(r), std::string(1, static_cast<char>('A' + r)));
  EXPECT_EQ(s.row(23), "");
  EXPECT_EQ(s.row(24), "X");
  EXPECT_EQ(s.row(25), "Y");
  EXPECT_EQ(s.scroll_count(), 1u);
  EXPECT_EQ(s.scroll_at(0).top, 4);
  EXPECT_EQ(s.scroll_at(0).bottom, 23);
}

// The cursor was at row 10, column 30; the text landing at the start of row 24 shows that both
// coordinates were reset.
TEST(ScreenViewport, SetViewportMovesTheCursorToItsTopRow) {
  Screen s;
  s.locate(10, 30);
  s.set_viewport(24, 25);
  s.print_text("status");
  EXPECT_EQ(s.row(24), "status");
  EXPECT_EQ(s.row(10), "");
}

TEST(ScreenViewport, ClearBlanksOnlyTheViewport) {
  Screen s = lettered();
  s.set_viewport(2, 3);
  s.clear_viewport();
  EXPECT_EQ(s.row(1), "A");
  EXPECT_EQ(s.row(2), "");
  EXPECT_EQ(s.row(3), "");
  EXPECT_EQ(s.row(4), "D");
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_column(), 1);
}

TEST(ScreenText, PrintLineOfNothingLeavesAnEmptyLine) {
  Screen s;
  s.print_line();
  s.print_line("next");
  EXPECT_EQ(s.row(1), "");
  EXPECT_EQ(s.row(2), "next");
  EXPECT_EQ(s.cursor_row(), 3);
}

TEST(ScreenText, TextPastColumnEightyContinuesOnTheNextRow) {
  Screen s;
  s.print_text(std::string(80, 'a'));
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_column(), 81);
  s.print_text("bc");
  EXPECT_EQ(s.row(1), std::string(80, 'a'));
  EXPECT_EQ(s.row(2), "bc");
  // A full line ended by Enter leaves no empty line behind it.
  Screen t;
  // The cursor stands at column 81 with the wrap still pending, so end_line makes the only move to
  // the next row.
  t.print_text(std::string(80, 'a'));
  t.end_line();
  EXPECT_EQ(t.cursor_row(), 2);
}

TEST(ScreenText, RubOutFollowsTheTextBackAcrossAWrap) {
  Screen s;
  // The b fills column 80 of row 1 and the c wraps to row 2. The first rub_out clears the c and
  // stays on row 2; the second finds column 1 and steps back to column 80 of row 1 to clear the b.
  s.print_text(std::string(79, 'a') + "bc");
  s.rub_out();
  EXPECT_EQ(s.row(2), "");
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_column(), 1);
  s.rub_out();
  EXPECT_EQ(s.row(1), std::string(79, 'a'));
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_column(), 80);
}

TEST(ScreenText, DegreeSignReadsBackAsUtf8) {
  Screen s;
  // The blank and the two digits take columns 1 to 3, so the degree sign is a single cell in
  // column 4, although it reads back as two UTF-8 bytes.
  s.print_text(std::string(" 49") + kDegreeSign + "58.0'");
  EXPECT_EQ(s.row(1), " 49°58.0'");
  EXPECT_EQ(s.cell(1, 4), kDegreeSign);
}

TEST(ScreenChanges, RowVersionsGrowOnlyForChangedRows) {
  Screen s;
  const auto before2 = s.row_version(2);
  const auto before3 = s.row_version(3);
  s.locate(2, 1);
  s.print_text("x");
  EXPECT_GT(s.row_version(2), before2);
  EXPECT_EQ(s.row_version(3), before3);
}

TEST(ScreenBell, BeepChangesNoCell) {
  Screen s;
  s.beep();
  EXPECT_EQ(s.bells(), 1u);
  // 25 empty rows, each reduced to its newline.
  EXPECT_EQ(s.to_string(), std::string(25, '\n'));
}

TEST(ScreenScrolledLines, KeepsOnlyTheRowsScrolledOffTheKeptViewport) {
  Screen s;
  s.set_viewport(4, 5);
  s.keep_scrolled_lines();
  // The first line only moves the cursor from row 4 to row 5; the other three scroll and push out
  // a, b and c. The d stays on row 4.
  for (const char* line : {"a", "b", "c", "d"})
    s.print_line(line);
  // Scrolls of other rows do not count.
  s.set_viewport(24, 25);
  s.print_line("x");
  s.print_line("y");
  s.set_viewport(4, 5);
  s.locate(5, 1);
  // Ending this line scrolls rows 4 and 5 again, which pushes out the d as the fourth kept line.
  // The e itself is still on the screen.
  s.print_line("e");
  ASSERT_EQ(s.scrolled_lines().size(), 4u);
  const char* const expected[] = {"a", "b", "c", "d"};
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(Screen::text_of(s.scrolled_lines()[i]), expected[i]) << i;
  s.stop_keeping_lines();
  // This line scrolls the same viewport, but its rows are no longer kept.
  s.print_line("f");
  EXPECT_TRUE(s.scrolled_lines().empty());
}

TEST(ScreenScrolledLines, KeepsTheNewestUpToTheBound) {
  Screen s;
  // In a viewport of one row each printed line scrolls off at once. Of the 1005 lines the oldest
  // five, 0 to 4, are dropped, which leaves 5 at the front.
  s.set_viewport(4, 4);
  s.keep_scrolled_lines();
  for (std::size_t i = 0; i < Screen::kScrolledLinesKept + 5; ++i)
    s.print_line(std::to_string(i));
  ASSERT_EQ(s.scrolled_lines().size(), Screen::kScrolledLinesKept);
  EXPECT_EQ(Screen::text_of(s.scrolled_lines().front()), "5");
}

TEST(ScreenSetCursor, ColumnEightyOneWrapsTheNextCharacter) {
  Screen s;
  s.set_viewport(4, 5);
  s.set_cursor(5, 81);
  EXPECT_EQ(s.cursor_column(), 81);
  // The pending wrap ends the line on the viewport's bottom row, so the viewport scrolls first and
  // the z lands in column 1 of the same row.
  s.print_text("z");
  EXPECT_EQ(s.scroll_count(), 1u);
  EXPECT_EQ(s.row(5), "z");
  s.set_cursor(30, 90);  // clamped to the screen
  EXPECT_EQ(s.cursor_row(), 25);
  EXPECT_EQ(s.cursor_column(), 81);
}

// A line composed as text (TextLine) and shown with show_line fills the
// same cells as the same items written straight onto the screen: random
// texts and moves to columns, far past column 80 and back, wrapping onto
// further rows, the degree sign among the characters.
TEST(ScreenAndTextLine, RandomLinesFillTheSameCells) {
  // The fixed seed gives the same sequence on every run, so a failing round can be repeated.
  std::mt19937 random(20261224);
  const std::string alphabet = std::string("ab Z9.-") + kDegreeSign;
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 400; ++round) {
    TextLine line;
    Screen direct;
    std::string items;  // what was done, for the failure message
    // At most ten items, each adding at most two rows, so even with the final end_line the text
    // stays within the 25 rows and nothing scrolls away before the comparison.
    const int count = 1 + below(10);
    for (int i = 0; i < count; ++i) {
      if (below(3) == 0) {
        const int column = below(200) - 10;  // below 1 and past 80 too
        line.tab_to(column);
        direct.tab_to(column);
        items += " tab_to(" + std::to_string(column) + ")";
      } else {
        std::string text;
        // Half of the texts have 0 to 7 characters, the others up to 119, enough to wrap in the
        // middle of a text.
        for (int n = below(2) == 0 ? below(8) : below(120); n > 0; --n)
          text += alphabet[static_cast<std::size_t>(below(static_cast<int>(alphabet.size())))];
        line.text(text);
        direct.print_text(text);
        items += " text(" + std::to_string(text.size()) + ")";
      }
    }
    // show_line ends its last line itself, so the direct screen needs this call for the cursors to
    // agree.
    direct.end_line();
    Screen shown;
    show_line(shown, line.str());
    SCOPED_TRACE(items);
    for (int r = 1; r <= Screen::kRows; ++r)
      ASSERT_EQ(shown.cells(r), direct.cells(r)) << "row " << r;
    EXPECT_EQ(shown.cursor_row(), direct.cursor_row());
    EXPECT_EQ(shown.cursor_column(), direct.cursor_column());
  }
}

}  // namespace
}  // namespace karvelo
