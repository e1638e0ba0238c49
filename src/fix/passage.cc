/*
 * Turns a deck log given in any order into a chain of rhumb-line legs, then answers questions of
 * position and run from that chain. Working sorts the rows, makes one leg start of the rows
 * sharing a time, and carries DR and EP from leg to leg, resetting both at a fix. The mean current
 * comes after that, and the second set of EP starts and motion points after it, because each step
 * reads the one before. The queries find a leg by time and sail on from its stored start, so they
 * rely on the legs being in time order. A pole reached while working becomes a fault; in a later
 * query it goes to the caller as an exception.
 */
#include "fix/passage.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "core/angles.h"

namespace karvelo {
namespace {

using Ld = long double;

constexpr Ld kSecondsPerHour = 3600;

// Signed: from 7200 to 3600 gives -1, which makes sail_leg run a leg backwards.
double hours(double from, double to) {
  return static_cast<double>((Ld(to) - from) / kSecondsPerHour);
}

// The leg sailed from `from` for `h` hours from its start at `start`; a
// leg that reaches a pole throws PoleReached with the moment it does.
GeoPoint sail_leg(GeoPoint from, double course, double speed, double start, double h) {
  const double d = static_cast<double>(Ld(speed) * h);
  // Covers no time and no speed alike, so the division by speed in the handler below never meets a
  // zero speed.
  if (d == 0) return from;
  try {
    return rhumb_sail(from, course, d);
  } catch (const PoleReached& e) {
    // Time runs back from the start when h is negative. A pole 30 NM away at 10 knots is reached
    // 10800 s after the start, or 10800 s before it on a backward run.
    const Ld way = h < 0 ? -1 : 1;
    throw PoleReached(
        e.north, e.distance_nm,
        static_cast<double>(start + way * Ld(e.distance_nm) / speed * kSecondsPerHour));
  }
}

Track leg_track(const PassageLeg& leg, double set, double drift) {
  Track t;
  t.course = leg.course;
  t.speed = leg.speed;
  t.current_set = set;
  t.current_drift = drift;
  return t;
}

// The point `frac` of the way from `a` by the offset (dlat, dlon).
GeoPoint offset(GeoPoint a, double dlat, double dlon, double frac) {
  // Held at the poles, as the sailings hold a track that would cross one.
  return {static_cast<double>(std::clamp(Ld(a.lat) + Ld(dlat) * frac, -90.0L, 90.0L)),
          signed_degrees(static_cast<double>(Ld(a.lon) + Ld(dlon) * frac))};
}

// The vector from `a` to `b` in nautical miles north and east, the
// departure taken at the latitude of `b`.
void offset_nm(GeoPoint a, GeoPoint b, Ld& north, Ld& east) {
  north = (Ld(b.lat) - a.lat) * kNmPerDegree;
  // The longitude difference is wrapped before scaling, so from 179.5 to -179.5 counts as 1 degree
  // east and not 359 west.
  east = Ld(signed_degrees(b.lon - a.lon)) * kNmPerDegree * std::cos(Ld(b.lat) * kRadPerDeg);
}

SetDrift set_drift_of(Ld north, Ld east) {
  SetDrift c;
  c.drift = static_cast<double>(std::hypot(north, east));
  // East comes first in atan2 to give a compass angle, clockwise from north: north 0, east 1 gives
  // 90. A zero drift has no direction and takes set 0.
  c.set = c.drift == 0
              ? 0
              : normalized_degrees(static_cast<double>(std::atan2(east, north) / kRadPerDeg));
  return c;
}

// The current that, added to the legs from `first` (the leg that starts at
// the previous fix, at `from`) up to `to`, brings the EP from that fix onto
// `fix`: first the DR's error over the time, then mended in turn by what
// the EP so worked still misses.
SetDrift current_between(const std::vector<PassageLeg>& legs, std::size_t first, GeoPoint from,
                         double from_time, double to, GeoPoint dr, GeoPoint fix) {
  // Must not be zero, since it divides below; the caller asks only when the fix is later than the
  // previous one.
  const Ld h = hours(from_time, to);
  Ld north = 0, east = 0;
  offset_nm(dr, fix, north, east);
  // A fix 6 NM north of the DR after 4 hours starts the search at 1.5 knots north.
  Ld cn = north / h, ce = east / h;  // knots
  for (int round = 0; round < 6; ++round) {
    const SetDrift c = set_drift_of(cn, ce);
    GeoPoint ep = from;
    // Every leg since the previous fix is sailed again with the trial current in place of the
    // logged one, so the result is the whole current and not a correction to the log's.
    for (std::size_t j = first; j < legs.size(); ++j) {
      const PassageLeg& leg = legs[j];
      const double end = std::min(to, leg.end.value_or(to));
      const CourseDistance cmg = made_good(leg_track(leg, c.set, c.drift));
      ep = sail_leg(ep, cmg.course, cmg.distance_nm, leg.start, hours(leg.start, end));
    }
    offset_nm(ep, fix, north, east);
    // The remaining miss is spread over the same hours: 0.02 NM still to go north after 4 hours
    // adds 0.005 knots. The loop stops once the miss is below 1e-9 NM, or after six rounds.
    cn += north / h;
    ce += east / h;
    if (std::hypot(north, east) < 1e-9L) break;
  }
  return set_drift_of(cn, ce);
}

}  // namespace

Passage Passage::worked(const std::vector<LogEntry>& entries) {
  try {
    return worked_to_the_end(entries);
  } catch (const PoleReached& e) {
    // Refused at the row that starts the leg reaching the pole: the last
    // before the moment it does (at it, for a leg from the pole over it).
    Passage p;
    // Set on a fresh Passage, as the partly worked one was lost with the exception; it has no legs
    // or fixes.
    p.fault_ = PassageFault::reaches_pole;
    p.pole_ = e;
    p.pole_->dr = true;  // the legs' DR and EP
    double row_time = -HUGE_VAL;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const double t = entries[i].time;
      const double reached = e.time.value_or(t);
      // With rows at 0 and 3600 and the pole reached at 5000, the row at 3600 is named. The strict
      // test against row_time keeps the first given of several rows at one time, the same row a
      // leg records as its entry.
      if ((t < reached || (t == reached && e.distance_nm == 0)) && t > row_time) {
        row_time = t;
        p.fault_entry_ = i;
      }
    }
    return p;
  }
}

