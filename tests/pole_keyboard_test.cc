// Menu items 1 and 3 at a pole, from the keyboard: a latitude that reaches
// 90 degrees only by the rounding, and an assumed position rounded onto a
// pole, are solved just clear of the pole like an entered 90.
//
// The expected azimuths come from the geometry of the pole, not from the
// program: at the north pole a body at meridian angle t west bears
// Z = 180 - t from the (Greenwich-less) meridian of the page, and its true
// azimuth on the grid of the AP's meridian is 180 + LHA; at the south pole
// it is 360 - LHA.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/menu.h"
#include "draw/page_plot.h"
#include "fake_terminal.h"
#include "page_text.h"

namespace karvelo {
namespace {

using testing::FakeTerminal;

// The number in a screen cell such as " 145.0" or "Zn = 215.0°".
double number_after(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  EXPECT_NE(at, std::string::npos) << label << " in '" << text << "'";
  if (at == std::string::npos) return NAN;
  return std::stod(text.substr(at + label.size()));
}

struct RoundedPoleCase {
  const char* name;
  const char* lat_deg;
  const char* lat_min;
  const char* round;
  double lha;
};

class RoundedOntoThePole : public ::testing::TestWithParam<RoundedPoleCase> {};

// Every printed row of the page has Z = 180 - t, the first 19 rows read.
TEST_P(RoundedOntoThePole, EveryRowHasTheAzimuthOfThePole) {
  const RoundedPoleCase& c = GetParam();
  FakeTerminal term;
  term.type("1\r");
  term.type(c.lat_deg).type("\r").type(c.lat_min).type("\r");
  term.type("S\r").type(std::to_string(static_cast<int>(c.lha))).type("\r0\r");
  term.type(c.round).type("\r");
  // Escape read after row 18: rows 0 to 18 then fill screen rows 4 to 22.
  term.type_at(0.2 * 18 + 0.1, "\x1b");
  run_program(term);
  const Screen& s = term.screen();
  EXPECT_EQ(s.row(1).substr(0, 14), " LAT = 90°00'");
  for (int dec = 0; dec <= 18; ++dec) {
    const std::optional<PageLine> row = testing::page_row_from_text(s.row(4 + dec));
    ASSERT_TRUE(row) << "row " << dec << ": " << s.row(4 + dec);
    EXPECT_EQ(row->dec, dec);
    EXPECT_NEAR(std::stod(row->cells.z), 180 - c.lha, 0.05) << s.row(4 + dec);
  }
}

INSTANTIATE_TEST_SUITE_P(
    TablePage, RoundedOntoThePole,
    ::testing::Values(RoundedPoleCase{"RoundedUpFrom89_40", "89", "40", "Y", 35},
                      RoundedPoleCase{"RoundedUpFrom89_30", "89", "30", "Y", 35},
                      RoundedPoleCase{"SouthernRoundedUp", "-89", "-45", "Y", 100},
                      RoundedPoleCase{"NinetyRounded", "90", "0", "Y", 35},
                      RoundedPoleCase{"NinetyAsEntered", "90", "0", "N", 35}),
    [](const auto& test) { return std::string(test.param.name); });

struct PoleApCase {
  const char* lat_name;
  int gha;
};

class ApOnThePole : public ::testing::TestWithParam<PoleApCase> {};

// The DR 15' from the pole puts the AP on it; longitude 0, so LHA = GHA.
TEST_P(ApOnThePole, ZnAgreesWithThePoleAndWithTheVerification) {
  const PoleApCase& c = GetParam();
  FakeTerminal term;
  // Latitude 89°45', declination 20°00' N, Ho +20°, GHA, longitude 0°E.
  term.type("3\r89\r45\r").type(c.lat_name).type("\r20\r0\rN\r20\r0\r+\r");
  term.type(std::to_string(c.gha)).type("\r0\r0\r0\rE\r");
  run_program(term);
  const Screen& s = term.screen();
  const bool north = std::string(c.lat_name) == "N";
  EXPECT_EQ(s.row(2).substr(0, 21), north ? " AP Lat =  90°00.0'N" : " AP Lat =  90°00.0'S");
  double expected = north ? 180.0 + c.gha : 360.0 - c.gha;
  expected = std::fmod(expected, 360.0);
  const double zn = number_after(s.row(13), "Zn =");
  const double verify_zn = number_after(s.row(20), "Zn =");
  // 0 and 360 name the same bearing.
  EXPECT_NEAR(std::remainder(zn - expected, 360.0), 0, 0.05) << s.row(13);
  EXPECT_NEAR(std::remainder(zn - verify_zn, 360.0), 0, 0.05) << s.row(20);
  // The end point on a pole stays on the body's meridian, as before.
  EXPECT_EQ(s.row(17).substr(0, 13), " LOP EP: Lat ");
}

INSTANTIATE_TEST_SUITE_P(LopIntercept, ApOnThePole,
                         ::testing::Values(PoleApCase{"N", 35}, PoleApCase{"N", 100},
                                           PoleApCase{"N", 200}, PoleApCase{"N", 350},
                                           PoleApCase{"S", 35}, PoleApCase{"S", 100},
                                           PoleApCase{"S", 200}, PoleApCase{"S", 350}),
                         [](const auto& test) {
                           return std::string(test.param.lat_name) + std::to_string(test.param.gha);
                         });

}  // namespace
}  // namespace karvelo
