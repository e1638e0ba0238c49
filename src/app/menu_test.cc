// The whole program driven from the keyboard: start-up, the menu, the
// toggles, the help page and exit.
#include "app/menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fake_terminal.h"
#include "version.h"

namespace karvelo {
namespace {

using testing::FakeTerminal;
using testing::kScriptEnded;

// The rows with the start-up toggle values, ON, ON and OFF. expect_menu therefore fits only while
// no toggle is left flipped; the toggle tests compare single rows instead.
const char* const kMenuLines[] = {
    "",
    " 1 = HO-229 TABLE",
    " 2 = SIGHT REDUCTION",
    " 3 = SIGHT REDUCTION LOP BY INTERCEPT METHOD",
    " 4 = Hc CORRECTION WITH d AND dsd",
    " 5 = HELP",
    " 6 = TOGGLE   Z CORRECTION FOR DECLINATION MINUTES ( ON )",
    " 7 = TOGGLE DSD CORRECTION FOR DECLINATION MINUTES ( ON )",
    " 8 = TOGGLE SHOW DSD CORRECTION AND ERROR ( OFF )",
    " 9 = EXIT",
    "",
};

// Expects the menu drawn from `first_row` down, with the prompt offering
// `offered` (the free number format, blanks included).
void expect_menu(const Screen& screen, int first_row, const std::string& offered) {
  // The bound is the length of kMenuLines: an empty row, the nine items and another empty row. A
  // new menu item needs this count, the 11 used below and the row numbers in the tests to change
  // with it.
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(screen.row(first_row + i), kMenuLines[i]) << i;
  EXPECT_EQ(screen.row(first_row + 11), " ENTER CHOICE  [" + offered + "] ?");
  EXPECT_EQ(screen.cursor_row(), first_row + 11);
  // Columns count from 1. The text before the offered number takes 16 columns and "] ?" three
  // more; after one blank the cursor stands at 21 plus the number's length, so " 1 " gives column
  // 24.
  EXPECT_EQ(screen.cursor_column(), static_cast<int>(21 + offered.size()));
}

// With no keys typed the run ends at the first prompt. The banner takes rows 1 to 4, so the menu
// starts at row 5 and its prompt stands on row 16, leaving 17 to 25 empty.
TEST(Program, StartUpScreenAndFirstMenu) {
  FakeTerminal term;
  EXPECT_EQ(run_program(term), kScriptEnded);
  const Screen& s = term.screen();
  EXPECT_EQ(s.row(1), "");
  EXPECT_EQ(s.row(2), " KARVELO v3.9");
  EXPECT_EQ(s.row(3), " October 4, 2004");
  EXPECT_EQ(s.row(4), kOwnerNotice);
  expect_menu(s, 5, " 1 ");
  for (int r = 17; r <= 25; ++r)
    EXPECT_EQ(s.row(r), "") << r;
}

struct InvalidChoice {
  const char* name;
  const char* typed;
  // The stored choice as the next prompt prints it: a blank or the minus sign in front and a blank
  // behind, so 10 gives " 10 " and -3 gives "-3 ".
  const char* offered_next;
};

// Failure messages name the case, not the bytes of the parameter.
void PrintTo(const InvalidChoice& c, std::ostream* os) {
  *os << c.name;
}

class InvalidChoiceTest : public ::testing::TestWithParam<InvalidChoice> {};

// run_menu clears the viewport before it looks the choice up, so even a number that names no item
// wipes the banner. The next menu then starts at row 1 and ends with its prompt on row 12.
TEST_P(InvalidChoiceTest, RedisplaysMenuOnClearedScreenOfferingTheValue) {
  FakeTerminal term;
  term.type(GetParam().typed).type("\r");
  EXPECT_EQ(run_program(term), kScriptEnded);
  expect_menu(term.screen(), 1, GetParam().offered_next);
  for (int r = 13; r <= 25; ++r)
    EXPECT_EQ(term.screen().row(r), "") << r;
}

// An answer that is not a number counts as 0. The last case prints as 9 but is stored as
// 9.0000001, and since chosen_item compares exactly, the menu comes back instead of the program
// ending.
INSTANTIATE_TEST_SUITE_P(Program, InvalidChoiceTest,
                         ::testing::Values(InvalidChoice{"Zero", "0", " 0 "},
                                           InvalidChoice{"Negative", "-3", "-3 "},
                                           InvalidChoice{"Ten", "10", " 10 "},
                                           InvalidChoice{"Fraction", "2.5", " 2.5 "},
                                           InvalidChoice{"NotANumber", "X", " 0 "},
                                           InvalidChoice{"JustAboveNine", "9.0000001", " 9 "}),
                         [](const auto& test) { return std::string(test.param.name); });

// Enter alone keeps the offered 10, which still names no item. The look is taken after the second
// Enter, so it shows the menu drawn for the repeated choice.
TEST(Program, EnterAloneAfterAnInvalidChoiceRedisplaysAgain) {
  FakeTerminal term;
  term.type("10\r").type("\r").look();
  EXPECT_EQ(run_program(term), kScriptEnded);
  ASSERT_EQ(term.looks().size(), 1u);
  expect_menu(term.looks()[0], 1, " 10 ");
}

// The first Enter stores 9.0000001, which is no item, and the menu offers " 9 ". The second Enter
// alone accepts the number as offered, now exactly 9, and exits. script_done shows that both were
// consumed, so the first did not end the run.
TEST(Program, NineAfterRoundingToSixDecimalsEndsTheProgram) {
  FakeTerminal term;
  term.type("9.0000001\r\r");
  EXPECT_EQ(run_program(term), 0);
  EXPECT_TRUE(term.script_done());
}

// The viewport is cleared before the exit item returns, so neither menu nor banner remains: 25
// empty rows, each giving just its newline.
TEST(Program, ExitLeavesAClearedScreenAndStatusZero) {
  FakeTerminal term;
  term.type("9\r");
  EXPECT_EQ(run_program(term), 0);
  EXPECT_EQ(term.screen().to_string(), std::string(25, '\n'));
}

// A comma splits the answer into two values where one is asked for. The question is repeated below
// the old one without redrawing the menu, so the banner still holds the prompt at row 16, and the
// new "? " leaves the cursor in column 3.
TEST(Program, CommaInTheAnswerAsksAgain) {
  FakeTerminal term;
  term.type("1,5\r");
  EXPECT_EQ(run_program(term), kScriptEnded);
  const Screen& s = term.screen();
  EXPECT_EQ(s.row(16), " ENTER CHOICE  [ 1 ] ? 1,5");
  EXPECT_EQ(s.row(17), "");
  EXPECT_EQ(s.row(18), "Redo from start");
  EXPECT_EQ(s.row(19), "?");
  EXPECT_EQ(s.cursor_column(), 3);
}

// The choice stays in the worksheet, so Enter alone chooses 8 again and flips the same toggle
// back. Item 8 is on row 9 because the menu begins with an empty row.
TEST(Program, ToggleFlipsAndEnterFlipsItBack) {
  FakeTerminal term;
  term.type("8\r").look().type("\r").look();
  EXPECT_EQ(run_program(term), kScriptEnded);
  ASSERT_EQ(term.looks().size(), 2u);
  EXPECT_EQ(term.looks()[0].row(9), " 8 = TOGGLE SHOW DSD CORRECTION AND ERROR ( ON )");
  EXPECT_EQ(term.looks()[0].row(12), " ENTER CHOICE  [ 8 ] ?");
  EXPECT_EQ(term.looks()[1].row(9), " 8 = TOGGLE SHOW DSD CORRECTION AND ERROR ( OFF )");
}

// Both toggles start ON. Checking them together on the last menu also shows that flipping the
// second leaves the first as it was.
TEST(Program, EachToggleShowsItsNewValue) {
  FakeTerminal term;
  term.type("6\r7\r");
  EXPECT_EQ(run_program(term), kScriptEnded);
  const Screen& s = term.screen();
  EXPECT_EQ(s.row(7), " 6 = TOGGLE   Z CORRECTION FOR DECLINATION MINUTES ( OFF )");
  EXPECT_EQ(s.row(8), " 7 = TOGGLE DSD CORRECTION FOR DECLINATION MINUTES ( OFF )");
}

// The look catches the page while it waits; the Enter after it returns to a cleared screen with
// the menu at row 1. The waiting prompt is 25 characters long, and a blank follows it, hence
// column 27.
TEST(Program, HelpPageWaitsForEnterThenMenuOffersFive) {
  FakeTerminal term;
  term.type("5\r").look().type("\r");
  EXPECT_EQ(run_program(term), kScriptEnded);
  ASSERT_EQ(term.looks().size(), 1u);
  const Screen& help = term.looks()[0];
  const char* const lines[] = {
      "",
      " Dec is rounded to lower integral value.",
      " DR Lat is rounded to nearest integral value, giving AP Lat.",
      " AP Lon is moved from DR Lon, to round LHA to nearest integral value",
      "",
      " North Lat,  LHA > 180,  Zn = Z",
      " North Lat,  LHA < 180,  Zn = 360 - Z",
      "",
      " South Lat,  LHA > 180,  Zn = 180 - Z",
      " South Lat,  LHA < 180,  Zn = 180 + Z",
      "",
      "PRESS ENTER TO CONTINUE ?",
  };
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(help.row(i + 1), lines[i]) << i;
  EXPECT_EQ(help.cursor_column(), 27);
  expect_menu(term.screen(), 1, " 5 ");
}

// No Enter follows the 12, so it is never taken as a choice and stays visible behind the prompt.
// The break leaves the menu loop as a SessionEnded, whose status run_program returns.
TEST(Program, BreakAtThePromptEndsTheProgram) {
  FakeTerminal term;
  term.type("12").press_break();
  EXPECT_EQ(run_program(term), kBreakStatus);
  EXPECT_EQ(term.screen().row(16), " ENTER CHOICE  [ 1 ] ? 12");
  EXPECT_EQ(term.screen().row(17), "*Break*");
}

// The prompts of items 1 to 3 with the start-up defaults, as they stand
// when the last one waits: each question offers its default, the cursor
// behind the last "? ".
struct PromptScreen {
  const char* name;
  const char* keys;  // the choice, then Enter for every prompt but the last
  // Expected from row 1 down. The last entry is the prompt still waiting, without its trailing
  // blank.
  std::vector<std::string> rows;
};

void PrintTo(const PromptScreen& c, std::ostream* os) {
  *os << c.name;
}

class PromptScreens : public ::testing::TestWithParam<PromptScreen> {};

// The look is taken when the keys run out at the last prompt, so what run_program returns
// afterwards does not matter here. The cursor is two columns past the end of the last row's text,
// behind the "?" and its blank.
TEST_P(PromptScreens, OfferTheDefaults) {
  const PromptScreen& c = GetParam();
  FakeTerminal term;
  term.type(c.keys).look();
  run_program(term);
  ASSERT_EQ(term.looks().size(), 1u);
  const Screen& s = term.looks()[0];
  for (std::size_t i = 0; i < c.rows.size(); ++i)
    EXPECT_EQ(s.row(static_cast<int>(i) + 1), c.rows[i]) << "row " << i + 1;
  EXPECT_EQ(s.cursor_row(), static_cast<int>(c.rows.size()));
  EXPECT_EQ(s.cursor_column(), static_cast<int>(c.rows.back().size()) + 2);
}

// The first Enter ends the menu choice and each later one accepts a default. TablePage has six
// prompts and six Enters: one for the choice, five for answers, and the sixth prompt is left
// waiting. A prompt added to an item needs one more Enter here.
INSTANTIATE_TEST_SUITE_P(
    Items, PromptScreens,
    ::testing::Values(
        PromptScreen{"TablePage",
                     "1\r\r\r\r\r\r",
                     {"", "ENTER LATITUDE (DEG)  [ 30 ] ?", "ENTER LATITUDE (MIN)  [ 33 ] ?", "",
                      " S = LATITUDE AND DECLINATION ARE SAME NAME",
                      " C = LATITUDE AND DECLINATION ARE CONTRARY NAMED", "",
                      "ENTER CHOICE (S/C)  [ S ] ?", "", "ENTER LHA (DEG)  [ 319 ] ?",
                      "ENTER LHA (MIN)  [ 27 ] ?", "", " TO MATCH HO-229 TABLES, USE WHOLE DEGREES",
                      "", "ROUND LAT AND LHA TO NEAREST WHOLE DEGREE (Y/N) [ Y ] ?"}},
        PromptScreen{"SingleSight",
                     "2\r\r\r\r\r\r\r\r",
                     {"", "ENTER LATITUDE (DEG)  [ 30 ] ?", "ENTER LATITUDE (MIN)  [ 33 ] ?",
                      "ENTER LATITUDE NAME (N/S)  [ N ] ?", "", "ENTER DECLINATION (DEG)  [ 15 ] ?",
                      "ENTER DECLINATION (MIN)  [ 22 ] ?", "ENTER DECLINATION NAME (N/S)  [ N ] ?",
                      "", "ENTER LHA (DEG)  [ 319 ] ?", "ENTER LHA (MIN)  [ 27 ] ?"}},
        PromptScreen{"LopIntercept",
                     "3\r\r\r\r\r\r\r\r\r\r\r\r\r\r",
                     {"",
                      "ENTER DR LATITUDE (DEG)  [ 30 ] ?",
                      "ENTER DR LATITUDE (MIN)  [ 33 ] ?",
                      "ENTER DR LATITUDE NAME (N/S)  [ N ] ?",
                      "",
                      "ENTER DECLINATION (DEG)  [ 15 ] ?",
                      "ENTER DECLINATION (MIN)  [ 22 ] ?",
                      "ENTER DECLINATION NAME (N/S)  [ N ] ?",
                      "",
                      "ENTER Ho (DEG)  [ 50 ] ?",
                      "ENTER Ho (MIN)  [ 0 ] ?",
                      "ENTER Ho SIGN (+/-)  [ + ] ?",
                      "",
                      " (IF DR LONGITUDE IS 0, THEN LHA CAN BE ENTERED)",
                      "ENTER GHA (DEG)  [ 110 ] ?",
                      "ENTER GHA (MIN)  [ 11 ] ?",
                      "",
                      "ENTER DR LONGITUDE (DEG)  [ 150 ] ?",
                      "ENTER DR LONGITUDE (MIN)  [ 44 ] ?",
                      "ENTER DR LONGITUDE NAME (W/E)  [ W ] ?"}}),
    [](const ::testing::TestParamInfo<PromptScreen>& param) { return param.param.name; });

}  // namespace
}  // namespace karvelo