Passage Passage::worked_to_the_end(const std::vector<LogEntry>& entries) {
  Passage p;
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  // Indices are sorted, not rows, so faults and fixes can name entries as the caller gave them.
  // Stability matters: among rows of one time, the later given overrides the earlier in apply.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return entries[a].time < entries[b].time; });
  // Returns p as far as it has been worked, so legs and fixes may be present beside a fault; ok()
  // has to be tested first.
  const auto fail = [&p](PassageFault f, std::size_t entry) {
    p.fault_ = f;
    p.fault_entry_ = entry;
    return p;
  };

  // The log's readings in time order, each checked against the one before.
  struct Reading {
    double time, nm;
  };
  std::vector<Reading> readings;
  // Covers the rows before the first fix too, so a bad reading or half a current there is reported
  // ahead of no_position. Equal log readings pass and mean no distance run.
  for (const std::size_t i : order) {
    const LogEntry& e = entries[i];
    // Checked before any row is applied, because apply reads the drift whenever a set is present.
    if (e.current_set.has_value() != e.current_drift.has_value())
      return fail(PassageFault::current_half, i);
    if (!e.log_nm) continue;
    if (!readings.empty() && *e.log_nm < readings.back().nm)
      return fail(PassageFault::log_backwards, i);
    readings.push_back({e.time, *e.log_nm});
  }
  const auto first_fix = std::find_if(order.begin(), order.end(),
                                      [&](std::size_t i) { return entries[i].fix.has_value(); });
  // An empty log also ends here, so order.back() below has a row to read.
  if (first_fix == order.end()) return fail(PassageFault::no_position, 0);

  std::optional<double> course, speed;
  double set = 0, drift = 0;
  const auto apply = [&](const LogEntry& e) {
    if (e.course) course = normalized_degrees(*e.course);
    if (e.speed) speed = *e.speed;
    if (e.current_set) {
      set = normalized_degrees(*e.current_set);
      drift = *e.current_drift;
    }
  };
  auto it = order.begin();
  // Stops short of the first fix's time, leaving rows that share that time to the main loop, where
  // they form the first leg's group.
  for (; entries[*it].time < entries[*first_fix].time; ++it)
    apply(entries[*it]);
  p.start_ = entries[*first_fix].time;
  p.end_ = entries[order.back()].time;

  // The speed through the water from the log over [t0, t1], where two
  // readings stand around it (every reading starts a leg, so none lies
  // inside).
  const auto log_speed = [&](double t0, double t1) -> std::optional<double> {
    // Finds the first reading at or after t1 and the one before it, which must be no later than
    // t0. Readings of 100 at 0 s and 112 at 7200 s give 6 knots to a leg from 3600 to 5400.
    const auto after = std::lower_bound(readings.begin(), readings.end(), t1,
                                        [](const Reading& r, double t) { return r.time < t; });
    if (after == readings.end() || after == readings.begin()) return std::nullopt;
    const Reading& before = *(after - 1);
    if (before.time > t0 || after->time <= before.time) return std::nullopt;
    return static_cast<double>((Ld(after->nm) - before.nm) / hours(before.time, after->time));
  };

  GeoPoint dr, ep;
  double last_fix_time = p.start_;
  std::size_t last_fix_leg = 0;
  while (it != order.end()) {
    const double t = entries[*it].time;
    const std::size_t group_first = *it;
    if (!p.legs_.empty()) {
      PassageLeg& prev = p.legs_.back();
      // Closes the previous leg, then sails it to its end for the new leg's DR and EP. This comes
      // before the fix is looked at, since the fix is measured against that DR.
      prev.end = t;
      dr = p.dr_in(p.legs_.size() - 1, t);
      ep = p.ep_in(p.legs_.size() - 1, t, CurrentSource::log);
    }
    std::optional<GeoPoint> fix;
    for (; it != order.end() && entries[*it].time == t; ++it) {
      const LogEntry& e = entries[*it];
      apply(e);
      if (!e.fix) continue;
      // A repeat equal to the first fix adds only its course, speed and current; entry, source and
      // ellipse stay those of the first.
      if (fix) {
        if (fix->lat != e.fix->lat || fix->lon != e.fix->lon)
          return fail(PassageFault::same_time_fixes, *it);
        continue;
      }
      fix = GeoPoint{e.fix->lat, signed_degrees(e.fix->lon)};
      FixCurrent f;
      f.entry = *it;
      f.time = t;
      f.position = *fix;
      f.from = e.fix_from;
      f.ellipse = e.ellipse;
      f.dr = p.fixes_.empty() ? *fix : dr;
      // Runs only with an earlier fix to start from and time elapsed since it, which
      // current_between needs for its division.
      if (!p.fixes_.empty() && t > last_fix_time) {
        const SetDrift c = current_between(p.legs_, last_fix_leg, p.fixes_.back().position,
                                           last_fix_time, t, dr, *fix);
        f.set = c.set;
        f.drift = c.drift;
      }
      p.fixes_.push_back(f);
      last_fix_time = t;
      // The leg starting at this fix is not pushed yet, so the present size is the index it will
      // get.
      last_fix_leg = p.legs_.size();
    }
    // Done after the fix's own DR is stored, or the error it shows would be lost.
    if (fix) dr = ep = *fix;
    PassageLeg leg;
    leg.start = t;
    leg.entry = group_first;
    leg.dr = dr;
    leg.ep = ep;
    leg.at_fix = fix.has_value();
    leg.current_set = set;
    leg.current_drift = drift;
    const bool last = it == order.end();
    // Testing `last` first keeps log_speed from reading a row beyond the end. Only the final leg
    // may lack a course or speed, as no later position in the log depends on it.
    if (!course || (!speed && (last || !log_speed(t, entries[*it].time)))) {
      if (!last)
        return fail(course ? PassageFault::no_speed : PassageFault::no_course, group_first);
      // Course and speed stay at zero, so the DR stands still on this leg and the EP moves with
      // the current alone.
      leg.known = false;
    } else {
      leg.course = *course;
      // The log's speed wins over a given one. The last leg has no later row, hence no reading to
      // close it, and takes the given speed.
      const std::optional<double> by_log = last ? std::nullopt : log_speed(t, entries[*it].time);
      leg.speed = by_log ? *by_log : *speed;
      leg.speed_from_log = by_log.has_value();
    }
    p.legs_.push_back(leg);
  }

  // The mean current: the fixes' errors summed as vectors over their times.
  Ld north = 0, east = 0, total = 0;
  double previous = p.start_;
  for (const FixCurrent& f : p.fixes_) {
    if (f.set) {
      const Ld h = hours(previous, f.time);
      // Drift times hours gives back the error in miles. One knot north for 2 hours and 4 knots
      // north for 1 hour make 6 NM in 3 hours, a mean of 2 knots and not 2.5.
      north += Ld(*f.drift) * h * std::cos(*f.set * kRadPerDeg);
      east += Ld(*f.drift) * h * std::sin(*f.set * kRadPerDeg);
      total += h;
    }
    // Moves on for every fix, with or without a current, so each interval starts at the fix just
    // before.
    previous = f.time;
  }
  if (total > 0) {
    SetDrift m;
    m.drift = static_cast<double>(std::hypot(north, east) / total);
    m.set = m.drift == 0
                ? 0
                : normalized_degrees(static_cast<double>(std::atan2(east, north) / kRadPerDeg));
    p.mean_ = m;
  }
  // The vessel's motion along the legs, with either current.
  for (const CurrentSource source : {CurrentSource::log, CurrentSource::from_fixes}) {
    std::vector<GeoPoint>& m = source == CurrentSource::log ? p.motion_ : p.motion_mean_;
    m.resize(p.legs_.size());
    for (std::size_t j = 0; j < p.legs_.size(); ++j)
      m[j] = j == 0 ? p.legs_[0].dr : p.motion_step(j - 1, p.legs_[j].start, source, m[j - 1]);
  }
  // The legs' EP starts again with the mean current.
  p.ep_mean_.resize(p.legs_.size());
  // Has to go upward: ep_in with the mean current starts from ep_mean_[j - 1], filled in the round
  // before. At a fix DR and EP are the same point, so the DR serves.
  for (std::size_t j = 0; j < p.legs_.size(); ++j)
    p.ep_mean_[j] = p.legs_[j].at_fix || j == 0
                        ? p.legs_[j].dr
                        : p.ep_in(j - 1, p.legs_[j].start, CurrentSource::from_fixes);
  return p;
}

