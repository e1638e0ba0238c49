// Cost of the almanac: the frame of a moment read from its shared series
// against the frame computed in full, one position of each kind of body
// (each one two places, the moment's and an hour later's for v and d), the
// star list, one daily page with and without its times, a page's CSV
// writing alone and the angle texts it writes, a year of daily pages with their times written as
// CSV, the times at one position for a year, and the places of a book of sights from their bodies
// and times.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "almanac/daily_page.h"
#include "almanac/ephemeris.h"
#include "almanac/sky.h"
#include "almanac/sky_times.h"
#include "cli/almanac_command.h"
#include "text/angle_format.h"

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

// The frame of a moment from the shared series (every 4500 s through the
// year, so that a segment serves some 150 moments), and in full.
void BM_FrameFromTheSeries(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    detail::Sky sky = detail::sky_at(moment(i++));
    benchmark::DoNotOptimize(sky);
  }
}
void BM_FrameInFull(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    detail::Sky sky = detail::exact_sky_at(moment(i++));
    benchmark::DoNotOptimize(sky);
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
    PagePlaces pages;
    TimesPlaces places(pages);
    DailyPage page = pages.page({2024, 1, 1 + day++ % 28});
    PageTimes times = compute_page_times(page, places);
    benchmark::DoNotOptimize(times);
  }
}

// The pages of 2024 with their times, computed together and each written as
// CSV (meant to stay well under two seconds of CPU).
void BM_YearOfDailyPagesAsCsv(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t bytes = 0;
    PagePlaces pages;
    TimesPlaces places(pages);
    for (int day = 0; day < 366; ++day) {
      const DailyPage page = pages.page(utc_of(moment_at_hour({2024, 1, 1}, day, 0)));
      bytes += karvelo::cli::daily_page_csv(page, compute_page_times(page, places)).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}

// The same year a page at a time, as 366 runs of `karvelo almanac --day`.
void BM_YearOfSinglePagesAsCsv(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t bytes = 0;
    const Moment first = moment_from_utc({2024, 1, 1, 0, 0, 0});
    for (int day = 0; day < 366; ++day) {
      PagePlaces pages;
      TimesPlaces places(pages);
      const DailyPage page = pages.page(utc_of(later(first, 86400.0 * day)));
      bytes += karvelo::cli::daily_page_csv(page, compute_page_times(page, places)).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}

// A daily page's CSV alone, the page and its times made once: the rows'
// records and their writing, which a year's run does 366 times.
void BM_DailyPageCsvWriting(benchmark::State& state) {
  PagePlaces pages;
  TimesPlaces places(pages);
  const DailyPage page = pages.page({2024, 6, 2});
  const PageTimes times = compute_page_times(page, places);
  std::size_t bytes = 0;
  for (auto _ : state)
    bytes += karvelo::cli::daily_page_csv(page, times).size();
  benchmark::DoNotOptimize(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// The GHA and Dec texts a page's CSV writes for every place (some 650 a
// day), over values that wander through the circle.
void BM_AngleTexts(benchmark::State& state) {
  std::size_t i = 0, bytes = 0;
  for (auto _ : state) {
    const double x = std::fmod(0.618033988749895 * static_cast<double>(i++) * 97.1, 360.0);
    bytes += karvelo::gha_text(x).size() + karvelo::dec_text(x / 4 - 45).size();
  }
  benchmark::DoNotOptimize(bytes);
}

// The eight events at one position for each day of 2024, the places shared
// from day to day.
void BM_TimesAtAPositionForAYear(benchmark::State& state) {
  for (auto _ : state) {
    BodyPlaces sun(Body{BodyClass::sun}), moon(Body{BodyClass::moon});
    const ObserverAt at = fixed_observer({40.4, -70.9});
    const Moment first = moment_from_utc({2024, 1, 1, 0, 0, 0});
    for (int day = 0; day < 365; ++day) {
      EventTimes t =
          sky_event_times(sun, moon, at, later(first, 86400.0 * day + 17040), kSecondsPerDay);
      benchmark::DoNotOptimize(t);
    }
  }
}

// The places of 100 star sights over an hour from their bodies and times,
// as a book of body,time,ho rows needs them.
void BM_PlacesOfABookOfSights(benchmark::State& state) {
  const Moment first = moment_from_utc({2024, 6, 15, 0, 30, 0});
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < 100; ++i)
      sum +=
          body_position({BodyClass::star, Planet::venus, 1 + i % 57}, later(first, 36.0 * i)).gha;
    benchmark::DoNotOptimize(sum);
  }
}

}  // namespace

BENCHMARK(BM_FrameFromTheSeries);
BENCHMARK(BM_FrameInFull);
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
BENCHMARK(BM_DailyPageCsvWriting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AngleTexts);
BENCHMARK(BM_YearOfSinglePagesAsCsv)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TimesAtAPositionForAYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlacesOfABookOfSights)->Unit(benchmark::kMicrosecond);
