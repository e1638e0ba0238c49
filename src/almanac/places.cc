#include "almanac/places.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "almanac/constants.h"
#include "almanac/magnitude.h"
#include "core/angles.h"

namespace karvelo::almanac::detail {
namespace {

// Light time for one au, days.
constexpr double kLightDayPerAu = ERFA_AULT / ERFA_DAYSEC;

double hourly_excess(const Place& now, const Place& next, double rate) {
  // The GHA gains about `rate` in an hour: measure the gain from there.
  const double gain = signed_degrees(next.gha - now.gha - rate);
  return gain * kMinutesPerDegree;
}

}  // namespace

Place sun_place(const Sky& sky) {
  // From the Earth toward the Sun, then the aberration of the Earth's
  // barycentric velocity.
  const eraASTROM& a = sky.astrom;
  double toward[3] = {-a.eh[0], -a.eh[1], -a.eh[2]};
  double apparent[3];
  eraAb(toward, const_cast<double*>(a.v), a.em, a.bm1, apparent);
  return place_of(sky, apparent, a.em);
}

Place moon_place(const Sky& sky, const double moon[3]) {
  // No aberration: the Moon moves with the Earth, and the light time above
  // leaves what the aberration of a distant body would correct.
  double gcrs[3] = {moon[0], moon[1], moon[2]};
  return place_of(sky, gcrs, eraPm(gcrs) / kAuKm);
}

Place moon_place(const Sky& sky) {
  double moon[3];
  moon_vector(tt_jd(sky.moment), moon);
  return moon_place(sky, moon);
}

Place planet_place(Planet planet, const Sky& sky, const HelioFunction& helio_at) {
  // The planet where it was when the light now arriving left it, seen from
  // the Earth now; then the Sun's light deflection and the aberration.
  const eraASTROM& a = sky.astrom;
  const double earth[3] = {a.eh[0] * a.em, a.eh[1] * a.em, a.eh[2] * a.em};
  const double jd = tt_jd(sky.moment);
  double helio[3], geo[3];
  double light_time = 0;
  for (int i = 0; i < 2; ++i) {
    helio_at(jd - light_time, helio);
    eraPmp(helio, const_cast<double*>(earth), geo);
    light_time = eraPm(geo) * kLightDayPerAu;
  }
  double distance = 0, helio_distance = 0;
  double p[3], q[3], deflected[3], apparent[3];
  eraPn(geo, &distance, p);
  eraPn(helio, &helio_distance, q);
  eraLd(1.0, p, q, const_cast<double*>(a.eh), a.em, 1e-10, deflected);
  eraAb(deflected, const_cast<double*>(a.v), a.em, a.bm1, apparent);
  Place place = place_of(sky, apparent, distance);
  place.magnitude = planet_magnitude(planet, helio, geo);
  return place;
}

Place planet_place(Planet planet, const Sky& sky) {
  return planet_place(planet, sky,
                      [planet](double jd, double out[3]) { planet_vector(planet, jd, out); });
}

StarPlace star_place(const CatalogueStar& star, const Sky& sky) {
  // Space motion, parallax, light deflection and aberration to the CIRS;
  // the proper motion in RA as the rate of RA itself.
  const double dec = radians(star.dec_deg);
  const double mas = ERFA_DAS2R / 1000;
  double ri = 0, di = 0;
  eraAtciq(radians(star.ra_deg), dec, star.pm_ra_cosdec * mas / std::cos(dec), star.pm_dec * mas,
           star.parallax_mas / 1000, star.radial_velocity, const_cast<eraASTROM*>(&sky.astrom), &ri,
           &di);
  StarPlace out;
  out.place = {normalized_degrees(degrees(sky.era - ri)), degrees(di), 0};
  out.sha = normalized_degrees(-degrees(ri - sky.eo));
  return out;
}

Position sun_from(const Place& now, const Place& next) {
  Position p;
  p.gha = now.gha;
  p.dec = now.dec;
  p.distance_au = now.distance_au;
  p.sd = kSunSdAt1Au / now.distance_au;
  p.hp = kSunHpAt1Au / now.distance_au;
  p.d = (next.dec - now.dec) * kMinutesPerDegree;
  return p;
}

Position moon_from(const Place& now, const Place& next) {
  Position p;
  p.gha = now.gha;
  p.dec = now.dec;
  p.distance_au = now.distance_au;
  const double sin_hp = kEarthRadiusKm / (now.distance_au * kAuKm);
  p.hp = degrees(std::asin(sin_hp));
  p.sd = degrees(std::asin(kMoonRadiusRatio * sin_hp));
  p.v = hourly_excess(now, next, kMoonHourlyRate);
  p.d = (next.dec - now.dec) * kMinutesPerDegree;
  return p;
}

Position planet_from(Planet planet, const Place& now, const Place& next) {
  Position p;
  p.gha = now.gha;
  p.dec = now.dec;
  p.distance_au = now.distance_au;
  if (planet == Planet::venus || planet == Planet::mars)
    p.hp = degrees(std::asin(kEarthRadiusKm / (now.distance_au * kAuKm)));
  p.v = hourly_excess(now, next, kSunHourlyRate);
  p.d = (next.dec - now.dec) * kMinutesPerDegree;
  p.mag = now.magnitude;
  return p;
}

}  // namespace karvelo::almanac::detail
