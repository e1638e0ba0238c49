#include "core/solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "core/angles.h"

namespace karvelo {
namespace {

// Tolerance for values known to six decimals.
constexpr double kSix = 5e-7;
// The altitude the clamp at 0.9999999999 allows: asin(0.9999999999) in degrees.
constexpr double kClampedZenith = 89.999189715281915;

// Passes when |want - got| <= tol; otherwise shows both to 20 digits.
::testing::AssertionResult Near(double want, double got, double tol) {
  if (std::fabs(want - got) <= tol) return ::testing::AssertionSuccess();
  char buf[160];
  std::snprintf(buf, sizeof buf, "want %.20g got %.20g (tol %.3g)", want, got, tol);
  return ::testing::AssertionFailure() << buf;
}

// A solve set up the way the table page hands a declination to the solver:
// both names north, same name unless told otherwise.
class SolverTest : public ::testing::Test {
 protected:
  TableEntry Solve(double lat, double dec, double t_angle, double dec_min = 22,
                   const std::string& relation = "S") {
    const bool contrary = relation == "C";
    return solve_table_entry(
        {lat, dec, t_angle, dec_min, contrary, zn_rule_for(lat_name_, dec_name_, contrary)});
  }

  std::string lat_name_ = "N";
  std::string dec_name_ = "N";
};

struct ExampleRow {
  double lat, dec, t_angle, dec_min;
  const char* relation;
  double hc, hc_next, hc_mid, z, z_next, d, dsd, dsd_corr;
  int flag;
  double cor30;
};

TEST_F(SolverTest, WorkedExamplesEveryField) {
  const ExampleRow rows[] = {
      {30, 15, 41, 22, "S", 49.529160, 50.004692, 49.768922, 102.488279, 101.126264, 0.475533,
       1.915968, 0.001667, 0, 0.121925},
      {-30, 15, 41, 22, "C", 30.126932, 29.370802, 29.749401, 132.888653, 133.642427, -0.756129,
       0.512824, 0, 0, 0.032634},
      {45, 50, 30, 30, "S", 69.276769, 69.212583, 69.250410, 65.266876, 62.450598, -0.064186,
       5.497923, 0.005, 1, 0.349868},
  };
  for (const ExampleRow& r : rows) {
    SCOPED_TRACE(::testing::Message() << "lat " << r.lat << " dec " << r.dec << " t " << r.t_angle);
    const TableEntry e = Solve(r.lat, r.dec, r.t_angle, r.dec_min, r.relation);
    EXPECT_TRUE(Near(r.hc, e.hc, kSix)) << "hc";
    EXPECT_TRUE(Near(r.hc_next, e.hc_next, kSix)) << "hc_next";
    EXPECT_TRUE(Near(r.hc_mid, e.hc_mid, kSix)) << "hc_mid";
    EXPECT_TRUE(Near(r.z, e.z, kSix)) << "z";
    EXPECT_TRUE(Near(r.z_next, e.z_next, kSix)) << "z_next";
    EXPECT_TRUE(Near(r.d, e.d, kSix)) << "d";
    EXPECT_TRUE(Near(r.dsd, e.dsd, kSix)) << "dsd";
    EXPECT_TRUE(Near(r.dsd_corr, e.dsd_corr, kSix)) << "dsd_corr";
    EXPECT_EQ(r.flag == 1, e.nonlinear_flag);
    EXPECT_TRUE(Near(r.cor30, e.cor30, kSix)) << "cor30";
    // interp_mid is the midpoint of the straight line from hc to hc_next.
    EXPECT_TRUE(Near(e.hc + e.d / 2, e.interp_mid, 1e-13)) << "interp_mid";
  }
}

TEST_F(SolverTest, FirstExampleNeighboursAndUnroundedCorrection) {
  const TableEntry e = Solve(30, 15, 41, 22);
  EXPECT_TRUE(Near(49.037951, e.hc_prev, kSix)) << "hc_prev";
  EXPECT_TRUE(Near(50.463968, e.hc_next2, kSix)) << "hc_next2";
  // 0.111384' before rounding, kept as exactly one tenth of a minute.
  EXPECT_TRUE(Near(0.111384, dsd_correction_minutes(22, e.dsd), kSix));
  EXPECT_TRUE(Near(0.1 / 60, e.dsd_corr, 1e-18));
}

TEST_F(SolverTest, SecondExampleCorrectionBelowATenthIsDropped) {
  const TableEntry e = Solve(-30, 15, 41, 22, "C");
  EXPECT_TRUE(Near(0.029813, dsd_correction_minutes(22, e.dsd), kSix));
  EXPECT_EQ(0, e.dsd_corr);
}

TEST_F(SolverTest, ThirdExampleInterpolationErrorSetsTheFlag) {
  const TableEntry e = Solve(45, 50, 30, 30);
  EXPECT_TRUE(Near(0.005734, std::fabs(e.interp_mid - e.hc_mid), kSix));
  EXPECT_TRUE(e.nonlinear_flag);
}

TEST_F(SolverTest, FirstExampleTrueAzimuthForBothLatitudeNames) {
  struct Case {
    const char* lat_name;
    double west, east;
  };
  const Case cases[] = {{"N", 257.511721, 102.488279}, {"S", 282.488279, 77.511721}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lat_name);
    lat_name_ = c.lat_name;
    const TableEntry e = Solve(30, 15, 41, 22);
    EXPECT_TRUE(Near(c.west, e.zn_if_west, kSix)) << "zn_if_west";
    EXPECT_TRUE(Near(c.east, e.zn_if_east, kSix)) << "zn_if_east";
  }
}

// For t_angle inside (0, 180) each Zn is one plain row of the rule. The
// values are the spherical triangle's (asin and acos of the textbook
// formulas in double precision), not the solver's.
TEST_F(SolverTest, TrueAzimuthFollowsTheRule) {
  struct Case {
    const char* lat_name;
    double t, west, east;
  };
  const Case cases[] = {
      {"N", 0.5, 181.865475, 178.134525}, {"N", 41, 257.511721, 102.488279},
      {"N", 90, 283.064313, 76.935687},   {"N", 179.5, 359.317011, 0.682989},
      {"S", 0.5, 358.134525, 1.865475},   {"S", 41, 282.488279, 77.511721},
      {"S", 90, 256.935687, 103.064313},  {"S", 179.5, 180.682989, 179.317011},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lat_name << " t " << c.t);
    lat_name_ = c.lat_name;
    const TableEntry e = Solve(30, 15, c.t);
    EXPECT_TRUE(Near(c.west, e.zn_if_west, kSix)) << e.zn_if_west;
    EXPECT_TRUE(Near(c.east, e.zn_if_east, kSix)) << e.zn_if_east;
  }
}

