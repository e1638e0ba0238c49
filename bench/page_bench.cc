// Cost of a table page printed as CSV (compute_page and the CSV rendering)
// against the page's solves alone (one solve_table_entry per declination,
// as a page needs at the least). Meant to stay within 1.5 times.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cli/output.h"
#include "core/page.h"
#include "core/solver.h"

namespace {

using karvelo::PageRequest;

// Pages of one latitude, both names, over a band of LHAs: the band of
// one's own tables.
std::vector<PageRequest> pages() {
  std::vector<PageRequest> out;
  for (int lha = 0; lha <= 360; lha += 15) {
    for (bool contrary : {false, true})
      out.push_back({41, static_cast<double>(lha), contrary, true, 0, karvelo::ZnRule::north});
  }
  return out;
}

void BM_PageSolvesAlone(benchmark::State& state) {
  const std::vector<PageRequest> inputs = pages();
  std::size_t i = 0;
  for (auto _ : state) {
    const PageRequest& p = inputs[i];
    const double lha = p.lha > 180 ? 360 - p.lha : p.lha;
    const karvelo::SolveInput site{p.contrary ? -p.lat : p.lat, 0, lha, 0, p.contrary,
                                   karvelo::ZnRule::north};
    for (int d = 0; d < karvelo::kPageRows; ++d) {
      karvelo::SolveInput in = site;
      in.dec = karvelo::clamp_pole(d);
      karvelo::TableEntry e = karvelo::solve_table_entry(in);
      benchmark::DoNotOptimize(e);
    }
    i = i + 1 == inputs.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PageSolvesAlone);

void BM_PageComputeAndCsv(benchmark::State& state) {
  const std::vector<PageRequest> inputs = pages();
  std::size_t i = 0;
  std::string out;
  for (auto _ : state) {
    out.clear();
    karvelo::cli::append_page_csv(out, karvelo::compute_page(inputs[i]), false);
    benchmark::DoNotOptimize(out.data());
    i = i + 1 == inputs.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PageComputeAndCsv);

void BM_PageComputeAndCsvWithDsd(benchmark::State& state) {
  const std::vector<PageRequest> inputs = pages();
  std::size_t i = 0;
  std::string out;
  for (auto _ : state) {
    out.clear();
    karvelo::cli::append_page_csv(out, karvelo::compute_page(inputs[i]), true);
    benchmark::DoNotOptimize(out.data());
    i = i + 1 == inputs.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PageComputeAndCsvWithDsd);

}  // namespace

namespace {

void BM_PageCompute(benchmark::State& state) {
  const std::vector<PageRequest> inputs = pages();
  std::size_t i = 0;
  for (auto _ : state) {
    karvelo::PageResult page = karvelo::compute_page(inputs[i]);
    benchmark::DoNotOptimize(page);
    i = i + 1 == inputs.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PageCompute);

}  // namespace
