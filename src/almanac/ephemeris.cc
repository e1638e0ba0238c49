#include "almanac/ephemeris.h"

#include <libnova/jupiter.h>
#include <libnova/lunar.h>
#include <libnova/mars.h>
#include <libnova/saturn.h>
#include <libnova/venus.h>

#include <algorithm>
#include <cmath>

#include "almanac/constants.h"
#include "almanac/places.h"
#include "almanac/stars.h"
#include "core/angles.h"

namespace karvelo::almanac {
namespace detail {
namespace {

constexpr double kAuKm = ERFA_DAU / 1000;
// Light time for one au, days.
constexpr double kLightDayPerAu = ERFA_AULT / ERFA_DAYSEC;
constexpr double kObliquityJ2000 = kObliquityJ2000Arcsec * ERFA_DAS2R;  // radians

// Ecliptic J2000 rectangular to equatorial J2000.
void ecliptic_to_equator(const double ecl[3], double equ[3]) {
  const double c = std::cos(kObliquityJ2000), s = std::sin(kObliquityJ2000);
  equ[0] = ecl[0];
  equ[1] = c * ecl[1] - s * ecl[2];
  equ[2] = s * ecl[1] + c * ecl[2];
}

double tt_jd(const Moment& m) {
  return m.tt1 + m.tt2;
}

// A direction in the GCRS (not necessarily unit) to GHA and Dec of date.
Place place_of(const Sky& sky, double gcrs[3], double distance_au) {
  double cirs[3];
  double bpn[3][3];
  eraCr(const_cast<double(*)[3]>(sky.astrom.bpn), bpn);
  eraRxp(bpn, gcrs, cirs);
  double ri = 0, di = 0;
  eraC2s(cirs, &ri, &di);
  return {normalized_degrees(degrees(sky.era - ri)), degrees(di), distance_au};
}

// A planet's heliocentric place from VSOP87 at a TT Julian date, as libnova
// gives it on the ecliptic and equinox of J2000 (FK5), turned to the J2000
// equator: rectangular, au.
void planet_helio(Planet planet, double jd, double out[3]) {
  ln_helio_posn h{};
  switch (planet) {
    case Planet::venus:
      ln_get_venus_helio_coords(jd, &h);
      break;
    case Planet::mars:
      ln_get_mars_helio_coords(jd, &h);
      break;
    case Planet::jupiter:
      ln_get_jupiter_helio_coords(jd, &h);
      break;
    case Planet::saturn:
      ln_get_saturn_helio_coords(jd, &h);
      break;
  }
  const double l = radians(h.L), b = radians(h.B);
  const double ecl[3] = {h.R * std::cos(b) * std::cos(l), h.R * std::cos(b) * std::sin(l),
                         h.R * std::sin(b)};
  ecliptic_to_equator(ecl, out);
}

// A planet's visual magnitude from its distances to the Sun and the Earth
// and its phase angle (Meeus, Astronomical Algorithms, chapter 41, after
// Harris), Saturn's with its rings seen from the Earth and lit by the Sun.
// `helio` and `geo` are the planet's heliocentric and geocentric vectors,
// au, equator J2000.
double magnitude_of(Planet planet, const double helio[3], const double geo[3]) {
  const double r = std::sqrt(helio[0] * helio[0] + helio[1] * helio[1] + helio[2] * helio[2]);
  const double delta = std::sqrt(geo[0] * geo[0] + geo[1] * geo[1] + geo[2] * geo[2]);
  const double cos_i = (helio[0] * geo[0] + helio[1] * geo[1] + helio[2] * geo[2]) / (r * delta);
  const double i = degrees(std::acos(std::clamp(cos_i, -1.0, 1.0)));
  const double distances = 5 * std::log10(r * delta);
  switch (planet) {
    case Planet::venus:
      return -4.40 + distances + i * (0.0009 + i * (0.000239 - i * 0.00000065));
    case Planet::mars:
      return -1.52 + distances + 0.016 * i;
    case Planet::jupiter:
      return -9.40 + distances + 0.005 * i;
    case Planet::saturn: {
      // The ring plane's pole (IAU): B is the Earth's elevation above the
      // rings, dU the angle in their plane between the Sun and the Earth.
      const double ra = radians(40.589), dec = radians(83.537);
      double pole[3] = {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
      double to_earth[3], to_sun[3];
      for (int k = 0; k < 3; ++k) {
        to_earth[k] = -geo[k] / delta;
        to_sun[k] = -helio[k] / r;
      }
      const double sin_b = eraPdp(pole, to_earth);
      const double sun_up = eraPdp(pole, to_sun);
      double e[3], s[3];
      for (int k = 0; k < 3; ++k) {
        e[k] = to_earth[k] - sin_b * pole[k];
        s[k] = to_sun[k] - sun_up * pole[k];
      }
      const double du = degrees(eraSepp(e, s));
      const double b = std::fabs(sin_b);
      return -8.88 + distances + 0.044 * du - 2.60 * b + 1.25 * b * b;
    }
  }
  return 0;
}

double hourly_excess(const Place& now, const Place& next, double rate) {
  // The GHA gains about `rate` in an hour: measure the gain from there.
  const double gain = signed_degrees(next.gha - now.gha - rate);
  return gain * kMinutesPerDegree;
}

}  // namespace

Sky sky_at(const Moment& m) {
  Sky sky;
  sky.moment = m;
  eraApci13(m.tt1, m.tt2, &sky.astrom, &sky.eo);
  sky.era = eraEra00(m.ut1_1, m.ut1_2);
  return sky;
}

double aries_gha(const Sky& sky) {
  return normalized_degrees(degrees(sky.era - sky.eo));
}

Place sun_place(const Sky& sky) {
  // From the Earth toward the Sun, then the aberration of the Earth's
  // barycentric velocity.
  const eraASTROM& a = sky.astrom;
  double toward[3] = {-a.eh[0], -a.eh[1], -a.eh[2]};
  double apparent[3];
  eraAb(toward, const_cast<double*>(a.v), a.em, a.bm1, apparent);
  return place_of(sky, apparent, a.em);
}

void moon_vector(double jd, double out[3]) {
  // ELP 2000-82B, geocentric, ecliptic and equinox J2000, km, one light
  // time back at the mean distance: the distance's swing moves the place by
  // under 0.05". The series is cut at terms of 1e-7 rad (and 1e-7 km), which
  // moves the place by under 0.5".
  constexpr double kMeanLightTime = 384400.0 / (ERFA_CMPS / 1000) / ERFA_DAYSEC;
  constexpr double kPrecision = 1e-7;
  ln_rect_posn r{};
  ln_get_lunar_geo_posn(jd - kMeanLightTime, &r, kPrecision);
  const double ecl[3] = {r.X, r.Y, r.Z};
  ecliptic_to_equator(ecl, out);
}

void planet_vector(Planet planet, double jd, double out[3]) {
  planet_helio(planet, jd, out);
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
  place.magnitude = magnitude_of(planet, helio, geo);
  return place;
}

Place planet_place(Planet planet, const Sky& sky) {
  return planet_place(planet, sky,
                      [planet](double jd, double out[3]) { planet_helio(planet, jd, out); });
}

Sky sky_from_parts(const Moment& m, const double eb[3], const double eh[3], const double v[3],
                   const double bpn[3][3], double eo) {
  Sky sky;
  sky.moment = m;
  eraASTROM& a = sky.astrom;
  for (int i = 0; i < 3; ++i) {
    a.eb[i] = eb[i];
    a.v[i] = v[i];
    for (int j = 0; j < 3; ++j)
      a.bpn[i][j] = bpn[i][j];
  }
  double eh_copy[3] = {eh[0], eh[1], eh[2]};
  eraPn(eh_copy, &a.em, a.eh);
  double v_copy[3] = {v[0], v[1], v[2]};
  a.bm1 = std::sqrt(1 - eraPm(v_copy) * eraPm(v_copy));
  sky.eo = eo;
  sky.era = eraEra00(m.ut1_1, m.ut1_2);
  return sky;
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

}  // namespace detail
}  // namespace karvelo::almanac

namespace karvelo::almanac {

using detail::Sky;
using detail::sky_at;

Position sun_position(const Moment& m) {
  return detail::sun_from(detail::sun_place(sky_at(m)), detail::sun_place(sky_at(later(m, 3600))));
}

Position moon_position(const Moment& m) {
  return detail::moon_from(detail::moon_place(sky_at(m)),
                           detail::moon_place(sky_at(later(m, 3600))));
}

Position planet_position(Planet planet, const Moment& m) {
  return detail::planet_from(planet, detail::planet_place(planet, sky_at(m)),
                             detail::planet_place(planet, sky_at(later(m, 3600))));
}

Position aries_position(const Moment& m) {
  Position p;
  p.gha = detail::aries_gha(sky_at(m));
  return p;
}

namespace {
Position star_from(const CatalogueStar& star, const Sky& sky) {
  const detail::StarPlace s = detail::star_place(star, sky);
  Position p;
  p.gha = s.place.gha;
  p.dec = s.place.dec;
  p.sha = s.sha;
  p.mag = star.vmag;
  return p;
}
}  // namespace

Position star_position(int number, const Moment& m) {
  const CatalogueStar* star = star_by_number(number);
  if (!star) return {};
  return star_from(*star, sky_at(m));
}

std::vector<StarPosition> star_positions(const Moment& m) {
  const Sky sky = sky_at(m);
  std::vector<StarPosition> out;
  for (const CatalogueStar& s : navigational_stars())
    out.push_back({s.number, s.name, star_from(s, sky)});
  return out;
}

Position body_position(const Body& body, const Moment& m) {
  switch (body.kind) {
    case BodyClass::sun:
      return sun_position(m);
    case BodyClass::moon:
      return moon_position(m);
    case BodyClass::planet:
      return planet_position(body.planet, m);
    case BodyClass::aries:
      return aries_position(m);
    case BodyClass::star:
      return star_position(body.star, m);
  }
  return {};
}

}  // namespace karvelo::almanac
