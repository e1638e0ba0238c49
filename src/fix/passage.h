// The passage as the deck log keeps it: rows of time with a new course or
// speed, a reading of the distance log, a fix, a current; and what a
// navigator works from them: the DR at any moment from the last fix along
// the legs sailed, the EP with the current, the course and distance made
// good, the run between two moments, and the set and drift that each fix
// shows against the DR run up to it.
//
// Positions are decimal degrees, north and east positive, longitudes kept
// within -180..180. Times are seconds on any one scale the caller chooses
// (seconds of UT since 1970, say): only differences count.
//
// Reckoning: leg by leg, each leg a rhumb line by Mercator sailing on the
// sphere (1' of latitude = 1 NM; parallel sailing on an east-west leg), as
// fix/track.h sails; the course through the water and the current are added
// as vectors for the leg's course and speed made good, as on a traverse
// table. Over a leg of a day or less this agrees with mid-latitude sailing
// to a few metres.
#ifndef KARVELO_FIX_PASSAGE_H_
#define KARVELO_FIX_PASSAGE_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/geo_point.h"
#include "fix/fix.h"
#include "fix/track.h"

namespace karvelo {

// One row of the log. Each value given holds from its time until a later
// row gives another: a course or speed starts a new leg, a current holds
// for the legs after it.
struct LogEntry {
  double time = 0;                      // seconds
  std::optional<double> course;         // degrees true, through the water
  std::optional<double> speed;          // knots through the water
  std::optional<double> log_nm;         // the distance log's reading, NM
  std::optional<GeoPoint> fix;          // a fix (or the point of departure)
  std::string fix_from;                 // where the fix came from: sights, gps, ...
  std::optional<ErrorEllipse> ellipse;  // the fix's 95 % ellipse, where it has one
  std::optional<double> current_set;    // degrees true, toward; with the drift
  std::optional<double> current_drift;  // knots
  std::string note;
};

// What makes a log unusable, with the entry it was found at (an index into
// the entries as given).
enum class PassageFault {
  none,
  no_position,      // no row gives a fix: the DR has nowhere to start
  no_course,        // a leg after the first fix with no course yet
  no_speed,         // a leg with neither a speed nor two log readings around it
  log_backwards,    // a log reading below the one before it
  current_half,     // a set without a drift, or a drift without a set
  same_time_fixes,  // two fixes at one moment in different places
  reaches_pole,     // the DR of a leg within the log reaches a pole (pole_reached())
};

// A current: the direction it sets toward and its rate.
struct SetDrift {
  double set = 0;    // degrees true, 0..360
  double drift = 0;  // knots
};

// A fix with the current it shows: the DR run up from the previous fix,
// without current, against the fix. The set and drift are those that,
// added to each leg sailed since the previous fix, bring the EP from that
// fix exactly onto this one (on a plane, the DR's error over the time; on
// the sphere the legs' departures at another latitude mend it by a little).
// The first fix has none.
struct FixCurrent {
  std::size_t entry = 0;  // index into the entries as given
  double time = 0;
  GeoPoint position;
  std::string from;
  std::optional<ErrorEllipse> ellipse;
  std::optional<double> set;    // degrees true, 0..360
  std::optional<double> drift;  // knots
  GeoPoint dr;                  // the DR at the fix's time (the fix itself for the first)
};

// One leg: from `start` to `end` (the next row's time, or for the last leg
// none), a course and speed through the water and the current, with the
// DR, EP and ground-track positions at its start.
struct PassageLeg {
  double start = 0;
  std::optional<double> end;
  double course = 0;
  double speed = 0;  // knots through the water
  bool speed_from_log = false;
  double current_set = 0, current_drift = 0;
  GeoPoint dr, ep;        // at `start`
  bool known = true;      // false for a last leg with no course or speed given
  bool at_fix = false;    // the leg starts at a fix
  std::size_t entry = 0;  // the row the leg starts at
};

// The state of the vessel at one moment.
struct PassageState {
  double time = 0;
  GeoPoint dr;               // without current, from the last fix
  GeoPoint ep;               // with the current
  CourseDistance made_good;  // from the last fix to the EP
  double last_fix_time = 0;
  GeoPoint last_fix;
};

// A run between two moments: the distance through the water (by the log
// where it was read, else by the speeds), over the ground along the track,
// and the average speed over the ground.
struct PassageRun {
  double from = 0, to = 0;
  double log_nm = 0;
  double past_log_nm = 0;  // of log_nm, the part after the log's last row: by DR alone
  double ground_nm = 0;
  double speed = 0;  // knots over the ground; 0 for an empty run
};

// How the EP takes the current: as the log's rows give it, or the mean set
// and drift that the fixes show.
enum class CurrentSource { log, from_fixes };

class Passage {
 public:
  // Given: the log's rows in any order.
  // Returned: the worked passage, or a fault with the row it was found at
  //   (fault() and fault_entry()). Rows are taken in time order, rows of
  //   one time in the order given.
  // Notes: the passage starts at its first fix (earlier rows give only the
  //   course, speed and current in force then). Between two log readings
  //   the speed through the water is the log's distance over the time,
  //   whatever speed a row gives; elsewhere the last speed given holds.
  static Passage worked(const std::vector<LogEntry>& entries);

