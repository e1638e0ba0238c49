// Cost of one table-entry solve: the exact solver (extended precision) against
// the same formulas, arc tangent forms of the inverses included, written
// plainly in double with the library's sin/cos/atan/sqrt. The exact solve is
// meant to stay within three times the plain one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/solver.h"

namespace {

using karvelo::SolveInput;
using karvelo::TableEntry;
using karvelo::ZnRule;

// Given: nothing. Returned: solve inputs over a spread of latitudes (both
// names), declinations and meridian angles, the inputs of a table page.
std::vector<SolveInput> spread() {
  std::vector<SolveInput> out;
  for (double lat : {-60.0, -30.5, -5.0, 0.0, 12.0, 30.0, 45.25, 70.0}) {
    for (double dec : {0.0, 7.0, 15.0, 23.0, 38.0, 52.0, 66.0, 89.0}) {
      for (double t : {0.0, 11.0, 41.0, 77.5, 100.0, 150.0, 180.0}) {
        const bool contrary = lat < 0;
        out.push_back({lat, dec, t, 22, contrary, ZnRule::north});
      }
    }
  }
  return out;
}

// The plain double version: the solver's formulas step for step, in the
// same order and with the same shared terms, clamps, inverse forms
// (atan(x / sqrt(-x*x + 1))) and Zn rule, but every value a double and the
// library's double sin/cos/atan/sqrt. For timing only.
double clamp(double x) {
  return x >= 1 ? 0.9999999999 : (x <= -1 ? -0.9999999999 : x);
}

double plain_asin(double x) {
  return std::atan(x / std::sqrt(-x * x + 1));
}

double plain_acos(double x) {
  return -std::atan(x / std::sqrt(-x * x + 1)) + karvelo::kPi / 2;
}

struct PlainSinCos {
  double sin, cos;
};

PlainSinCos plain_sin_cos(double deg) {
  const double r = deg / karvelo::kDegPerRad;
  return {std::sin(r), std::cos(r)};
}

double plain_hc(const PlainSinCos& lat, double cos_t, const PlainSinCos& dk) {
  const double s = lat.cos * dk.cos * cos_t + lat.sin * dk.sin;
  return plain_asin(clamp(s)) * karvelo::kDegPerRad;
}

double plain_z(const PlainSinCos& lat, double sin_decz, double hc, bool contrary) {
  const PlainSinCos h = plain_sin_cos(hc);
  const double w = (sin_decz - lat.sin * h.sin) / (lat.cos * h.cos);
  double z = plain_acos(clamp(w)) * karvelo::kDegPerRad;
  if (contrary) z = 180 - z;
  return z;
}

double plain_zn(double z, double lha, ZnRule rule) {
  const bool east = lha > 180;
  if (rule == ZnRule::north) return east ? z : 360 - z;
  return east ? 180 - z : 180 + z;
}

double plain_dsd_factor(double dec_min) {
  return std::sin(dec_min * 3 / karvelo::kDegPerRad) * 2.0999999046325684;
}

TableEntry naive_solve(const SolveInput& ws) {
  TableEntry e;
  const bool contrary = ws.contrary;
  const PlainSinCos lat = plain_sin_cos(ws.lat);
  const double cos_t = std::cos(ws.t_angle / karvelo::kDegPerRad);
  const PlainSinCos d0 = plain_sin_cos(ws.dec);
  const PlainSinCos d1 = plain_sin_cos(ws.dec + 1);
  e.hc = plain_hc(lat, cos_t, d0);
  e.hc_next = plain_hc(lat, cos_t, d1);
  e.hc_mid = plain_hc(lat, cos_t, plain_sin_cos(ws.dec + 0.5));
  e.hc_prev = plain_hc(lat, cos_t, plain_sin_cos(ws.dec - 1));
  e.hc_next2 = plain_hc(lat, cos_t, plain_sin_cos(ws.dec + 2));
  const bool pole = ws.dec == 90;
  const double sin_decz = pole ? std::sin(89.999999 / karvelo::kDegPerRad) : d0.sin;
  const double sin_decz1 = pole ? std::sin((89.999999 + 1) / karvelo::kDegPerRad) : d1.sin;
  e.z = plain_z(lat, sin_decz, e.hc, contrary);
  e.z_next = plain_z(lat, sin_decz1, e.hc_next, contrary);
  e.zn_if_west = plain_zn(e.z, ws.t_angle, ws.zn_rule);
  e.zn_if_east = plain_zn(e.z, 360 - ws.t_angle, ws.zn_rule);
  e.d = e.hc_next - e.hc;
  e.dsd = ((e.hc - e.hc_prev) - (e.hc_next2 - e.hc_next)) * 60;
  double m = plain_dsd_factor(ws.dec_min) * e.dsd / 33;
  m = std::floor(m * 10 + 0.5) / 10;
  e.dsd_corr = m >= 0.098999999463558197 ? m / 60 : 0;
  e.interp_mid = e.d / 2 + e.hc;
  e.nonlinear_flag = std::fabs(e.interp_mid - e.hc_mid) >= 0.0041499999351799488;
  static const double factor30 = plain_dsd_factor(30);
  e.cor30 = factor30 * e.dsd / 33;
  return e;
}

void BM_SolveTableEntry(benchmark::State& state) {
  const std::vector<karvelo::SolveInput> inputs = spread();
  std::size_t i = 0;
  for (auto _ : state) {
    TableEntry e = karvelo::solve_table_entry(inputs[i]);
    benchmark::DoNotOptimize(e);
    i = i + 1 == inputs.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SolveTableEntry);

void BM_SolveTableEntryNaiveDouble(benchmark::State& state) {
  const std::vector<SolveInput> inputs = spread();
  std::size_t i = 0;
  for (auto _ : state) {
    TableEntry e = naive_solve(inputs[i]);
    benchmark::DoNotOptimize(e);
    i = i + 1 == inputs.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SolveTableEntryNaiveDouble);

}  // namespace
