// Prompted input and the waits, over a scripted keyboard.
#include "ui/input.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_terminal.h"

namespace karvelo {
namespace {

using testing::FakeTerminal;
using testing::kScriptEnded;

class InputTest : public ::testing::Test {
 protected:
  Screen& screen() { return console.screen(); }
  // The prompt row as shown, from column 1.
  std::string row(int r) { return screen().row(r); }

  // Declared before the console, which holds a reference to it, so the terminal is constructed
  // first and destroyed last.
  FakeTerminal term;
  Console console{term};
};

// One prompt: the field before it, the keys typed ahead of Enter, the row expected on the screen
// and the field afterwards, compared exactly.
struct NumberCase {
  double stored;
  const char* typed;
  const char* shown;  // the prompt line up to the answer
  double result;
};

TEST_F(InputTest, NumberPromptShowsRoundedDefaultAndStoresTheAnswer) {
  // 29.899999618530273 is 29.9 in single precision, which rounding to six decimals brings back to
  // 29.9. The quoted "1,5" passes the comma check, but the number read from it stops at the comma
  // and gives 1.
  const NumberCase cases[] = {
      {30, "", " [ 30 ] ?", 30},
      {30, "   ", " [ 30 ] ?", 30},
      {-5, "", " [-5 ] ?", -5},
      {29.899999618530273, "", " [ 29.9 ] ?", 29.9},
      {0.1234567, "", " [ .123457 ] ?", 0.123457},
      {-0.0000004, "", " [ 0 ] ?", 0},
      {30, "12.5", " [ 30 ] ? 12.5", 12.5},
      {30, "N", " [ 30 ] ? N", 0},
      {30, "\"1,5\"", " [ 30 ] ? \"1,5\"", 1},
      {1e300, "", " [ 1D+300 ] ?", 1e300},
  };
  for (const NumberCase& c : cases) {
    // A fresh terminal and console for each case put every prompt on row 1 and keep the cases from
    // sharing keys.
    FakeTerminal t;
    Console con(t);
    t.type(c.typed).type("\r");
    double field = c.stored;
    input_number(con, field);
    EXPECT_EQ(con.screen().row(1), c.shown) << c.typed;
    EXPECT_EQ(field, c.result) << c.typed;
    EXPECT_EQ(con.screen().cursor_row(), 2) << c.typed;
  }
}

TEST_F(InputTest, TextPromptKeepsOrReplacesTheText) {
  std::string field = "N";
  term.type("  S  \r");
  input_text(console, field);
  // The blanks before the S are echoed as typed and removed only from the stored item.
  EXPECT_EQ(row(1), " [ N ] ?   S");
  EXPECT_EQ(field, "S");

  term.type("\r");
  input_text(console, field);
  EXPECT_EQ(field, "S");

  term.type("\"1,5\"\r");
  input_text(console, field);
  EXPECT_EQ(field, "1,5");

  term.type("\"  x\r");  // a quote that is never closed takes the rest
  input_text(console, field);
  EXPECT_EQ(field, "  x");
}

TEST_F(InputTest, CommaOrTextAfterAQuoteAsksAgainWithoutTheDefault) {
  double field = 7;
  term.type("1,5\r").type("1,\r").type("\"2\"x\r").type("3\r");
  input_number(console, field);
  // A refused line uses three rows: the answer, an empty row and the message. The three refusals
  // therefore fill rows 1 to 9, and the accepted answer stands on row 10.
  EXPECT_EQ(row(1), " [ 7 ] ? 1,5");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Redo from start");
  // Only "? " is printed again, because input_number passes an empty lead and writes the default
  // before the loop.
  EXPECT_EQ(row(4), "? 1,");
  EXPECT_EQ(row(6), "Redo from start");
  EXPECT_EQ(row(7), "? \"2\"x");
  EXPECT_EQ(row(9), "Redo from start");
  EXPECT_EQ(row(10), "? 3");
  EXPECT_EQ(field, 3);
}

TEST_F(InputTest, BackspaceAndEscapeEditTheAnswer) {
  double field = 0;
  term.type("12\b3\r");
  input_number(console, field);
  EXPECT_EQ(row(1), " [ 0 ] ? 13");
  EXPECT_EQ(field, 13);

  term.type("\b\b99\x1b").type("4\r");  // Backspace on nothing does nothing
  input_number(console, field);
  // The default is the 13 stored by the first prompt. Escape removed the 99, so only the 4 is left
  // to read.
  EXPECT_EQ(row(2), " [ 13 ] ? 4");
  EXPECT_EQ(field, 4);
}

TEST_F(InputTest, SpecialAndControlKeysAreNeitherEchoedNorKept) {
  std::string field = "N";
  term.type("S").press(Key::Kind::up).type("\x07\t\r");
  input_text(console, field);
  EXPECT_EQ(row(1), " [ N ] ? S");
  EXPECT_EQ(field, "S");
}

TEST_F(InputTest, The256thCharacterIsRefusedWithTheBell) {
  std::string field;
  // The line holds 255 characters. The last 7 is refused with one bell, and Enter still ends the
  // line.
  term.type(std::string(256, '7')).type("\r");
  input_text(console, field);
  EXPECT_EQ(field, std::string(255, '7'));
  EXPECT_EQ(screen().bells(), 1u);
}

TEST_F(InputTest, KeysTypedBeforeThePromptAreDiscarded) {
  double field = 30;
  // The keys timed at 0 are already waiting when the prompt discards typed-ahead keys, so "5" and
  // its Enter are lost and the later Enter keeps the default.
  term.type_at(0, "5\r").type("\r");
  input_number(console, field);
  EXPECT_EQ(field, 30);
  EXPECT_EQ(row(1), " [ 30 ] ?");
}

TEST_F(InputTest, KeysTypedDuringThePauseStayForTheCaller) {
  term.type_at(0.1, "ab");
  pause_short(console);
  // The pause is 200000003 nanoseconds, slightly over 0.2 second, hence the tolerance.
  EXPECT_NEAR(term.seconds(), 0.2, 1e-6);
  EXPECT_EQ(console.read_key()->ch, 'a');
  EXPECT_EQ(console.read_key()->ch, 'b');
  EXPECT_FALSE(console.read_key());
}

TEST_F(InputTest, WaitEnterShowsItsTextAndDiscardsTheAnswer) {
  term.type("xyz\r");
  wait_enter(console);
  EXPECT_EQ(row(1), "PRESS ENTER TO CONTINUE ? xyz");
  EXPECT_EQ(screen().cursor_row(), 2);
}

TEST_F(InputTest, WaitYesKeyIgnoresOtherKeysAndTakesLowerCase) {
  term.type("\rN").press(Key::Kind::down).type("y");
  wait_yes_key(console);
  EXPECT_EQ(row(1), "PRESS 'Y' TO CONTINUE");
  // The prompt has 21 characters, so column 22 shows that no key was echoed and the line was not
  // ended.
  EXPECT_EQ(screen().cursor_column(), 22);
  EXPECT_TRUE(term.script_done());
}

TEST_F(InputTest, WaitYesKeyTakesAYTypedAhead) {
  // Unlike the field prompts, this wait does not discard earlier keys, so a Y present from the
  // start ends it.
  term.type_at(0, "Y");
  wait_yes_key(console);
  EXPECT_TRUE(term.script_done());
}

TEST_F(InputTest, BreakDuringAPauseDiscardsTypeAheadAndEnds) {
  // The letters are in the buffer by the time the break key arrives, halfway through the pause.
  term.type_at(0.05, "abc").press_break_at(0.1);
  try {
    pause_short(console);
    FAIL() << "the break key did not end the session";
  } catch (const SessionEnded& end) {
    EXPECT_EQ(end.status, kBreakStatus);
  }
  EXPECT_EQ(row(1), "*Break*");
  // Nothing is left to read, which shows that the break emptied the buffer of "abc".
  EXPECT_FALSE(console.read_key());
}

TEST_F(InputTest, LostKeyboardEndsTheSessionWithItsStatus) {
  double field = 1;
  try {
    // No keys are scripted, so the prompt finds the keyboard closed, and the status delivered with
    // that key must come through unchanged.
    input_number(console, field);
    FAIL() << "the session went on without a keyboard";
  } catch (const SessionEnded& end) {
    EXPECT_EQ(end.status, kScriptEnded);
  }
}

}  // namespace
}  // namespace karvelo
