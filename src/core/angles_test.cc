#include "core/angles.h"

#include <gtest/gtest.h>

#include <numbers>

namespace karvelo {
namespace {

// The ends of each range are where the normalisers differ: each row names
// the value a view would show wrongly if the end went the other way.
TEST(Angles, NormalizedDegreesIntoZeroTo360) {
  EXPECT_EQ(normalized_degrees(0), 0);
  EXPECT_EQ(normalized_degrees(360), 0);
  EXPECT_EQ(normalized_degrees(-360), 0);
  EXPECT_EQ(normalized_degrees(-1e-17), 0);  // not 360: a GHA just below 0
  EXPECT_DOUBLE_EQ(normalized_degrees(-0.5), 359.5);
  EXPECT_DOUBLE_EQ(normalized_degrees(1080.25), 0.25);
  EXPECT_DOUBLE_EQ(normalized_degrees(-725), 355);
}

TEST(Angles, SignedDegreesIntoAHalfTurnEachWay) {
  EXPECT_EQ(signed_degrees(180), 180);
  EXPECT_EQ(signed_degrees(-180), 180);
  EXPECT_NEAR(signed_degrees(190.5), -169.5, 1e-12);
  EXPECT_NEAR(signed_degrees(-541), 179, 1e-12);
  EXPECT_NEAR(signed_degrees(359.9), -0.1, 1e-12);  // a GHA gain across 0
}

TEST(Angles, LinesFoldToAHalfTurnAndCrossAtMost90) {
  EXPECT_EQ(folded_half_turn(180), 0);
  EXPECT_EQ(folded_half_turn(-90), 90);
  EXPECT_EQ(folded_half_turn(315), 135);
  EXPECT_EQ(crossing_angle(10, 350), 20);  // across north
  EXPECT_EQ(crossing_angle(0, 180), 0);    // a line and its reciprocal
  EXPECT_EQ(crossing_angle(45, 135), 90);
  EXPECT_EQ(crossing_angle(30, 250), 40);
}

// The screens' reductions go back once and keep the ends they show.
TEST(Angles, ScreenReductionsKeepTheirEnds) {
  EXPECT_EQ(reduce_lha(360), 360);
  EXPECT_DOUBLE_EQ(reduce_lha(361.5), 1.5);
  EXPECT_DOUBLE_EQ(reduce_lha(-0.5), 359.5);
  EXPECT_EQ(reduce_lon(-180), -180);
  EXPECT_EQ(reduce_lon(180), 180);
  EXPECT_DOUBLE_EQ(reduce_lon(181), -179);
  EXPECT_DOUBLE_EQ(reduce_lon(-190), 170);
  EXPECT_DOUBLE_EQ(unwrapped_lon(-179.5, 179.5), 180.5);
  EXPECT_DOUBLE_EQ(unwrapped_lon(179.5, -179.5), -180.5);
}

TEST(Angles, ConversionsAgreeWithTheStandardLibrary) {
  EXPECT_EQ(radians(180), std::numbers::pi);
  EXPECT_EQ(degrees(std::numbers::pi / 2), 90);
  EXPECT_NEAR(static_cast<double>(sin_deg(30)), 0.5, 1e-18);
  EXPECT_NEAR(static_cast<double>(cos_deg(60)), 0.5, 1e-18);
  EXPECT_EQ(kNmPerDegree * 90, 5400);  // equator to pole
}

TEST(Angles, LocalHourAngleFromGhaAndLongitude) {
  EXPECT_DOUBLE_EQ(local_hour_angle(10, -20), 350);  // west longitude
  EXPECT_DOUBLE_EQ(local_hour_angle(350, 20), 10);   // east, past 360
  EXPECT_EQ(local_hour_angle(300, 60), 360);         // the screens keep 360
  EXPECT_EQ(local_hour_angle(0, 0), 0);
}

}  // namespace
}  // namespace karvelo
