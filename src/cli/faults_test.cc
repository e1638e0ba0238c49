// A sight's faults through every command that reports them: each names
// the argument (option or sight book column) it is due to, in one text,
// exits 2 and prints nothing on stdout.
#include "cli/faults.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "drawing_files.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::CliRun;
using karvelo::testing::TempDir;

// Compared with std::string arguments by content, so any argument spelt BOOK is replaced by the
// file's path.
constexpr const char* kBook = "BOOK";  // stands for the case's sight book
constexpr const char* kTime = "2024-06-03T01:10:00Z";

// One command line and the refusal it must give. A case without a book leaves that string empty,
// and nothing is written for it.
struct FaultCase {
  const char* what;
  std::vector<std::string> args;
  std::string book;     // written where an argument is kBook
  std::string message;  // after "karvelo CMD: "; '@' stands for the book's path
};

// The header is row 1, so the one sight is row 2, the number the book messages below expect.
std::string sextant_row(const std::string& body, const std::string& hs) {
  return "body,time,hs\n" + body + "," + kTime + "," + hs + "\n";
}

// These texts must stay above kCases, which joins them into its messages: objects at namespace
// scope in one file are initialised in the order they are defined.
const std::string kAries = "Aries is a point of the sky, not a body to observe; e.g. sun or vega";
const std::string kAbove90 =
    "above 90 degrees; a reading off the sea horizon is 90 or less, one off an artificial "
    "horizon needs --artificial-horizon";
const std::string kBelowRefraction =
    "the apparent altitude is below -1 degree, where refraction is not defined";

// The same fault goes through several commands to show that only the head of the message changes:
// "--hs '95'" as an option, "hs '95'" as a column after the book's name and row. The name before
// the path is the command's own, SIGHTS for fix and BOOK for run. For fix, Aries is tried with a
// sextant reading and with an observed altitude, as a book may hold either.
const std::vector<FaultCase> kCases = {
    {"ho: Aries", {"ho", "--body", "aries", "--hs", "30"}, "", "--body 'aries': " + kAries},
    {"fix: Aries read with the sextant",
     {"fix", kBook, "--dr", "40N", "70W"},
     sextant_row("Aries", "30"),
     "SIGHTS '@' row 2: body 'Aries': " + kAries},
    {"fix: Aries reduced",
     {"fix", kBook, "--dr", "40N", "70W"},
     std::string("body,time,ho\nAries,") + kTime + ",30\n",
     "SIGHTS '@' row 2: body 'Aries': " + kAries},
    {"noon: Aries",
     {"noon", "--dr", "41N", "70W", "--date", "2024-06-02", "--body", "aries"},
     "",
     "--body 'aries': " + kAries},
    {"run: Aries",
     {"run", kBook, "--dr", "40N", "70W"},
     sextant_row("Aries", "30"),
     "BOOK '@' row 2: body 'Aries': " + kAries},
    {"ho: above 90", {"ho", "--body", "vega", "--hs", "95"}, "", "--hs '95': " + kAbove90},
    {"fix: above 90",
     {"fix", kBook, "--dr", "40N", "70W"},
     sextant_row("Vega", "95"),
     "SIGHTS '@' row 2: hs '95': " + kAbove90},
    {"noon: above 90",
     {"noon", "--dr", "41N", "70W", "--date", "2024-06-02", "--hs", "95"},
     "",
     "--hs '95': " + kAbove90},
    {"polaris: above 90",
     {"polaris", "--hs", "95", "--time", kTime, "--dr", "40N", "70W"},
     "",
     "--hs '95': " + kAbove90},
    {"run: above 90",
     {"run", kBook, "--dr", "40N", "70W"},
     sextant_row("Vega", "95"),
     "BOOK '@' row 2: hs '95': " + kAbove90},
    {"ho: the Moon without its moment",
     {"ho", "--body", "moon", "--hs", "30"},
     "",
     "--time: missing; the Moon's corrections need the moment of the sight (its semi-diameter "
     "and parallax), e.g. 2024-06-02T08:24:03Z"},
    {"fix: below the refraction's range",
     {"fix", kBook, "--dr", "40N", "70W"},
     sextant_row("Vega", "-5"),
     "SIGHTS '@' row 2: hs '-5': " + kBelowRefraction},
    {"polaris: below the refraction's range",
     {"polaris", "--hs", "-3", "--time", kTime, "--dr", "40N", "70W"},
     "",
     "--hs '-3': " + kBelowRefraction},
    {"correct: a negative dsd, as a negative --dec-min",
     {"correct", "--dec-min", "22", "--d", "29.9", "--dsd", "-1.8"},
     "",
     "--dsd '-1.8': "},
};

