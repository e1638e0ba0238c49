#include "fix/lunar.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "almanac/constants.h"
#include "almanac/ephemeris.h"
#include "altitude/body_sight.h"
#include "core/alt_az.h"
#include "core/angles.h"
#include "core/vec3.h"

namespace karvelo {
namespace {

using Real = Ext;

// The Earth's flattening, WGS 84 (1 / 298.257223563).
constexpr Real kFlattening = 1 / 298.257223563L;
// The astronomical unit in the Earth's equatorial radii (the IAU 2012 au).
constexpr Real kAuInEarthRadii = 149597870.7L / almanac::kEarthRadiusKm;
// A star's distance for the vectors: its parallax from the Earth's radius
// is nothing.
constexpr Real kStarDistance = 1e15L;
// The Newton steps on the time, and how near they must come.
constexpr int kMostSteps = 30;
constexpr double kTimeTolerance = 1e-3;  // seconds
constexpr double kSearchSpan = 86400;    // seconds either side of the watch

using V = Vec3;

// The arc between two directions, degrees, exact at every size.
double arc(V a, V b) {
  return double(std::atan2(norm(cross(a, b)), dot(a, b)) / kRadPerDeg);
}

// The Earth-fixed direction of a place at GHA and declination: x toward
// Greenwich on the equator, y toward 90 E, z toward the north pole.
V direction(double gha, double dec) {
  return {cos_deg(dec) * cos_deg(gha), -cos_deg(dec) * sin_deg(gha), sin_deg(dec)};
}

// The observer at sea level on the WGS 84 ellipsoid, in equatorial radii.
V observer(GeoPoint p) {
  const Real e = (1 - kFlattening) * (1 - kFlattening);
  const Real c =
      1 / std::sqrt(cos_deg(p.lat) * cos_deg(p.lat) + e * sin_deg(p.lat) * sin_deg(p.lat));
  return {c * cos_deg(p.lat) * cos_deg(p.lon), c * cos_deg(p.lat) * sin_deg(p.lon),
          e * c * sin_deg(p.lat)};
}

// The local horizon at the observer: the geodetic vertical.
struct Frame {
  V east, north, up;
};
Frame frame_at(GeoPoint p) {
  return {{-sin_deg(p.lon), cos_deg(p.lon), 0},
          {-sin_deg(p.lat) * cos_deg(p.lon), -sin_deg(p.lat) * sin_deg(p.lon), cos_deg(p.lat)},
          {cos_deg(p.lat) * cos_deg(p.lon), cos_deg(p.lat) * sin_deg(p.lon), sin_deg(p.lat)}};
}

struct AltAzOf {
  double h = 0, az = 0;
};
AltAzOf alt_az_of(V t, const Frame& f) {
  const V u = unit(t);
  return {double(std::asin(std::clamp(dot(u, f.up), Real(-1), Real(1))) / kRadPerDeg),
          normalized_degrees(double(std::atan2(dot(u, f.east), dot(u, f.north)) / kRadPerDeg))};
}
V from_alt_az(double h, double az, const Frame& f) {
  return (cos_deg(h) * sin_deg(az)) * f.east + (cos_deg(h) * cos_deg(az)) * f.north +
         sin_deg(h) * f.up;
}

// A body's distance from the geocentre, Earth radii.
Real distance_of(const almanac::Body& body, const almanac::Position& p) {
  if (body.kind == almanac::BodyClass::moon) return 1 / sin_deg(*p.hp);
  if (body.kind == almanac::BodyClass::star || p.distance_au <= 0) return kStarDistance;
  return Real(p.distance_au) * kAuInEarthRadii;
}

V geocentric_vector(const almanac::Body& body, const almanac::Position& p) {
  return distance_of(body, p) * direction(p.gha, p.dec);
}

// A direction moved by `angle` degrees toward another along the arc
// between them (away from it when negative).
V toward(V from, V to, double angle) {
  const V a = unit(from);
  const V w = unit(unit(to) - dot(unit(to), a) * a);
  return cos_deg(angle) * a + sin_deg(angle) * w;
}

// The refraction the altitude corrections apply at an apparent altitude
// (positive), degrees, in the weather asked.
AltitudeRequest star_conditions(const AltitudeRequest& weather) {
  AltitudeRequest q;
  q.body = CorrectionClass::star;
  q.temperature_c = weather.temperature_c;
  q.pressure_hpa = weather.pressure_hpa;
  return q;
}
double refraction_at(double apparent, const AltitudeRequest& weather) {
  AltitudeRequest q = star_conditions(weather);
  q.hs = apparent;
  const AltitudeResult r = correct_altitude(q);
  return r.ok() ? -r.steps.refraction : 0;
}
// The apparent altitude of a true (unrefracted) one: the corrections' own
// refraction, solved backwards.
double refracted(double h, const AltitudeRequest& weather) {
  const AltitudeResult r = sextant_altitude_for(star_conditions(weather), h);
  return r.ok() ? r.steps.hs : h;
}
// The refraction's gradient dR/da at an apparent altitude.
double refraction_gradient(double apparent, const AltitudeRequest& weather) {
  constexpr double step = 0.05;
  return (refraction_at(apparent + step, weather) - refraction_at(apparent - step, weather)) /
         (2 * step);
}
// A semi-diameter as refraction leaves it along the line at `q` degrees
// from the vertical: the disc's vertical semi-axis contracted by
// 1 / (1 - dR/da), its horizontal kept.
double contracted(double sd, double gradient, double q) {
  const double v = 1 / (1 - gradient);
  const double c = double(cos_deg(q)), s = double(sin_deg(q));
  return sd * v / std::sqrt(c * c + v * v * s * s);
}
// The angle at a body between the vertical and the arc to the other, from
// the two apparent altitudes and the arc between them.
double angle_from_vertical(double a_here, double a_there, double d) {
  const Real c = (sin_deg(a_there) - sin_deg(a_here) * cos_deg(d)) / (cos_deg(a_here) * sin_deg(d));
  return double(std::acos(std::clamp(c, Real(-1), Real(1))) / kRadPerDeg);
}

// The Moon's topocentric distance and semi-diameter at a DR.
double moon_sd_at(const almanac::Position& moon, GeoPoint dr) {
  const V t = geocentric_vector({almanac::BodyClass::moon}, moon) - observer(dr);
  return double(std::asin(Real(almanac::kMoonRadiusRatio) / norm(t)) / kRadPerDeg);
}

double seconds_between(const almanac::Moment& a, const almanac::Moment& b) {
  return almanac::tt_seconds_from_j2000(b) - almanac::tt_seconds_from_j2000(a);
}

// The topocentric places at a DR: true and apparent altitudes, azimuths.
struct Seen {
  V moon, body;  // topocentric, Earth-fixed
  AltAzOf moon_true, body_true;
  double moon_apparent = 0, body_apparent = 0;
};
Seen seen_at(const almanac::Body& body, const almanac::Position& moon,
             const almanac::Position& other, GeoPoint dr, const AltitudeRequest& weather) {
  const V obs = observer(dr);
  const Frame f = frame_at(dr);
  Seen s;
  s.moon = geocentric_vector({almanac::BodyClass::moon}, moon) - obs;
  s.body = geocentric_vector(body, other) - obs;
  s.moon_true = alt_az_of(s.moon, f);
  s.body_true = alt_az_of(s.body, f);
  s.moon_apparent = refracted(s.moon_true.h, weather);
  s.body_apparent = refracted(s.body_true.h, weather);
  return s;
}

// A direction raised by refraction, as the eye sees it.
V apparent_direction(V t, const Frame& f, const AltitudeRequest& weather) {
  const AltAzOf p = alt_az_of(t, f);
  return from_alt_az(refracted(p.h, weather), p.az, f);
}

}  // namespace

double geocentric_lunar_distance(const almanac::Body& body, const almanac::Moment& m) {
  const almanac::Position moon = almanac::moon_position(m);
  const almanac::Position other = almanac::body_position(body, m);
  return arc(geocentric_vector({almanac::BodyClass::moon}, moon), geocentric_vector(body, other));
}

std::vector<almanac::Body> lunar_bodies(const almanac::Moment& m) {
  std::vector<almanac::Body> out{{almanac::BodyClass::sun}};
  for (const almanac::Planet p : almanac::kPlanets)
    out.push_back({almanac::BodyClass::planet, p, 0});
  const Real e = Real(almanac::kObliquityJ2000Arcsec) / 3600;
  for (const almanac::StarPosition& s : almanac::star_positions(m)) {
    const double ra = 360 - *s.position.sha, dec = s.position.dec;
    const Real beta =
        std::asin(sin_deg(dec) * cos_deg(e) - cos_deg(dec) * sin_deg(e) * sin_deg(ra));
    if (std::fabs(double(beta / kRadPerDeg)) <= kLunarStarLatitude)
      out.push_back({almanac::BodyClass::star, almanac::Planet::venus, s.number});
  }
  return out;
}

ApparentLunar apparent_lunar(const almanac::Body& body, const almanac::Moment& m, GeoPoint dr,
                             const AltitudeRequest& weather) {
  const almanac::Position moon = almanac::moon_position(m);
  const almanac::Position other = almanac::body_position(body, m);
  const Seen s = seen_at(body, moon, other, dr, weather);
  const Frame f = frame_at(dr);
  const double sd_moon = moon_sd_at(moon, dr);
  const double sd_body = body.kind == almanac::BodyClass::sun ? *other.sd : 0;
  const V body_limb = sd_body > 0 ? toward(s.body, s.moon, sd_body) : unit(s.body);
  const V seen_body = apparent_direction(body_limb, f, weather);
  ApparentLunar a;
  a.near = arc(apparent_direction(toward(s.moon, s.body, sd_moon), f, weather), seen_body);
  a.far = arc(apparent_direction(toward(s.moon, s.body, -sd_moon), f, weather), seen_body);
  if (body.kind != almanac::BodyClass::sun) {
    const almanac::Position sun = almanac::sun_position(m);
    const V to_sun = geocentric_vector({almanac::BodyClass::sun}, sun) - observer(dr);
    const V m_hat = unit(s.moon);
    const V w_body = unit(s.body) - dot(unit(s.body), m_hat) * m_hat;
    const V w_sun = unit(to_sun) - dot(unit(to_sun), m_hat) * m_hat;
    a.near_lit = dot(w_body, w_sun) > 0;
  }
  a.moon_hc = altitude_azimuth(dr, moon.gha, moon.dec).hc;
  a.body_hc = altitude_azimuth(dr, other.gha, other.dec).hc;
  a.moon_ha = s.moon_apparent;
  a.body_ha = s.body_apparent;
  a.moon_h = s.moon_true.h;
  a.body_h = s.body_true.h;
  a.moon_sd = sd_moon;
  a.body_sd = sd_body;
  const auto preset = [&weather](CorrectionClass kind, const almanac::Position& p, double hc) {
    AltitudeRequest q = for_body(weather, kind, p);
    q.limb = Limb::lower;
    const AltitudeResult r = sextant_altitude_for(q, hc);
    return r.ok() ? std::optional<double>(r.steps.hs) : std::nullopt;
  };
  a.moon_hs = preset(CorrectionClass::moon, moon, a.moon_hc);
  a.body_hs = preset(*correction_class(body), other, a.body_hc);
  return a;
}

std::vector<PredictedLunar> predict_lunars(const almanac::Moment& m,
                                           const std::optional<GeoPoint>& dr,
                                           const AltitudeRequest& weather) {
  std::vector<PredictedLunar> out;
  const almanac::Moment before = almanac::later(m, -1800), after = almanac::later(m, 1800);
  for (const almanac::Body& b : lunar_bodies(m)) {
    const double d = geocentric_lunar_distance(b, m);
    if (d < kLunarNearest || d > kLunarFarthest) continue;
    PredictedLunar p;
    p.body = b;
    p.name = almanac::body_name(b);
    p.distance = d;
    p.rate = geocentric_lunar_distance(b, after) - geocentric_lunar_distance(b, before);
    if (dr) p.apparent = apparent_lunar(b, m, *dr, weather);
    out.push_back(p);
  }
  return out;
}

namespace {

// The altitudes of the two centres at the moment assumed, true and as seen:
// computed at the DR, or from the sextant's altitudes. Sets the fault (and
// the altitude's) where they cannot be had.
bool centre_altitudes(const LunarRequest& q, const Seen& seen, const almanac::Position& moon,
                      const almanac::Position& other, LunarResult& r) {
  LunarSteps& s = r.steps;
  if (q.computed_altitudes) {
    if (seen.moon_true.h < kLowestApparentAltitude || seen.body_true.h < kLowestApparentAltitude) {
      r.fault = LunarFault::below_horizon;
      return false;
    }
    s.moon_h = seen.moon_true.h;
    s.body_h = seen.body_true.h;
    s.moon_ha = seen.moon_apparent;
    s.body_ha = seen.body_apparent;
    return true;
  }
  const AltitudeResult m = correct_altitude(for_body(q.moon, CorrectionClass::moon, moon));
  if (!m.ok()) {
    r.fault = LunarFault::moon_altitude;
    r.altitude_fault = m.fault;
    return false;
  }
  const AltitudeResult b = correct_altitude(for_body(q.other, *correction_class(q.body), other));
  if (!b.ok()) {
    r.fault = LunarFault::body_altitude;
    r.altitude_fault = b.fault;
    return false;
  }
  // The limb observed to the centre's true altitude (the limb's
  // refraction off, the semi-diameter on), and the centre as seen: its
  // true altitude raised by its own refraction.
  s.moon_h = m.steps.ha + m.steps.refraction + m.steps.sd.value_or(0);
  s.body_h = b.steps.ha + b.steps.refraction + b.steps.sd.value_or(0);
  s.moon_ha = refracted(s.moon_h, q.moon);
  s.body_ha = refracted(s.body_h, q.moon);
  return true;
}

// The distance cleared at the moment assumed: the observed distance to
// the centres' apparent distance (the semi-diameters contracted along the
// line by refraction), then the two centres moved to the geocentre.
void clear_distance(const LunarRequest& q, const Seen& seen, const almanac::Position& moon,
                    const almanac::Position& other, LunarSteps& s) {
  const AltitudeRequest& weather = q.moon;
  const Frame f = frame_at(q.dr);
  const V obs = observer(q.dr);
  s.observed = q.distance_hs - q.moon.index_error / kMinutesPerDegree;
  const double sd_moon = moon_sd_at(moon, q.dr);
  const double sd_body = q.body.kind == almanac::BodyClass::sun ? *other.sd : 0;
  const double g_moon = refraction_gradient(s.moon_ha, weather);
  const double g_body = refraction_gradient(s.body_ha, weather);
  s.apparent = s.observed;
  for (int pass = 0; pass < 3; ++pass) {
    s.moon_sd = contracted(sd_moon, g_moon, angle_from_vertical(s.moon_ha, s.body_ha, s.apparent));
    s.body_sd = contracted(sd_body, g_body, angle_from_vertical(s.body_ha, s.moon_ha, s.apparent));
    s.apparent = s.observed + (q.limb == LunarLimb::near ? s.moon_sd : -s.moon_sd) + s.body_sd;
  }
  // Refraction and parallax move the bodies in altitude only (parallax
  // nearly: toward the geocentre, which the vectors below take exactly):
  // the difference of azimuth is the apparent one.
  const Real c = (cos_deg(s.apparent) - sin_deg(s.moon_ha) * sin_deg(s.body_ha)) /
                 (cos_deg(s.moon_ha) * cos_deg(s.body_ha));
  s.azimuth_difference = double(std::acos(std::clamp(c, Real(-1), Real(1))) / kRadPerDeg);
  const double side = signed_degrees(seen.body_true.az - seen.moon_true.az) < 0 ? -1 : 1;
  const V moon_seen = from_alt_az(s.moon_h, seen.moon_true.az, f);
  const V body_seen = from_alt_az(s.body_h, seen.moon_true.az + side * s.azimuth_difference, f);
  // Each lengthened from the observer to its distance from the geocentre.
  const auto from_geocentre = [&obs](V u, Real distance) {
    const Real b = dot(u, obs);
    const Real along = -b + std::sqrt(b * b - dot(obs, obs) + distance * distance);
    return along * u + obs;
  };
  const V moon_geo = from_geocentre(moon_seen, distance_of({almanac::BodyClass::moon}, moon));
  const V body_geo = from_geocentre(body_seen, distance_of(q.body, other));
  s.moon_parallax = alt_az_of(moon_geo, f).h - s.moon_h;
  s.cleared = arc(moon_geo, body_geo);
}

// The moment the almanac has the geocentric distance `cleared`, searched
// from `from` within a day of the watch, and the distance's rate then
// (degrees a second); none where the search finds none.
std::optional<std::pair<almanac::Moment, double>> almanac_moment(const LunarRequest& q,
                                                                 double cleared,
                                                                 almanac::Moment from) {
  almanac::Moment at = from;
  for (int step = 0; step < kMostSteps; ++step) {
    const double d = geocentric_lunar_distance(q.body, at);
    const double rate = (geocentric_lunar_distance(q.body, almanac::later(at, 60)) -
                         geocentric_lunar_distance(q.body, almanac::later(at, -60))) /
                        120;
    if (rate == 0) break;
    const double dt = std::clamp((cleared - d) / rate, -kSearchSpan, kSearchSpan);
    at = almanac::later(at, dt);
    if (std::fabs(seconds_between(q.watch, at)) > kSearchSpan) break;
    if (std::fabs(dt) < kTimeTolerance) return std::pair{at, rate};
  }
  return std::nullopt;
}

// The time sight's longitude at the moment found, from the Moon's or the
// other body's Ho; none where its altitude does not reach the DR's
// latitude's circle of the body.
std::optional<double> time_sight_longitude(const LunarRequest& q, const almanac::Moment& t) {
  const bool moon = q.longitude_from == LongitudeFrom::moon;
  const almanac::Body body = moon ? almanac::Body{almanac::BodyClass::moon} : q.body;
  const almanac::Position p = almanac::body_position(body, t);
  const AltitudeResult ho =
      correct_altitude(for_body(moon ? q.moon : q.other, *correction_class(body), p));
  const Real c = (sin_deg(ho.steps.ho) - sin_deg(q.dr.lat) * sin_deg(p.dec)) /
                 (cos_deg(q.dr.lat) * cos_deg(p.dec));
  if (!(ho.ok() && std::fabs(c) <= 1)) return std::nullopt;
  const double meridian = double(std::acos(c) / kRadPerDeg);
  const bool east = altitude_azimuth(q.dr, p.gha, p.dec).zn < 180;
  return signed_degrees((east ? 360 - meridian : meridian) - p.gha);
}

}  // namespace

LunarResult clear_lunar(const LunarRequest& q) {
  LunarResult r;
  if (q.body.kind == almanac::BodyClass::moon || q.body.kind == almanac::BodyClass::aries) {
    r.fault = LunarFault::not_a_lunar_body;
    return r;
  }
  almanac::Moment t = q.watch;
  std::optional<std::pair<double, double>> previous;  // an assumed time and its move
  for (r.iterations = 1; r.iterations <= kMostSteps; ++r.iterations) {
    const almanac::Position moon = almanac::moon_position(t);
    const almanac::Position other = almanac::body_position(q.body, t);
    const Seen seen = seen_at(q.body, moon, other, q.dr, q.moon);
    if (!centre_altitudes(q, seen, moon, other, r)) return r;
    clear_distance(q, seen, moon, other, r.steps);
    const auto found = almanac_moment(q, r.steps.cleared, t);
    if (!found) {
      r.fault = LunarFault::no_solution;
      return r;
    }
    const almanac::Moment at = found->first;
    r.rate = found->second * 3600;
    // The clearing at the moment assumed gives a moment; the two agree at
    // the answer. Secant steps on their difference, which the cleared
    // distance's drift with the assumed time (the computed altitudes move
    // with the Moon) would make slow as plain repetition.
    const double assumed = seconds_between(q.watch, t);
    const double moved = seconds_between(t, at);
    if (std::fabs(moved) < kTimeTolerance) {
      t = at;
      break;
    }
    double next = assumed + moved;
    if (previous && moved != previous->second)
      next = assumed - moved * (assumed - previous->first) / (moved - previous->second);
    previous = std::pair{assumed, moved};
    t = almanac::later(q.watch, next);
  }
  if (r.iterations > kMostSteps) {
    r.fault = LunarFault::no_solution;
    return r;
  }
  r.time = t;
  r.watch_error = seconds_between(t, q.watch);
  if (q.longitude_from != LongitudeFrom::none && !q.computed_altitudes)
    r.longitude = time_sight_longitude(q, t);
  r.seconds_per_tenth = r.rate != 0 ? std::fabs(0.1 / kMinutesPerDegree / r.rate * 3600) : 0;
  return r;
}

}  // namespace karvelo
