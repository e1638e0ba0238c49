// Cost of a fix from n sights: each sight reduced the table way, the lines
// crossed and the estimate iterated with exact re-reductions. The cost
// should grow linearly with the number of sights.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "draw/fix_sheet.h"
#include "fix/fix.h"

namespace {

using karvelo::FixRequest;
using karvelo::GeoPoint;

// Given: n. Returned: n star sights spread round the horizon over half an
// hour, from a vessel on 045 at 12 kn whose DR lies some 15 NM off; each Ho
// is the exact altitude at the true position, a few tenths of a minute out.
FixRequest sights(int n) {
  FixRequest q;
  q.track.dr = {41.2, -29.7};
  q.track.time = 0;
  q.track.course = 45;
  q.track.speed = 12;
  const GeoPoint truth{41.0, -29.9};
  // Bodies spread over the sky; only those well above the horizon at the DR.
  for (int i = 0; static_cast<int>(q.sights.size()) < n; ++i) {
    const double time = -1800.0 * static_cast<double>(q.sights.size()) / n;
    const GeoPoint there = karvelo::moved_with(q.track, truth, 0, time);
    const double dec = -20 + 60.0 * ((i * 37) % 101) / 101;
    const double gha = std::fmod(29.9 + 137.5 * i, 360.0);
    if (karvelo::altitude_azimuth(karvelo::position_at(q.track, time), gha, dec).hc < 5) continue;
    const double ho = karvelo::altitude_azimuth(there, gha, dec).hc + ((i % 7) - 3) * 0.1 / 60;
    q.sights.push_back({"star " + std::to_string(i), time, gha, dec, ho, {}});
  }
  q.time = 0;
  return q;
}

void BM_Fix(benchmark::State& state) {
  const FixRequest q = sights(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const karvelo::FixResult r = karvelo::compute_fix(q);
    benchmark::DoNotOptimize(r.position);
    if (!r.ok()) state.SkipWithError("no fix");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Fix)->Arg(3)->Arg(30)->Arg(300)->Complexity(benchmark::oN);

// The plotting sheet of a fix from n sights, drawn as SVG: beyond the lines
// it labels one by one, its cost should grow linearly with the sights too.
void BM_FixSheet(benchmark::State& state) {
  const FixRequest q = sights(static_cast<int>(state.range(0)));
  const karvelo::FixResult r = karvelo::compute_fix(q);
  if (!r.ok()) {
    state.SkipWithError("no fix");
    return;
  }
  const std::vector<std::string> hours(r.sights.size(), "01:10");
  // The caption's strings as the fix's record gives them, of their length.
  karvelo::FixCaptionTexts texts{"40°12.0'N 70°40.0'W",
                                 "0.0 NM",
                                 "40°25.0'N 70°55.0'W",
                                 "138.6° 17.3 NM",
                                 "0.2 x 0.1 NM, major axis 166.3°",
                                 {}};
  texts.sights.assign(std::min(r.sights.size(), karvelo::kMostCaptionSights),
                      {"30°04.2'", "062.4°", "19.3 NM toward", "40°00.0'N 71°02.5'W"});
  const karvelo::FixPlotInput in = karvelo::fix_plot_input(r, hours, "2024-06-03T01:10:00Z", texts);
  const std::string path =
      (std::filesystem::temp_directory_path() / "karvelo-bench-fix.svg").string();
  for (auto _ : state) {
    const karvelo::DrawingResult drawn = karvelo::write_fix_sheet(in, path);
    if (drawn) state.SkipWithError("not drawn");
  }
  std::remove(path.c_str());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FixSheet)->Arg(3)->Arg(1000)->Arg(3000)->Complexity(benchmark::oN);

}  // namespace
