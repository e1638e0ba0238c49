// The bodies up at a moment, their sextant presets, and the selection.
#include "fix/star_finder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "almanac/ephemeris.h"
#include "almanac/sky_times.h"
#include "altitude/body_sight.h"
#include "core/angles.h"
#include "core/intercept.h"
#include "fix/fix.h"

namespace karvelo {
namespace {

using Ld = long double;

// The Sun's visual magnitude; the Moon's follows its phase angle i
// (degrees) as -12.73 + 0.026 i + 4e-9 i^4 (Allen's Astrophysical
// Quantities).
constexpr double kSunMagnitude = -26.74;
// At a phase angle of 90 this gives -12.73 + 2.34 + 0.26 = -10.13. Over the whole range 0..180 the
// result stays below 0, so the Moon never pays a magnitude penalty.
double moon_magnitude(double phase_angle) {
  const Ld i = phase_angle;
  return static_cast<double>(-12.73L + 0.026L * i + 4e-9L * i * i * i * i);
}

// Half the interval the rate of altitude is taken over, seconds.
constexpr double kRateHalfStep = 60;

// 0..180: the difference of two azimuths.
double azimuth_difference(double a, double b) {
  return std::fabs(signed_degrees(a - b));
}

// An altitude of 12 costs 3. Since eligible() admits only 10..75, a body in the pool pays 5 at
// most.
double altitude_penalty(double hc) {
  if (hc < kPreferredLowest) return kPreferredLowest - hc;
  if (hc > kPreferredHighest) return hc - kPreferredHighest;
  return 0;
}

// The clamp at 0 keeps a bright body from earning a bonus that could outweigh a poor spread. A
// star of magnitude 1.3 in the preferred band costs 6.5 degrees.
double penalty(const SkyBody& b) {
  return altitude_penalty(b.hc) + kMagnitudePenalty * std::max(b.mag, 0.0);
}

bool eligible(const SkyBody& b, bool daylight) {
  if (mark_of(b) != SkyMark::none) return false;
  return !daylight || b.body.kind != almanac::BodyClass::star;
}

// How far three azimuths are from 120 degrees apart: the largest error of
// the three gaps round the horizon.
double spread_error(double a, double b, double c) {
  // Sorting makes the gaps run between neighbours, the last one closing the circle through north.
  // Azimuths 240, 0 and 100 give gaps of 100, 140 and 120, so the error is 20.
  double z[3] = {normalized_degrees(a), normalized_degrees(b), normalized_degrees(c)};
  std::sort(z, z + 3);
  const double gaps[3] = {z[1] - z[0], z[2] - z[1], 360 - (z[2] - z[0])};
  double worst = 0;
  for (const double g : gaps)
    worst = std::max(worst, std::fabs(g - 120));
  return worst;
}

// Tries each triple of the pool once, so the work grows with the cube of its size. The result
// holds indices into `sky`, not into `pool`.
std::vector<std::size_t> best_of(std::span<const SkyBody> sky,
                                 const std::vector<std::size_t>& pool) {
  if (pool.size() <= 1) return pool;
  if (pool.size() == 2) return pool;
  double least = std::numeric_limits<double>::infinity();
  std::vector<std::size_t> best;
  for (std::size_t i = 0; i < pool.size(); ++i) {
    for (std::size_t j = i + 1; j < pool.size(); ++j) {
      for (std::size_t k = j + 1; k < pool.size(); ++k) {
        const SkyBody& a = sky[pool[i]];
        const SkyBody& b = sky[pool[j]];
        const SkyBody& c = sky[pool[k]];
        const double cost = spread_error(a.zn, b.zn, c.zn) + penalty(a) + penalty(b) + penalty(c);
        // Strictly less, so that of equal triples the first in the pool's order stays.
        if (cost < least) {
          least = cost;
          best = {pool[i], pool[j], pool[k]};
        }
      }
    }
  }
  return best;
}

}  // namespace

// Both limits themselves are unmarked: exactly 10 or 75 is still eligible.
SkyMark mark_for(double hc) {
  if (hc < kLowAltitude) return SkyMark::low;
  if (hc > kHighAltitude) return SkyMark::high;
  return SkyMark::none;
}

SkyMark mark_of(const SkyBody& b) {
  if (b.body.kind != almanac::BodyClass::sun && b.sun_distance < kLeastSunDistance) {
    return SkyMark::near_sun;
  }
  return mark_for(b.hc);
}

Selection select_bodies(std::span<const SkyBody> sky, bool daylight) {
  std::vector<std::size_t> pool;
  for (std::size_t i = 0; i < sky.size(); ++i) {
    if (eligible(sky[i], daylight)) pool.push_back(i);
  }
  Selection s;
  // Starting from the best three guarantees that they are among the selected.
  s.best = best_of(sky, pool);
  s.selected = s.best;
  while (s.selected.size() < 7) {
    double most = -std::numeric_limits<double>::infinity();
    std::optional<std::size_t> next;
    for (const std::size_t i : pool) {
      if (std::find(s.selected.begin(), s.selected.end(), i) != s.selected.end()) continue;
      // 180 is the widest separation possible, so the first comparison can only keep or lower it.
      double nearest = 180;
      for (const std::size_t j : s.selected)
        nearest = std::min(nearest, azimuth_difference(sky[i].zn, sky[j].zn));
      // A body 30 degrees from its nearest chosen neighbour, of magnitude 1 and in the preferred
      // band, scores 25. Scores can be negative, which is why `most` starts at minus infinity: a
      // poor body is still taken while places remain.
      const double score = nearest - penalty(sky[i]);
      if (score > most) {
        most = score;
        next = i;
      }
    }
    // The pool is used up before seven were found.
    if (!next) break;
    s.selected.push_back(*next);
  }
  // The bodies were appended in the order chosen; sorting the indices puts them back in the sky's
  // order.
  std::sort(s.selected.begin(), s.selected.end());
  std::sort(s.best.begin(), s.best.end());
  for (std::size_t i = 0; i < s.best.size(); ++i) {
    for (std::size_t j = i + 1; j < s.best.size(); ++j) {
      const double d = azimuth_difference(sky[s.best[i]].zn, sky[s.best[j]].zn);
      // Two lines of position cross at the acute angle: azimuths 120 apart cross at 60.
      const double angle =
          static_cast<double>(crossing_angle(sky[s.best[i]].zn, sky[s.best[j]].zn));
      s.crossings.push_back({s.best[i], s.best[j], d, angle});
    }
  }
  return s;
}

namespace {

// Every navigational body's place at one moment and a step either side
// (for the rate of its altitude): the Sun, the Moon, the planets and the 58
// stars.
struct Placed {
  almanac::Body body;
  std::string name;
  almanac::Position position;
  almanac::Position before;
  almanac::Position after;
};

// The places alone (no v and d, which the plan does not use: a planet's
// place costs half its position), the Moon's from its theory at each
// moment.
std::vector<Placed> places_around(const almanac::Moment& m) {
  std::vector<Placed> out;
  const auto add = [&out, &m](almanac::Body b) {
    const almanac::PlacesAround p = almanac::body_places_around(b, m, kRateHalfStep);
    out.push_back({b, almanac::body_name(b), p.now, p.before, p.after});
  };
  add({almanac::BodyClass::sun});
  add({almanac::BodyClass::moon});
  for (const almanac::Planet planet : almanac::kPlanets)
    add({almanac::BodyClass::planet, planet, 0});
  const std::vector<almanac::StarPosition> now = almanac::star_positions(m);
  const std::vector<almanac::StarPosition> before =
      almanac::star_positions(almanac::later(m, -kRateHalfStep));
  const std::vector<almanac::StarPosition> after =
      almanac::star_positions(almanac::later(m, kRateHalfStep));
  for (std::size_t i = 0; i < now.size(); ++i) {
    out.push_back({{almanac::BodyClass::star, almanac::Planet::venus, now[i].number},
                   now[i].name,
                   now[i].position,
                   before[i].position,
                   after[i].position});
  }
  return out;
}

// The angle between two places on the sky, degrees.
Ld angle_between(const almanac::Position& a, const almanac::Position& b) {
  const Ld c = sin_deg(a.dec) * sin_deg(b.dec) +
               cos_deg(a.dec) * cos_deg(b.dec) * cos_deg(Ld(a.gha) - b.gha);
  return std::acos(std::clamp(c, Ld(-1), Ld(1))) / kRadPerDeg;
}

// Half the mean synodic month, days: the Moon waxes younger than this.
constexpr double kHalfSynodicMonth = 29.530589 / 2;

// Whether the Moon, `elongation` degrees (-180..180) east of the Sun at
// the moment, is younger than half the mean synodic month. The elongation
// grows between 10.7 and 14.5 degrees a day, so up to 120 degrees east the
// Moon is surely younger, and from 120 west surely older; between, the new
// moon lies in the half month behind exactly when the elongation then
// reads more than now (it passed 360 on the way).
bool waxing_at(const almanac::Moment& m, double elongation) {
  const double now = elongation < 0 ? elongation + 360 : elongation;
  if (now <= 120) return true;
  if (now >= 240) return false;
  double then = almanac::moon_elongation(almanac::later(m, -kHalfSynodicMonth * 86400));
  if (then < 0) then += 360;
  return then > now;
}

// The phase at the moment, the Sun's and the Moon's places read between
// whole hours as the times read them (the Moon's from its theory at each
// hour: four hours of it where its series would work a segment), and
// whether it waxes from their elongation then.
MoonPhase phase_of(const almanac::Moment& m, const almanac::Position& sun,
                   const almanac::Position& moon, double aries_gha) {
  almanac::BodyPlaces hourly_sun(almanac::Body{almanac::BodyClass::sun});
  almanac::BodyPlaces hourly_moon(almanac::Body{almanac::BodyClass::moon},
                                  almanac::moon_place_from_theory);
  MoonPhase out;
  out.illuminated = almanac::moon_lit_percent(hourly_sun.at(m), hourly_moon.at(m)) / 100;
  out.phase_angle = degrees(std::acos(std::clamp(2 * out.illuminated - 1, -1.0, 1.0)));
  out.waxing = waxing_at(m, almanac::moon_elongation_of(m, sun, moon, aries_gha));
  return out;
}

// Runs the corrections backwards, from Hc to the sextant reading. The body's own data is filled in
// first, then the limb is set to lower.
std::optional<double> preset_for(const Placed& p, double hc, const AltitudeRequest& conditions) {
  AltitudeRequest q = for_body(conditions, *correction_class(p.body), p.position);
  q.limb = Limb::lower;
  const AltitudeResult r = sextant_altitude_for(q, hc);
  if (!r.ok()) return std::nullopt;
  return r.steps.hs;
}

}  // namespace

StarPlan plan_sights(const PlanRequest& q) {
  StarPlan plan;
  plan.moment = q.moment;
  const double time = almanac::tt_seconds_from_j2000(q.moment);
  plan.dr = position_at(q.track, time);
  const double aries_gha = almanac::body_position({almanac::BodyClass::aries}, q.moment).gha;
  plan.lha_aries = normalized_degrees(aries_gha + plan.dr.lon);
  const std::vector<Placed> now = places_around(q.moment);
  // places_around lists the Sun first and the Moon second.
  plan.moon = phase_of(q.moment, now[0].position, now[1].position, aries_gha);
  const GeoPoint dr_before = position_at(q.track, time - kRateHalfStep);
  const GeoPoint dr_after = position_at(q.track, time + kRateHalfStep);
  const almanac::Position& sun = now.front().position;  // places_around lists the Sun first
  for (std::size_t i = 0; i < now.size(); ++i) {
    const Placed& p = now[i];
    const AltAz aa = altitude_azimuth(plan.dr, p.position.gha, p.position.dec);
    if (p.body.kind == almanac::BodyClass::sun) {
      plan.sun_hc = aa.hc;
      plan.sun_zn = aa.zn;
    }
    if (!(aa.hc > 0)) continue;
    PlanBody b;
    b.sky.body = p.body;
    b.sky.name = p.name;
    b.sky.hc = aa.hc;
    b.sky.zn = aa.zn;
    b.sky.sun_distance = static_cast<double>(angle_between(p.position, sun));
    if (p.body.kind == almanac::BodyClass::sun) {
      b.sky.mag = kSunMagnitude;
    } else if (p.body.kind == almanac::BodyClass::moon) {
      b.sky.mag = moon_magnitude(plan.moon.phase_angle);
    } else {
      b.sky.mag = p.position.mag.value_or(0);
    }
    b.gha = p.position.gha;
    b.dec = p.position.dec;
    const Ld h0 = altitude_azimuth(dr_before, p.before.gha, p.before.dec).hc;
    const Ld h1 = altitude_azimuth(dr_after, p.after.gha, p.after.dec).hc;
    // Degrees over two minutes of time, to minutes of arc a minute.
    b.rate = static_cast<double>((h1 - h0) * 60 / (2 * kRateHalfStep / 60));
    b.hs = preset_for(p, aa.hc, q.conditions);
    b.mark = mark_of(b.sky);
    plan.bodies.push_back(std::move(b));
  }
  std::stable_sort(plan.bodies.begin(), plan.bodies.end(),
                   [](const PlanBody& a, const PlanBody& b) { return a.sky.zn < b.sky.zn; });
  std::vector<SkyBody> sky;
  for (const PlanBody& b : plan.bodies)
    sky.push_back(b.sky);
  plan.selection = select_bodies(sky, plan.sun_hc > 0);
  for (const std::size_t i : plan.selection.selected)
    plan.bodies[i].selected = true;
  for (const std::size_t i : plan.selection.best)
    plan.bodies[i].best = true;
  return plan;
}

}  // namespace karvelo
