// The command line's and the almanac's angle forms: the sign and the name
// letter follow the rounded value, a full turn reads 0, and the minutes
// round exactly as the screens' layouts round them, so one value reads the
// same on a screen and in every command.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "text/angle_format.h"
#include "text/characters.h"
#include "text/fix_lines.h"

namespace karvelo {
namespace {

std::string u(const std::string& composed) {
  return to_utf8(composed);
}

TEST(AngleText, SignsAndLettersFollowTheRoundedValue) {
  EXPECT_EQ(u(altitude_text(-0.0001)), "0°00.0'");  // not -0°00.0'
  EXPECT_EQ(u(altitude_text(-0.5)), "-0°30.0'");
  EXPECT_EQ(u(dec_text(-1e-7, 2)), "N 0°00.0'");  // not S 0°00.0'
  EXPECT_EQ(u(dec_text(-11.29, 2)), "S11°17.4'");
  EXPECT_EQ(u(latitude_named(-1e-7)), "0°00.0'N");
  EXPECT_EQ(u(longitude_named(-1e-7)), "0°00.0'E");
  EXPECT_EQ(u(longitude_named(-150.6016667)), "150°36.1'W");
  EXPECT_EQ(u(longitude_named(190)), "170°00.0'W");       // through reduce_lon
  EXPECT_EQ(u(latitude_named(-12.5, "N")), "12°30.0'N");  // a given name stands
}

TEST(AngleText, AFullTurnReadsZero) {
  EXPECT_EQ(u(gha_text(359.9999)), "0°00.0'");
  EXPECT_EQ(u(gha_text(359.9999, 3)), "  0°00.0'");
  EXPECT_EQ(u(gha_text(359.99)), "359°59.4'");
  EXPECT_EQ(u(bearing_text(359.96)), "000.0°");
  EXPECT_EQ(u(bearing_text(359.94)), "359.9°");
  EXPECT_EQ(u(bearing_text(5.25)), "005.3°");  // an exact half rounds up
  EXPECT_EQ(u(bearing_text(5.05)), "005.0°");  // held a little below the half
}

TEST(AngleText, WidthsRightAlignTheDegrees) {
  EXPECT_EQ(u(gha_text(17.3133, 3)), " 17°18.8'");
  EXPECT_EQ(u(dec_text(2.0833333, 2)), "N 2°05.0'");
  EXPECT_EQ(u(altitude_text(123.5)), "123°30.0'");  // no field to overflow
}

// 45.1025 is held as 45.10249999999999915: 6.1499999...' rounds to 06.1'.
// Rounding the product 45.1025 * 600 in double gave 27061.5 and 06.2'.
TEST(AngleText, RoundsTheExactValueNotADoubleProduct) {
  EXPECT_EQ(u(altitude_text(45.1025)), "45°06.1'");
  EXPECT_EQ(u(gha_text(45.1025)), "45°06.1'");
  EXPECT_EQ(u(altitude_text(12 + 59.96 / 60)), "13°00.0'");  // the carry
}

// Over a sweep of values at and around every half tenth of a minute of a
// few degrees, the command forms and the screens' layouts read alike.
TEST(AngleText, CommandFormsReadAsTheScreensLayouts) {
  for (int tenths = 0; tenths < 6000; ++tenths) {
    for (const double nudge : {-1e-12, 0.0, 1e-12}) {
      const double v = 3 + (tenths + 0.5) / 600 + nudge;
      ASSERT_EQ(altitude_text(v), trim(dm_tenths(v))) << v;
      ASSERT_EQ(gha_text(v + 100, 3), trim(dm3_tenths(v + 100))) << v + 100;
    }
  }
}

}  // namespace
}  // namespace karvelo
