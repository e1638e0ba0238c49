// The altitude corrections against the Nautical Almanac's own correction
// tables, against sights worked by hand from the almanac's formulas, and
// against an independent vector computation of the Moon's parallax and
// semi-diameter; the inverse against the forward computation.
#include "altitude/altitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "altitude/correction_tables.h"

namespace karvelo {
namespace {

constexpr double kTableTolerance = 0.1;     // minutes: the tables print tenths
constexpr double kWorkedTolerance = 0.001;  // minutes: the same formulas by hand
constexpr double kRad = std::numbers::pi / 180;

double minutes(double degrees) {
  return degrees * 60;
}
double dm(int d, int m) {
  return d + m / 60.0;
}

AltitudeRequest star_at(double ha) {
  AltitudeRequest q;
  q.body = CorrectionClass::star;
  q.hs = ha;
  return q;
}

// The dip table, its argument in metres and in feet.
struct DipCase {
  double height;
  bool feet;
  double dip;  // minutes, as printed (subtracted)
};

const DipCase kDipTable[] = {
    {1.0, false, 1.8},  {1.5, false, 2.2},  {2.0, false, 2.5},  {2.5, false, 2.8},
    {3.0, false, 3.0},  {4.0, false, 3.5},  {5.0, false, 3.9},  {6.0, false, 4.3},
    {7.0, false, 4.7},  {8.0, false, 5.0},  {9.0, false, 5.3},  {10.0, false, 5.6},
    {12.0, false, 6.1}, {14.0, false, 6.6}, {16.0, false, 7.0}, {18.0, false, 7.5},
    {20.0, false, 7.9}, {25.0, false, 8.8}, {30.0, false, 9.6}, {2, true, 1.4},
    {5, true, 2.2},     {10, true, 3.1},    {15, true, 3.8},    {20, true, 4.3},
    {30, true, 5.3},    {40, true, 6.1},    {50, true, 6.9},    {60, true, 7.5},
    {80, true, 8.7},    {100, true, 9.7},
};

TEST(Dip, MatchesTheAlmanacsDipTable) {
  for (const DipCase& c : kDipTable) {
    AltitudeRequest q = star_at(30);
    q.eye_height_m = c.feet ? c.height * 0.3048 : c.height;
    const AltitudeResult r = correct_altitude(q);
    ASSERT_TRUE(r.ok());
    ASSERT_TRUE(r.steps.dip.has_value());
    EXPECT_NEAR(minutes(*r.steps.dip), -c.dip, kTableTolerance)
        << c.height << (c.feet ? " ft" : " m");
  }
}

// A line of a critical table: from one apparent altitude to the next the
// correction printed between them. Checked at the middle of the interval.
struct CriticalRow {
  int from_deg, from_min, to_deg, to_min;
  double corr;  // minutes, signed as printed
};

// Stars and planets, 10 to 90 degrees.
const CriticalRow kStarTable[] = {
    {9, 55, 10, 7, -5.3},   {10, 7, 10, 20, -5.2},  {10, 20, 10, 32, -5.1}, {10, 32, 10, 46, -5.0},
    {10, 46, 11, 0, -4.9},  {11, 0, 11, 14, -4.8},  {11, 14, 11, 29, -4.7}, {11, 29, 11, 45, -4.6},
    {11, 45, 12, 1, -4.5},  {12, 1, 12, 18, -4.4},  {12, 18, 12, 35, -4.3}, {12, 35, 12, 54, -4.2},
    {12, 54, 13, 13, -4.1}, {13, 13, 13, 33, -4.0}, {13, 33, 13, 54, -3.9}, {13, 54, 14, 16, -3.8},
    {14, 16, 14, 40, -3.7}, {14, 40, 15, 4, -3.6},  {15, 4, 15, 30, -3.5},  {15, 30, 15, 57, -3.4},
    {15, 57, 16, 26, -3.3}, {16, 26, 16, 56, -3.2}, {16, 56, 17, 28, -3.1}, {17, 28, 18, 2, -3.0},
    {18, 2, 18, 38, -2.9},  {18, 38, 19, 17, -2.8}, {19, 17, 19, 58, -2.7}, {19, 58, 20, 42, -2.6},
    {20, 42, 21, 28, -2.5}, {21, 28, 22, 19, -2.4}, {22, 19, 23, 13, -2.3}, {23, 13, 24, 11, -2.2},
    {24, 11, 25, 14, -2.1}, {25, 14, 26, 22, -2.0}, {26, 22, 27, 36, -1.9}, {27, 36, 28, 56, -1.8},
    {28, 56, 30, 24, -1.7}, {30, 24, 32, 0, -1.6},  {32, 0, 33, 45, -1.5},  {33, 45, 35, 40, -1.4},
    {35, 40, 37, 48, -1.3}, {37, 48, 40, 8, -1.2},  {40, 8, 42, 44, -1.1},  {42, 44, 45, 36, -1.0},
    {45, 36, 48, 47, -0.9}, {48, 47, 52, 18, -0.8}, {52, 18, 56, 11, -0.7}, {56, 11, 60, 28, -0.6},
    {60, 28, 65, 8, -0.5},  {65, 8, 70, 11, -0.4},  {70, 11, 75, 34, -0.3}, {75, 34, 81, 13, -0.2},
    {81, 13, 87, 3, -0.1},  {87, 3, 90, 0, 0.0},
};

double middle(const CriticalRow& row) {
  return (dm(row.from_deg, row.from_min) + dm(row.to_deg, row.to_min)) / 2;
}

std::string interval(const CriticalRow& row) {
  return std::to_string(row.from_deg) + "°" + std::to_string(row.from_min) + "' to " +
         std::to_string(row.to_deg) + "°" + std::to_string(row.to_min) + "'";
}

TEST(StarCorrection, MatchesTheAlmanacsStarsAndPlanetsTable) {
  for (const CriticalRow& row : kStarTable) {
    const AltitudeResult r = correct_altitude(star_at(middle(row)));
    ASSERT_TRUE(r.ok());
    EXPECT_NEAR(minutes(r.steps.total), row.corr, kTableTolerance) << interval(row);
    EXPECT_DOUBLE_EQ(r.steps.total, r.steps.refraction);
    EXPECT_FALSE(r.steps.sd || r.steps.parallax || r.steps.additional);
  }
}

TEST(StarCorrection, AtTheHorizonMatchesTheLowAltitudeTable) {
  // 0°00': -33.8' in the table for apparent altitudes 0 to 10 degrees.
  const AltitudeResult r = correct_altitude(star_at(0));
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(minutes(r.steps.total), -33.8, kTableTolerance);
}

// The Sun's table: a row gives the lower- and the upper-limb correction.
struct SunRow {
  int from_deg, from_min, to_deg, to_min;
  double lower, upper;  // minutes, signed as printed
};

// October to March.
const SunRow kSunWinter[] = {
    {9, 33, 9, 45, 10.8, -21.5},   {10, 21, 10, 34, 11.2, -21.1}, {11, 30, 11, 46, 11.7, -20.6},
    {12, 55, 13, 14, 12.2, -20.1}, {14, 42, 15, 6, 12.7, -19.6},  {16, 59, 17, 32, 13.2, -19.1},
    {20, 3, 20, 48, 13.7, -18.6},  {24, 21, 25, 26, 14.2, -18.1}, {30, 46, 32, 26, 14.7, -17.6},
    {41, 8, 43, 59, 15.2, -17.1},  {54, 49, 59, 23, 15.6, -16.7}, {70, 12, 76, 26, 15.9, -16.4},
    {83, 5, 90, 0, 16.1, -16.2},
};

// April to September.
const SunRow kSunSummer[] = {
    {9, 39, 9, 51, 10.6, -21.2},   {10, 27, 10, 40, 11.0, -20.8}, {11, 38, 11, 54, 11.5, -20.3},
    {13, 5, 13, 24, 12.0, -19.8},  {14, 54, 15, 19, 12.5, -19.3}, {17, 15, 17, 48, 13.0, -18.8},
    {20, 25, 21, 11, 13.5, -18.3}, {24, 53, 26, 0, 14.0, -17.8},  {31, 35, 33, 20, 14.5, -17.3},
    {42, 31, 45, 31, 15.0, -16.8}, {57, 2, 61, 51, 15.4, -16.4},  {73, 16, 79, 43, 15.7, -16.1},
    {86, 32, 90, 0, 15.9, -15.9},
};

// The semi-diameter each half of the table is worked for, minutes.
constexpr double kWinterSd = 16.15;
constexpr double kSummerSd = 15.9;

void expect_sun_rows(const SunRow* rows, std::size_t n, double sd, const char* season) {
  for (std::size_t i = 0; i < n; ++i) {
    const SunRow& row = rows[i];
    const CriticalRow span{row.from_deg, row.from_min, row.to_deg, row.to_min, 0};
    AltitudeRequest q;
    q.body = CorrectionClass::sun;
    q.hs = middle(span);
    q.sd = sd / 60;
    q.limb = Limb::lower;
    const AltitudeResult lower = correct_altitude(q);
    q.limb = Limb::upper;
    const AltitudeResult upper = correct_altitude(q);
    ASSERT_TRUE(lower.ok() && upper.ok());
    EXPECT_NEAR(minutes(lower.steps.total), row.lower, kTableTolerance)
        << season << " lower limb " << interval(span);
    EXPECT_NEAR(minutes(upper.steps.total), row.upper, kTableTolerance)
        << season << " upper limb " << interval(span);
  }
}

TEST(SunCorrection, MatchesTheAlmanacsSunTableInBothSeasons) {
  expect_sun_rows(kSunWinter, std::size(kSunWinter), kWinterSd, "Oct-Mar");
  expect_sun_rows(kSunSummer, std::size(kSunSummer), kSummerSd, "Apr-Sep");
}

// The Moon, worked independently as vectors in the plane of the vertical
// circle: the Earth's radius is the unit, the observer stands at (0, 1),
// the Moon's centre lies at 1 / sin HP from the Earth's centre at the
// geocentric altitude Ho. Seen from the observer, its centre's altitude and
// its semi-diameter follow; refraction lifts the limb to the apparent
// altitude, found by fixed-point iteration. Correcting that apparent
// altitude must give Ho back.
double moon_apparent_altitude(double ho, double hp, double sd, Limb limb) {
  const double distance = 1 / std::sin(hp * kRad);
  const double x = distance * std::cos(ho * kRad);
  const double y = distance * std::sin(ho * kRad) - 1;
  const double seen = std::atan2(y, x) / kRad;
  const double seen_sd = std::asin(std::sin(sd * kRad) * distance / std::hypot(x, y)) / kRad;
  const double limb_altitude = seen + (limb == Limb::lower ? -seen_sd : seen_sd);
  double ha = limb_altitude;
  for (int i = 0; i < 50; ++i) {
    ha = limb_altitude + 0.0167 / std::tan((ha + 7.32 / (ha + 4.32)) * kRad);
  }
  return ha;
}

struct MoonCase {
  double ho;  // degrees
  double hp;  // minutes
  Limb limb;
};

const MoonCase kMoonCases[] = {
    {5, 54.0, Limb::lower},  {5, 61.4, Limb::upper},  {20, 57.0, Limb::lower},
    {35, 54.5, Limb::upper}, {35, 59.8, Limb::lower}, {60, 56.2, Limb::lower},
    {60, 61.0, Limb::upper}, {85, 58.0, Limb::lower}, {85, 54.2, Limb::upper},
};

TEST(MoonCorrection, AgreesWithAVectorComputationOfParallaxAndSemiDiameter) {
  for (const MoonCase& c : kMoonCases) {
    const double hp = c.hp / 60;
    const double sd = 0.2725 * hp;  // the Moon's radius over the Earth's
    AltitudeRequest q;
    q.body = CorrectionClass::moon;
    q.limb = c.limb;
    q.hp = hp;
    q.sd = sd;
    q.hs = moon_apparent_altitude(c.ho, hp, sd, c.limb);
    const AltitudeResult r = correct_altitude(q);
    ASSERT_TRUE(r.ok());
    EXPECT_NEAR(minutes(r.steps.ho), minutes(c.ho), 0.01) << c.ho << " HP " << c.hp;
    // The augmentation is about SD sin HP sin H: under 0.3' at the zenith.
    ASSERT_TRUE(r.steps.sd_augmentation.has_value());
    EXPECT_NEAR(minutes(std::fabs(*r.steps.sd_augmentation)),
                minutes(sd) * std::sin(hp * kRad) * std::sin(q.hs * kRad), 0.01);
  }
}

// Sights worked by hand from the almanac's formulas (each value to 0.0001').
TEST(WorkedSight, Star) {
  // Hs 45°12.0', IE 1.5' on the arc, height of eye 3 m.
  // dip = -1.76 sqrt(3) = -3.0484'; Ha = 45°07.4516';
  // R0 = 0.0167 / tan(45.12419 + 7.32 / 49.44419) = -0.9925'; Ho = 45°06.4591'.
  AltitudeRequest q;
  q.body = CorrectionClass::star;
  q.hs = dm(45, 12);
  q.index_error = 1.5;
  q.eye_height_m = 3;
  const AltitudeResult r = correct_altitude(q);
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(minutes(r.steps.ic), -1.5, kWorkedTolerance);
  EXPECT_NEAR(minutes(*r.steps.dip), -3.0484, kWorkedTolerance);
  EXPECT_NEAR(minutes(r.steps.ha), 45 * 60 + 7.4516, kWorkedTolerance);
  EXPECT_NEAR(minutes(r.steps.refraction), -0.9925, kWorkedTolerance);
  EXPECT_FALSE(r.steps.refraction_factor.has_value());
  EXPECT_NEAR(minutes(r.steps.ho), 45 * 60 + 6.4591, kWorkedTolerance);
}

TEST(WorkedSight, SunLowerLimbInWarmDenseAir) {
  // Hs 30°20.0', IE 2.0' off the arc, height of eye 12 ft = 3.6576 m,
  // 25 °C, 1020 hPa, SD 16.2'.
  // dip = -1.76 sqrt(3.6576) = -3.3660'; Ha = 30°18.6340';
  // R0 = -1.6996'; f = (1020 / 1010) (283 / 298) = 0.959067; R = -1.6300';
  // PA = 8.794" cos(30.5558) = 0.1262'; total = +14.6962'; Ho = 30°33.3302'.
  AltitudeRequest q;
  q.body = CorrectionClass::sun;
  q.hs = dm(30, 20);
  q.index_error = -2.0;
  q.eye_height_m = 12 * 0.3048;
  q.temperature_c = 25;
  q.pressure_hpa = 1020;
  q.sd = 16.2 / 60;
  q.limb = Limb::lower;
  const AltitudeResult r = correct_altitude(q);
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(minutes(r.steps.ic), 2.0, kWorkedTolerance);
  EXPECT_NEAR(minutes(*r.steps.dip), -3.3660, kWorkedTolerance);
  EXPECT_NEAR(minutes(r.steps.refraction_standard), -1.6996, kWorkedTolerance);
  EXPECT_NEAR(*r.steps.refraction_factor, 0.959067, 1e-6);
  EXPECT_NEAR(minutes(r.steps.refraction), -1.6300, kWorkedTolerance);
  EXPECT_NEAR(minutes(*r.steps.sd), 16.2, kWorkedTolerance);
  EXPECT_NEAR(minutes(*r.steps.parallax), 0.1262, kWorkedTolerance);
  EXPECT_NEAR(minutes(r.steps.total), 14.6962, kWorkedTolerance);
  EXPECT_NEAR(minutes(r.steps.ho), 30 * 60 + 33.3302, kWorkedTolerance);
}

TEST(WorkedSight, MoonUpperLimb) {
  // Hs 20°00.0', no index error, height of eye 5 m, SD 15.5', HP 56.9'.
  // dip = -3.9355'; Ha = 19°56.0645'; R = -2.7181';
  // SD augmented at the centre's altitude 19.84 deg: -15.5886' (-0.0886');
  // PA = asin(sin 56.9' cos 19.836) = 53.5930'; total = +35.2864';
  // Ho = 20°31.3509'.
  AltitudeRequest q;
  q.body = CorrectionClass::moon;
  q.hs = 20;
  q.eye_height_m = 5;
  q.sd = 15.5 / 60;
  q.hp = 56.9 / 60;
  q.limb = Limb::upper;
  const AltitudeResult r = correct_altitude(q);
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(minutes(r.steps.refraction), -2.7181, kWorkedTolerance);
  EXPECT_NEAR(minutes(*r.steps.sd), -15.5886, kWorkedTolerance);
  EXPECT_NEAR(minutes(*r.steps.sd_augmentation), -0.0886, kWorkedTolerance);
  EXPECT_NEAR(minutes(*r.steps.parallax), 53.5930, kWorkedTolerance);
  EXPECT_NEAR(minutes(r.steps.total), 35.2864, kWorkedTolerance);
  EXPECT_NEAR(minutes(r.steps.ho), 20 * 60 + 31.3509, kWorkedTolerance);
}

TEST(WorkedSight, Venus) {
  // Hs 15°30.0', height of eye 2.5 m, HP 0.4'.
  // dip = -2.7828'; Ha = 15°27.2172'; R = -3.5354';
  // additional = 0.4' cos(15.3952) = +0.3856'; Ho = 15°24.0675'.
  AltitudeRequest q;
  q.body = CorrectionClass::venus;
  q.hs = dm(15, 30);
  q.eye_height_m = 2.5;
  q.hp = 0.4 / 60;
  const AltitudeResult r = correct_altitude(q);
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r.steps.sd || r.steps.parallax);
  EXPECT_NEAR(minutes(*r.steps.additional), 0.3856, kWorkedTolerance);
  EXPECT_NEAR(minutes(r.steps.total), -3.1497, kWorkedTolerance);
  EXPECT_NEAR(minutes(r.steps.ho), 15 * 60 + 24.0675, kWorkedTolerance);
}

TEST(WorkedSight, SunInAnArtificialHorizon) {
  // Hs 100°00.0', IE 1.0' on the arc, SD 16.0': Ha = (100° - 1.0') / 2 =
  // 49°59.5', no dip; R = -0.8370'; PA = 0.0937'; Ho = 50°14.7567'.
  AltitudeRequest q;
  q.body = CorrectionClass::sun;
  q.hs = 100;
  q.index_error = 1.0;
  q.eye_height_m = 4;  // no dip with an artificial horizon
  q.artificial_horizon = true;
  q.sd = 16.0 / 60;
  q.limb = Limb::lower;
  const AltitudeResult r = correct_altitude(q);
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r.steps.dip.has_value());
  EXPECT_NEAR(minutes(r.steps.ha), 49 * 60 + 59.5, kWorkedTolerance);
  EXPECT_NEAR(minutes(r.steps.refraction), -0.8370, kWorkedTolerance);
  EXPECT_NEAR(minutes(*r.steps.parallax), 0.0937, kWorkedTolerance);
  EXPECT_NEAR(minutes(r.steps.ho), 50 * 60 + 14.7567, kWorkedTolerance);
}

