#include "fix/polaris.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "fix/fix.h"
#include "fix/latitude.h"

namespace karvelo {
namespace {

constexpr int kPolaris = 0;

// The table's constants, minutes: what is added to each term to keep it
// positive, and the latitude a0 is computed for.
constexpr double kA0Constant = 58.8;
constexpr double kA1Constant = 0.6;
constexpr double kA2Constant = 0.6;
// The latitude nearest the pole a1 is worked for, degrees.
constexpr double kLatestA1Latitude = 89.9;
constexpr double kA0Latitude = 50;

}  // namespace

PolarisTerms polaris_terms(const almanac::Position& mean_place, double lha_aries, double dec,
                           double lha, double lat) {
  const Ext p0 = (90 - Ext(mean_place.dec)) * kMinutesPerDegree;
  const Ext h0 = Ext(lha_aries) + mean_place.sha.value_or(0);
  const Ext p = (90 - Ext(dec)) * kMinutesPerDegree;
  const Ext h = lha;
  const Ext second =
      p0 / 2 * std::sin(p0 / kMinutesPerDegree * kRadPerDeg) * sin_deg(h0) * sin_deg(h0);
  const Ext tan_50 = std::tan(Ext(kA0Latitude) * kRadPerDeg);
  // A DR at a pole would make tan L infinite: it is held 6' short of it,
  // where the series has long stopped serving and the difference from the
  // exact latitude says so.
  const Ext tan_l =
      std::tan(std::clamp(Ext(lat), Ext(-kLatestA1Latitude), Ext(kLatestA1Latitude)) * kRadPerDeg);
  PolarisTerms out;
  out.a0 = static_cast<double>(kA0Constant - p0 * cos_deg(h0) + second * tan_50);
  out.a1 = static_cast<double>(kA1Constant + second * (tan_l - tan_50));
  out.a2 = static_cast<double>(kA2Constant - (p * cos_deg(h) - p0 * cos_deg(h0)));
  return out;
}

almanac::Moment polaris_mean_moment(int year) {
  return almanac::moment_from_utc({year, 7, 1, 0, 0, 0});
}

PolarisResult compute_polaris(const PolarisRequest& q) {
  PolarisResult r;
  r.position = almanac::star_position(kPolaris, q.moment);
  r.lha = local_hour_angle(r.position.gha, q.dr.lon);
  r.hc_at_dr = altitude_azimuth(q.dr, r.position.gha, r.position.dec).hc;
  if (r.hc_at_dr < 0) {
    r.fault = PolarisFault::below_horizon;
    return r;
  }
  AltitudeRequest a = q.sextant;
  a.body = CorrectionClass::star;
  a.limb = Limb::center;
  a.sd.reset();
  a.hp.reset();
  r.altitude = correct_altitude(a);
  if (!r.altitude.ok()) {
    r.fault = PolarisFault::altitude;
    return r;
  }
  const double ho = r.altitude.steps.ho;
  const std::optional<double> lat = latitude_at_altitude(ho, r.position.dec, r.lha, q.dr.lat);
  if (!lat) {
    r.fault = PolarisFault::no_latitude;
    return r;
  }
  r.lat = *lat;
  r.zn = altitude_azimuth({r.lat, q.dr.lon}, r.position.gha, r.position.dec).zn;

  // The table method, minutes of arc.
  r.mean_place =
      almanac::star_position(kPolaris, polaris_mean_moment(almanac::utc_of(q.moment).year));
  PolarisTable& t = r.table;
  t.lha_aries = local_hour_angle(almanac::aries_position(q.moment).gha, q.dr.lon);
  const PolarisTerms terms =
      polaris_terms(r.mean_place, t.lha_aries, r.position.dec, r.lha, q.dr.lat);
  t.a0 = terms.a0;
  t.a1 = terms.a1;
  t.a2 = terms.a2;
  t.lat = static_cast<double>(Ext(ho) +
                              (-kMinutesPerDegree + Ext(t.a0) + t.a1 + t.a2) / kMinutesPerDegree);
  r.difference_min = (t.lat - r.lat) * kMinutesPerDegree;
  return r;
}

}  // namespace karvelo
