/*
 * Runs parse_eye_height over a table of texts and compares the fault, and for accepted texts the
 * metres. The same loop checks that fault_message is empty exactly when the result is ok.
 */
#include "altitude/eye_height.h"

#include <gtest/gtest.h>

namespace karvelo {
namespace {

struct EyeCase {
  const char* text;
  EyeHeightFault fault;
  double metres;
};

// Some faults follow from where the number stops: "1e3m" reads as 1 with the unit "e3m", and "3m2"
// as 3 with "m2", so both are unknown units. The row of twenty nines is still finite, so it
// reaches the range check and not the not_a_number fault.
const EyeCase kCases[] = {
    {"3m", EyeHeightFault::none, 3},
    {"2.5 m", EyeHeightFault::none, 2.5},
    {" 4 M ", EyeHeightFault::none, 4},
    {"12ft", EyeHeightFault::none, 3.6576},
    {"12 FT", EyeHeightFault::none, 3.6576},
    {"12'", EyeHeightFault::none, 3.6576},
    {"+0.5m", EyeHeightFault::none, 0.5},
    {"0m", EyeHeightFault::none, 0},
    {"12", EyeHeightFault::missing_unit, 0},
    {"12 ", EyeHeightFault::missing_unit, 0},
    {"3km", EyeHeightFault::unknown_unit, 0},
    {"3 yards", EyeHeightFault::unknown_unit, 0},
    {"3m2", EyeHeightFault::unknown_unit, 0},
    {"m", EyeHeightFault::not_a_number, 0},
    {"", EyeHeightFault::not_a_number, 0},
    {"1e3m", EyeHeightFault::unknown_unit, 0},
    {"-2m", EyeHeightFault::negative, 0},
    {"-6'", EyeHeightFault::negative, 0},
    // Not finite, or beyond any eye the dip formula is for.
    {"nanm", EyeHeightFault::not_a_number, 0},
    {"infm", EyeHeightFault::not_a_number, 0},
    {"-inf ft", EyeHeightFault::not_a_number, 0},
    {"99999999999999999999m", EyeHeightFault::too_high, 0},
    {"1000m", EyeHeightFault::none, 1000},
    {"1000.1m", EyeHeightFault::too_high, 0},
};

TEST(EyeHeight, ReadsANumberAndItsUnit) {
  for (const EyeCase& c : kCases) {
    const EyeHeight h = parse_eye_height(c.text);
    EXPECT_EQ(h.fault, c.fault) << '"' << c.text << '"';
    if (c.fault == EyeHeightFault::none) {
      // The tolerance absorbs rounding in the conversion from feet.
      EXPECT_NEAR(h.metres, c.metres, 1e-12) << c.text;
    }
    EXPECT_EQ(fault_message(h.fault).empty(), h.ok()) << c.text;
  }
}

}  // namespace
}  // namespace karvelo