TEST(Weather, TheStatedDefaultWeatherIsTheDefault) {
  // The standard refraction is that of 10 C and 1010 hPa: at 0°10' the
  // almanac's formula gives 0.0167 / tan(0.1667 + 7.32 / 4.4867) = 31.92'
  // (the published table's 31.9'); 10 C and 1010 hPa typed give the same,
  // either alone too, and any other weather scales it by the air's density.
  struct Case {
    std::optional<double> t, p;
    double factor;
  };
  const Case cases[] = {
      {10.0, 1010.0, 1},
      {10.0, std::nullopt, 1},
      {std::nullopt, 1010.0, 1},
      {-10.0, 1010.0, 283.0 / 263},
      {10.0, 1030.0, 1030.0 / 1010},
  };
  for (const Case& c : cases) {
    AltitudeRequest q = star_at(10.0 / 60);
    const AltitudeResult standard = correct_altitude(q);
    q.temperature_c = c.t;
    q.pressure_hpa = c.p;
    const AltitudeResult r = correct_altitude(q);
    ASSERT_TRUE(r.ok() && standard.ok());
    EXPECT_NEAR(minutes(standard.steps.refraction), -31.92, 0.005);
    EXPECT_NEAR(*r.steps.refraction_factor, c.factor, 1e-12);
    EXPECT_NEAR(r.steps.refraction, c.factor * standard.steps.refraction, 1e-12);
  }
}

