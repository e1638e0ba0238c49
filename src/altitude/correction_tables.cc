#include "altitude/correction_tables.h"

#include <cmath>

#include "almanac/constants.h"
#include "altitude/altitude.h"
#include "core/angles.h"

namespace karvelo {
namespace {

double tenths(double minutes) {
  return std::round(minutes * 10) / 10;
}

// Ho - Ha in minutes for an apparent altitude `ha` (no dip, no index
// error, so that hs is ha).
double total_minutes(AltitudeRequest q, double ha) {
  q.hs = ha;
  const AltitudeResult r = correct_altitude(q);
  return r.ok() ? r.steps.total * 60 : std::nan("");
}

AltitudeRequest sun(double sd_minutes, Limb limb) {
  AltitudeRequest q;
  q.body = CorrectionClass::sun;
  q.sd = sd_minutes / 60;
  q.limb = limb;
  return q;
}

AltitudeRequest star() {
  AltitudeRequest q;
  q.body = CorrectionClass::star;
  q.limb = Limb::center;
  return q;
}

std::vector<CriticalEntry> by_altitude(const AltitudeRequest& q) {
  return critical_table([&q](double ha) { return total_minutes(q, ha); }, 10, 90, 1.0 / 60);
}

}  // namespace

std::vector<CriticalEntry> critical_table(const std::function<double(double)>& minutes, double from,
                                          double to, double step) {
  // Where the corrections end short of the range (an Ho past the zenith),
  // the table closes at the last argument they take.
  if (std::isnan(minutes(to))) {
    double a = from;
    while (a + step < to && !std::isnan(minutes(a + step)))
      a += step;
    double b = std::min(to, a + step);
    while (b - a > 1e-7) {
      const double m = (a + b) / 2;
      (std::isnan(minutes(m)) ? b : a) = m;
    }
    to = a;
  }
  std::vector<CriticalEntry> out;
  double start = from;
  double value = tenths(minutes(from));
  double x0 = from;
  while (x0 < to) {
    const double x1 = std::min(to, x0 + step);
    const double v1 = tenths(minutes(x1));
    if (v1 != value) {
      // The boundary between x0 (value) and x1 (v1), to 1e-7 of the argument.
      double a = x0, b = x1;
      while (b - a > 1e-7) {
        const double m = (a + b) / 2;
        (tenths(minutes(m)) == value ? a : b) = m;
      }
      out.push_back({start, b, value});
      start = b;
      value = v1;
    }
    x0 = x1;
  }
  out.push_back({start, to, value});
  return out;
}

double moon_table_hp(int column) {
  return kTableMoonHpFirst + column * kTableMoonHpStep;
}

namespace {

// The dip by height of eye, 1 to 30 m.
std::vector<CriticalEntry> dip_table() {
  return critical_table(
      [](double metres) {
        AltitudeRequest q = star();
        q.hs = 30;
        q.eye_height_m = metres;
        const AltitudeResult r = correct_altitude(q);
        return r.ok() && r.steps.dip ? *r.steps.dip * 60 : 0;
      },
      1, 30, 0.01);
}

// The additional corrections for the weather: a row an altitude, of the
// change from the standard total at each temperature and each pressure.
std::vector<WeatherRow> weather_rows() {
  const double altitudes[] = {0, 0.5, 1,  1.5, 2,  2.5, 3,  3.5, 4,  4.5, 5,  6, 7,
                              8, 9,   10, 12,  14, 16,  18, 20,  25, 30,  40, 50};
  std::vector<WeatherRow> rows;
  for (double ha : altitudes) {
    WeatherRow row;
    row.ha = ha;
    const double standard = total_minutes(star(), ha);
    for (double temperature : kTableTemperatures) {
      AltitudeRequest q = star();
      q.temperature_c = temperature;
      q.pressure_hpa = kStandardPressureHpa;
      row.by_temperature.push_back(total_minutes(q, ha) - standard);
    }
    for (double pressure : kTablePressures) {
      AltitudeRequest q = star();
      q.temperature_c = kStandardTemperatureC;
      q.pressure_hpa = pressure;
      row.by_pressure.push_back(total_minutes(q, ha) - standard);
    }
    rows.push_back(row);
  }
  return rows;
}

// The Moon's totals, lower and upper limb, by altitude (0 to 5 degrees by
// 30', then by whole degrees) and by the table's columns of HP.
std::vector<MoonRow> moon_rows() {
  std::vector<double> altitudes;
  for (int i = 0; i < 10; ++i)
    altitudes.push_back(i / 2.0);
  for (int d = 5; d <= 89; ++d)
    altitudes.push_back(d);
  std::vector<MoonRow> rows;
  for (double ha : altitudes) {
    MoonRow row;
    row.ha = ha;
    for (int c = 0; c < kTableMoonHpCount; ++c) {
      AltitudeRequest q;
      q.body = CorrectionClass::moon;
      const double hp = moon_table_hp(c) / 60;
      q.hp = hp;
      q.sd = static_cast<double>(std::asin(almanac::kMoonRadiusRatio * sin_deg(hp)) / kRadPerDeg);
      q.limb = Limb::lower;
      row.lower.push_back(total_minutes(q, ha));
      q.limb = Limb::upper;
      row.upper.push_back(total_minutes(q, ha));
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

CorrectionTables compute_correction_tables(const SunSeasons& seasons) {
  CorrectionTables t;
  t.seasons = seasons;
  const AltitudeRequest lw = sun(seasons.winter_sd, Limb::lower);
  const AltitudeRequest uw = sun(seasons.winter_sd, Limb::upper);
  const AltitudeRequest ls = sun(seasons.summer_sd, Limb::lower);
  const AltitudeRequest us = sun(seasons.summer_sd, Limb::upper);
  t.sun_lower_winter = by_altitude(lw);
  t.sun_upper_winter = by_altitude(uw);
  t.sun_lower_summer = by_altitude(ls);
  t.sun_upper_summer = by_altitude(us);
  t.stars = by_altitude(star());
  t.dip = dip_table();
  for (int i = 0; i < 60; ++i) {
    const double ha = i / 6.0;
    t.low.push_back({ha, total_minutes(lw, ha), total_minutes(uw, ha), total_minutes(ls, ha),
                     total_minutes(us, ha), total_minutes(star(), ha)});
  }
  t.weather = weather_rows();
  t.moon = moon_rows();
  return t;
}

}  // namespace karvelo
