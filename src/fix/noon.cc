#include "fix/noon.h"

#include <cmath>

#include "altitude/body_sight.h"
#include "core/angles.h"
#include "fix/fix.h"
#include "fix/latitude.h"

namespace karvelo {
namespace {

// The almanac's factor of the ex-meridian reduction: 1.9635" per minute of
// time squared is (15' of arc a minute, in radians)^2 / 2 in seconds of arc.
constexpr double kExMeridianFactor = 1.9635;

// The most the reduction may be in error, minutes of arc: farther from the
// meridian the sight is worked as an ordinary one.
constexpr double kMostExMeridianError = 0.1;

// Minutes of time per degree of hour angle.
constexpr double kMinutesPerDegreeOfTime = 4;

double track_seconds(const almanac::Moment& m) {
  return almanac::tt_seconds_from_j2000(m);
}

}  // namespace

NoonResult compute_noon(const NoonRequest& q) {
  NoonResult r;
  const std::optional<CorrectionClass> kind = correction_class(q.body);
  if (!kind) {
    r.fault = NoonFault::not_observable;
    return r;
  }
  Track track = q.track;
  const almanac::LongitudeAt lon_at = [&track](const almanac::Moment& m) {
    return position_at(track, track_seconds(m)).lon;
  };
  if (q.dr_at_passage) track.time = track_seconds(q.from) + q.hours * 3600 / 2;
  std::optional<almanac::Moment> passage =
      almanac::meridian_passage(q.body, q.from, lon_at, q.passage, q.hours);
  // A DR for the passage: the track is moved to the passage found until the
  // two agree (a second in two or three rounds).
  for (int round = 0; q.dr_at_passage && passage && round < 5; ++round) {
    const double moved = track_seconds(*passage) - track.time;
    track.time = track_seconds(*passage);
    if (std::fabs(moved) < 0.5) break;
    passage = almanac::meridian_passage(q.body, q.from, lon_at, q.passage, q.hours);
  }
  if (!passage) {
    r.fault = NoonFault::no_passage;
    return r;
  }
  const bool lower = q.passage == almanac::Passage::lower;
  r.moment = *passage;
  r.dr = position_at(track, track_seconds(r.moment));
  r.position = almanac::body_position(q.body, r.moment);
  r.hc = altitude_azimuth(r.dr, r.position.gha, r.position.dec).hc;
  r.bears_north = lower ? r.dr.lat >= 0 : r.position.dec > r.dr.lat;
  if (!above_visible_horizon(q.sextant, *kind, r.position, r.hc)) {
    r.fault = NoonFault::below_horizon;
    return r;
  }
  const AltitudeRequest conditions = for_body(q.sextant, *kind, r.position);
  if (const AltitudeResult preset = sextant_altitude_for(conditions, r.hc); preset.ok()) {
    r.preset = preset;
  }
  if (!q.hs) return r;

  NoonSight s;
  almanac::Position place = r.position;
  GeoPoint dr = r.dr;
  bool bears_north = r.bears_north;
  if (q.hs_time) {
    ExMeridian ex;
    ex.moment = *q.hs_time;
    ex.dr = position_at(track, track_seconds(ex.moment));
    ex.position = almanac::body_position(q.body, ex.moment);
    place = ex.position;
    dr = ex.dr;
    bears_north = lower ? dr.lat >= 0 : place.dec > dr.lat;
    const double t = signed_degrees(local_hour_angle(place.gha, dr.lon) - (lower ? 180 : 0));
    ex.t_minutes = t * kMinutesPerDegreeOfTime;
    const Ext lat = dr.lat;
    const Ext dec = place.dec;
    // Below the pole the body passes at its least altitude, and its
    // distance from the zenith is 180 - |L + D| in place of |L - D|.
    const Ext zenith_sine = lower ? std::fabs(sin_deg(lat + dec)) : std::fabs(sin_deg(lat - dec));
    ex.a_arcsec =
        static_cast<double>(kExMeridianFactor * cos_deg(lat) * cos_deg(dec) / zenith_sine);
    const double sign = lower ? -1 : 1;
    ex.reduction = sign * ex.a_arcsec * ex.t_minutes * ex.t_minutes / 3600;
    s.ex_meridian = ex;
  }
  s.altitude = correct_altitude([&] {
    AltitudeRequest a = for_body(q.sextant, *kind, place);
    a.hs = *q.hs;
    return a;
  }());
  if (!s.altitude.ok()) {
    r.fault = NoonFault::altitude;
    r.sight = s;
    return r;
  }
  s.ho = s.altitude.steps.ho + (s.ex_meridian ? s.ex_meridian->reduction : 0);
  s.zenith_distance = lower ? 90 - std::fabs(place.dec) : 90 - s.ho;
  s.lat = latitude_from_meridian_altitude(s.ho, place.dec, bears_north, lower);
  if (s.ex_meridian) {
    ExMeridian& ex = *s.ex_meridian;
    // The reduction's own error, to the next order: R^2 / (2 tan z) in
    // radians for a reduction R and the meridian zenith distance z; and
    // the error of its factor a, taken at the DR's latitude where the
    // latitude found is dL away: R dL (1 / tan z + tan L), which near the
    // zenith outweighs the other. An altitude reduced past the zenith is no
    // meridian altitude at all.
    const Ext reduction = std::fabs(ex.reduction) * kRadPerDeg;
    const Ext tan_z = std::fabs(std::tan((90 - Ext(s.ho)) * kRadPerDeg));
    const Ext lat_off = std::fabs(Ext(s.lat) - dr.lat) * kRadPerDeg;
    const Ext error =
        (reduction * reduction / (2 * tan_z) +
         reduction * lat_off * (1 / tan_z + std::fabs(std::tan(dr.lat * kRadPerDeg)))) /
        kRadPerDeg * kMinutesPerDegree;
    const std::optional<double> exact = latitude_at_altitude(
        s.altitude.steps.ho, place.dec, local_hour_angle(place.gha, dr.lon), dr.lat);
    if (!(s.ho < 90) || !(error <= kMostExMeridianError) || !exact) {
      r.fault = exact ? NoonFault::off_meridian : NoonFault::no_latitude;
      r.sight = s;
      return r;
    }
    ex.exact_lat = *exact;
  }
  if (s.lat > 90 || s.lat < -90) {
    r.fault = NoonFault::no_latitude;
    r.sight = s;
    return r;
  }
  s.lon = dr.lon;
  s.from_dr_min = (s.lat - dr.lat) * kMinutesPerDegree;
  r.sight = s;
  return r;
}

EqualAltitudesResult compute_equal_altitudes(const EqualAltitudesRequest& q) {
  EqualAltitudesResult r;
  const Track& track = q.track;
  const double t1 = track_seconds(q.before);
  const double t2 = track_seconds(q.after);
  if (!(t2 > t1) || t2 - t1 > 12 * 3600.0) return r;
  const almanac::LongitudeAt lon_at = [&track](const almanac::Moment& m) {
    return position_at(track, track_seconds(m)).lon;
  };
  if (!almanac::meridian_passage(q.body, q.before, lon_at, almanac::Passage::upper,
                                 (t2 - t1) / 3600)) {
    return r;
  }
  r.mean = almanac::later(q.before, (t2 - t1) / 2);
  r.half_interval = (t2 - t1) / 2 / 3600;
  const almanac::Position p1 = almanac::body_position(q.body, q.before);
  const almanac::Position p2 = almanac::body_position(q.body, q.after);
  const almanac::Position pm = almanac::body_position(q.body, r.mean);
  const GeoPoint dr1 = position_at(track, t1);
  const GeoPoint dr2 = position_at(track, t2);
  const GeoPoint drm = position_at(track, track_seconds(r.mean));
  r.dec_change = p2.dec - p1.dec;
  r.lat_change = dr2.lat - dr1.lat;
  // The hour angle's rate over the interval, degrees a second: the body's
  // own and the vessel's run in longitude.
  const double lha1 = p1.gha + dr1.lon;
  const double lha2 = p2.gha + dr2.lon;
  const double span = normalized_degrees(lha2 - lha1);
  const double rate = span / (t2 - t1);
  const Ext h = span / 2;
  const Ext lat = drm.lat;
  const Ext dec = pm.dec;
  const Ext tan_l = std::tan(lat * kRadPerDeg);
  const Ext tan_d = std::tan(dec * kRadPerDeg);
  const Ext sin_h = sin_deg(h);
  const Ext tan_h = std::tan(h * kRadPerDeg);
  const Ext x_dec = Ext(r.dec_change) / 2 * (tan_l / sin_h - tan_d / tan_h);
  const Ext x_lat = Ext(r.lat_change) / 2 * (tan_d / sin_h - tan_l / tan_h);
  r.dec_correction_s = static_cast<double>(-x_dec / rate);
  r.lat_correction_s = static_cast<double>(-x_lat / rate);
  if (!(std::fabs(r.dec_correction_s + r.lat_correction_s) < (t2 - t1) / 2)) {
    r.beyond_first_order = true;
    return r;
  }
  r.passage = almanac::later(r.mean, r.dec_correction_s + r.lat_correction_s);
  r.gha = almanac::body_position(q.body, r.passage).gha;
  r.lon = signed_degrees(-r.gha);
  r.dr = position_at(track, track_seconds(r.passage));
  r.from_dr_min = signed_degrees(r.lon - r.dr.lon) * kMinutesPerDegree;
  r.ok = true;
  return r;
}

}  // namespace karvelo