// A latitude name other than N/S: the Zn rule of the name the solve assumed.
TEST_F(SolverTest, UnknownLatitudeNameTakesTheAssumedName) {
  struct Case {
    const char* lat_name;
    const char* dec_name;
    bool contrary;
    double west, east;
  };
  const Case cases[] = {
      {"", "N", false, 257.511721, 102.488279},   // same name as a north declination
      {"n", "S", false, 282.488279, 77.511721},   // same name as a south declination
      {"X", "?", false, 257.511721, 102.488279},  // no usable name at all: north
      {"", "N", true, 312.888653, 47.111347},     // contrary to north: south
      {"", "S", true, 227.111347, 132.888653},    // contrary to south: north
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "'" << c.lat_name << "' '" << c.dec_name << "' " << (c.contrary ? "C" : "S"));
    lat_name_ = c.lat_name;
    dec_name_ = c.dec_name;
    const TableEntry e = c.contrary ? Solve(-30, 15, 41, 22, "C") : Solve(30, 15, 41, 22, "S");
    EXPECT_TRUE(Near(c.west, e.zn_if_west, kSix)) << "zn_if_west";
    EXPECT_TRUE(Near(c.east, e.zn_if_east, kSix)) << "zn_if_east";
  }
}

TEST_F(SolverTest, ZenithIsClampedShortOfNinety) {
  const TableEntry e = Solve(30, 30, 0);
  EXPECT_TRUE(Near(kClampedZenith, e.hc, 1e-12));
  EXPECT_LT(e.hc, 90);
  EXPECT_TRUE(std::isfinite(e.z));
  EXPECT_TRUE(std::isfinite(e.z_next));
}

TEST_F(SolverTest, DeclinationZeroLooksBelowTheEquator) {
  // The altitude at dec -1 same name is the altitude at dec 1 contrary name.
  const TableEntry e = Solve(30, 0, 41);
  const double mirrored = Solve(-30, 1, 41).hc;
  EXPECT_TRUE(Near(mirrored, e.hc_prev, 1e-12));
  // On the equator with the body overhead the offsets are not folded back.
  const TableEntry eq = Solve(0, 0, 0);
  EXPECT_TRUE(Near(kClampedZenith, eq.hc, 1e-12));
  EXPECT_TRUE(Near(89, eq.hc_prev, 1e-12));
  EXPECT_TRUE(Near(89, eq.hc_next, 1e-12));
  EXPECT_TRUE(Near(88, eq.hc_next2, 1e-12));
}

