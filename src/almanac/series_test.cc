#include "almanac/series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace karvelo::almanac::detail {
namespace {

int fills = 0;

// A polynomial of degree 7 in days / 1000, and its negation.
double polynomial(double days) {
  const double u = days / 1000;
  double value = 0;
  for (const double c : {0.3, -1.1, 0.7, 2.0, -0.4, 0.05, 0.9, -0.2})
    value = value * u + c;
  return value;
}

void fill_polynomial(double, double days, double* out) {
  ++fills;
  out[0] = polynomial(days);
  out[1] = -polynomial(days);
}

TEST(SegmentedSeries, APolynomialBelowTheNodesIsReadBackEverywhere) {
  // Eight nodes hold a degree-7 polynomial exactly: anything else is the
  // series' own fault (a segment's middle or half-span mislaid, c0 not
  // halved, the wrong segment for a negative day or one on a boundary).
  SegmentedSeries s(2, 8, 8, fill_polynomial);
  for (const double days :
       {-36524.25, -8.0, -1e-9, 0.0, 1e-9, 3.7, 7.999999, 8.0, 8.000001, 16.5, 1000.0, 36524.75}) {
    double out[2];
    s.at(days, out);
    const double want = polynomial(days);
    EXPECT_NEAR(out[0], want, 1e-12 * (1 + std::fabs(want))) << days;
    EXPECT_NEAR(out[1], -want, 1e-12 * (1 + std::fabs(want))) << days;
  }
}

TEST(SegmentedSeries, KeepsTheLastSegmentsAndMakesAnyOtherAgainToTheSameBits) {
  SegmentedSeries s(2, 8, 8, fill_polynomial, 2);
  double first[2], again[2];
  fills = 0;
  s.at(1, first);
  s.at(5, again);  // the same segment
  EXPECT_EQ(fills, 8);
  s.at(9, again);  // a second: both kept
  s.at(2, again);
  EXPECT_EQ(fills, 16);
  s.at(17, again);  // a third lets go of the one used least lately (8..16)
  s.at(3, again);
  EXPECT_EQ(fills, 24);
  s.at(10, again);  // made again
  EXPECT_EQ(fills, 32);
  s.at(25, again);
  s.at(33, again);
  s.at(1, again);
  EXPECT_EQ(again[0], first[0]);
  EXPECT_EQ(again[1], first[1]);
}

// cos(w t), days.
constexpr double kRate = 0.9;
void fill_cosine(double, double days, double* out) {
  out[0] = std::cos(kRate * days);
}

TEST(SegmentedSeries, ASinusoidsErrorAtItsWorstPointStandsAtTheBound) {
  // Interpolation at n Chebyshev points of a segment of half-span h errs
  // by at most (w h)^n / (2^(n-1) n!) for cos(w t); the worst point of the
  // segment, found on a fine scan, stands within that and near it (a
  // series on other points, or a coefficient wrong, errs far more).
  constexpr std::size_t n = 10;
  constexpr double span = 8, h = span / 2;
  SegmentedSeries s(1, span, n, fill_cosine);
  double bound = std::pow(kRate * h, n) / std::pow(2.0, n - 1);
  for (std::size_t k = 2; k <= n; ++k)
    bound /= static_cast<double>(k);
  double worst = 0, worst_at = 0;
  for (int i = 0; i <= 8000; ++i) {
    const double days = 8 * 11 + span * i / 8000.0 - (i == 8000 ? 1e-9 : 0);
    double out[1];
    s.at(days, out);
    const double error = std::fabs(out[0] - std::cos(kRate * days));
    if (error > worst) {
      worst = error;
      worst_at = days;
    }
  }
  EXPECT_LE(worst, bound) << "at " << worst_at;
  EXPECT_GE(worst, bound / 10) << "at " << worst_at;
}

}  // namespace
}  // namespace karvelo::almanac::detail
