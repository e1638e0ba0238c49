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

// The most whole hours a body's places keep.
constexpr std::size_t kKeptHours = 512;

// Hours of UTC since J2000, on the quasi Julian date the moment carries.
double hours_of(const Moment& m) {
  return ((m.utc1 - kJ2000) + m.utc2) * 24;
}

// Lagrange's weights at u (0..1 between nodes 0 and 1) for the nodes at
// -1, 0, 1 and 2.
struct Weights {
  explicit Weights(double u)
      : w{-u * (u - 1) * (u - 2) / 6, (u + 1) * (u - 1) * (u - 2) / 2, -(u + 1) * u * (u - 2) / 2,
          (u + 1) * u * (u - 1) / 6} {}
  double of(double y0, double y1, double y2, double y3) const {
    return w[0] * y0 + w[1] * y1 + w[2] * y2 + w[3] * y3;
  }
  double w[4];
};

// An hour angle's difference from `base`, -180..180, for values an hour or
// two of rotation apart.
double turned(double gha, double base) {
  double d = gha - base;
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// The moment `seconds` on, every scale moved alike: for the thousands of
// moments a search tries, where a leap second within the day does not
// matter (later() carries UTC across one exactly, at a cost). The moment
// a search returns is later()'s.
Moment shifted(const Moment& m, double seconds) {
  const double days = seconds / 86400;
  Moment out = m;
  out.utc2 += days;
  out.tt2 += days;
  out.ut1_2 += days;
  return out;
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

BodyPlaces::BodyPlaces(Body body)
    : body_(body), source_([body](const Moment& m) { return body_place(body, m); }) {}

BodyPlaces::BodyPlaces(Body body, HourlyPlace source) : body_(body), source_(std::move(source)) {}

const Position& BodyPlaces::node(long hour) {
  auto it = nodes_.find(hour);
  if (it != nodes_.end()) return it->second;
  // The hour's moment from its calendar date, so that TAI - UTC and Delta T
  // are the day's own.
  return nodes_.emplace(hour, source_(utc_hour_moment(hour))).first->second;
}

Position BodyPlaces::at(const Moment& m) {
  const double h = hours_of(m);
  const long k = static_cast<long>(std::floor(h));
  const double u = h - static_cast<double>(k);
  // The nodes of the hour last asked for serve the next ask within it (the
  // map's entries stay where they are).
  if (k != last_hour_ || !last_nodes_[0]) {
    // A long search lets go of the hours far behind and ahead.
    if (nodes_.size() > kKeptHours) {
      nodes_.erase(nodes_.begin(), nodes_.lower_bound(k - kKeptHours / 4));
      nodes_.erase(nodes_.upper_bound(k + kKeptHours / 4), nodes_.end());
    }
    last_nodes_ = {&node(k - 1), &node(k), &node(k + 1), &node(k + 2)};
    last_hour_ = k;
  }
  const std::array<const Position*, 4>& p = last_nodes_;
  const Weights w(u);
  Position out = *p[1];
  const double base = p[1]->gha;
  out.gha =
      base + w.of(turned(p[0]->gha, base), 0, turned(p[2]->gha, base), turned(p[3]->gha, base));
  if (out.gha >= 360) out.gha -= 360;
  if (out.gha < 0) out.gha += 360;
  out.dec = w.of(p[0]->dec, p[1]->dec, p[2]->dec, p[3]->dec);
  out.distance_au =
      w.of(p[0]->distance_au, p[1]->distance_au, p[2]->distance_au, p[3]->distance_au);
  if (out.sd) out.sd = w.of(*p[0]->sd, *p[1]->sd, *p[2]->sd, *p[3]->sd);
  if (out.hp) out.hp = w.of(*p[0]->hp, *p[1]->hp, *p[2]->hp, *p[3]->hp);
  out.v.reset();
  out.d.reset();
  return out;
}

double topocentric_altitude(const Position& place, GeoPoint observer, Limb limb) {
  constexpr double kRad = kPi / 180;
  const double h = altitude_of(observer, place.gha, place.dec);
  double parallax = 0;
  if (place.hp) parallax = std::asin(std::sin(*place.hp * kRad) * std::cos(h * kRad)) / kRad;
  double alt = h - parallax;
  if (limb == Limb::upper && place.sd) alt += *place.sd;
  return alt;
}

Moment start_of_day(const UtcTime& date) {
  return moment_from_utc({date.year, date.month, date.day, 0, 0, 0});
}

namespace {

// The moments a search samples the altitude at: the interval's ends and
// each meridian passage, upper and lower, between, found from the hour
// angle every hour. Between two passages the altitude only falls or only
// rises, so each stretch holds at most one crossing. The same for every
// threshold of one body, so the searches of a day share them.
std::vector<double> sample_times(BodyPlaces& places, const ObserverAt& observer,
                                 const Moment& start, double seconds) {
  auto lha_at = [&](double t, const Position& place) {
    return place.gha + observer(shifted(start, t)).lon;
  };
  std::vector<double> times = {0};
  double t_prev = 0, lha_prev = lha_at(0, places.at(start));
  while (t_prev < seconds) {
    const double t = std::min(t_prev + 3600, seconds);
    const double lha = lha_at(t, places.at(shifted(start, t)));
    const double from = std::remainder(lha_prev, 360.0);
    const double to = from + std::remainder(lha - lha_prev, 360.0);
    const double passage = std::ceil(from / 180) * 180;
    if (passage > from && passage < to)
      times.push_back(t_prev + (passage - from) / (to - from) * (t - t_prev));
    t_prev = t;
    lha_prev = lha;
  }
  times.push_back(seconds);
  return times;
}

CrossingSearch search_from(BodyPlaces& places, const ObserverAt& observer, Threshold threshold,
                           const Moment& start, const std::vector<double>& times,
                           std::vector<double>& centre, std::vector<double>& upper) {
  auto altitude_at = [&](double t, Limb limb) {
    const Moment m = shifted(start, t);
    return topocentric_altitude(places.at(m), observer(m), limb);
  };
  auto f_at = [&](double t) { return altitude_at(t, threshold.limb) - threshold.altitude; };
  // The altitudes at the samples, of the limb asked for, kept for the next
  // threshold.
  std::vector<double>& altitudes = threshold.limb == Limb::upper ? upper : centre;
  if (altitudes.empty()) {
    for (const double t : times)
      altitudes.push_back(altitude_at(t, threshold.limb));
  }
  std::vector<Sample> samples;
  for (std::size_t i = 0; i < times.size(); ++i)
    samples.push_back({times[i], altitudes[i] - threshold.altitude});
  CrossingSearch out;
  out.above_at_start = samples.front().f > 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    Sample a = samples[i - 1], b = samples[i];
    if ((a.f > 0) == (b.f > 0)) continue;
    const Crossing direction = b.f > 0 ? Crossing::rising : Crossing::setting;
    // Regula falsi, Illinois variant: the end kept twice running has its
    // value halved, so that the bracket shrinks from both sides. It stops
    // when a step moves the estimate by under a twentieth of a second.
    int kept = 0;
    double t = a.t, last = b.t;
    for (int iter = 0; iter < 60 && b.t - a.t > 0.1 && std::abs(t - last) > 0.05; ++iter) {
      last = t;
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
    if (b.t - a.t <= 0.1) t = (a.t * b.f - b.t * a.f) / (b.f - a.f);
    const Moment m = later(start, std::clamp(t, a.t, b.t));
    out.crossings.push_back({m, direction, observer(m)});
  }
  return out;
}

}  // namespace

CrossingSearch find_crossings(BodyPlaces& places, const ObserverAt& observer, Threshold threshold,
                              const Moment& start, double seconds) {
  std::vector<double> centre, upper;
  return search_from(places, observer, threshold, start,
                     sample_times(places, observer, start, seconds), centre, upper);
}

std::vector<CrossingSearch> find_crossings(BodyPlaces& places, const ObserverAt& observer,
                                           const std::vector<Threshold>& thresholds,
                                           const Moment& start, double seconds) {
  return find_crossings(places, observer, thresholds, start,
                        sample_times(places, observer, start, seconds));
}

std::vector<double> crossing_samples(BodyPlaces& places, const ObserverAt& observer,
                                     const Moment& start, double seconds) {
  return sample_times(places, observer, start, seconds);
}

std::vector<CrossingSearch> find_crossings(BodyPlaces& places, const ObserverAt& observer,
                                           const std::vector<Threshold>& thresholds,
                                           const Moment& start,
                                           const std::vector<double>& samples) {
  std::vector<double> centre, upper;
  std::vector<CrossingSearch> out;
  for (const Threshold& threshold : thresholds)
    out.push_back(search_from(places, observer, threshold, start, samples, centre, upper));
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
