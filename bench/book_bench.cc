// Cost of the year's book, split as the command spends it: computing the
// year (its daily pages and their times, the phases, the stars, Polaris
// and the altitude tables), then drawing its pages into a PDF (meant to stay
// well under ten seconds together on one core). The drawing goes to a
// file in the temporary directory, removed after.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "draw/almanac_book.h"
#include "fix/almanac_year.h"

namespace {

void BM_BookComputeYear(benchmark::State& state) {
  for (auto _ : state) {
    karvelo::AlmanacYear year = karvelo::compute_almanac_year(2024);
    benchmark::DoNotOptimize(year);
  }
}

void BM_BookDrawYear(benchmark::State& state) {
  const karvelo::AlmanacYear year = karvelo::compute_almanac_year(2024);
  const std::string path =
      (std::filesystem::temp_directory_path() / "karvelo-book-bench.pdf").string();
  for (auto _ : state) {
    const karvelo::DrawingResult r = karvelo::write_almanac_book(year, path, karvelo::kA4Portrait);
    if (r) state.SkipWithError(r->message.c_str());
  }
  state.counters["pages"] =
      static_cast<double>(karvelo::plan_almanac_book(year, karvelo::kA4Portrait).pages);
  std::remove(path.c_str());
}

}  // namespace

BENCHMARK(BM_BookComputeYear)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BookDrawYear)->Unit(benchmark::kMillisecond)->Iterations(1);