struct FaultCase {
  const char* what;
  AltitudeRequest request;
  AltitudeFault fault;
};

AltitudeRequest with(AltitudeRequest q, void (*change)(AltitudeRequest&)) {
  change(q);
  return q;
}

const FaultCase kFaults[] = {
    {"Ha below -1 degree", with(star_at(-0.95), [](AltitudeRequest& q) { q.eye_height_m = 9; }),
     AltitudeFault::below_refraction_range},
    {"an artificial horizon read above 180",
     with(star_at(180.5), [](AltitudeRequest& q) { q.artificial_horizon = true; }),
     AltitudeFault::artificial_horizon_reading},
    {"a negative height of eye", with(star_at(30), [](AltitudeRequest& q) { q.eye_height_m = -1; }),
     AltitudeFault::negative_eye_height},
    {"no pressure", with(star_at(30), [](AltitudeRequest& q) { q.pressure_hpa = 0; }),
     AltitudeFault::bad_pressure},
    {"a pressure of 1e300 hPa",
     with(star_at(30), [](AltitudeRequest& q) { q.pressure_hpa = 1e300; }),
     AltitudeFault::bad_pressure},
    {"below absolute zero", with(star_at(30), [](AltitudeRequest& q) { q.temperature_c = -300; }),
     AltitudeFault::bad_temperature},
    {"just above absolute zero",
     with(star_at(30), [](AltitudeRequest& q) { q.temperature_c = -272.9; }),
     AltitudeFault::bad_temperature},
    {"the Sun's lower limb read at 90 degrees",
     with(star_at(90),
          [](AltitudeRequest& q) {
            q.body = CorrectionClass::sun;
            q.sd = 0.26;
          }),
     AltitudeFault::above_zenith},
    {"a star read at 120 degrees off the sea horizon", star_at(120),
     AltitudeFault::sea_horizon_reading},
    {"a star read at 90 degrees with the index error taking it past",
     with(star_at(90), [](AltitudeRequest& q) { q.index_error = -5; }),
     AltitudeFault::above_zenith},
    {"the Sun's limb without SD",
     with(star_at(30), [](AltitudeRequest& q) { q.body = CorrectionClass::sun; }),
     AltitudeFault::missing_sd},
    {"the Moon without HP",
     with(star_at(30),
          [](AltitudeRequest& q) {
            q.body = CorrectionClass::moon;
            q.sd = 0.25;
          }),
     AltitudeFault::missing_hp},
    {"Mars without HP",
     with(star_at(30), [](AltitudeRequest& q) { q.body = CorrectionClass::mars; }),
     AltitudeFault::missing_hp},
};

