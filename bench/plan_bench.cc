// Cost of a star plan (three days before a new moon, and two before a full
// one): every navigational body placed at the moment and a minute either
// side, each reduced at the DR, its preset found by the inverse
// corrections, and the selection's search over every three bodies
// eligible; and of the selection alone on a crowded sky.
#include <benchmark/benchmark.h>

#include <vector>

#include "almanac/time.h"
#include "fix/star_finder.h"

namespace {

karvelo::PlanRequest request_at(const karvelo::almanac::UtcTime& t) {
  karvelo::PlanRequest q;
  q.moment = karvelo::almanac::moment_from_utc(t);
  q.track.dr = {40.4, -70.9};
  q.track.time = karvelo::almanac::tt_seconds_from_j2000(q.moment);
  q.track.course = 60;
  q.track.speed = 12;
  q.conditions.eye_height_m = 4;
  return q;
}

void BM_StarPlan(benchmark::State& state) {
  const karvelo::PlanRequest q = request_at({2024, 6, 3, 1, 14, 0});
  for (auto _ : state)
    benchmark::DoNotOptimize(karvelo::plan_sights(q));
}
BENCHMARK(BM_StarPlan)->Unit(benchmark::kMillisecond);

// Two days before the full moon, where whether the Moon waxes takes one
// more place of it and the Sun, half a month back.
void BM_StarPlanNearFullMoon(benchmark::State& state) {
  const karvelo::PlanRequest q = request_at({2024, 6, 20, 1, 14, 0});
  for (auto _ : state)
    benchmark::DoNotOptimize(karvelo::plan_sights(q));
}
BENCHMARK(BM_StarPlanNearFullMoon)->Unit(benchmark::kMillisecond);

// n bodies between 10 and 75 degrees high, spread irregularly round the
// horizon: the search over every three grows as n cubed.
void BM_Selection(benchmark::State& state) {
  std::vector<karvelo::SkyBody> sky;
  for (int i = 0; i < state.range(0); ++i) {
    karvelo::SkyBody b;
    b.body.kind = karvelo::almanac::BodyClass::star;
    b.name = "star";
    b.zn = (i * 137.508) - 360.0 * static_cast<int>(i * 137.508 / 360);
    b.hc = 12 + (i * 7) % 60;
    b.mag = (i % 5) * 0.5;
    sky.push_back(b);
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(karvelo::select_bodies(sky, false));
}
BENCHMARK(BM_Selection)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