  PassageFault fault() const { return fault_; }
  std::size_t fault_entry() const { return fault_entry_; }
  bool ok() const { return fault_ == PassageFault::none; }
  // For reaches_pole: which pole, and the moment the DR reaches it.
  const std::optional<PoleReached>& pole_reached() const { return pole_; }

  // The first and last moments of the log (from the first fix on).
  double start() const { return start_; }
  double end() const { return end_; }

  // Given: a moment at or after start().
  // Returned: the DR from the last fix at or before it along the legs, the
  //   EP with the current (the log's, or the fixes' mean), the course and
  //   distance made good from that fix to the EP. Throws PoleReached, with
  //   the moment, where the DR or EP would reach a pole by then.
  PassageState at(double time, CurrentSource current = CurrentSource::log) const;

  // Given: two moments at or after start(), from <= to.
  // Returned: the run between them. Over the ground the track runs from
  //   each fix to the next with the error the next fix shows spread evenly
  //   over the time between them, and after the last fix as the EP; its
  //   length is summed leg by leg.
  PassageRun run(double from, double to, CurrentSource current = CurrentSource::log) const;

  // Given: any one zone noon on the log's time scale (the others are whole
  //   days of 86400 s from it).
  // Returned: the run of each day from one zone noon to the next that both
  //   lie within start()..end(), in order.
  std::vector<PassageRun> noon_days(double a_noon,
                                    CurrentSource current = CurrentSource::log) const;

  // The position on the track over the ground (as run() measures it) at a
  // moment at or after start().
  GeoPoint ground_at(double time, CurrentSource current = CurrentSource::log) const;

  // Given: a point and two moments at or after start().
  // Returned: the point moved as the vessel moved between them, along the
  //   legs sailed with the current (the course and distance the vessel
  //   made good from one moment to the other, sailed from the point): a
  //   line of position advanced, or retired, along the passage. The fixes
  //   between the moments do not move it: they say where the vessel was,
  //   not how it moved.
  GeoPoint moved(GeoPoint point, double from, double to,
                 CurrentSource current = CurrentSource::log) const;

  // Each fix in time order with its set and drift.
  const std::vector<FixCurrent>& fixes() const { return fixes_; }
  // The mean current over the fixes that show one: the sum of their
  // errors over the sum of their times (so a long run counts for more), or
  // none where no fix has one before it.
  std::optional<SetDrift> mean_current() const { return mean_; }

  const std::vector<PassageLeg>& legs() const { return legs_; }
  // The index of the leg in force at `time` (the last starting at or
  // before it; the first for an earlier time).
  std::size_t leg_at(double time) const;
  // The DR at `time` sailed on along leg `leg` from its start (past its
  // end, as if the leg went on).
  GeoPoint dr_in(std::size_t leg, double time) const;

 private:
  // The EP at `time` within leg `leg`.
  GeoPoint ep_in(std::size_t leg, double time, CurrentSource current) const;

  PassageFault fault_ = PassageFault::none;
  std::size_t fault_entry_ = 0;
  std::optional<PoleReached> pole_;
  // worked() but for a leg that reaches a pole, which throws PoleReached.
  static Passage worked_to_the_end(const std::vector<LogEntry>& entries);
  double start_ = 0, end_ = 0;
  std::vector<PassageLeg> legs_;
  std::vector<FixCurrent> fixes_;
  std::optional<SetDrift> mean_;
  // The legs' EP starts worked with the mean current, for from_fixes.
  std::vector<GeoPoint> ep_mean_;
  // The vessel's motion: the legs sailed with the current from the first
  // fix on, never set back at a fix; at each leg's start, with the log's
  // current and with the fixes' mean.
  std::vector<GeoPoint> motion_, motion_mean_;
  GeoPoint motion_at(double time, CurrentSource current) const;
  // Leg `leg` sailed from `from` for the time from its start to `time`.
  GeoPoint motion_step(std::size_t leg, double time, CurrentSource current, GeoPoint from) const;
};

// The passage as a track's legs (Track::along): the EP at each time with
// the log's current (Passage::at), and a point moved along the legs sailed
// (Passage::moved).
std::shared_ptr<const Reckoning> reckoning_along(std::shared_ptr<const Passage> passage);

}  // namespace karvelo

#endif  // KARVELO_FIX_PASSAGE_H_