TEST(AltitudeFaults, EachIsReportedAsAValue) {
  for (const FaultCase& c : kFaults) {
    const AltitudeResult r = correct_altitude(c.request);
    EXPECT_EQ(r.fault, c.fault) << c.what;
    EXPECT_FALSE(fault_message(r.fault).empty()) << c.what;
  }
}

TEST(AltitudeFaults, HoNeverPassesTheZenith) {
  // A star at 90 degrees loses only its tiny refraction; the inverse finds
  // it, and refuses an Ho past the zenith.
  const AltitudeResult r = correct_altitude(star_at(90));
  ASSERT_TRUE(r.ok());
  EXPECT_LE(r.steps.ho, 90);
  const AltitudeResult at = sextant_altitude_for(star_at(0), 90);
  ASSERT_TRUE(at.ok()) << fault_message(at.fault);
  EXPECT_NEAR(at.steps.ho, 90, 1e-9);
  EXPECT_EQ(sextant_altitude_for(star_at(0), 90.1).fault, AltitudeFault::above_zenith);
}

TEST(AltitudeFaults, TheLowestAltitudesStillCorrect) {
  // Exactly -1 degree apparent, and the Sun's centre needs no SD.
  AltitudeRequest q = star_at(-1);
  q.body = CorrectionClass::sun;
  q.limb = Limb::center;
  const AltitudeResult r = correct_altitude(q);
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r.steps.sd.has_value());
  EXPECT_GT(minutes(-r.steps.refraction), 40);  // about 47.6'
}

