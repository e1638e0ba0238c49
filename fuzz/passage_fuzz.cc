// The passage's reckoning driven by random logs: the input's bytes make the
// rows (a time, and any of a course, a speed, a log reading, a fix, a
// current), then the moments asked about. Whatever the log, it is worked or
// refused with a fault naming one of its rows; a worked passage gives, at
// every moment asked, positions on the globe (latitude within 90, longitude
// within 180, all finite), runs that are never negative, and a set within
// 0..360 and a drift never negative at each fix. A moment whose reckoning
// would carry a position over a pole is refused (PoleReached), naming a
// finite distance and moment.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fix/passage.h"
#include "fuzz_support.h"

namespace {

using karvelo::fuzz::check;

struct Bytes {
  const std::uint8_t* data;
  std::size_t size, at = 0;
  std::uint8_t byte() { return at < size ? data[at++] : 0; }
  // A number from two bytes within lo..hi.
  double within(double lo, double hi) {
    const unsigned v = byte() << 8 | byte();
    return lo + (hi - lo) * v / 65535.0;
  }
  bool more() const { return at < size; }
};

void check_point(karvelo::GeoPoint p, const char* what) {
  check(std::isfinite(p.lat) && std::isfinite(p.lon), what);
  check(std::fabs(p.lat) <= 90 && std::fabs(p.lon) <= 180, what);
}

// The DR, the EP, a run and a point moved at the moment t.
void check_moment(const karvelo::Passage& p, double t, double span, Bytes& b,
                  karvelo::CurrentSource current) {
  const karvelo::PassageState s = p.at(t, current);
  check_point(s.dr, "the DR");
  check_point(s.ep, "the EP");
  check(s.made_good.distance_nm >= 0 && std::isfinite(s.made_good.distance_nm), "made good");
  const double t2 = t + span * b.within(0, 0.5);
  const karvelo::PassageRun r = p.run(t, t2, current);
  check(r.log_nm >= 0 && r.ground_nm >= 0 && std::isfinite(r.ground_nm), "a run");
  check_point(p.moved(s.ep, t, t2, current), "a point moved");
  check_point(p.ground_at(t2, current), "the ground track");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes b{data, size};
  std::vector<karvelo::LogEntry> log;
  const std::size_t rows = b.byte() % 24;
  for (std::size_t i = 0; i < rows && b.more(); ++i) {
    karvelo::LogEntry e;
    const std::uint8_t what = b.byte();
    e.time = b.within(0, 400000);
    if (what & 1) e.course = b.within(0, 360);
    if (what & 2) e.speed = b.within(0, 30);
    if (what & 4) e.log_nm = b.within(0, 5000);
    if (what & 8) e.fix = karvelo::GeoPoint{b.within(-89, 89), b.within(-180, 180)};
    if (what & 16) e.current_set = b.within(0, 360);
    if (what & 32) e.current_drift = b.within(0, 5);
    log.push_back(e);
  }
  const karvelo::Passage p = karvelo::Passage::worked(log);
  if (!p.ok()) {
    check(p.fault_entry() < std::max<std::size_t>(log.size(), 1), "a fault's row");
    return 0;
  }
  for (const karvelo::FixCurrent& f : p.fixes()) {
    if (!f.set) continue;
    check(*f.set >= 0 && *f.set < 360 && std::isfinite(*f.set), "a set");
    check(*f.drift >= 0 && std::isfinite(*f.drift), "a drift");
  }
  const double span = p.end() - p.start();
  for (int i = 0; i < 4 && b.more(); ++i) {
    const double t = p.start() + span * b.within(0, 1.2);
    const auto current =
        b.byte() & 1 ? karvelo::CurrentSource::from_fixes : karvelo::CurrentSource::log;
    try {
      check_moment(p, t, span, b, current);
    } catch (const karvelo::PoleReached& e) {
      check(std::isfinite(e.distance_nm) && (!e.time || std::isfinite(*e.time)),
            "the moment a pole is reached");
    }
  }
  return 0;
}
