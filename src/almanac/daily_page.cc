#include "almanac/daily_page.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "almanac/places.h"
#include "almanac/stars.h"
#include "almanac/theories.h"
#include "core/angles.h"

namespace karvelo::almanac {
namespace {

using detail::Place;
using detail::Sky;

// A smooth vector function of TT at the nodes of a fixed grid: each UTC
// day's midnight and `per_day` even steps of TT from it, read anywhere by
// the cubic through the four nodes around (Lagrange's, on the nodes' own
// times, which a leap second spaces by a second more). Nodes are computed
// as first asked for and kept while they stay near those asked for.
class NodeGrid {
 public:
  using Fill = std::function<void(double jd, double out[3])>;
  NodeGrid(int per_day, Fill fill) : per_day_(per_day), fill_(std::move(fill)) {}

  void at(double jd, double out[3]) {
    // The UTC day holding jd (TT leads UTC by under 0.003 days, 1900-2100),
    // then the step within it.
    long day = static_cast<long>(std::floor(jd - (kMidnight2000 + 0.003)));
    while (midnight(day + 1) <= jd)
      ++day;
    while (midnight(day) > jd)
      --day;
    const double step = 1.0 / per_day_;
    const long q = std::clamp(static_cast<long>(std::floor((jd - midnight(day)) / step)), 0L,
                              static_cast<long>(per_day_ - 1));
    const long k = day * per_day_ + q;
    // On a node, its value: the cubic through any four nodes around gives
    // it to the bit (its weights there are 1 and three 0), and the nodes
    // beyond a page's last hour are not worked for it.
    if (jd == node_time(k)) {
      const std::array<double, 3>& v = node(k);
      for (std::size_t i = 0; i < 3; ++i)
        out[i] = v[i];
      trim(k, day);
      return;
    }
    double t[4];
    const std::array<double, 3>* v[4];
    for (int i = 0; i < 4; ++i) {
      t[i] = node_time(k - 1 + i);
      v[i] = &node(k - 1 + i);
    }
    double w[4];
    for (int i = 0; i < 4; ++i) {
      w[i] = 1;
      for (int j = 0; j < 4; ++j)
        if (j != i) w[i] *= (jd - t[j]) / (t[i] - t[j]);
    }
    for (std::size_t i = 0; i < 3; ++i)
      out[i] = w[0] * (*v[0])[i] + w[1] * (*v[1])[i] + w[2] * (*v[2])[i] + w[3] * (*v[3])[i];
    trim(k, day);
  }

 private:
  static constexpr std::size_t kKept = 64;
  static constexpr double kMidnight2000 = 2451544.5;  // 2000-01-01T00:00 as a Julian date

  // Lets go of the nodes and midnights far behind node k of `day`.
  void trim(long k, long day) {
    if (values_.size() > kKept) {
      values_.erase(values_.begin(), values_.lower_bound(k - kKept / 4));
      midnights_.erase(midnights_.begin(), midnights_.lower_bound(day - kKept / 4));
    }
  }