// Ho to Hs and back, for each body class and horizon.
struct RoundTrip {
  const char* what;
  AltitudeRequest request;
};

AltitudeRequest sight(CorrectionClass body, Limb limb, double eye, bool artificial) {
  AltitudeRequest q;
  q.body = body;
  q.limb = limb;
  q.eye_height_m = eye;
  q.artificial_horizon = artificial;
  q.index_error = -1.3;
  q.sd = 16.1 / 60;
  q.hp = body == CorrectionClass::moon ? 58.7 / 60 : 0.3 / 60;
  if (body == CorrectionClass::moon) q.sd = 0.2725 * *q.hp;
  return q;
}

const RoundTrip kRoundTrips[] = {
    {"star", sight(CorrectionClass::star, Limb::center, 3, false)},
    {"Sun lower", sight(CorrectionClass::sun, Limb::lower, 12, false)},
    {"Sun upper, warm", with(sight(CorrectionClass::sun, Limb::upper, 2, false),
                             [](AltitudeRequest& q) { q.temperature_c = 35; })},
    {"Moon lower", sight(CorrectionClass::moon, Limb::lower, 6, false)},
    {"Moon upper", sight(CorrectionClass::moon, Limb::upper, 6, false)},
    {"Venus", sight(CorrectionClass::venus, Limb::center, 4, false)},
    {"Jupiter", sight(CorrectionClass::other_planet, Limb::center, 25, false)},
    {"Sun in an artificial horizon", sight(CorrectionClass::sun, Limb::lower, 0, true)},
};

