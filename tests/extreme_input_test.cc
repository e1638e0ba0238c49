// Absurd answers at every prompt of every item: numbers at the edge of the
// double range, values whose sums overflow to infinity and whose sines are
// not numbers. The program must go on, keep its screen to 25 x 80 and come
// back to the menu.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/menu.h"
#include "fake_terminal.h"

namespace karvelo {
namespace {

using testing::FakeTerminal;

// The answers of `pattern`, one per prompt, each "%" replaced by `value`.
std::string answers(const std::string& pattern, const std::string& value) {
  std::string keys;
  for (char ch : pattern)
    keys += ch == '%' ? value + "\r" : std::string(1, ch) + "\r";
  return keys;
}

struct ExtremeCase {
  const char* name;
  const char* item;     // the menu choice
  const char* prompts;  // one letter per prompt: "%" for the value, else the answer
  const char* stop;     // the key that ends the item's result screen
};

// Failure messages name the case, not the bytes of the parameter.
void PrintTo(const ExtremeCase& c, std::ostream* os) {
  *os << c.name;
}

class ExtremeInputTest : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeInputTest, ProgramGoesOnAndReturnsToTheMenu) {
  const ExtremeCase& c = GetParam();
  for (const char* value : {"1.7976931348623157E308", "-1E400", "9D99999999999999999999",
                            "&HFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "1E-400"}) {
    FakeTerminal term;
    term.type(std::string(c.item) + "\r").type(answers(c.prompts, value));
    term.type_at(1e6, c.stop).type("9\r");
    EXPECT_EQ(run_program(term), 0) << c.name << " " << value;
    EXPECT_TRUE(term.script_done()) << c.name << " " << value;
  }
}

INSTANTIATE_TEST_SUITE_P(Program, ExtremeInputTest,
                         ::testing::Values(ExtremeCase{"TablePage", "1", "%%S%%%", "\r"},
                                           ExtremeCase{"SingleSight", "2", "%%%%%%%%", "Y"},
                                           ExtremeCase{"Intercept", "3", "%%%%%%%%%%%%%%", "Y"},
                                           ExtremeCase{"HcCorrection", "4", "%%%", "\r"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Program, LongAnswerWrapsAndIsRubbedOutAcrossRows) {
  FakeTerminal term;
  term.type(std::string(200, '5')).type(std::string(200, '\b')).type("9\r");
  EXPECT_EQ(run_program(term), 0);
}

}  // namespace
}  // namespace karvelo
