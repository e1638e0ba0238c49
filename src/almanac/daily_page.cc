#include "almanac/daily_page.h"

#include <algorithm>
#include <cmath>

#include "almanac/places.h"
#include "almanac/stars.h"
#include "core/angles.h"

namespace karvelo::almanac {
namespace {

using detail::Place;
using detail::Sky;

// Values of a smooth function of time at evenly spaced nodes, read back
// anywhere inside them by the cubic through the four nodes around.
template <std::size_t N>
class Grid {
 public:
  // Nodes at first, first + step, ... (days), `count` of them (at least 4),
  // each filled by `fill(jd, values)`.
  template <class Fill>
  Grid(double first, double step, int count, Fill fill)
      : first_(first), step_(step), values_(count) {
    for (int k = 0; k < count; ++k)
      fill(first + k * step, values_[k].data());
  }

  void at(double jd, double out[N]) const {
    const double x = (jd - first_) / step_;
    const int last = int(values_.size()) - 4;
    const int k = std::clamp(int(std::floor(x)) - 1, 0, last);
    const double u = x - k;  // 0..3 across the four nodes
    // Lagrange's weights for nodes at 0, 1, 2, 3.
    const double w[4] = {-(u - 1) * (u - 2) * (u - 3) / 6, u * (u - 2) * (u - 3) / 2,
                         -u * (u - 1) * (u - 3) / 2, u * (u - 1) * (u - 2) / 6};
    for (std::size_t i = 0; i < N; ++i) {
      out[i] = w[0] * values_[k][i] + w[1] * values_[k + 1][i] + w[2] * values_[k + 2][i] +
               w[3] * values_[k + 3][i];
    }
  }

