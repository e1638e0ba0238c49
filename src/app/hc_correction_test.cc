// Menu item 4 driven from the keyboard: the d and DSD corrections for the
// declination minutes, their rounding on the screen, and the fields they
// keep for the next run.
#include "app/hc_correction.h"

#include <gtest/gtest.h>

#include <string>

#include "app/menu.h"
#include "fake_terminal.h"

namespace karvelo {
namespace {

using testing::FakeTerminal;
using testing::kScriptEnded;

// Runs item 4 with the three answers (empty keeps the default) and stops at
// its "PRESS ENTER" wait.
Screen correction_screen(const std::string& minutes, const std::string& d, const std::string& dsd) {
  FakeTerminal term;
  term.type("4\r" + minutes + "\r" + d + "\r" + dsd + "\r");
  EXPECT_EQ(run_program(term), kScriptEnded);
  return term.screen();
}

TEST(HcCorrection, DefaultAnswersGiveTheWorkedExample) {
  const Screen s = correction_screen("", "", "");
  const char* const rows[] = {
      "",
      "ENTER MINUTE PART OF DECLINATION (0-60 MIN)  [ 22 ] ?",
      "",
      "ENTER d DIFFERENCE (MIN)  [ 29.9 ] ?",
      "",
      "ENTER dsd DIFFERENCE (MIN)  [ 1.8 ] ?",
      "",
      "d CORRECTION     =  10.96 MINUTES",
      "dsd CORRECTION   =   0.10 MINUTES",
      "TOTAL CORRECTION =  11.07 MINUTES TO Hc",
      "",
      "PRESS ENTER TO CONTINUE ?",
  };
  for (int r = 1; r <= 12; ++r)
    EXPECT_EQ(s.row(r), rows[r - 1]) << "row " << r;
  for (int r = 13; r <= 25; ++r)
    EXPECT_EQ(s.row(r), "") << "row " << r;
  EXPECT_EQ(s.cursor_row(), 12);
  EXPECT_EQ(s.cursor_column(), 27);
}

TEST(HcCorrection, EnterReturnsToAClearedMenuOfferingFour) {
  FakeTerminal term;
  term.type("4\r\r\r\r\r");
  EXPECT_EQ(run_program(term), kScriptEnded);
  EXPECT_EQ(term.screen().row(2), " 1 = HO-229 TABLE");
  EXPECT_EQ(term.screen().row(12), " ENTER CHOICE  [ 4 ] ?");
  for (int r = 13; r <= 25; ++r)
    EXPECT_EQ(term.screen().row(r), "") << "row " << r;
}

TEST(HcCorrection, ResultLines) {
  struct Case {
    const char *minutes, *d, *dsd;
    const char *d_row, *dsd_row, *total_row;
  };
  const Case cases[] = {
      {"30", "-40", "2", "d CORRECTION     = -20.00 MINUTES", "dsd CORRECTION   =   0.13 MINUTES",
       "TOTAL CORRECTION = -19.87 MINUTES TO Hc"},
      // The minutes and dsd are taken without their sign.
      {"-22", "", "-1.8", "d CORRECTION     =  10.96 MINUTES", "dsd CORRECTION   =   0.10 MINUTES",
       "TOTAL CORRECTION =  11.07 MINUTES TO Hc"},
      {"0", "", "", "d CORRECTION     =   0.00 MINUTES", "dsd CORRECTION   =   0.00 MINUTES",
       "TOTAL CORRECTION =   0.00 MINUTES TO Hc"},
      // The factor's sine at 180 degrees is a few times 1e-16, not 0.
      {"60", "", "", "d CORRECTION     =  29.90 MINUTES", "dsd CORRECTION   =   0.00 MINUTES",
       "TOTAL CORRECTION =  29.90 MINUTES TO Hc"},
      // 41.625 exactly: the template rounds the half away from zero.
      {"45", "55.5", "4.4", "d CORRECTION     =  41.63 MINUTES",
       "dsd CORRECTION   =   0.20 MINUTES", "TOTAL CORRECTION =  41.82 MINUTES TO Hc"},
      {"60", "5000", "", "d CORRECTION     = %5000.00 MINUTES", "dsd CORRECTION   =   0.00 MINUTES",
       "TOTAL CORRECTION = %5000.00 MINUTES TO Hc"},
      // Minutes past 60 are used as they come: the factor turns negative.
      {"90", "", "", "d CORRECTION     =  44.85 MINUTES", "dsd CORRECTION   =  -0.11 MINUTES",
       "TOTAL CORRECTION =  44.74 MINUTES TO Hc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.minutes << " / " << c.d << " / " << c.dsd);
    const Screen s = correction_screen(c.minutes, c.d, c.dsd);
    EXPECT_EQ(s.row(8), c.d_row);
    EXPECT_EQ(s.row(9), c.dsd_row);
    EXPECT_EQ(s.row(10), c.total_row);
  }
}

// The next run offers what this one stored: minutes and dsd as absolute
// values, d with its sign.
TEST(HcCorrection, StoresTheAnswersForTheNextRun) {
  FakeTerminal term;
  term.type("4\r-22\r-40\r-1.8\r\r").type("4\r").look().type("\r").look().type("\r").look();
  run_program(term);
  ASSERT_EQ(term.looks().size(), 3u);
  EXPECT_EQ(term.looks()[0].row(2), "ENTER MINUTE PART OF DECLINATION (0-60 MIN)  [ 22 ] ?");
  EXPECT_EQ(term.looks()[1].row(4), "ENTER d DIFFERENCE (MIN)  [-40 ] ?");
  EXPECT_EQ(term.looks()[2].row(6), "ENTER dsd DIFFERENCE (MIN)  [ 1.8 ] ?");
}

// The minutes of item 4 are a field of their own, not the declination
// minutes of items 1 to 3, in both directions.
TEST(HcCorrection, MinutesAreSeparateFromTheDeclinationMinutes) {
  {
    SCOPED_TRACE("intercept first");
    FakeTerminal term;
    term.type("3\r\r\r\r\r40\r\r\r\r\r\r\r\r\r\ry").type("4\r").look();
    run_program(term);
    ASSERT_EQ(term.looks().size(), 1u);
    EXPECT_EQ(term.looks()[0].row(2), "ENTER MINUTE PART OF DECLINATION (0-60 MIN)  [ 22 ] ?");
  }
  {
    SCOPED_TRACE("correction first");
    FakeTerminal term;
    term.type("4\r10\r\r\r\r").type("3\r\r\r\r\r").look();
    run_program(term);
    ASSERT_EQ(term.looks().size(), 1u);
    EXPECT_EQ(term.looks()[0].row(7), "ENTER DECLINATION (MIN)  [ 22 ] ?");
  }
}

}  // namespace
}  // namespace karvelo
