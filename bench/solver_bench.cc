// Cost of one table-entry solve: the exact solver (extended precision, the
// arc tangent forms of the inverses) against the same formulas written
// plainly in double with the library's sin/cos/asin/acos. The exact solve is
// meant to stay within three times the plain one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "reduction/solver.h"
#include "state/worksheet.h"

namespace {

using karvelo::TableEntry;
using karvelo::Worksheet;

// Given: nothing. Returned: worksheets over a spread of latitudes (both
// names), declinations and meridian angles, the inputs of a table page.
std::vector<Worksheet> spread() {
  const std::string kContrary = "C", kSame = "S", kNorth = "N", kSouth = "S";
  std::vector<Worksheet> out;
  for (double lat : {-60.0, -30.5, -5.0, 0.0, 12.0, 30.0, 45.25, 70.0}) {
    for (double dec : {0.0, 7.0, 15.0, 23.0, 38.0, 52.0, 66.0, 89.0}) {
      for (double t : {0.0, 11.0, 41.0, 77.5, 100.0, 150.0, 180.0}) {
        Worksheet ws;
        ws.lat = lat;
        ws.dec = dec;
        ws.t_angle = t;
        ws.dec_min = 22;
        const bool contrary = lat < 0;
        ws.name_relation = contrary ? kContrary : kSame;
        ws.lat_name = kNorth;
        ws.dec_name = contrary ? kSouth : kNorth;
        out.push_back(ws);
      }
    }
  }
  return out;
}

// The plain double version: same steps, no extended precision, no stored
// intermediates, library inverses. For timing only.
double clamp(double x) {
  return x >= 1 ? 0.9999999999 : (x <= -1 ? -0.9999999999 : x);
}

double naive_hc(const Worksheet& ws, double k) {
  const double r = ws.deg_per_rad;
  const double s = std::cos(ws.lat / r) * std::cos((ws.dec + k) / r) * std::cos(ws.t_angle / r) +
                   std::sin(ws.lat / r) * std::sin((ws.dec + k) / r);
  return std::asin(clamp(s)) * r;
}

double naive_z(const Worksheet& ws, double decz, double hc) {
  const double r = ws.deg_per_rad;
  const double w = (std::sin(decz / r) - std::sin(ws.lat / r) * std::sin(hc / r)) /
                   (std::cos(ws.lat / r) * std::cos(hc / r));
  double z = std::acos(clamp(w)) * r;
  if (ws.name_relation == "C") z = 180 - z;
  return z;
}

double naive_zn(double z, double lha, const Worksheet& ws) {
  const bool north = ws.lat_name == "N";
  if (lha > 180) return north ? z : 180 - z;
  return north ? 360 - z : 180 + z;
}

TableEntry naive_solve(const Worksheet& ws) {
  TableEntry e;
  e.hc = naive_hc(ws, 0);
  e.hc_next = naive_hc(ws, 1);
  e.hc_mid = naive_hc(ws, 0.5);
  e.hc_prev = naive_hc(ws, -1);
  e.hc_next2 = naive_hc(ws, 2);
  const double decz = ws.dec == 90 ? 89.999999 : ws.dec;
  e.z = naive_z(ws, decz, e.hc);
  e.z_next = naive_z(ws, decz + 1, e.hc_next);
  e.zn_if_west = naive_zn(e.z, ws.t_angle, ws);
  e.zn_if_east = naive_zn(e.z, 360 - ws.t_angle, ws);
  e.d = e.hc_next - e.hc;
  e.dsd = ((e.hc - e.hc_prev) - (e.hc_next2 - e.hc_next)) * 60;
  double m = std::sin(ws.dec_min * 3 / ws.deg_per_rad) * 2.0999999046325684 * e.dsd / 33;
  m = std::floor(m * 10 + 0.5) / 10;
  e.dsd_corr = m >= 0.098999999463558197 ? m / 60 : 0;
  e.interp_mid = e.d / 2 + e.hc;
  e.nonlinear_flag = std::fabs(e.interp_mid - e.hc_mid) >= 0.0041499999351799488 ? 1 : 0;
  e.cor30 = std::sin(30 * 3 / ws.deg_per_rad) * 2.0999999046325684 * e.dsd / 33;
  return e;
}

void BM_SolveTableEntry(benchmark::State& state) {
  const std::vector<Worksheet> inputs = spread();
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
  const std::vector<Worksheet> inputs = spread();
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