std::size_t Passage::leg_at(double time) const {
  // With legs starting at 0 and 3600, time 3599 gives leg 0 and 3600 gives leg 1.
  const auto after = std::upper_bound(legs_.begin(), legs_.end(), time,
                                      [](double t, const PassageLeg& l) { return t < l.start; });
  return after == legs_.begin() ? 0 : static_cast<std::size_t>(after - legs_.begin() - 1);
}

GeoPoint Passage::dr_in(std::size_t j, double time) const {
  const PassageLeg& leg = legs_[j];
  return sail_leg(leg.dr, leg.course, leg.speed, leg.start, hours(leg.start, time));
}

GeoPoint Passage::ep_in(std::size_t j, double time, CurrentSource current) const {
  const PassageLeg& leg = legs_[j];
  // Asking for the fixes' current when none shows one falls back to the log's, both here and in
  // the motion methods.
  const bool mean = current == CurrentSource::from_fixes && mean_;
  const Track t = mean ? leg_track(leg, mean_->set, mean_->drift)
                       : leg_track(leg, leg.current_set, leg.current_drift);
  const GeoPoint from = mean && j < ep_mean_.size() ? ep_mean_[j] : leg.ep;
  const CourseDistance cmg = made_good(t);
  return sail_leg(from, cmg.course, cmg.distance_nm, leg.start, hours(leg.start, time));
}

