#include "almanac/sky_events.h"

#include <erfa.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/alt_az.h"
#include "core/angles.h"
#include "core/extended.h"

namespace karvelo::almanac {
namespace {

constexpr double kJ2000 = 2451545.0;

// Hours of UTC since J2000, on the quasi Julian date the moment carries.
double hours_of(const Moment& m) {
  return ((m.utc1 - kJ2000) + m.utc2) * 24;
}

// The interpolated value at u (0..1 between nodes 0 and 1) from the values
// at nodes -1, 0, 1 and 2.
double lagrange(const std::array<double, 4>& y, double u) {
  const double w0 = -u * (u - 1) * (u - 2) / 6;
  const double w1 = (u + 1) * (u - 1) * (u - 2) / 2;
  const double w2 = -(u + 1) * u * (u - 2) / 2;
  const double w3 = (u + 1) * u * (u - 1) / 6;
  return w0 * y[0] + w1 * y[1] + w2 * y[2] + w3 * y[3];
}

// The signed distance of the threshold, positive with the body above it.
struct Sample {
  double t = 0;  // seconds from the interval's start
  double f = 0;
};

}  // namespace

ObserverAt fixed_observer(GeoPoint where) {
  return [where](const Moment&) { return where; };
}

const Position& BodyPlaces::node(long hour) {
  auto it = nodes_.find(hour);
  if (it != nodes_.end()) return it->second;
  // The hour's moment from its calendar date, so that TAI - UTC and Delta T
  // are the day's own.
  int year = 0, month = 0, day = 0;
  double fraction = 0;
  eraJd2cal(kJ2000, static_cast<double>(hour) / 24, &year, &month, &day, &fraction);
  const int h = static_cast<int>(std::lround(fraction * 24));
  const Moment m = later(moment_from_utc({year, month, day, 0, 0, 0}), h * 3600.0);
  return nodes_.emplace(hour, body_position(body_, m)).first->second;
}

void BodyPlaces::seed(const Moment& whole_hour, const Position& place) {
  nodes_.emplace(std::lround(hours_of(whole_hour)), place);
}

Position BodyPlaces::at(const Moment& m) {
  const double h = hours_of(m);
  const long k = static_cast<long>(std::floor(h));
  const double u = h - static_cast<double>(k);
  const std::array<const Position*, 4> p{&node(k - 1), &node(k), &node(k + 1), &node(k + 2)};
  Position out = *p[1];
  std::array<double, 4> y{};
  for (int i = 0; i < 4; ++i)
    y[i] = std::remainder(p[i]->gha - p[1]->gha, 360.0);
  out.gha = p[1]->gha + lagrange(y, u);
  out.gha = std::fmod(out.gha, 360.0);
  if (out.gha < 0) out.gha += 360;
  for (int i = 0; i < 4; ++i)
    y[i] = p[i]->dec;
  out.dec = lagrange(y, u);
  for (int i = 0; i < 4; ++i)
    y[i] = p[i]->distance_au;
  out.distance_au = lagrange(y, u);
  if (out.sd) {
    for (int i = 0; i < 4; ++i)
      y[i] = p[i]->sd.value_or(0);
    out.sd = lagrange(y, u);
  }
  if (out.hp) {
    for (int i = 0; i < 4; ++i)
      y[i] = p[i]->hp.value_or(0);
    out.hp = lagrange(y, u);
  }
  out.v.reset();
  out.d.reset();
  return out;
}

double topocentric_altitude(const Position& place, GeoPoint observer, Limb limb) {
  const Ext h = altitude_azimuth(observer, place.gha, place.dec).hc;
  Ext parallax = 0;
  if (place.hp) parallax = std::asin(sin_deg(*place.hp) * cos_deg(h)) / kRadPerDeg;
  Ext alt = h - parallax;
  if (limb == Limb::upper && place.sd) alt += *place.sd;
  return static_cast<double>(alt);
}

Moment start_of_day(const UtcTime& date) {
  return moment_from_utc({date.year, date.month, date.day, 0, 0, 0});
}

CrossingSearch find_crossings(BodyPlaces& places, const ObserverAt& observer, Threshold threshold,
                              const Moment& start, double seconds) {
  auto lha_at = [&](double t, const Position& place) {
    return place.gha + observer(later(start, t)).lon;
  };
  auto f_at = [&](double t) {
    const Moment m = later(start, t);
    return topocentric_altitude(places.at(m), observer(m), threshold.limb) - threshold.altitude;
  };

  // The samples: every hour, and each meridian passage between.
  std::vector<Sample> samples;
  double lha_prev = 0;
  for (double t = 0;; t = std::min(t + 3600, seconds)) {
    const Position place = places.at(later(start, t));
    const double lha = lha_at(t, place);
    if (!samples.empty()) {
      const double t0 = samples.back().t;
      const double from = std::remainder(lha_prev, 360.0);
      const double to = from + std::remainder(lha - lha_prev, 360.0);
      const double passage = std::ceil(from / 180) * 180;
      if (passage > from && passage < to) {
        const double tp = t0 + (passage - from) / (to - from) * (t - t0);
        samples.push_back({tp, f_at(tp)});
        samples.back().t = tp;
      }
    }
    samples.push_back({t, f_at(t)});
    lha_prev = lha;
    if (t >= seconds) break;
  }

  CrossingSearch out;
  out.above_at_start = samples.front().f > 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    Sample a = samples[i - 1], b = samples[i];
    if ((a.f > 0) == (b.f > 0)) continue;
    const Crossing direction = b.f > 0 ? Crossing::rising : Crossing::setting;
    // Regula falsi, Illinois variant: the end kept twice running has its
    // value halved, so that the bracket shrinks from both sides.
    int kept = 0;
    double t = a.t;
    for (int iter = 0; iter < 60 && b.t - a.t > 0.1; ++iter) {
      t = (a.t * b.f - b.t * a.f) / (b.f - a.f);
      t = std::clamp(t, a.t, b.t);
      const double f = f_at(t);
      if ((f > 0) == (a.f > 0)) {
        a = {t, f};
        if (kept == -1) b.f /= 2;
        kept = -1;
      } else {
        b = {t, f};
        if (kept == 1) a.f /= 2;
        kept = 1;
      }
      if (f == 0) break;
    }
    t = (a.t * b.f - b.t * a.f) / (b.f - a.f);
    const Moment m = later(start, std::clamp(t, a.t, b.t));
    out.crossings.push_back({m, direction, observer(m)});
  }
  return out;
}

std::optional<CrossingTime> first_crossing(BodyPlaces& places, const ObserverAt& observer,
                                           Threshold threshold, Crossing direction,
                                           const Moment& start, double seconds) {
  const CrossingSearch search = find_crossings(places, observer, threshold, start, seconds);
  for (const CrossingTime& c : search.crossings)
    if (c.direction == direction) return c;
  return std::nullopt;
}

}  // namespace karvelo::almanac
