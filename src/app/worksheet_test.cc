/*
 * Checks what a fresh worksheet holds and how the default LHA is worked out. The first test runs
 * init_worksheet and reads fields back, the LHA among them, since init_worksheet derives it once
 * the position is loaded. The second calls derive_default_lha directly on a table of GHA and
 * longitude cases.
 */
#include "app/worksheet.h"

#include <gtest/gtest.h>

namespace karvelo {
namespace {

TEST(Worksheet, StartUpDefaults) {
  Worksheet ws;
  init_worksheet(ws);
  EXPECT_EQ(ws.menu_choice, 1);
  EXPECT_TRUE(ws.z_correction);
  EXPECT_TRUE(ws.dsd_correction);
  EXPECT_FALSE(ws.show_dsd_error);
  EXPECT_EQ(ws.name_relation, "S");
  EXPECT_EQ(ws.round_answer, "Y");
  // Traced from the defaults: 110°11' less 150°44' west is -40°33', and one turn of 360° brings it
  // to 319°27'.
  EXPECT_EQ(ws.lha_deg, 319);
  EXPECT_EQ(ws.lha_min, 27);
  EXPECT_EQ(ws.corr_dec_min, 22);
  EXPECT_EQ(ws.corr_d, 29.899999618530273);
  EXPECT_EQ(ws.corr_dsd, 1.7999999523162842);
}

struct LhaCase {
  double gha_deg, gha_min, lon_deg, lon_min;
  const char* lon_name;
  double lha_deg, lha_min;
};

TEST(Worksheet, DefaultLhaFollowsGhaAndLongitude) {
  const LhaCase cases[] = {
      {110, 11, 150, 44, "W", 319, 27},  // the defaults
      {110, 11, 150, 44, "E", 260, 55},  // east longitude adds
      {300, 0, 100, 15, "E", 40, 15},    // past 360, brought back once
      {10, 0, 20, 30, "W", 349, 30},     // below 0, brought up once
      {200, 0, 160, 0, "E", 360, 0},     // exactly 360 stays
      {10, 0, 5, 0, "w", 15, 0},         // only "W" counts as west
  };
  for (const LhaCase& c : cases) {
    Worksheet ws;
    ws.gha_deg = c.gha_deg;
    ws.gha_min = c.gha_min;
    ws.dr_lon_deg = c.lon_deg;
    ws.dr_lon_min = c.lon_min;
    ws.dr_lon_name = c.lon_name;
    // Reads just the five fields set above; the others keep their in-class values.
    derive_default_lha(ws);
    EXPECT_EQ(ws.lha_deg, c.lha_deg) << c.gha_deg << " " << c.lon_deg << c.lon_name;
    EXPECT_EQ(ws.lha_min, c.lha_min) << c.gha_deg << " " << c.lon_deg << c.lon_name;
  }
}

}  // namespace
}  // namespace karvelo
