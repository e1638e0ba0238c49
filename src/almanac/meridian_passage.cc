#include "almanac/meridian_passage.h"

#include <cmath>

#include "almanac/ephemeris.h"

namespace karvelo::almanac {
namespace {

// The hour angle past the passage sought, degrees in -180..180: negative
// before it, positive after.
double past_passage(const Body& body, const Moment& m, const LongitudeAt& longitude,
                    Passage which) {
  const double target = which == Passage::upper ? 0.0 : 180.0;
  const double lha = body_place(body, m).gha + longitude(m) - target;
  double x = std::fmod(lha, 360.0);
  if (x < -180) x += 360;
  if (x >= 180) x -= 360;
  return x;
}

}  // namespace

std::optional<Moment> meridian_passage(const Body& body, const Moment& from,
                                       const LongitudeAt& longitude, Passage which, double hours) {
  // Hourly steps: the hour angle moves 14-15 degrees in each, so a passage
  // is the one step in which it goes from behind to past the meridian (the
  // jump from +180 to -180, opposite, goes the other way).
  constexpr double kStep = 3600;
  const double span = hours * 3600;
  double t0 = 0;
  double f0 = past_passage(body, from, longitude, which);
  if (f0 == 0) return from;
  while (t0 < span) {
    const double t1 = std::fmin(t0 + kStep, span);
    const double f1 = past_passage(body, later(from, t1), longitude, which);
    if (f0 < 0 && f1 >= 0 && f1 - f0 < 180) {
      // Within the step the hour angle is all but linear in time: secant
      // steps from the bracket converge in a few evaluations.
      double a = t0, fa = f0, b = t1, fb = f1;
      double t = a - fa * (b - a) / (fb - fa);
      for (int i = 0; i < 20; ++i) {
        const double f = past_passage(body, later(from, t), longitude, which);
        if (f < 0) {
          a = t;
          fa = f;
        } else {
          b = t;
          fb = f;
        }
        const double next = a - fa * (b - a) / (fb - fa);
        const bool done = std::fabs(next - t) < 1e-3;
        t = next;
        if (done) break;
      }
      if (t >= span) return std::nullopt;
      return later(from, t);
    }
    t0 = t1;
    f0 = f1;
  }
  return std::nullopt;
}

std::optional<Moment> meridian_passage(const Body& body, const Moment& from, double longitude,
                                       Passage which, double hours) {
  return meridian_passage(
      body, from, [longitude](const Moment&) { return longitude; }, which, hours);
}

}  // namespace karvelo::almanac
