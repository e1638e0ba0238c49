/*
 * Scores the bodies in the sky against one sight and names the closest when it stands clear.
 * identify_body first corrects the reading as a star, returning early on a fault, and solves it
 * for a point on the sky. It then corrects the reading afresh for each body from bodies_at, so the
 * solved point is reported but does not enter the scores.
 */
#include "fix/identify.h"

#include <algorithm>
#include <cmath>

#include "almanac/ephemeris.h"
#include "altitude/body_sight.h"
#include "core/alt_az.h"
#include "core/angles.h"

namespace karvelo {
namespace {

using Real = Ext;

Real rad(double deg) {
  return Real(deg) * kRadPerDeg;
}

double deg(Real r) {
  return double(r / kRadPerDeg);
}

// The arc between two points given by altitude and azimuth.
double arc_between(double h1, double z1, double h2, double z2) {
  const Real c = std::sin(rad(h1)) * std::sin(rad(h2)) +
                 std::cos(rad(h1)) * std::cos(rad(h2)) * std::cos(rad(z1 - z2));
  // Rounding can carry the cosine just past 1 when the points coincide, and acos would then give
  // NaN.
  return deg(std::acos(std::clamp(c, Real(-1), Real(1))));
}

struct Placed {
  almanac::Body body;
  std::string name;
  almanac::Position position;
};

std::vector<Placed> bodies_at(const almanac::Moment& m) {
  std::vector<Placed> out;
  const almanac::Body moon{almanac::BodyClass::moon};
  out.push_back({moon, almanac::body_name(moon), almanac::moon_position(m)});
  for (const almanac::Planet planet : almanac::kPlanets) {
    const almanac::Body b{almanac::BodyClass::planet, planet, 0};
    out.push_back({b, almanac::body_name(b), almanac::planet_position(planet, m)});
  }
  for (const almanac::StarPosition& s : almanac::star_positions(m))
    out.push_back(
        {{almanac::BodyClass::star, almanac::Planet::venus, s.number}, s.name, s.position});
  return out;
}

}  // namespace

IdentifyResult identify_body(const IdentifyRequest& q) {
  IdentifyResult r;
  AltitudeRequest as_star = q.sextant;
  as_star.body = CorrectionClass::star;
  r.altitude = correct_altitude(as_star);
  if (!r.altitude.ok()) return r;

  // The point on the sky: the navigational triangle solved for the
  // declination and the meridian angle.
  const Real lat = rad(q.dr.lat), h = rad(r.altitude.steps.ho), z = rad(q.zn);
  const Real sin_dec = std::sin(lat) * std::sin(h) + std::cos(lat) * std::cos(h) * std::cos(z);
  const Real dec = std::asin(std::clamp(sin_dec, Real(-1), Real(1)));
  // West and north are the sine and cosine of the hour angle, both times cos dec, which atan2
  // cancels while keeping the quadrant: bearing 270 at altitude 0 gives 1 and 0, so LHA 90.
  const Real west = -std::sin(z) * std::cos(h);
  const Real north = std::sin(h) * std::cos(lat) - std::cos(h) * std::sin(lat) * std::cos(z);
  r.dec = deg(dec);
  r.lha = normalized_degrees(deg(std::atan2(west, north)));
  r.gha = normalized_degrees(r.lha - q.dr.lon);
  r.sha = normalized_degrees(r.gha - almanac::aries_position(q.moment).gha);

  for (const Placed& p : bodies_at(q.moment)) {
    const AltAz aa = altitude_azimuth(q.dr, p.position.gha, p.position.dec);
    const AltitudeResult as_it =
        correct_altitude(for_body(q.sextant, *correction_class(p.body), p.position));
    IdentifyCandidate c;
    c.body = p.body;
    c.name = p.name;
    c.hc = aa.hc;
    c.zn = aa.zn;
    // A body whose own correction fails stays in the ranking on the star's altitude.
    c.ho = as_it.ok() ? as_it.steps.ho : r.altitude.steps.ho;
    c.d_alt = c.ho - c.hc;
    // Wrapped across north: 2 observed against 358 computed is 4, not -356.
    c.d_zn = signed_degrees(q.zn - c.zn);
    c.distance = arc_between(c.ho, q.zn, c.hc, c.zn);
    c.score = std::hypot(c.d_zn / q.zn_error, c.d_alt / q.altitude_error);
    r.candidates.push_back(c);
  }
  // Equal scores keep the order of bodies_at: Moon, planets, stars.
  std::stable_sort(
      r.candidates.begin(), r.candidates.end(),
      [](const IdentifyCandidate& a, const IdentifyCandidate& b) { return a.score < b.score; });
  if (r.candidates.size() >= 2) {
    r.clearance = r.candidates[1].score - r.candidates[0].score;
    // Scores of 0.4 and 0.8 name none; 0.4 and 1.0 name the first.
    if (r.candidates[0].score <= 1 && r.clearance >= kClearBy) r.named = 0;
  }
  return r;
}

}  // namespace karvelo