TEST_F(SolverTest, DeclinationNinetyPassesThePole) {
  const TableEntry e = Solve(30, 90, 41);
  // The pole stands at the latitude's altitude, due north.
  EXPECT_TRUE(Near(30, e.hc, 1e-12));
  EXPECT_TRUE(Near(0, e.z, 1e-5));
  // Declination 90 + k at t is declination 90 - k at 180 - t.
  EXPECT_TRUE(Near(Solve(30, 89, 41).hc, e.hc_prev, 1e-12)) << "hc_prev";
  EXPECT_TRUE(Near(Solve(30, 89, 139).hc, e.hc_next, 1e-12)) << "hc_next";
  EXPECT_TRUE(Near(Solve(30, 89.5, 139).hc, e.hc_mid, 1e-12)) << "hc_mid";
  EXPECT_TRUE(Near(Solve(30, 88, 139).hc, e.hc_next2, 1e-12)) << "hc_next2";
  // z_next uses 90.999999 in place of 91, which moves it by about 2e-6.
  EXPECT_TRUE(Near(Solve(30, 89, 139).z, e.z_next, 1e-5)) << "z_next";
}

TEST_F(SolverTest, MeridianAngle180IsLowerTransitWithWestZn) {
  const TableEntry e = Solve(30, 15, 180);
  EXPECT_TRUE(Near(-45, e.hc, 1e-12));
  // w reaches 1 and is clamped: z = acos(0.9999999999).
  EXPECT_TRUE(Near(90 - kClampedZenith, e.z, 1e-12));
  // 360 - z and 180 + z for z = 0.000810284718085 (acos(0.9999999999)).
  EXPECT_TRUE(Near(359.999189715281915, e.zn_if_west, 1e-9));
  EXPECT_TRUE(Near(359.999189715281915, e.zn_if_east, 1e-9));
  lat_name_ = "S";
  const TableEntry s = Solve(30, 15, 180);
  EXPECT_TRUE(Near(180.000810284718085, s.zn_if_west, 1e-9));
  EXPECT_TRUE(Near(180.000810284718085, s.zn_if_east, 1e-9));
}

TEST_F(SolverTest, MeridianAngleZeroUpperTransit) {
  const TableEntry e = Solve(30, 15, 0);
  EXPECT_TRUE(Near(75, e.hc, 1e-12));
  // The body culminates due south of a northern observer.
  EXPECT_TRUE(Near(180, e.z, 1e-3));
  EXPECT_TRUE(Near(180, e.zn_if_west, 1e-3));
  EXPECT_TRUE(Near(180, e.zn_if_east, 1e-3));
}

TEST_F(SolverTest, OnlyExactlyCFlipsTheAzimuth) {
  const TableEntry contrary = Solve(-30, 15, 41, 22, "C");
  for (const char* relation : {"S", "", "c", "CC", " C"}) {
    SCOPED_TRACE(::testing::Message() << "'" << relation << "'");
    const TableEntry e = Solve(-30, 15, 41, 22, relation);
    EXPECT_EQ(contrary.hc, e.hc);
    EXPECT_TRUE(Near(180 - contrary.z, e.z, 1e-12)) << "z";
    EXPECT_TRUE(Near(180 - contrary.z_next, e.z_next, 1e-12)) << "z_next";
  }
}

TEST_F(SolverTest, DecMinZeroOrSixtyGivesNoCorrection) {
  const TableEntry at22 = Solve(30, 15, 41, 22);
  for (double dec_min : {0.0, 60.0}) {
    SCOPED_TRACE(dec_min);
    const TableEntry e = Solve(30, 15, 41, dec_min);
    EXPECT_EQ(0, e.dsd_corr);
    EXPECT_TRUE(Near(0, dsd_correction_minutes(dec_min, e.dsd), 1e-15));
    // cor30 does not depend on the minutes.
    EXPECT_EQ(at22.cor30, e.cor30);
  }
}