GeoPoint Passage::motion_step(std::size_t j, double time, CurrentSource current,
                              GeoPoint from) const {
  const PassageLeg& leg = legs_[j];
  const bool mean = current == CurrentSource::from_fixes && mean_;
  const Track t = mean ? leg_track(leg, mean_->set, mean_->drift)
                       : leg_track(leg, leg.current_set, leg.current_drift);
  const CourseDistance cmg = made_good(t);
  return sail_leg(from, cmg.course, cmg.distance_nm, leg.start, hours(leg.start, time));
}

GeoPoint Passage::motion_at(double time, CurrentSource current) const {
  const std::size_t j = leg_at(time);
  const std::vector<GeoPoint>& m =
      current == CurrentSource::from_fixes && mean_ ? motion_mean_ : motion_;
  // The list must match the current used for the step, or the point would jump at each leg's
  // start.
  return motion_step(j, time, current, m[j]);
}

GeoPoint Passage::moved(GeoPoint point, double from, double to, CurrentSource current) const {
  // Gives the point back untouched, with no rounding from a trip through the motion track.
  if (from == to || legs_.empty()) return point;
  // Only the net course and distance count, not the path between. With `to` before `from` the
  // course is reversed, which retires the point.
  const CourseDistance run = rhumb_between(motion_at(from, current), motion_at(to, current));
  if (run.distance_nm == 0) return point;
  return rhumb_sail(point, run.course, run.distance_nm);
}

PassageState Passage::at(double time, CurrentSource current) const {
  PassageState s;
  s.time = time;
  const std::size_t j = leg_at(time);
  try {
    s.dr = dr_in(j, time);
    s.ep = ep_in(j, time, current);
  } catch (PoleReached& e) {
    // Caught by reference so the mark stays on the exception passed on by the bare throw.
    e.dr = true;
    throw;
  }
  // A fix exactly at `time` already counts as the last one.
  const auto next = std::upper_bound(fixes_.begin(), fixes_.end(), time,
                                     [](double t, const FixCurrent& f) { return t < f.time; });
  const FixCurrent& last = next == fixes_.begin() ? fixes_.front() : *(next - 1);
  s.last_fix = last.position;
  s.last_fix_time = last.time;
  s.made_good = rhumb_between(last.position, s.ep);
  return s;
}