TEST(Inverse, HoToHsAndBackAgain) {
  const double kHo[] = {-0.5, 0, 0.4, 3, 10, 25.5, 45, 70, 88.9};
  for (const RoundTrip& c : kRoundTrips) {
    for (const double ho : kHo) {
      // The reading of an artificial horizon is never negative.
      if (c.request.artificial_horizon && ho < 1) continue;
      const AltitudeResult back = sextant_altitude_for(c.request, ho);
      ASSERT_TRUE(back.ok()) << c.what << " Ho " << ho << ": " << fault_message(back.fault);
      AltitudeRequest q = c.request;
      q.hs = back.steps.hs;
      const AltitudeResult forward = correct_altitude(q);
      ASSERT_TRUE(forward.ok());
      EXPECT_NEAR(minutes(forward.steps.ho), minutes(ho), 0.01) << c.what << " Ho " << ho;
    }
  }
}

TEST(Inverse, BelowTheRangeIsAFault) {
  EXPECT_EQ(sextant_altitude_for(star_at(0), -3).fault, AltitudeFault::below_refraction_range);
  AltitudeRequest q = star_at(0);
  q.eye_height_m = -2;
  EXPECT_EQ(sextant_altitude_for(q, 30).fault, AltitudeFault::negative_eye_height);
}

