/*
 * Builds a year's star places, Moon phases and planet visibilities, and supplies the text for
 * phases and visibilities. Stars and planets are computed at the same mid-month instants. Phases
 * are searched for instead: the Moon's elongation is stepped through the year day by day, a change
 * of quarter brackets a phase, and a root finder narrows the bracket before the time is rounded to
 * a minute.
 */
#include "almanac/year_sky.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace karvelo::almanac {
namespace {

// Sampling the elongation once a day: it grows by 10 to 16 degrees a day,
// so no quarter is passed over.
constexpr double kStep = 86400.0;

// Puts the elongation on a 0 to 360 scale so that dividing by 90 numbers the quarters: -90 becomes
// 270, quarter 3.
double unwrapped(double elongation) {
  return elongation < 0 ? elongation + 360 : elongation;
}

}  // namespace

Moment mid_month(int year, int month) {
  return moment_from_utc({year, month, 15, 0, 0, 0});
}

std::vector<MonthStars> stars_by_month(int year) {
  std::vector<MonthStars> out;
  for (int month = 1; month <= 12; ++month) {
    const Moment m = mid_month(year, month);
    out.push_back({month, m, star_positions(m)});
  }
  return out;
}

const char* lunar_phase_key(LunarPhase phase) {
  switch (phase) {
    case LunarPhase::new_moon:
      return "new";
    case LunarPhase::first_quarter:
      return "first_quarter";
    case LunarPhase::full_moon:
      return "full";
    case LunarPhase::last_quarter:
      break;
  }
  return "last_quarter";
}

const char* lunar_phase_name(LunarPhase phase) {
  switch (phase) {
    case LunarPhase::new_moon:
      return "New Moon";
    case LunarPhase::first_quarter:
      return "First Quarter";
    case LunarPhase::full_moon:
      return "Full Moon";
    case LunarPhase::last_quarter:
      break;
  }
  return "Last Quarter";
}

std::vector<PhaseTime> moon_phases(int year, TimesPlaces& places) {
  const Moment start = moment_from_utc({year, 1, 1, 0, 0, 0});
  const Moment end = moment_from_utc({year + 1, 1, 1, 0, 0, 0});
  const double span = (end.utc1 - start.utc1 + end.utc2 - start.utc2) * 86400;
  std::vector<PhaseTime> out;
  // From a little before the year so that a phase in its first minute is
  // found, to a little after it.
  double t0 = -kStep;
  double e0 = unwrapped(moon_elongation(later(start, t0), places));
  for (double t1 = 0; t0 < span + kStep; t1 += kStep) {
    const double e1 = unwrapped(moon_elongation(later(start, t1), places));
    const int q0 = static_cast<int>(e0 / 90), q1 = static_cast<int>(e1 / 90);
    // The boundary crossed is the one that opens the new quarter: from 355 to 7 degrees the
    // quarter goes from 3 to 0, so the target is 0, the new moon.
    if (q0 != q1) {
      const int quarter = q1 % 4;
      const double target = quarter * 90.0;
      // The remainder keeps f continuous through the wrap at 360, negative before the phase and
      // positive after: with target 0, 355 gives -5 and 7 gives 7.
      auto f = [&](double t) {
        return std::remainder(moon_elongation(later(start, t), places) - target, 360.0);
      };
      // Regula falsi, kept bracketing (Illinois), to well under a second.
      double a = t0, b = t1, fa = f(a), fb = f(b);
      // Records which end moved last. When the same end moves twice running, the other end's value
      // is halved, which pulls the next c towards the end that is stuck.
      int side = 0;
      for (int i = 0; i < 60 && b - a > 0.1; ++i) {
        const double c = (a * fb - b * fa) / (fb - fa);
        const double fc = f(c);
        if ((fc < 0) == (fa < 0)) {
          a = c;
          fa = fc;
          if (side == -1) fb /= 2;
          side = -1;
        } else {
          b = c;
          fb = fc;
          if (side == 1) fa /= 2;
          side = 1;
        }
      }
      const double t = std::abs(fa) < std::abs(fb) ? a : b;
      // To the nearest minute of UTC.
      const UtcTime u = utc_of(later(start, t));
      const double into_minute = u.second;
      Moment minute = later(start, t - into_minute);
      if (into_minute >= 30) minute = later(minute, 60);
      const double at = (minute.utc1 - start.utc1 + minute.utc2 - start.utc2) * 86400;
      // The half second absorbs rounding in the day fractions. A phase rounded to 00:00 on the
      // next 1 January is left to that year's call, whose search starts a day early. The cast
      // needs LunarPhase declared in quarter order.
      if (at >= -0.5 && at < span - 0.5) out.push_back({static_cast<LunarPhase>(quarter), minute});
    }
    t0 = t1;
    e0 = e1;
  }
  return out;
}

const char* visibility_key(Visibility visibility) {
  switch (visibility) {
    case Visibility::morning:
      return "morning";
    case Visibility::evening:
      return "evening";
    case Visibility::too_close:
      break;
  }
  return "too_close";
}

std::vector<PlanetMonth> planets_by_month(int year) {
  std::vector<PlanetMonth> out;
  for (int month = 1; month <= 12; ++month) {
    const Moment m = mid_month(year, month);
    const Position sun = sun_position(m);
    for (Planet planet : kPlanets) {
      const Position p = planet_position(planet, m);
      // Spherical law of cosines, with the GHA difference as the angle at the pole. Rounding can
      // carry the result just past 1, where acos would give NaN, hence the clamp below.
      const Ext cos_e = sin_deg(sun.dec) * sin_deg(p.dec) +
                        cos_deg(sun.dec) * cos_deg(p.dec) * cos_deg(p.gha - sun.gha);
      PlanetMonth row;
      row.month = month;
      row.planet = planet;
      row.elongation =
          static_cast<double>(std::acos(std::clamp(cos_e, Ext(-1), Ext(1))) / kRadPerDeg);
      row.mag = p.mag.value_or(0);
      // West of the Sun (a greater GHA) the planet passes the meridian
      // first: a morning planet.
      if (row.elongation < kTooCloseToSun)
        row.visibility = Visibility::too_close;
      else
        row.visibility =
            std::remainder(p.gha - sun.gha, 360.0) > 0 ? Visibility::morning : Visibility::evening;
      out.push_back(row);
    }
  }
  return out;
}

}  // namespace karvelo::almanac