TEST_F(SolverTest, NegativeDsdKeepsItsSignInCor30Only) {
  const TableEntry e = Solve(-30, 30, 170, 30, "C");
  ASSERT_LT(e.dsd, -1);
  EXPECT_LT(e.cor30, -0.099);
  EXPECT_TRUE(Near(2.0999999046325684 * e.dsd / 33, e.cor30, 1e-15));
  // The same correction at 30' is negative, so nothing is kept.
  EXPECT_EQ(0, e.dsd_corr);
}

TEST(SolverDsdCorrection, RoundsToTenthsHalvesUpAndKeepsPositiveOnly) {
  struct Case {
    double m;       // unrounded correction, minutes
    double tenths;  // kept correction, minutes
  };
  const Case cases[] = {
      {0.05, 0.1},      // an exact half rounds up and passes 0.099'
      {0.0499, 0},      // just below the half
      {0.06, 0.1},      //
      {0.111384, 0.1},  // the first worked example
      {0.25, 0.3},      // halves go up
      {0.349868, 0.3},  // the third worked example
      {0.35, 0.3},      // stored a hair below 0.35; extended precision keeps that
      {0.15, 0.1},      // likewise
      {1.96, 2.0},      //
      {0, 0},           //
      {-0.04, 0},       // rounds to 0
      {-0.05, 0},       // rounds up to 0
      {-0.3, 0},        // negative corrections are never kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m);
    EXPECT_TRUE(Near(c.tenths / 60, kept_dsd_correction(c.m), 1e-17));
  }
}

TEST(SolverDsdCorrection, FactorPeaksAtThirtyMinutes) {
  // At 30' the factor is exactly the stored 2.1.
  EXPECT_EQ(2.0999999046325684 * 33 / 33, dsd_correction_minutes(30, 33));
  EXPECT_TRUE(
      Near(2.0999999046325684 * std::sin(66 * kPi / 180), dsd_correction_minutes(22, 33), 1e-14));
  EXPECT_TRUE(Near(-2.0999999046325684 / 2, dsd_correction_minutes(10, -33), 1e-14));
}

// The factor is the sine of minutes * 3 degrees for any minutes at all: every
// quadrant of either sign, the arguments past the quick reduction and those
// that are not finite. The library's extended sine is the reference; the two
// may differ in the last extended bit, which the stored double rarely shows.
TEST(SolverDsdCorrection, FactorIsTheSineForAnyMinutes) {
  auto factor = [](double dec_min) {
    return static_cast<double>(sinl(static_cast<long double>(dec_min) * 3 / kDegPerRad) *
                               2.0999999046325684);
  };
  // 3 degrees a minute: -3000' to 3000' is about +-157 radians.
  for (double m = -3000; m <= 3000; m += 1.7) {
    SCOPED_TRACE(m);
    // With dsd 33 the correction is the stored factor itself.
    EXPECT_TRUE(Near(factor(m), dsd_correction_minutes(m, 33), 1e-15));
  }
  // 19550' and 19560' lie either side of 1024 radians, where the quick
  // reduction stops.
  for (double m : {19550.0, 19560.0, -19560.0, 1e7, -1e7, 1e300}) {
    SCOPED_TRACE(m);
    EXPECT_TRUE(Near(factor(m), dsd_correction_minutes(m, 33), 1e-15));
  }
  for (double m :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(m);
    EXPECT_TRUE(std::isnan(dsd_correction_minutes(m, 33)));
  }
}

TEST(SolverNonlinearMarker, ThresholdIsInclusive) {
  const double below = std::nextafter(kMarkerLimit, 0.0);
  struct Case {
    double interp_mid, hc_mid;
    int flag;
  };
  const Case cases[] = {
      {kMarkerLimit, 0, 1},
      {0, kMarkerLimit, 1},
      {below, 0, 0},
      {0, below, 0},
      {0.00415, 0, 1},  // the double 0.00415 is above the single-precision limit
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.interp_mid << " vs " << c.hc_mid);
    EXPECT_EQ(c.flag == 1, nonlinear_marker(c.interp_mid, c.hc_mid));
  }
}

