// Menu items 1 and 2 driven from the keyboard: the single sight and the
// HO-229 table page with its rows, pace, Escape and horizon crossing.
#include "app/table_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/menu.h"
#include "app/worksheet.h"
#include "core/solver.h"
#include "fake_terminal.h"
#include "ui/console.h"

namespace karvelo {
namespace {

using testing::FakeTerminal;
using testing::kScriptEnded;

// Answers to item 1's prompts; an empty answer keeps the default.
struct PageAnswers {
  std::string lat_deg, lat_min, relation, lha_deg, lha_min, round;
};

void type_page(FakeTerminal& term, const PageAnswers& a) {
  term.type("1\r");
  for (const std::string* answer :
       {&a.lat_deg, &a.lat_min, &a.relation, &a.lha_deg, &a.lha_min, &a.round}) {
    term.type(*answer).type("\r");
  }
}

// Seconds on the fake clock at which a key typed is read by the key check
// after the n-th printed row (counted from 0).
double before_check(int n) {
  return 0.2 * n + 0.1;
}

const char kDefaultHeader[] = " LAT = 31°00',  LHA =  41°00', 319°00',  SAME NAME";

TEST(SingleSight, DefaultAnswersGiveTheResultScreen) {
  FakeTerminal term;
  term.type("2\r\r\r\r\r\r\r\r\r");
  EXPECT_EQ(run_program(term), kScriptEnded);
  const Screen& s = term.screen();
  EXPECT_EQ(s.row(1), " LAT = 30°33' N,  DEC = 15°22' N,  LHA = 319°27',  SAME NAME");
  EXPECT_EQ(s.row(2), "");
  EXPECT_EQ(s.row(3), "");
  EXPECT_EQ(s.row(4), " Hc =  49°58.0'");
  EXPECT_EQ(s.row(5), " Z  =N103.0°E");
  EXPECT_EQ(s.row(6), " Zn = 103.0°");
  EXPECT_EQ(s.row(7), "");
  EXPECT_EQ(s.row(8), "PRESS 'Y' TO CONTINUE");
  EXPECT_EQ(s.cursor_row(), 8);
  EXPECT_EQ(s.cursor_column(), 22);
}

TEST(SingleSight, YEndsTheResultAndTheMenuOffersTwo) {
  FakeTerminal term;
  term.type("2\r\r\r\r\r\r\r\r\r").type("\rxy");
  run_program(term);
  EXPECT_EQ(term.screen().row(12), " ENTER CHOICE  [ 2 ] ?");
}

TEST(SingleSight, ContraryNamesFlipTheSignAndTheRelation) {
  FakeTerminal term;
  // Latitude name "n" (upper-cased), declination "S": contrary name.
  term.type("2\r\r\rn\r\r\rS\r\r\r").type("y").type("1\r\r\r").look();
  run_program(term);
  ASSERT_EQ(term.looks().size(), 1u);
  EXPECT_EQ(term.looks()[0].row(8), "ENTER CHOICE (S/C)  [ C ] ?");
}

TEST(SingleSight, OddNamesArePrintedAsTyped) {
  FakeTerminal term;
  term.type("2\r\r\rX\r\r\r\r\r\r");
  run_program(term);
  const Screen& s = term.screen();
  EXPECT_EQ(s.row(1), " LAT = 30°33' X,  DEC = 15°22' N,  LHA = 319°27',  CONTRARY NAME");
  EXPECT_EQ(s.row(5).substr(0, 6), " Z  =X");
}

TEST(TablePage, PromptsAndHeaderForTheDefaults) {
  FakeTerminal term;
  type_page(term, {});
  term.type_at(before_check(0), "\x1b").look();
  run_program(term);
  ASSERT_EQ(term.looks().size(), 1u);
  const Screen& s = term.looks()[0];
  EXPECT_EQ(s.row(1), kDefaultHeader);
  EXPECT_EQ(s.row(2), " Dec    Hc       d       Z");
  EXPECT_EQ(s.row(3), "  °    °  '      '       °");
  EXPECT_EQ(s.row(4).substr(0, 4), "  0 ");
}

TEST(TablePage, NameQuestionRepeatsUntilSOrC) {
  FakeTerminal term;
  term.type("1\r\r\r").type("X\r").type("c\r").look();
  run_program(term);
  ASSERT_EQ(term.looks().size(), 1u);
  const Screen& s = term.looks()[0];
  EXPECT_EQ(s.row(8), "ENTER CHOICE (S/C)  [ S ] ? X");
  EXPECT_EQ(s.row(9), "");
  EXPECT_EQ(s.row(10), " S = LATITUDE AND DECLINATION ARE SAME NAME");
  EXPECT_EQ(s.row(11), " C = LATITUDE AND DECLINATION ARE CONTRARY NAMED");
  EXPECT_EQ(s.row(12), "");
  EXPECT_EQ(s.row(13), "ENTER CHOICE (S/C)  [ X ] ? c");
  EXPECT_EQ(s.row(15), "ENTER LHA (DEG)  [ 319 ] ?");
}

struct RowCase {
  const char* name;
  PageAnswers answers;
  bool dsd_columns;
  int stop_after;  // index of the last printed row
  const char* last_row;
};

// Failure messages name the case, not the bytes of the parameter.
void PrintTo(const RowCase& c, std::ostream* os) {
  *os << c.name;
}

class TableRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(TableRowTest, RowReadsAsThePrintedTable) {
  const RowCase& c = GetParam();
  FakeTerminal term;
  if (c.dsd_columns) term.type("8\r");
  type_page(term, c.answers);
  // Escape after the row: "PRESS ENTER" then stands directly below it.
  term.type_at(before_check(c.stop_after), "\x1b");
  run_program(term);
  const Screen& s = term.screen();
  const int row = std::min(4 + c.stop_after, 22);
  EXPECT_EQ(s.row(row), c.last_row);
  EXPECT_EQ(s.row(row + 1), "PRESS ENTER TO CONTINUE ?");
}

INSTANTIATE_TEST_SUITE_P(
    TablePage, TableRowTest,
    ::testing::Values(
        RowCase{"D15", {}, false, 15, " 15   49 18.2  +29.9   103.6"},
        RowCase{"D15Dsd", {}, true, 15, " 15   49 18.2  +29.9   103.6  |    1.85   0.12   0.12"},
        RowCase{"D81Dsd", {}, true, 81, " 81   37 34.9  -42.5     7.4  |    0.79"},
        RowCase{"Marker",
                {"31", "0", "", "5", "0", ""},
                true,
                24,
                " 24   81 43.0  +50.2*  146.5  |    4.64   0.30   0.28"},
        RowCase{"LatitudeRoundedToZero",
                {"0", "20", "", "100", "0", ""},
                false,
                0,
                "  0 - 10 00.0  +00.1    90.0"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TablePage, ColumnTitlesWithTheDsdColumns) {
  FakeTerminal term;
  term.type("8\r");
  type_page(term, {});
  term.type_at(before_check(0), "\x1b");
  run_program(term);
  const Screen& s = term.screen();
  EXPECT_EQ(s.row(2), " Dec    Hc       d       Z    |    dsd   cor30  err30");
  EXPECT_EQ(s.row(3), "  °    °  '      '       °    |     '     '      '");
}

TEST(TablePage, FullPagePrintsEveryRowAtAFixedPace) {
  FakeTerminal term;
  type_page(term, {});
  term.look();
  run_program(term);
  ASSERT_EQ(term.looks().size(), 1u);
  const Screen& s = term.looks()[0];
  EXPECT_EQ(s.row(1), kDefaultHeader);
  // 91 rows and the closing line in a viewport of 20 rows: D = 72 to 90.
  EXPECT_EQ(s.row(4).substr(0, 3), " 72");
  EXPECT_EQ(s.row(13), " 81   37 34.9  -42.5     7.4");
  EXPECT_EQ(s.row(22).substr(0, 3), " 90");
  EXPECT_EQ(s.row(23), "PRESS ENTER TO CONTINUE ?");
  EXPECT_EQ(s.row(24), "");
  EXPECT_NEAR(term.seconds(), 91 * 0.2, 1e-6);
}

TEST(TablePage, EscapeIsReadOneRowLaterForEachKeyTypedBefore) {
  FakeTerminal term;
  type_page(term, {});
  term.type_at(0.1, "ab\x1b");  // read after rows 0, 1 and 2
  run_program(term);
  const Screen& s = term.screen();
  EXPECT_EQ(s.row(6).substr(0, 3), "  2");
  EXPECT_EQ(s.row(7), "PRESS ENTER TO CONTINUE ?");
}

TEST(TablePage, ContraryPageCrossesToSameNameAtTheHorizon) {
  FakeTerminal term;
  type_page(term, {"31", "0", "C", "41", "0", "Y"});
  term.type_at(before_check(52), "\x1b");
  run_program(term);
  const Screen& s = term.screen();
  EXPECT_EQ(s.row(1), " LAT = 31°00',  LHA =  41°00', 319°00',  CONTRARY NAME");
  EXPECT_EQ(s.row(20), " 51    0 23.6  -49.6   155.6");
  EXPECT_EQ(s.row(21), "----- USE SAME NAME BELOW -----");
  EXPECT_EQ(s.row(22), " 52    0 26.0  +49.6    23.8");
  EXPECT_EQ(s.row(23), "PRESS ENTER TO CONTINUE ?");
  EXPECT_EQ(s.row(24), " LAT = 31°00',  LHA = 139°00', 221°00', SAME NAME");
  EXPECT_EQ(s.row(25), "");
  EXPECT_EQ(s.bells(), 1u);
}

// Runs item 2 with latitude name "S" (kept in the worksheet), then a
// contrary-name page that crosses to same name, then `next` with a look at
// its prompts.
const Screen& after_crossing(FakeTerminal& term, const std::string& next) {
  term.type("2\r\r\rS\r\r\r\r\r\ry");
  type_page(term, {"31", "0", "C", "41", "0", "Y"});
  term.type_at(40, "\r");
  term.type(next).look();
  run_program(term);
  return term.looks().at(0);
}

TEST(TablePage, CrossingLeavesSameNameForTheNextPage) {
  FakeTerminal term;
  EXPECT_EQ(after_crossing(term, "1\r\r\r").row(8), "ENTER CHOICE (S/C)  [ S ] ?");
}

TEST(TablePage, CrossingLeavesLatitudeNameNorthForTheNextSight) {
  FakeTerminal term;
  EXPECT_EQ(after_crossing(term, "2\r\r\r").row(4), "ENTER LATITUDE NAME (N/S)  [ N ] ?");
}

TEST(TablePage, SameNameBelowTheHorizonSkipsRowsSilently) {
  FakeTerminal term;
  type_page(term, {"31", "0", "S", "100", "0", "Y"});
  term.type_at(before_check(0), "\x1b");
  run_program(term);
  // The first row printed is the first declination at or above -0.05'.
  int first = 0;
  while (solve_table_entry({31, static_cast<double>(first), 100, 22}).hc < -kHorizonBand)
    ++first;
  ASSERT_GT(first, 0);
  const Screen& s = term.screen();
  EXPECT_EQ(std::stoi(s.row(4).substr(0, 3)), first);
  EXPECT_EQ(s.row(5), "PRESS ENTER TO CONTINUE ?");
  EXPECT_NEAR(term.seconds(), 0.2, 1e-6);  // skipped rows take no time
}

TEST(TablePage, ContraryPageAlreadyAtTheHorizonCrossesFirst) {
  FakeTerminal term;
  type_page(term, {"31", "0", "C", "100", "0", "Y"});
  term.type_at(before_check(0), "\x1b");
  run_program(term);
  const Screen& s = term.screen();
  EXPECT_EQ(s.row(4), "----- USE SAME NAME BELOW -----");
  EXPECT_EQ(s.row(5).substr(0, 3), "  0");
  EXPECT_EQ(s.row(24), " LAT = 31°00',  LHA =  80°00', 280°00', SAME NAME");
}

TEST(TablePage, EndsOnEnterBackAtTheMenu) {
  FakeTerminal term;
  type_page(term, {});
  term.type_at(before_check(0), "\x1b").type("\r");
  run_program(term);
  EXPECT_EQ(term.screen().row(2), " 1 = HO-229 TABLE");
  EXPECT_EQ(term.screen().row(12), " ENTER CHOICE  [ 1 ] ?");
}

// The worksheet the screen leaves behind when the page ends early.
// Runs menu item 1 on a worksheet of its own, whose latitude name is
// `lat_name`, with the default answers but latitude 31 and the given
// relation and LHA, Escape typed at `escape_at` seconds on the fake clock,
// and the closing Enter.
Worksheet page_run_named(const char* lat_name, const char* relation, const char* lha,
                         double escape_at) {
  FakeTerminal term;
  term.type("31\r0\r").type(relation).type("\r").type(lha).type("\r0\r\r");
  term.type_at(escape_at, "\x1b").type("\r");
  Console console(term);
  Worksheet ws;
  init_worksheet(ws);
  ws.lat_name = lat_name;
  try {
    run_table_page(console, ws, 1);
  } catch (const SessionEnded&) {
  }
  return ws;
}

Worksheet page_run(const char* relation, const char* lha, double escape_at) {
  return page_run_named("N", relation, lha, escape_at);
}

TEST(TablePageWorksheet, EscapeBeforeTheCrossingLeavesTheContraryAnswers) {
  const Worksheet ws = page_run("C", "41", 0.2 * 10 + 0.1);
  EXPECT_EQ(ws.lat_name, "N");
  EXPECT_EQ(ws.name_relation, "C");
}

TEST(TablePageWorksheet, EscapeAfterTheCrossingLeavesTheSameNameAnswers) {
  Worksheet ws = page_run("C", "41", 0.2 * 53 + 0.1);
  EXPECT_EQ(ws.lat_name, "N");
  EXPECT_EQ(ws.name_relation, "S");
}

TEST(TablePageWorksheet, ASouthernLatitudeNameTurnsNorthOnlyAtTheCrossing) {
  Worksheet before = page_run_named("S", "C", "41", 0.2 * 10 + 0.1);
  EXPECT_EQ(before.lat_name, "S");
  Worksheet after = page_run_named("S", "C", "41", 100);
  EXPECT_EQ(after.lat_name, "N");
  EXPECT_EQ(after.name_relation, "S");
}

}  // namespace
}  // namespace karvelo