  // The TT Julian date of a UTC day's midnight, days from 2000-01-01.
  double midnight(long day) {
    auto it = midnights_.find(day);
    if (it != midnights_.end()) return it->second;
    UtcTime t{};
    double fraction = 0;
    eraJd2cal(kMidnight2000, static_cast<double>(day), &t.year, &t.month, &t.day, &fraction);
    return midnights_.emplace(day, detail::tt_jd(moment_from_utc(t))).first->second;
  }
  double node_time(long k) {
    const long day = k >= 0 ? k / per_day_ : -((-k + per_day_ - 1) / per_day_);
    return midnight(day) + static_cast<double>(k - day * per_day_) / per_day_;
  }
  const std::array<double, 3>& node(long k) {
    auto it = values_.find(k);
    if (it != values_.end()) return it->second;
    std::array<double, 3> v{};
    fill_(node_time(k), v.data());
    return values_.emplace(k, v).first->second;
  }
  int per_day_;
  Fill fill_;
  std::map<long, std::array<double, 3>> values_;
  std::map<long, double> midnights_;
};

// The places of one whole hour of UTC.
struct HourPlaces {
  Sky sky;
  bool with_planets = false;
  std::array<Place, 4> planets;
  Place sun;
  Place moon;
};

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

Moment start_of_page(const UtcTime& date) {
  return moment_from_utc({date.year, date.month, date.day, 0, 0, 0});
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

struct PagePlaces::Impl {
  // Nodes at every UTC midnight for the planets, every 6 h from it for the
  // Moon.
  std::array<NodeGrid, 4> planets{
      NodeGrid(1, [](double jd, double* out) { detail::planet_vector(kPlanets[0], jd, out); }),
      NodeGrid(1, [](double jd, double* out) { detail::planet_vector(kPlanets[1], jd, out); }),
      NodeGrid(1, [](double jd, double* out) { detail::planet_vector(kPlanets[2], jd, out); }),
      NodeGrid(1, [](double jd, double* out) { detail::planet_vector(kPlanets[3], jd, out); })};
  NodeGrid moon{4, detail::moon_vector};
  std::map<long, HourPlaces> hours;

  // The hour's places, the planets' only where `with_planets` asks (the
  // times want the Sun and the Moon alone, back to the new moon).
  const HourPlaces& at(long hour, bool with_planets = false) {
    auto it = hours.find(hour);
    if (it == hours.end()) {
      if (hours.size() > kKeptHours) {
        hours.erase(hours.begin(), hours.lower_bound(hour - kKeptHours / 4));
        hours.erase(hours.upper_bound(hour + kKeptHours / 4), hours.end());
      }
      HourPlaces h;
      const Moment m = utc_hour_moment(hour);
      h.sky = detail::sky_at(m);
      h.sun = detail::sun_place(h.sky);
      double moon_at[3];
      moon.at(detail::tt_jd(m), moon_at);
      h.moon = detail::moon_place(h.sky, moon_at);
      it = hours.emplace(hour, h).first;
    }
    HourPlaces& h = it->second;
    if (with_planets && !h.with_planets) {
      for (std::size_t p = 0; p < 4; ++p) {
        h.planets[p] = detail::planet_place(
            kPlanets[p], h.sky, [this, p](double jd, double out[3]) { planets[p].at(jd, out); });
      }
      h.with_planets = true;
    }
    return h;
  }
  static constexpr std::size_t kKeptHours = 256;
};

PagePlaces::PagePlaces() : impl_(std::make_unique<Impl>()) {}
PagePlaces::~PagePlaces() = default;

DailyPage PagePlaces::page(const UtcTime& date) {
  const long first = utc_hour_of(start_of_page(date));
  std::array<Sky, kPageHours + 1> skies;
  std::array<std::array<Place, 4>, kPageHours + 1> planets;
  std::array<Place, kPageHours + 1> sun, moon;
  for (int h = 0; h <= kPageHours; ++h) {
    const HourPlaces& p = impl_->at(first + h, true);
    skies[h] = p.sky;
    planets[h] = p.planets;
    sun[h] = p.sun;
    moon[h] = p.moon;
  }
  return page_of(utc_of(skies[0].moment), skies, planets, sun, moon, skies[12]);
}

Position PagePlaces::sun_at(const Moment& whole_hour) {
  const Place& p = impl_->at(utc_hour_of(whole_hour)).sun;
  Position out = detail::sun_from(p, p);
  out.d.reset();
  return out;
}

Position PagePlaces::moon_at(const Moment& whole_hour) {
  const Place& p = impl_->at(utc_hour_of(whole_hour)).moon;
  Position out = detail::moon_from(p, p);
  out.v.reset();
  out.d.reset();
  return out;
}

Position PagePlaces::aries_at(const Moment& whole_hour) {
  Position out;
  out.gha = detail::aries_gha(impl_->at(utc_hour_of(whole_hour)).sky);
  return out;
}

std::vector<DailyPage> compute_daily_pages(const UtcTime& first, int days) {
  std::vector<DailyPage> pages;
  PagePlaces places;
  for (int day = 0; day < days; ++day)
    pages.push_back(places.page(utc_of(moment_at_hour(first, day, 0))));
  return pages;
}

DailyPage compute_daily_page(const UtcTime& date) {
  PagePlaces places;
  return places.page(date);
}

}  // namespace karvelo::almanac
