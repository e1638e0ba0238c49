// Cost of the almanac: one position of each kind of body (each one two
// places, the moment's and an hour later's for v and d), the star list, one
// daily page with and without its times, and a year of daily pages with
// their times written as CSV (meant to stay well under two seconds of CPU).
#include <benchmark/benchmark.h>

#include <string>

#include "almanac/daily_page.h"
#include "almanac/ephemeris.h"
#include "almanac/sky_times.h"
#include "cli/almanac_command.h"

namespace {

using namespace karvelo::almanac;

// Moments an hour and a quarter apart from 2024-06-02, so that no theory
// sees the same date twice running.
Moment moment(std::size_t i) {
  return later(moment_from_utc({2024, 6, 2, 0, 0, 0}), 4500.0 * static_cast<double>(i % 1000));
}

template <class Place>
void run_positions(benchmark::State& state, Place place) {
  std::size_t i = 0;
  for (auto _ : state) {
    Position p = place(moment(i++));
    benchmark::DoNotOptimize(p);
  }
}

void BM_SunPosition(benchmark::State& state) {
  run_positions(state, sun_position);
}
void BM_MoonPosition(benchmark::State& state) {
  run_positions(state, moon_position);
}
void BM_VenusPosition(benchmark::State& state) {
  run_positions(state, [](const Moment& m) { return planet_position(Planet::venus, m); });
}
void BM_SaturnPosition(benchmark::State& state) {
  run_positions(state, [](const Moment& m) { return planet_position(Planet::saturn, m); });
}
void BM_AriesPosition(benchmark::State& state) {
  run_positions(state, aries_position);
}
void BM_StarPosition(benchmark::State& state) {
  run_positions(state, [](const Moment& m) { return star_position(33, m); });
}

void BM_StarList(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::vector<StarPosition> stars = star_positions(moment(i++));
    benchmark::DoNotOptimize(stars);
  }
}

void BM_DailyPage(benchmark::State& state) {
  int day = 0;
  for (auto _ : state) {
    DailyPage page = compute_daily_page({2024, 1, 1 + day++ % 28});
    benchmark::DoNotOptimize(page);
  }
}

// A daily page with its times: the 31 latitudes' eight events and the
// Moon's age and phase, as `karvelo almanac --day` computes them.
void BM_DailyPageWithTimes(benchmark::State& state) {
  int day = 0;
  for (auto _ : state) {
    DailyPage page = compute_daily_page({2024, 1, 1 + day++ % 28});
    TimesPlaces places;
    PageTimes times = compute_page_times(page, places);
    benchmark::DoNotOptimize(times);
  }
}

// The pages of 2024 with their times, computed together and each written as
// CSV (meant to stay well under two seconds of CPU).
void BM_YearOfDailyPagesAsCsv(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t bytes = 0;
    TimesPlaces places;
    for (const DailyPage& page : compute_daily_pages({2024, 1, 1}, 366))
      bytes += karvelo::cli::daily_page_csv(page, compute_page_times(page, places)).size();
    benchmark::DoNotOptimize(bytes);
  }
}

// The same year a page at a time, as 366 runs of `karvelo almanac --day`.
void BM_YearOfSinglePagesAsCsv(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t bytes = 0;
    const Moment first = moment_from_utc({2024, 1, 1, 0, 0, 0});
    for (int day = 0; day < 366; ++day) {
      const DailyPage page = compute_daily_page(utc_of(later(first, 86400.0 * day)));
      TimesPlaces places;
      bytes += karvelo::cli::daily_page_csv(page, compute_page_times(page, places)).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}

}  // namespace

BENCHMARK(BM_SunPosition);
BENCHMARK(BM_MoonPosition);
BENCHMARK(BM_VenusPosition);
BENCHMARK(BM_SaturnPosition);
BENCHMARK(BM_AriesPosition);
BENCHMARK(BM_StarPosition);
BENCHMARK(BM_StarList);
BENCHMARK(BM_DailyPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DailyPageWithTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearOfDailyPagesAsCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearOfSinglePagesAsCsv)->Unit(benchmark::kMillisecond)->Iterations(1);
