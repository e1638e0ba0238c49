// Fixes from synthetic sights: a true track, the bodies' exact altitudes
// from it computed here with vectors, a DR 20 NM away, and the fix must come
// back to the true position. Reduced rows against a least-squares solution
// worked here independently.
#include "fix/fix.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/angles.h"

namespace karvelo {
namespace {

constexpr double kRad = std::numbers::pi / 180;
constexpr double kFixTolerance = 0.2;  // nautical miles

// --- The test's own spherical geometry, independent of the code under test.

using Vec = std::array<double, 3>;

Vec unit(double lat, double lon) {
  return {std::cos(lat * kRad) * std::cos(lon * kRad), std::cos(lat * kRad) * std::sin(lon * kRad),
          std::sin(lat * kRad)};
}

double dot(const Vec& a, const Vec& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Great-circle distance in nautical miles.
double distance_nm(GeoPoint a, GeoPoint b) {
  const double c = std::clamp(dot(unit(a.lat, a.lon), unit(b.lat, b.lon)), -1.0, 1.0);
  return std::acos(c) / kRad * 60;
}

// The altitude of a body from its geographical position (latitude dec,
// longitude -GHA): 90 degrees less the zenith distance.
double true_altitude(GeoPoint observer, double gha, double dec) {
  const double c = dot(unit(observer.lat, observer.lon), unit(dec, -gha));
  return 90 - std::acos(std::clamp(c, -1.0, 1.0)) / kRad;
}

// A body placed at a given altitude and azimuth from an observer: its
// geographical position lies 90 - h away on the great circle of bearing zn.
struct Body {
  double gha;
  double dec;
};

Body body_at(GeoPoint o, double zn, double h) {
  const double d = (90 - h) * kRad;
  const double la = o.lat * kRad;
  const double lat =
      std::asin(std::sin(la) * std::cos(d) + std::cos(la) * std::sin(d) * std::cos(zn * kRad));
  const double lon = o.lon * kRad + std::atan2(std::sin(zn * kRad) * std::sin(d) * std::cos(la),
                                               std::cos(d) - std::sin(la) * std::sin(lat));
  double gha = std::fmod(-lon / kRad, 360.0);
  if (gha < 0) gha += 360;
  return {gha, lat / kRad};
}

// The true track: Mercator sailing from the position at time 0.
GeoPoint sailed(GeoPoint p, double course, double knots, double seconds) {
  const double dist = knots * seconds / 3600 / 60;  // degrees
  const double lat2 = p.lat + dist * std::cos(course * kRad);
  const auto merc = [](double lat) {
    return std::log(std::tan(std::numbers::pi / 4 + lat * kRad / 2));
  };
  const double dpsi = merc(lat2) - merc(p.lat);
  const double q = std::fabs(dpsi) > 1e-12 ? (lat2 - p.lat) * kRad / dpsi : std::cos(p.lat * kRad);
  double lon = p.lon + dist * std::sin(course * kRad) / q;
  if (lon > 180) lon -= 360;
  if (lon <= -180) lon += 360;
  return {lat2, lon};
}

// A scenario: the true position at the fix time (time 0), the vessel's
// course and speed, and the sights as (time, azimuth, altitude) seen from
// the true position at that time, or as a body with fixed GHA rate.
struct Shot {
  const char* label;
  double time;  // seconds, 0 the fix
  double zn;
  double h;
};

struct Scenario {
  const char* what;
  GeoPoint truth;  // at time 0
  double course;
  double speed;
  std::vector<Shot> shots;
};

// The DR at the fix time, 20 NM from the truth on a bearing of 040.
FixRequest request_for(const Scenario& s, std::vector<Sight> sights) {
  FixRequest q;
  q.track.dr = sailed(s.truth, 40, 20, 3600);  // 20 NM: an hour at 20 kn
  q.track.time = 0;
  q.track.course = s.course;
  q.track.speed = s.speed;
  q.sights = std::move(sights);
  q.time = 0;
  return q;
}

std::vector<Sight> sights_for(const Scenario& s) {
  std::vector<Sight> out;
  for (const Shot& shot : s.shots) {
    const GeoPoint there = sailed(s.truth, s.course, s.speed, shot.time);
    const Body b = body_at(there, shot.zn, shot.h);
    out.push_back({shot.label, shot.time, b.gha, b.dec, true_altitude(there, b.gha, b.dec), {}});
  }
  return out;
}

const Scenario kScenarios[] = {
    {"three stars at twilight",
     {40.3, -30.6},
     60,
     12,
     {{"Vega", -900, 40, 35}, {"Arcturus", -420, 155, 50}, {"Regulus", 0, 275, 25}}},
    {"two lines", {-33.7, 18.2}, 200, 9, {{"Sirius", -300, 95, 60}, {"Canopus", 0, 200, 45}}},
    {"across Greenwich",
     {49.9, 0.05},
     270,
     15,
     {{"Capella", -1200, 20, 40}, {"Aldebaran", -600, 130, 30}, {"Rigel", 0, 235, 22}}},
    {"across the date line",
     {-12.4, 179.95},
     85,
     18,
     {{"Achernar", -1800, 170, 50}, {"Fomalhaut", -900, 250, 40}, {"Hamal", 0, 10, 30}}},
    {"at 70 degrees north",
     {70.2, 25.3},
     30,
     10,
     {{"Kochab", -600, 350, 55}, {"Capella", -300, 100, 40}, {"Vega", 0, 230, 30}}},
};

TEST(Fix, SyntheticSightsComeBackToTheTruePosition) {
  for (const Scenario& s : kScenarios) {
    const FixResult r = compute_fix(request_for(s, sights_for(s)));
    ASSERT_TRUE(r.ok()) << s.what << ": " << fault_message(r.fault);
    EXPECT_LT(distance_nm(r.position, s.truth), kFixTolerance) << s.what;
    EXPECT_NEAR(r.from_dr.distance_nm, 20, kFixTolerance) << s.what;
    EXPECT_NEAR(r.from_dr.course, 220, 1) << s.what;
    EXPECT_LT(r.rms_nm, 0.05) << s.what;
    EXPECT_EQ(r.ellipse.has_value(), s.shots.size() >= 3) << s.what;
    for (const ReducedSight& rs : r.sights) {
      // The table way from the DR: a whole-degree AP latitude and LHA.
      EXPECT_EQ(rs.reduction.ap.ap_lat, std::round(rs.dr.lat)) << s.what;
      EXPECT_NEAR(rs.reduction.ap.ap_lha, std::round(rs.reduction.ap.ap_lha), 1e-9) << s.what;
      EXPECT_NEAR(rs.residual_nm, 0, 0.05) << s.what << " " << rs.sight.label;
    }
  }
}

TEST(Fix, RunningFixOfTheSunAtThreeTimes) {
  // The Sun at declination 10°N, its GHA running 15° an hour; the vessel
  // on 270 at 10 kn from 35°N 20°W at the fix (16:30 UT, time 0).
  const GeoPoint truth{35, -20};
  const double course = 270, speed = 10;
  std::vector<Sight> sights;
  for (const double hours : {-6.0, -3.0, 0.0}) {
    const double seconds = hours * 3600;
    const double gha = 67.5 + 15 * hours;  // 10:30, 13:30 and 16:30 UT
    const GeoPoint there = sailed(truth, course, speed, seconds);
    sights.push_back(
        {"Sun", seconds, gha < 0 ? gha + 360 : gha, 10, true_altitude(there, gha, 10), {}});
  }
  const Scenario s{"Sun", truth, course, speed, {}};
  const FixResult r = compute_fix(request_for(s, sights));
  ASSERT_TRUE(r.ok()) << fault_message(r.fault);
  EXPECT_LT(distance_nm(r.position, truth), kFixTolerance);
  ASSERT_TRUE(r.ellipse.has_value());
  // The morning line advanced 60 NM along 270 with its AP.
  const CourseDistance run = rhumb_between(
      {r.sights[0].reduction.ap.ap_lat, signed_degrees(r.sights[0].reduction.ap.ap_lon)},
      r.sights[0].ap_at_fix);
  EXPECT_NEAR(run.distance_nm, 60, 1e-6);
  EXPECT_NEAR(run.course, 270, 1e-6);
}

TEST(Fix, NearParallelLinesWarnButStillFix) {
  const Scenario s{
      "near-parallel", {20.5, -60.2}, 0, 0, {{"Spica", -120, 80, 40}, {"Procyon", 0, 100, 35}}};
  const FixResult r = compute_fix(request_for(s, sights_for(s)));
  ASSERT_TRUE(r.ok());
  EXPECT_LT(distance_nm(r.position, s.truth), kFixTolerance);
  EXPECT_NEAR(r.crossing_angle, 20, 0.5);
  ASSERT_FALSE(r.warnings.empty());
  bool shallow = false;
  for (const FixWarning& w : r.warnings) {
    if (w.kind == FixWarningKind::shallow_crossing) {
      shallow = true;
      EXPECT_EQ(w.sight, 0u);
      EXPECT_EQ(w.other, 1u);
    }
  }
  EXPECT_TRUE(shallow);
}

TEST(Fix, WideCrossingsGiveNoCrossingWarning) {
  const FixResult r = compute_fix(request_for(kScenarios[0], sights_for(kScenarios[0])));
  ASSERT_TRUE(r.ok());
  EXPECT_GT(r.crossing_angle, 60);
  for (const FixWarning& w : r.warnings)
    EXPECT_NE(w.kind, FixWarningKind::shallow_crossing);
}

// --- Reduced rows, the vessel at rest: four stars with errors in Ho.

struct Row {
  const char* label;
  double zn, h, error_min;  // the error added to the exact Ho, minutes
};

const Row kRows[] = {{"Deneb", 45, 40, 1.0},
                     {"Altair", 140, 55, -0.6},
                     {"Antares", 210, 25, 0.8},
                     {"Arcturus", 280, 35, -1.2}};

struct Worked {
  FixRequest request;
  GeoPoint truth;
};

Worked reduced_rows(double outlier_min) {
  const GeoPoint truth{-5.6, 140.9};
  FixRequest q;
  q.track.dr = {-5.4, 141.15};
  q.track.time = 0;
  int i = 0;
  for (const Row& row : kRows) {
    const Body b = body_at(truth, row.zn, row.h);
    const double err = row.error_min + (i++ == 0 ? outlier_min : 0);
    q.sights.push_back(
        {row.label, 0, b.gha, b.dec, true_altitude(truth, b.gha, b.dec) + err / 60, {}});
  }
  return {q, truth};
}

// The least squares worked here by Gauss-Newton on latitude and longitude
// in degrees, the derivatives taken numerically from the vector altitude.
struct Solved {
  GeoPoint fix;
  std::vector<double> residual_nm;  // Hc - Ho at the fix
  double nn, ne, ee;                // covariance of the fix, NM^2
};

Solved solve_here(const FixRequest& q) {
  GeoPoint x = q.track.dr;
  const double h = 1e-6;
  const std::size_t n = q.sights.size();
  for (int round = 0; round < 50; ++round) {
    double a = 0, b = 0, c = 0, d = 0, e = 0;
    for (const Sight& s : q.sights) {
      const double f = (s.ho - true_altitude(x, s.gha, s.dec)) * 60;  // NM toward
      const double dn = (true_altitude({x.lat + h, x.lon}, s.gha, s.dec) -
                         true_altitude({x.lat - h, x.lon}, s.gha, s.dec)) /
                        (2 * h);
      const double de = (true_altitude({x.lat, x.lon + h}, s.gha, s.dec) -
                         true_altitude({x.lat, x.lon - h}, s.gha, s.dec)) /
                        (2 * h);
      a += dn * dn;
      b += dn * de;
      c += de * de;
      d += dn * f / 60;
      e += de * f / 60;
    }
    const double g = a * c - b * b;
    const double dlat = (c * d - b * e) / g, dlon = (a * e - b * d) / g;
    x = {x.lat + dlat, x.lon + dlon};
    if (std::hypot(dlat, dlon) < 1e-12) break;
  }
  Solved out{x, {}, 0, 0, 0};
  double a = 0, b = 0, c = 0, sum = 0;
  const double cl = std::cos(x.lat * kRad);
  for (const Sight& s : q.sights) {
    const double r = (true_altitude(x, s.gha, s.dec) - s.ho) * 60;
    out.residual_nm.push_back(r);
    sum += r * r;
    // Derivatives per nautical mile north and east.
    const double dn = (true_altitude({x.lat + h, x.lon}, s.gha, s.dec) -
                       true_altitude({x.lat - h, x.lon}, s.gha, s.dec)) /
                      (2 * h);
    const double de = (true_altitude({x.lat, x.lon + h}, s.gha, s.dec) -
                       true_altitude({x.lat, x.lon - h}, s.gha, s.dec)) /
                      (2 * h) / cl;
    a += dn * dn;
    b += dn * de;
    c += de * de;
  }
  const double s2 = sum / static_cast<double>(n - 2), g = a * c - b * b;
  out.nn = s2 * c / g;
  out.ee = s2 * a / g;
  out.ne = -s2 * b / g;
  return out;
}

TEST(Fix, ReducedRowsGiveTheLeastSquaresSolution) {
  const Worked w = reduced_rows(0);
  const FixResult r = compute_fix(w.request);
  ASSERT_TRUE(r.ok());
  const Solved want = solve_here(w.request);
  EXPECT_LT(distance_nm(r.position, want.fix), 0.01);
  double sum = 0;
  for (std::size_t i = 0; i < r.sights.size(); ++i) {
    EXPECT_NEAR(r.sights[i].residual_nm, want.residual_nm[i], 0.01) << r.sights[i].sight.label;
    sum += want.residual_nm[i] * want.residual_nm[i];
  }
  EXPECT_NEAR(r.rms_nm, std::sqrt(sum / 4), 0.01);
  // The ellipse from the covariance's eigenvalues, scaled to 95 %.
  ASSERT_TRUE(r.ellipse.has_value());
  const double mean = (want.nn + want.ee) / 2;
  const double spread = std::hypot((want.nn - want.ee) / 2, want.ne);
  EXPECT_NEAR(r.ellipse->major_nm, std::sqrt(5.991 * (mean + spread)), 0.01 * r.ellipse->major_nm);
  EXPECT_NEAR(r.ellipse->minor_nm, std::sqrt(5.991 * (mean - spread)), 0.01 * r.ellipse->minor_nm);
  // The major axis: the eigenvector (ne, lambda - nn) of the larger eigenvalue.
  double axis = std::atan2(mean + spread - want.nn, want.ne) / kRad;
  axis = std::fmod(axis + 360, 180);
  EXPECT_NEAR(r.ellipse->orientation, axis, 0.5);
}

TEST(Fix, TheFirstEstimateCrossesTheTableLines) {
  // The lines of the table reductions, each from its AP along its Zn,
  // crossed by least squares on the mid-latitude plane about the DR.
  const Worked w = reduced_rows(0);
  const FixResult r = compute_fix(w.request);
  ASSERT_TRUE(r.ok());
  const GeoPoint o = w.request.track.dr;
  double mtm[2][2] = {{0, 0}, {0, 0}}, mtp[2] = {0, 0};
  for (const ReducedSight& rs : r.sights) {
    const double ap_lat = rs.reduction.ap.ap_lat;
    const double ap_lon = signed_degrees(rs.reduction.ap.ap_lon);
    const double north = (ap_lat - o.lat) * 60;
    const double east = (ap_lon - o.lon) * 60 * std::cos((ap_lat + o.lat) / 2 * kRad);
    const double u[2] = {std::cos(rs.reduction.zn * kRad), std::sin(rs.reduction.zn * kRad)};
    // The line: u . (x - ap) = -(Hc - Ho).
    const double p = -rs.reduction.intercept * 60 + u[0] * north + u[1] * east;
    for (int i = 0; i < 2; ++i) {
      mtp[i] += u[i] * p;
      for (int j = 0; j < 2; ++j)
        mtm[i][j] += u[i] * u[j];
    }
  }
  const double det = mtm[0][0] * mtm[1][1] - mtm[0][1] * mtm[1][0];
  const double north = (mtm[1][1] * mtp[0] - mtm[0][1] * mtp[1]) / det;
  const double east = (mtm[0][0] * mtp[1] - mtm[1][0] * mtp[0]) / det;
  const double lat = o.lat + north / 60;
  const double lon = o.lon + east / 60 / std::cos((o.lat + lat) / 2 * kRad);
  EXPECT_NEAR(r.first_estimate.lat, lat, 1e-9);
  EXPECT_NEAR(r.first_estimate.lon, lon, 1e-9);
  // And the iteration moved on from it to the exact solution.
  EXPECT_GT(r.rounds, 1);
}

TEST(Fix, AnOutlierIsNamed) {
  const FixResult r = compute_fix(reduced_rows(20).request);
  ASSERT_TRUE(r.ok());
  bool named = false;
  for (const FixWarning& w : r.warnings) {
    if (w.kind == FixWarningKind::large_residual && w.sight == 0) named = true;
  }
  EXPECT_TRUE(named);
}

TEST(Fix, LargeInterceptsAreWarnedOf) {
  Worked w = reduced_rows(0);
  w.request.track.dr = {-4.9, 141.4};  // some 50 NM from the truth
  const FixResult r = compute_fix(w.request);
  ASSERT_TRUE(r.ok());
  EXPECT_LT(distance_nm(r.position, solve_here(w.request).fix), 0.01);
  bool warned = false;
  for (const FixWarning& warning : r.warnings) {
    if (warning.kind == FixWarningKind::large_intercept) warned = true;
  }
  EXPECT_TRUE(warned);
}

TEST(Fix, FaultsAreValues) {
  Worked w = reduced_rows(0);
  FixRequest one = w.request;
  one.sights.resize(1);
  EXPECT_EQ(compute_fix(one).fault, FixFault::too_few_lines);

  FixRequest below = w.request;
  const Body under = body_at(w.truth, 90, -5);
  below.sights.push_back({"low", 0, under.gha, under.dec, -5, {}});
  const FixResult low = compute_fix(below);
  EXPECT_EQ(low.fault, FixFault::below_horizon);
  EXPECT_EQ(low.fault_sight, 4u);

  FixRequest parallel = w.request;
  parallel.sights.resize(2);
  parallel.sights[1] = parallel.sights[0];
  EXPECT_EQ(compute_fix(parallel).fault, FixFault::parallel_lines);
  for (const FixFault f : {FixFault::too_few_lines, FixFault::below_horizon,
                           FixFault::parallel_lines, FixFault::no_convergence}) {
    EXPECT_FALSE(fault_message(f).empty());
  }
}

TEST(Fix, EachSightsHcCarriesTheDsdCorrection) {
  // The Sun at 2024-06-02 16:20 UT from 10 N 70 W: GHA 65°28.3', Dec
  // 22°18.5' N, the AP 10 N 70°28.3' W. The table's Hc 77°04.6', d
  // correction -17.2' and dsd correction +0.1' make 76°47.5', as the
  // intercept screen shows it; the exact altitude at the AP is 76°47.53'.
  // Without the dsd correction it is 76°47.4', a tenth and more out.
  FixRequest q;
  q.track.dr = {10, -70};
  const double gha = 65 + 28.3 / 60, dec = 22 + 18.5 / 60;
  q.sights.push_back({"Sun", 0, gha, dec, 74.5, std::nullopt});
  q.sights.push_back({"Sun", 0, gha + 45, dec, 40, std::nullopt});
  const FixResult r = compute_fix(q);
  ASSERT_TRUE(r.ok());
  const TableReduction& first = r.sights[0].reduction;
  EXPECT_NEAR(first.ap.ap_lon, -(70 + 28.3 / 60), 1e-9);
  const double exact = true_altitude({first.ap.ap_lat, first.ap.ap_lon}, gha, dec);
  EXPECT_NEAR(first.hc * 60, exact * 60, 0.05);
  EXPECT_NEAR(first.hc * 60, (76 * 60 + 47.5), 1e-6);
  EXPECT_NEAR(first.intercept * 60, (76 * 60 + 47.5) - 74.5 * 60, 1e-6);
}

TEST(Fix, TheFixTimeDefaultsToTheLatestSight) {
  Scenario s = kScenarios[0];
  FixRequest q = request_for(s, sights_for(s));
  q.time.reset();
  std::swap(q.sights[0], q.sights[2]);  // the latest no longer last
  const FixResult r = compute_fix(q);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.time, 0);
  EXPECT_LT(distance_nm(r.position, s.truth), kFixTolerance);
}

}  // namespace
}  // namespace karvelo
