// A finished table page read again at its closing prompt: PgUp, PgDn, Up,
// Down, Home and End scroll rows 4 to 23 through everything the page
// printed, and any other key brings the page back as it was.
#include "app/table_review.h"

#include <gtest/gtest.h>

#include <string>

#include "app/menu.h"
#include "fake_terminal.h"
#include "ui/page_review.h"

namespace karvelo {
namespace {

using testing::FakeTerminal;

const char kDefaultHeader[] = " LAT = 31°00',  LHA =  41°00', 319°00',  SAME NAME";

// Item 1 with its six answers (empty: the default).
void type_page(FakeTerminal& term, const char* const (&answers)[6]) {
  term.type("1\r");
  for (const char* answer : answers)
    term.type(answer).type("\r");
}

void type_default_page(FakeTerminal& term) {
  const char* const defaults[6] = {"", "", "", "", "", ""};
  type_page(term, defaults);
}

// The declination at the start of a row, or -1 for any other line.
int declination(const std::string& row) {
  if (row.size() < 4 || row[3] != ' ') return -1;
  try {
    return std::stoi(row.substr(0, 3));
  } catch (...) {
    return -1;
  }
}

// Rows 4 to 23 show the declinations first, first + 1, ... to the last row.
void expect_declinations(const Screen& s, int first) {
  for (int r = 4; r <= 23; ++r)
    EXPECT_EQ(declination(s.row(r)), first + r - 4) << "row " << r;
}

void expect_page_frame(const Screen& s) {
  EXPECT_EQ(s.row(1), kDefaultHeader);
  EXPECT_EQ(s.row(2), " Dec    Hc       d       Z");
  EXPECT_EQ(s.row(3), "  °    °  '      '       °");
  EXPECT_EQ(s.row(24), "");
}

TEST(TableReview, PgUpHomeAndEnterOnADefaultPage) {
  FakeTerminal term;
  type_default_page(term);
  term.look().press(Key::Kind::page_up).look().press(Key::Kind::home).look().type("\r").look();
  run_program(term);
  ASSERT_EQ(term.looks().size(), 4u);
  const Screen& bottom = term.looks()[0];
  EXPECT_EQ(bottom.row(23), "PRESS ENTER TO CONTINUE ?");

  const Screen& back = term.looks()[1];
  expect_page_frame(back);
  expect_declinations(back, 52);
  EXPECT_EQ(back.row(25), " lines 53-72 of 92  PgUp PgDn Home End");

  const Screen& top = term.looks()[2];
  expect_page_frame(top);
  expect_declinations(top, 0);
  EXPECT_EQ(top.row(19).substr(0, 28), " 15   49 18.2  +29.9   103.6");
  EXPECT_EQ(top.row(25), " lines 1-20 of 92  PgUp PgDn Home End");

  // Enter from there ends the page as always: the menu on a cleared screen.
  const Screen& menu = term.looks()[3];
  EXPECT_EQ(menu.row(2), " 1 = HO-229 TABLE");
  EXPECT_EQ(menu.row(12), " ENTER CHOICE  [ 1 ] ?");
  EXPECT_EQ(menu.row(25), "");
}

TEST(TableReview, OneRowStepsAndTheWayBack) {
  FakeTerminal term;
  type_default_page(term);
  term.look().press(Key::Kind::up).look().press(Key::Kind::up).press(Key::Kind::down).look();
  term.press(Key::Kind::home).press(Key::Kind::page_down).look().press(Key::Kind::end).look();
  term.press(Key::Kind::page_up).press(Key::Kind::page_down).look();
  run_program(term);
  ASSERT_EQ(term.looks().size(), 6u);
  const Screen& at_bottom = term.looks()[0];
  expect_declinations(term.looks()[1], 71);
  EXPECT_EQ(term.looks()[1].row(25), " lines 72-91 of 92  PgUp PgDn Home End");
  expect_declinations(term.looks()[2], 71);
  expect_declinations(term.looks()[3], 20);
  // End and PgDn to the bottom: the page exactly as it was, marker gone.
  for (int i : {4, 5}) {
    EXPECT_EQ(term.looks()[i].to_string(), at_bottom.to_string()) << i;
    EXPECT_EQ(term.looks()[i].cursor_row(), 23) << i;
    EXPECT_EQ(term.looks()[i].cursor_column(), 27) << i;
  }
}

TEST(TableReview, APrintableKeyFirstBringsThePageBack) {
  FakeTerminal term;
  type_default_page(term);
  term.look().press(Key::Kind::page_up).type("x").look();
  run_program(term);
  ASSERT_EQ(term.looks().size(), 2u);
  const Screen& s = term.looks()[1];
  for (int r = 1; r <= 22; ++r)
    EXPECT_EQ(s.row(r), term.looks()[0].row(r)) << r;
  EXPECT_EQ(s.row(23), "PRESS ENTER TO CONTINUE ? x");
  EXPECT_EQ(s.row(25), "");
  EXPECT_EQ(s.cursor_column(), 28);
}

TEST(TableReview, WithTextTypedHomeAndUpEditTheLine) {
  FakeTerminal term;
  type_default_page(term);
  term.type("ab").press(Key::Kind::home).type("X").look();
  run_program(term);
  ASSERT_EQ(term.looks().size(), 1u);
  EXPECT_EQ(term.looks()[0].row(23), "PRESS ENTER TO CONTINUE ? Xab");
  EXPECT_EQ(term.looks()[0].row(25), "");
}

TEST(TableReview, ACrossingPageScrolledToTheCrossingLine) {
  FakeTerminal term;
  const char* const contrary[6] = {"31", "0", "C", "41", "0", "Y"};
  type_page(term, contrary);
  // 91 rows, the crossing line and the prompt: two screenfuls back puts the
  // crossing line on the last row.
  term.press(Key::Kind::page_up).press(Key::Kind::page_up).look();
  run_program(term);
  ASSERT_EQ(term.looks().size(), 1u);
  const Screen& s = term.looks()[0];
  EXPECT_EQ(s.row(1), " LAT = 31°00',  LHA =  41°00', 319°00',  CONTRARY NAME");
  EXPECT_EQ(s.row(22), " 51    0 23.6  -49.6   155.6");
  EXPECT_EQ(s.row(23), "----- USE SAME NAME BELOW -----");
  EXPECT_EQ(s.row(24), " LAT = 31°00',  LHA = 139°00', 221°00', SAME NAME");
  EXPECT_EQ(s.row(25), " lines 34-53 of 93  PgUp PgDn Home End");
}

TEST(TableReview, AShortPageHasNothingToScroll) {
  FakeTerminal term;
  type_default_page(term);
  term.type_at(0.2 * 3 + 0.1, "\x1b").look().press(Key::Kind::page_up).look();
  run_program(term);
  ASSERT_EQ(term.looks().size(), 2u);
  EXPECT_EQ(term.looks()[1].to_string(), term.looks()[0].to_string());
}

}  // namespace
}  // namespace karvelo