GeoPoint Passage::ground_at(double time, CurrentSource current) const {
  const std::size_t j = leg_at(time);
  const auto next = std::lower_bound(fixes_.begin(), fixes_.end(), time,
                                     [](const FixCurrent& f, double t) { return f.time < t; });
  if (next == fixes_.end()) return ep_in(j, time, current);
  // Returns the fix itself, with no interpolation. From start() on, this also leaves the division
  // below with an earlier fix as `previous`, so its divisor is above zero.
  if (next->time == time) return next->position;
  const FixCurrent& previous = next == fixes_.begin() ? *next : *(next - 1);
  const double frac =
      static_cast<double>((Ld(time) - previous.time) / (Ld(next->time) - previous.time));
  // If the next fix lies 0.1 degrees north of its DR, a quarter of the way there the track lies
  // 0.025 degrees north of the DR. The track thus meets both fixes without a jump.
  const double dlat = next->position.lat - next->dr.lat;
  const double dlon = signed_degrees(next->position.lon - next->dr.lon);
  return offset(dr_in(j, time), dlat, dlon, frac);
}

PassageRun Passage::run(double from, double to, CurrentSource current) const {
  PassageRun r;
  r.from = from;
  r.to = to;
  if (legs_.empty() || to <= from) return r;
  Ld log = 0, past = 0, ground = 0;
  GeoPoint a = ground_at(from, current);
  double ta = from;
  for (std::size_t j = leg_at(from); j < legs_.size(); ++j) {
    const PassageLeg& leg = legs_[j];
    // The last leg has no end and is sailed as far as `to`.
    const double tb = std::min(to, leg.end.value_or(to));
    if (tb > ta) {
      log += Ld(leg.speed) * hours(ta, tb);
      // Only the last leg, which starts at end_, can add here. A run from 1800 s to 5400 s after
      // end_ at 6 knots counts all its 6 NM as past the log.
      if (tb > end_) past += Ld(leg.speed) * hours(std::max(ta, end_), tb);
      const GeoPoint b = ground_at(tb, current);
      // Summed leg by leg, so a run out and back keeps its length instead of cancelling.
      ground += rhumb_between(a, b).distance_nm;
      a = b;
      ta = tb;
    }
    if (tb >= to) break;
  }
  r.log_nm = static_cast<double>(log);
  r.past_log_nm = static_cast<double>(past);
  r.ground_nm = static_cast<double>(ground);
  r.speed = static_cast<double>(ground / hours(from, to));
  return r;
}

namespace {

// Shares ownership of the passage, so a track holding this object keeps the passage alive. The
// pointer must not be null, as each call reads through it.
class PassageReckoning final : public Reckoning {
 public:
  explicit PassageReckoning(std::shared_ptr<const Passage> p) : p_(std::move(p)) {}
  // Gives the EP with the log's current, not the plain DR, so it agrees with moved, which also
  // carries the current.
  GeoPoint dr_at(double time) const override { return p_->at(time).ep; }
  GeoPoint moved(GeoPoint point, double from_time, double to_time) const override {
    return p_->moved(point, from_time, to_time);
  }

 private:
  std::shared_ptr<const Passage> p_;
};

}  // namespace

std::shared_ptr<const Reckoning> reckoning_along(std::shared_ptr<const Passage> passage) {
  return std::make_shared<const PassageReckoning>(std::move(passage));
}

// Rounding up finds the first noon: a start at 100000 with a noon at 43200 is 0.66 days on, so
// days begin at 129600. A given noon later than the start works too, as the count of days is then
// negative or zero.
std::vector<PassageRun> Passage::noon_days(double a_noon, CurrentSource current) const {
  constexpr Ld kDay = 86400;
  std::vector<PassageRun> days;
  if (legs_.empty()) return days;
  // The first zone noon at or after the start.
  Ld noon = Ld(a_noon) + std::ceil((Ld(start_) - a_noon) / kDay) * kDay;
  // A day that ends exactly at end_ is kept, and a part day at either end of the log is left out.
  for (; noon + kDay <= end_; noon += kDay)
    days.push_back(run(static_cast<double>(noon), static_cast<double>(noon + kDay), current));
  return days;
}

}  // namespace karvelo