TEST(ArcSine, MatchesTheLibraryInverses) {
  for (double x : {-0.9, -0.7, -0.5, -1e-9, 0.0, 1e-9, 0.3, 0.5, 0.9}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(Near(std::asin(x), arc_sine(x), 4e-16));
    EXPECT_TRUE(Near(std::acos(x), arc_cosine(x), 1e-15));
  }
  EXPECT_EQ(0, arc_sine(0));
  EXPECT_EQ(-arc_sine(0.3), arc_sine(-0.3));
  // At the clamp limits the 1 - x^2 of the arc tangent form loses digits, a
  // few units in the last place of the radians, far below what is shown.
  EXPECT_TRUE(Near(std::asin(0.9999999999), arc_sine(0.9999999999), 2e-15));
  EXPECT_TRUE(Near(std::acos(-0.9999999999), arc_cosine(-0.9999999999), 2e-15));
  // The largest altitude the solver can produce.
  EXPECT_TRUE(Near(kClampedZenith, arc_sine(0.9999999999) * kDegPerRad, 1e-12));
  EXPECT_TRUE(Near(180 - (90 - kClampedZenith), arc_cosine(-0.9999999999) * kDegPerRad, 1e-12));
}

TEST(ClassifyHorizon, BandAroundTheHorizon) {
  struct Case {
    double hc, lat;
    HorizonCase want;
  };
  const Case cases[] = {
      {-0.908177, 30, HorizonCase::skip_row},  // lat 30, dec 15, t 100
      {-0.0008, 30, HorizonCase::normal},
      {-kHorizonBand, 30, HorizonCase::normal},  // strict below
      {std::nextafter(-kHorizonBand, -1.0), 30, HorizonCase::skip_row},
      {0.0008, -30, HorizonCase::crossing},
      {kHorizonBand, -30, HorizonCase::crossing},  // inclusive above
      {0.00084, -30, HorizonCase::normal},
      {-20, -30, HorizonCase::crossing},
      {20, 30, HorizonCase::normal},
      {-20, 0, HorizonCase::normal},  // lat 0 never skips or crosses
      {0, 0, HorizonCase::normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hc " << c.hc << " lat " << c.lat);
    EXPECT_EQ(c.want, classify_horizon(c.hc, c.lat));
  }
}

TEST_F(SolverTest, BodyBelowTheHorizonSkipsTheRow) {
  const TableEntry e = Solve(30, 15, 100);
  EXPECT_TRUE(Near(-0.908177, e.hc, kSix));
  EXPECT_EQ(HorizonCase::skip_row, classify_horizon(e.hc, 30));
}

TEST(TrueAzimuth, RowsAndFallbacks) {
  struct Case {
    double lha;
    const char *lat_name, *dec_name, *relation;
    double want;  // for z = 40
  };
  const Case cases[] = {
      {200, "N", "N", "S", 40},
      {100, "N", "N", "S", 320},
      {180, "N", "N", "S", 320},
      {200, "S", "S", "S", 140},
      {100, "S", "S", "S", 220},
      {180, "S", "S", "S", 220},
      {0, "N", "N", "S", 320},
      {360, "N", "N", "S", 40},
      // The latitude's name wins whatever the declination's name.
      {200, "N", "S", "C", 40},
      {200, "S", "N", "C", 140},
      // No latitude name: the declination's for same name, the other for contrary.
      {200, "", "N", "S", 40},
      {200, "", "S", "S", 140},
      {200, "s", "N", "C", 140},
      {200, "", "S", "C", 40},
      {200, "", "", "S", 40},
      {100, "?", "E", "C", 320},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lha " << c.lha << " '" << c.lat_name << "' '"
                                      << c.dec_name << "' " << c.relation);
    EXPECT_EQ(c.want, true_azimuth(40, c.lha, c.lat_name, c.dec_name, c.relation));
  }
  EXPECT_EQ(360, true_azimuth(0, 0, "N", "N", "S"));
}

// 15 deg 22 min, the declination of the examples (shown as 15.366667).
const double kDec1522 = 15 + 22.0 / 60;

TEST(VerifyFix, WorkedExamples) {
  struct Case {
    const char *lat_name, *dec_name;
    double hc, z, zn;
  };
  const Case cases[] = {{"N", "N", 49.705372, 101.991976, 101.991976},
                        {"S", "N", 29.850181, 133.166359, 46.833641}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lat_name << " " << c.dec_name);
    const VerifyResult v = verify_fix(30, c.lat_name, c.dec_name, kDec1522, 319);
    EXPECT_TRUE(Near(c.hc, v.verify_hc, kSix)) << "verify_hc";
    EXPECT_TRUE(Near(c.z, v.verify_z, kSix)) << "verify_z";
    EXPECT_TRUE(Near(c.zn, v.verify_zn, kSix)) << "verify_zn";
  }
}