// The book's correction tables, worked by the same corrections, against the
// printed tables above and the Moon's vector computation.
const CriticalEntry& entry_at(const std::vector<CriticalEntry>& table, double x) {
  for (const CriticalEntry& e : table) {
    if (x >= e.from && x < e.to) return e;
  }
  return table.back();
}

// Both the printed and the book's values are rounded to tenths: they may
// differ by one tenth, never more.
constexpr double kBothRounded = kTableTolerance + 1e-9;

TEST(CorrectionTables, MatchThePrintedTables) {
  const CorrectionTables t = compute_correction_tables({kWinterSd, kSummerSd});
  for (const auto* table : {&t.sun_lower_winter, &t.sun_upper_winter, &t.sun_lower_summer,
                            &t.sun_upper_summer, &t.stars, &t.dip}) {
    ASSERT_FALSE(table->empty());
    for (std::size_t i = 1; i < table->size(); ++i) {
      // Contiguous, each line a tenth from the last.
      EXPECT_DOUBLE_EQ((*table)[i].from, (*table)[i - 1].to);
      EXPECT_NEAR(std::fabs((*table)[i].value - (*table)[i - 1].value), 0.1, 1e-9);
    }
  }
  EXPECT_DOUBLE_EQ(t.stars.front().from, 10);
  EXPECT_DOUBLE_EQ(t.stars.back().to, 90);
  for (const CriticalRow& row : kStarTable)
    EXPECT_NEAR(entry_at(t.stars, middle(row)).value, row.corr, kBothRounded) << interval(row);
  auto sun = [&](const SunRow* rows, std::size_t n, const std::vector<CriticalEntry>& lower,
                 const std::vector<CriticalEntry>& upper, const char* season) {
    for (std::size_t i = 0; i < n; ++i) {
      const CriticalRow span{rows[i].from_deg, rows[i].from_min, rows[i].to_deg, rows[i].to_min, 0};
      if (middle(span) < 10) continue;  // the low altitudes' table
      EXPECT_NEAR(entry_at(lower, middle(span)).value, rows[i].lower, kBothRounded)
          << season << " lower " << interval(span);
      EXPECT_NEAR(entry_at(upper, middle(span)).value, rows[i].upper, kBothRounded)
          << season << " upper " << interval(span);
    }
  };
  sun(kSunWinter, std::size(kSunWinter), t.sun_lower_winter, t.sun_upper_winter, "Oct-Mar");
  sun(kSunSummer, std::size(kSunSummer), t.sun_lower_summer, t.sun_upper_summer, "Apr-Sep");
  for (const DipCase& c : kDipTable) {
    const double metres = c.feet ? c.height * 0.3048 : c.height;
    if (metres < 1 || metres >= 30) continue;
    EXPECT_NEAR(entry_at(t.dip, metres).value, -c.dip, kBothRounded) << metres << " m";
  }
  ASSERT_EQ(t.low.size(), 60u);
  EXPECT_NEAR(t.low.front().star, -33.8, kTableTolerance);
}

