// Latitude by Polaris closed from true positions over a day of hour angle:
// the exact solution returns the true latitude, and the table method keeps
// to it within what the series it stands on leaves out (0.025' from 2010,
// up to 0.08' in 1900, when Polaris stood farther from the pole).
#include "fix/polaris.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "fix/fix.h"

namespace karvelo {
namespace {

almanac::Moment at(const char* text) {
  const almanac::TimeParse t = almanac::parse_time(text);
  EXPECT_EQ(t.error, "") << text;
  return almanac::moment_from_utc(t.utc);
}

AltitudeRequest conditions() {
  AltitudeRequest q;
  q.body = CorrectionClass::star;
  q.limb = Limb::center;
  q.index_error = -0.8;
  q.eye_height_m = 6;
  q.pressure_hpa = 1025;
  return q;
}

// The reading of Polaris from the true position.
double hs_from(GeoPoint truth, const almanac::Moment& m) {
  const almanac::Position p = almanac::star_position(0, m);
  const AltitudeResult hs =
      sextant_altitude_for(conditions(), altitude_azimuth(truth, p.gha, p.dec).hc);
  EXPECT_TRUE(hs.ok());
  return hs.steps.hs;
}

TEST(Polaris, ExactAndTableLatitudesOverADayOfHourAngle) {
  // Every 40 minutes of a day (a turn of LHA and more), from 2 to 70 N, in
  // January and in August (the month's term a2 either way); the DR 25'
  // south of the truth.
  const char* days[] = {"2024-01-20T00:00Z", "2031-08-05T00:00Z"};
  const double lats[] = {2, 25, 48, 62, 70};
  double worst_table = 0;
  for (const char* start : days) {
    for (const double lat : lats) {
      for (int step = 0; step < 37; ++step) {
        const almanac::Moment m = almanac::later(at(start), step * 2400.0);
        const GeoPoint truth{lat, -38.5};
        PolarisRequest q{m, {lat - 25.0 / 60, truth.lon}, conditions()};
        q.sextant.hs = hs_from(truth, m);
        const PolarisResult r = compute_polaris(q);
        ASSERT_TRUE(r.ok()) << start << " " << lat << " " << step;
        EXPECT_NEAR(r.lat, lat, 0.01 / 60) << start << " " << lat << " " << step;
        const almanac::Position p = almanac::star_position(0, m);
        EXPECT_NEAR(r.zn, altitude_azimuth(truth, p.gha, p.dec).zn, 0.01);
        EXPECT_NEAR(r.difference_min, (r.table.lat - r.lat) * 60, 1e-9);
        worst_table = std::max(worst_table, std::fabs(r.table.lat - lat) * 60);
        // Each term as the tables print it: a0 0 to 2 degrees, a1 and a2
        // under 1.2'.
        EXPECT_GE(r.table.a0, 0);
        EXPECT_LE(r.table.a0, 120);
        EXPECT_GE(r.table.a1, 0);
        EXPECT_LE(r.table.a1, 1.2);
        EXPECT_GE(r.table.a2, 0);
        EXPECT_LE(r.table.a2, 1.2);
      }
    }
  }
  EXPECT_LT(worst_table, 0.05);
}

TEST(Polaris, TheTablesWayKeepsToItsStatedBoundInEachEra) {
  // The series leaves out terms in the cube of Polaris's polar distance,
  // which shrinks from 1.2 degrees in 1900 to 0.46 in 2100: the table's
  // latitude keeps within 0.08' of the exact one back to 1900, 0.05' from
  // 1950, 0.03' from 1990 and 0.025' from 2010, over a day of LHA from the
  // equator to 70 N in January and August, the DR on the latitude.
  struct Era {
    int year;
    double bound;  // minutes
  };
  const Era eras[] = {{1901, 0.08},  {1950, 0.05},  {1990, 0.03},
                      {2010, 0.025}, {2024, 0.025}, {2100, 0.025}};
  for (const Era& e : eras) {
    double worst = 0;
    for (const char* month : {"-01-20T00:00Z", "-08-05T00:00Z"}) {
      const std::string start = std::to_string(e.year) + month;
      for (const double lat : {5.0, 30.0, 50.0, 62.0, 70.0}) {
        for (int step = 0; step < 73; ++step) {
          const almanac::Moment m = almanac::later(at(start.c_str()), step * 1200.0);
          const GeoPoint truth{lat, -38.5};
          PolarisRequest q{m, truth, conditions()};
          q.sextant.hs = hs_from(truth, m);
          const PolarisResult r = compute_polaris(q);
          ASSERT_TRUE(r.ok()) << start << " " << lat << " " << step;
          worst = std::max(worst, std::fabs(r.difference_min));
        }
      }
    }
    EXPECT_LT(worst, e.bound) << e.year;
  }
}

// A DR at the pole has tan L without end: the table's way is worked as
// from a DR 6' short of it, finite and within a degree of the exact
// latitude, where it gave a latitude of some 1e13 degrees.
TEST(Polaris, ADrAtThePoleGivesTheTablesWayAFiniteLatitude) {
  const almanac::Moment m = at("2024-06-02T01:10:00Z");
  const GeoPoint truth{89.5, 180};
  PolarisRequest q{m, {90, 180}, conditions()};
  q.sextant.hs = hs_from(truth, m);
  const PolarisResult r = compute_polaris(q);
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(std::isfinite(r.table.a1));
  EXPECT_NEAR(r.table.lat, r.lat, 1.0);
}

TEST(Polaris, BelowTheHorizonAtTheDrIsRefused) {
  PolarisRequest q{at("2024-01-20T00:00Z"), {-20, 10}, conditions()};
  q.sextant.hs = 5;
  EXPECT_EQ(compute_polaris(q).fault, PolarisFault::below_horizon);
  q.dr = {40, 10};
  q.sextant.hs = -5;
  EXPECT_EQ(compute_polaris(q).fault, PolarisFault::altitude);
}

}  // namespace
}  // namespace karvelo