TEST(VerifyFix, SignsIgnoredAndAgreesWithTheSolver) {
  const VerifyResult v = verify_fix(-30, "N", "N", -15, 319);
  const TableEntry e = solve_table_entry({30, 15, 41, 0, false, ZnRule::north});
  EXPECT_TRUE(Near(e.hc, v.verify_hc, 1e-12));
  EXPECT_TRUE(Near(e.z, v.verify_z, 1e-9));
  EXPECT_TRUE(Near(e.zn_if_east, v.verify_zn, 1e-9));
}

TEST(VerifyFix, LhaOf180AndOtherNamesTakeTheSecondBranch) {
  // Z is 102.488279 at LHA 41 and 319 (the spherical triangle's), and
  // acos(0.9999999999) = 0.000810284718 at 180, where the cosine is clamped.
  struct Case {
    double lha;
    const char *lat_name, *dec_name;
    double zn;
  };
  const Case cases[] = {
      {180, "N", "N", 359.999189715}, {180, "S", "S", 180.000810285},  // west of the meridian
      {319, "x", "x", 77.511721},     {41, "n", "n", 282.488279},      // south rule: not "N"
      {319, "S", "S", 77.511721},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lha << " " << c.lat_name);
    const VerifyResult v = verify_fix(30, c.lat_name, c.dec_name, 15, c.lha);
    EXPECT_TRUE(Near(c.zn, v.verify_zn, kSix)) << v.verify_zn;
  }
}

TEST(LopBodyError, WorkedExample) {
  // 15 deg 22 min north, GHA 110 deg 11 min, Ho 50 deg.
  EXPECT_TRUE(Near(-0.515179, lop_body_error(30.1, -150.2, kDec1522, 110 + 11.0 / 60, 50), kSix));
  // With Ho 0 the result is minus the end-point altitude, 90 - 39.484821.
  EXPECT_TRUE(Near(-50.515179, lop_body_error(30.1, -150.2, kDec1522, 110 + 11.0 / 60, 0), kSix));
}

TEST(LopBodyError, EndPointAtTheGeographicalPosition) {
  // w = 1 is held at 0.999999999999: the altitude is 89.99991897, not 90.
  const double top = 90 - std::acos(0.999999999999) * kDegPerRad;
  EXPECT_TRUE(Near(10 - top, lop_body_error(15, -110, 15, 110, 10), 1e-9));
  // A GHA of 180 or more puts the position east: 360 - 250 = 110 E.
  EXPECT_TRUE(Near(10 - top, lop_body_error(-20, 110, -20, 250, 10), 1e-9));
}

TEST(LopBodyError, EndPointAtOrNearTheAntipode) {
  // The body's position is 15 N 110 W; its antipode 15 S 70 E.
  struct Case {
    double ep_lat, ep_lon, altitude;
  };
  const Case cases[] = {
      {-15, 70, -kClampedZenith},         // exactly: w = -1, held at -0.9999999999
      {-15 + 1e-7, 70, -kClampedZenith},  // w rounds to -1
      {-15, 70 - 1e-7, -kClampedZenith},
      {-15 + 1e-3, 70, -(90 - 1e-3)},  // w just above -1: the plain geometry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ep_lat << " " << c.ep_lon);
    const double err = lop_body_error(c.ep_lat, c.ep_lon, 15, 110, 5);
    EXPECT_TRUE(std::isfinite(err));
    EXPECT_TRUE(Near(5 - c.altitude, err, 1e-8));
  }
}

// End point and body both on the equator, the body on the Greenwich
// meridian: the distance is the longitude of the end point folded into
// 0..180, however many turns it holds. Distances near 0 and 180, where the
// arc cosine magnifies the last bit of its argument, are left out.
TEST(LopBodyError, EquatorialDistanceIsTheFoldedLongitude) {
  auto folded = [](double lon) {
    const double d = std::fmod(std::fabs(lon), 360);
    return d > 180 ? 360 - d : d;
  };
  for (double lon = -1500; lon <= 1500; lon += 7.3) {
    if (folded(lon) < 5 || folded(lon) > 175) continue;
    SCOPED_TRACE(lon);
    EXPECT_TRUE(Near(folded(lon) - 90, lop_body_error(0, lon, 0, 0, 0), 1e-10));
  }
  // Past the range the sine and cosine reduce quickly (about 58700 degrees).
  for (double lon : {100040.0, -100040.0, 250000.5}) {
    SCOPED_TRACE(lon);
    EXPECT_TRUE(Near(folded(lon) - 90, lop_body_error(0, lon, 0, 0, 0), 1e-9));
  }
}

}  // namespace
}  // namespace karvelo