// gtest finds this by its name and argument type and prints a failing case by its short label
// instead of its raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.what;
}

class SightFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SightFaults, NameTheirArgumentInOneTextAndExit2) {
  const FaultCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.file("book.csv");
  // A copy, because the parameter is const and shared, and the path is known only once the test
  // runs.
  std::vector<std::string> args = c.args;
  for (std::string& a : args) {
    if (a != kBook) continue;
    // Binary mode keeps the line ends as written on every platform. The stream closes with the
    // statement, before the command reads the file.
    std::ofstream(path, std::ios::binary) << c.book;
    a = path;
  }
  const CliRun r = karvelo::testing::run(args);
  EXPECT_EQ(r.status, 2) << c.what;
  EXPECT_EQ(r.out, "") << c.what;
  // The first argument of each case is the subcommand, which also opens the error line.
  std::string expected = "karvelo " + c.args[0] + ": " + c.message;
  if (const std::size_t at = expected.find('@'); at != std::string::npos)
    expected.replace(at, 1, path);
  // The message, on one line; for `correct` only its head (the rest is the
  // minutes' own refusal, shared with --dec-min).
  EXPECT_EQ(r.err.substr(0, expected.size()), expected) << c.what;
  // The first newline must also be the last character, so a second line of output fails.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, SightFaults, ::testing::ValuesIn(kCases));

// Compares the two refusals with each other rather than with a fixed text, so rewording the shared
// message does not break this test.
TEST(SightFaults, ANegativeDsdIsRefusedAsANegativeDecMin) {
  const CliRun dsd =
      karvelo::testing::run({"correct", "--dec-min", "22", "--d", "1", "--dsd", "-1.8"});
  const CliRun dec = karvelo::testing::run({"correct", "--dec-min", "-22", "--d", "1"});
  ASSERT_EQ(dsd.status, 2);
  ASSERT_EQ(dec.status, 2);
  // Cuts the line at the end of the quoted value, dropping what must differ: "--dsd '-1.8" in one,
  // "--dec-min '-22" in the other.
  auto why = [](const std::string& err) { return err.substr(err.find("': ")); };
  // Twenty characters, counted from the closing quote, cover the start of the reason and leave out
  // the later part, where the texts may differ, such as an example value.
  EXPECT_EQ(why(dsd.err).substr(0, 20), why(dec.err).substr(0, 20)) << dsd.err << dec.err;
}

// Each fault is laid on the argument it is due to, whether the command
// names it as an option or a book's column.
TEST(SightFaults, EachIsLaidOnItsOwnArgument) {
  // Built by hand as a mixed sight: most names are columns, while the temperature keeps its option
  // name, as when a row has no temp column and the command line gives one.
  SightArguments given;
  given.body = {"body", "Sun"};
  // With no text the head has no quotes, so the cases below expect "time: " directly.
  given.time = {"time", std::nullopt};
  given.hs = {"hs", "30"};
  given.eye = {"eye", "-1m"};
  given.temp = {"--temp", "60"};
  given.pressure = {"pressure", "2000"};
  const struct {
    BodySightFault sight;
    AltitudeFault altitude;
    // Only the start of the line is compared: the argument to blame and, in two cases, the first
    // words of the message.
    std::string head;
  } cases[] = {
      {BodySightFault::not_observable, AltitudeFault::none, "body 'Sun': "},
      {BodySightFault::needs_moment, AltitudeFault::none, "time: missing; the Sun's"},
      {BodySightFault::altitude, AltitudeFault::negative_eye_height, "eye '-1m': "},
      {BodySightFault::altitude, AltitudeFault::bad_temperature, "--temp '60': "},
      {BodySightFault::altitude, AltitudeFault::bad_pressure, "pressure '2000': "},
      {BodySightFault::altitude, AltitudeFault::missing_sd, "time: "},
      {BodySightFault::altitude, AltitudeFault::sea_horizon_reading, "hs '30': above 90"},
      {BodySightFault::altitude, AltitudeFault::above_zenith, "hs '30': "},
  };
  for (const auto& c : cases) {
    // Calls the lookup directly, so the pairs are tested without needing a command and an input
    // that lead to each.
    const std::string text = sight_fault_text(c.sight, c.altitude, "Sun", given);
    EXPECT_EQ(text.substr(0, c.head.size()), c.head) << text;
  }
}

}  // namespace
}  // namespace karvelo::cli