 private:
  double first_, step_;
  std::vector<std::array<double, N>> values_;
};

// The astrometry's parts, in the order sky_from_parts takes them: eb, eh
// (times em), v, bpn, eo.
constexpr std::size_t kSkyParts = 19;

void sky_parts(double tt, double out[kSkyParts]) {
  eraASTROM a;
  double eo = 0;
  eraApci13(tt, 0, &a, &eo);
  for (int i = 0; i < 3; ++i) {
    out[i] = a.eb[i];
    out[3 + i] = a.eh[i] * a.em;
    out[6 + i] = a.v[i];
    for (int j = 0; j < 3; ++j)
      out[9 + 3 * i + j] = a.bpn[i][j];
  }
  out[18] = eo;
}

Sky sky_of_parts(const Moment& m, const double parts[kSkyParts]) {
  double bpn[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      bpn[i][j] = parts[9 + 3 * i + j];
  return detail::sky_from_parts(m, parts, parts + 3, parts + 6, bpn, parts[18]);
}

// The hour of UT, 0 <= t < 24, at which an hourly series of GHA passes
// `target` degrees (0 for the upper meridian, 180 for the lower).
std::optional<double> passage(const std::array<double, kPageHours + 1>& gha, double target) {
  for (int h = 0; h < kPageHours; ++h) {
    const double from = std::fmod(gha[h] - target + 360, 360.0);
    const double to = std::fmod(gha[h + 1] - target + 360, 360.0);
    if (to < from) {
      // Crossed the target in this hour: GHA grew by (to + 360 - from).
      const double t = h + (360 - from) / (to + 360 - from);
      if (t < kPageHours) return t;
    }
  }
  return std::nullopt;
}

double tt_jd(const Moment& m) {
  return m.tt1 + m.tt2;
}

// One page from the places at its 25 hours 0 h to 24 h: each hour's places
// serve that row and, as the hour after, the row before it.
DailyPage page_of(const UtcTime& date, const std::array<Sky, kPageHours + 1>& skies,
                  const std::array<std::array<Place, 4>, kPageHours + 1>& planets,
                  const std::array<Place, kPageHours + 1>& sun,
                  const std::array<Place, kPageHours + 1>& moon, const Sky& noon) {
  DailyPage page;
  page.date = date;
  std::array<double, kPageHours + 1> aries{}, sun_gha{}, moon_gha{};
  for (int h = 0; h <= kPageHours; ++h) {
    aries[h] = detail::aries_gha(skies[h]);
    sun_gha[h] = sun[h].gha;
    moon_gha[h] = moon[h].gha;
  }
  for (int h = 0; h < kPageHours; ++h) {
    PageHour& row = page.hours[h];
    row.moment = skies[h].moment;
    row.aries_gha = aries[h];
    for (std::size_t p = 0; p < 4; ++p)
      row.planets[p] = detail::planet_from(kPlanets[p], planets[h][p], planets[h + 1][p]);
    row.sun = detail::sun_from(sun[h], sun[h + 1]);
    row.moon = detail::moon_from(moon[h], moon[h + 1]);
  }
  for (std::size_t p = 0; p < 4; ++p) {
    std::array<double, kPageHours + 1> gha{};
    double turned = 0;
    for (int h = 0; h <= kPageHours; ++h)
      gha[h] = planets[h][p].gha;
    for (int h = 0; h < kPageHours; ++h)
      turned += std::fmod(gha[h + 1] - gha[h] + 360, 360.0);
    page.planets[p].v = (turned / kPageHours - kSunHourlyRate) * 60;
    page.planets[p].d = (planets[kPageHours][p].dec - planets[0][p].dec) / kPageHours * 60;
    page.planets[p].mag = planets[12][p].magnitude;
    page.planets[p].mer_pass = passage(gha, 0);
  }
  page.sun_sd = *page.hours[12].sun.sd;
  page.sun_d = (sun[kPageHours].dec - sun[0].dec) / kPageHours * 60;
  page.moon_sd = *page.hours[12].moon.sd;
  // The Sun's GHA less the mean Sun's (180 degrees at 0 h, 0 at 12 h), in
  // minutes of time.
  auto eqn_of_time = [](double gha, double mean) {
    return (std::fmod(gha - mean + 540, 360.0) - 180) * 4;
  };
  page.eqn_of_time_00 = eqn_of_time(sun[0].gha, 180);
  page.eqn_of_time_12 = eqn_of_time(sun[12].gha, 0);
  page.aries_mer_pass = passage(aries, 0);
  page.sun_mer_pass = passage(sun_gha, 0);
  page.moon_upper = passage(moon_gha, 0);
  page.moon_lower = passage(moon_gha, 180);
  for (const CatalogueStar& s : navigational_stars()) {
    const detail::StarPlace place = detail::star_place(s, noon);
    page.stars.push_back({s.number, s.name, place.sha, place.place.dec, s.vmag,
                          normalized_degrees(aries[12] + place.sha)});
  }
  return page;
}

}  // namespace

std::vector<DailyPage> compute_daily_pages(const UtcTime& first, int days) {
  std::vector<DailyPage> pages;
  if (days <= 0) return pages;
  const UtcTime start{first.year, first.month, first.day, 0, 0, 0};
  const Moment midnight = moment_from_utc(start);
  const double t0 = tt_jd(midnight);
  // Nodes from a step before the first hour to a step after the last (a
  // planet's light left it up to 1.5 h before).
  const Grid<kSkyParts> sky(t0 - 1, 1.0, days + 3, sky_parts);
  const Grid<3> moon(t0 - 0.25, 0.25, 4 * days + 3, detail::moon_vector);
  std::vector<Grid<3>> planets;
  for (const Planet p : kPlanets) {
    planets.emplace_back(t0 - 1, 1.0, days + 3,
                         [p](double jd, double* out) { detail::planet_vector(p, jd, out); });
  }
  std::array<detail::HelioFunction, 4> helio;
  for (std::size_t p = 0; p < 4; ++p)
    helio[p] = [&grid = planets[p]](double jd, double out[3]) { grid.at(jd, out); };

  std::array<Sky, kPageHours + 1> skies;
  std::array<std::array<Place, 4>, kPageHours + 1> planet_places;
  std::array<Place, kPageHours + 1> sun, moon_places;
  for (int day = 0; day < days; ++day) {
    for (int h = 0; h <= kPageHours; ++h) {
      const Moment m = moment_at_hour(start, day, h);
      double parts[kSkyParts], moon_at[3];
      sky.at(tt_jd(m), parts);
      skies[h] = sky_of_parts(m, parts);
      for (std::size_t p = 0; p < 4; ++p)
        planet_places[h][p] = detail::planet_place(kPlanets[p], skies[h], helio[p]);
      sun[h] = detail::sun_place(skies[h]);
      moon.at(tt_jd(m), moon_at);
      moon_places[h] = detail::moon_place(skies[h], moon_at);
    }
    // The stars from the exact astrometry at 12 h.
    const Sky noon = detail::sky_at(skies[12].moment);
    pages.push_back(page_of(utc_of(skies[0].moment), skies, planet_places, sun, moon_places, noon));
  }
  return pages;
}

DailyPage compute_daily_page(const UtcTime& date) {
  return compute_daily_pages(date, 1).front();
}

}  // namespace karvelo::almanac
