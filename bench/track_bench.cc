// Cost of `karvelo track` on a log of n rows, read, worked and written as
// JSON with the noon-to-noon days: a row every quarter of an hour with a
// new course and the log's reading, a fix every twelve hours. The cost
// should grow linearly with the rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace {

// The log: boxing the compass round 38N 30W, so that it stays in one sea.
std::string log_of(int n) {
  std::ostringstream out;
  out << "time,course,speed,log,fix_lat,fix_lon,fix_from\n";
  const int courses[] = {45, 135, 225, 315};
  double lat = 38, lon = -30, reading = 0;
  for (int i = 0; i < n; ++i) {
    using namespace std::chrono;
    const sys_seconds t = sys_days{2024y / 1 / 1} + minutes{15LL * i};
    const year_month_day day{floor<days>(t)};
    const hh_mm_ss<seconds> clock{t - floor<days>(t)};
    char time[40];
    std::snprintf(time, sizeof time, "%04d-%02u-%02uT%02d:%02d:00Z", int(day.year()),
                  unsigned(day.month()), unsigned(day.day()), int(clock.hours().count()),
                  int(clock.minutes().count()));
    const int course = courses[i / 4 % 4];
    out << time << "," << course << ",6," << reading;
    if (i % 48 == 0) out << "," << lat + 0.01 << "," << lon - 0.01 << ",sights";
    out << "\n";
    const double d = 1.5;  // 6 kn for a quarter of an hour
    lat += d * std::cos(course * M_PI / 180) / 60;
    lon += d * std::sin(course * M_PI / 180) / 60 / std::cos(lat * M_PI / 180);
    reading += d;
  }
  return out.str();
}

void BM_TrackCommand(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("karvelo-bench-track-" + std::to_string(n) + ".csv"))
                               .string();
  std::ofstream(path) << log_of(n);
  const std::vector<std::string> args = {"track", path, "--noon", "--format", "json"};
  for (auto _ : state) {
    std::ostringstream out, err;
    const int status = karvelo::cli::run_cli(args, out, err, {});
    if (status != 0) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
  std::remove(path.c_str());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TrackCommand)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