TEST(CorrectionTables, TheMoonsAgreeWithTheVectorComputation) {
  const CorrectionTables t = compute_correction_tables({kWinterSd, kSummerSd});
  for (const MoonRow& row : t.moon) {
    if (row.ha < 3) continue;  // where refraction's own formula is steepest, the loop above
    for (int c : {0, 7, kTableMoonHpCount - 1}) {
      const double hp = moon_table_hp(c) / 60;
      const double sd = std::asin(0.2725 * std::sin(hp * kRad)) / kRad;
      for (const Limb limb : {Limb::lower, Limb::upper}) {
        const double total = limb == Limb::lower ? row.lower[c] : row.upper[c];
        const double ho = row.ha + total / 60;
        EXPECT_NEAR(minutes(moon_apparent_altitude(ho, hp, sd, limb)), minutes(row.ha), 0.05)
            << "Ha " << row.ha << " HP " << moon_table_hp(c)
            << (limb == Limb::lower ? " lower" : " upper");
      }
    }
  }
}

TEST(CorrectionTables, TheWeathersCorrectionScalesRefraction) {
  const CorrectionTables t = compute_correction_tables({kWinterSd, kSummerSd});
  for (const WeatherRow& row : t.weather) {
    const double r0 = 0.0167 / std::tan((row.ha + 7.32 / (row.ha + 4.32)) * kRad) * 60;
    for (std::size_t i = 0; i < std::size(kTableTemperatures); ++i) {
      // The weather factor, 1 in the standard air: (P / 1010) (283 / (T + 273)).
      const double f = kStandardPressureHpa / 1010 * 283 / (kTableTemperatures[i] + 273);
      EXPECT_NEAR(row.by_temperature[i], -(f - 1) * r0, 0.01) << row.ha << " " << i;
    }
    for (std::size_t i = 0; i < std::size(kTablePressures); ++i) {
      const double f = kTablePressures[i] / 1010 * 283 / (kStandardTemperatureC + 273);
      EXPECT_NEAR(row.by_pressure[i], -(f - 1) * r0, 0.01) << row.ha << " " << i;
    }
  }
}

}  // namespace
}  // namespace karvelo
