// The log's reckoning against a passage worked in this test's own code: a
// known true track with course changes and a known current, sailed leg by
// leg by plane sailing at each leg's middle latitude; the log is given only
// what the deck would record (the courses, the speeds or the log's readings,
// and fixes at the true positions), and must give back the DR, the EP and
// the current.
#include "fix/passage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reckoning.h"

namespace karvelo {
namespace {

using testing::kRadian;
using testing::LatLon;
using testing::miles_between;
using testing::sailed;

constexpr double kHour = 3600;

struct TrueLeg {
  double hours, course, speed;
};

// A yacht from 38N 30W: three legs of a day's sailing.
const TrueLeg kLegs[] = {{3, 240, 6}, {4.5, 200, 5}, {5, 300, 7.2}};
constexpr LatLon kStart{38, -30};
constexpr double kSet = 110, kDrift = 0.8;

// Sailing one leg: through the water alone (the DR) or with the current
// added to the water's vector (the true track), in short steps so that the
// test's plane sailing stays exact.
LatLon sail(LatLon p, const TrueLeg& leg, double hours, bool with_current) {
  double north = leg.speed * std::cos(leg.course * kRadian);
  double east = leg.speed * std::sin(leg.course * kRadian);
  if (with_current) {
    north += kDrift * std::cos(kSet * kRadian);
    east += kDrift * std::sin(kSet * kRadian);
  }
  const double course = std::atan2(east, north) / kRadian;
  const double speed = std::hypot(north, east);
  const int steps = 100;
  for (int i = 0; i < steps; ++i)
    p = sailed(p, course, speed * hours / steps);
  return p;
}

double miles(GeoPoint a, LatLon b) {
  return miles_between({a.lat, a.lon}, b);
}

// The log of the passage: a departure fix, a row at each course change.
std::vector<LogEntry> deck_log(bool with_current_row) {
  std::vector<LogEntry> log;
  double t = 1000;
  for (const TrueLeg& leg : kLegs) {
    LogEntry e;
    e.time = t;
    e.course = leg.course;
    e.speed = leg.speed;
    log.push_back(e);
    t += leg.hours * kHour;
  }
  log.front().fix = GeoPoint{kStart.lat, kStart.lon};
  if (with_current_row) {
    log.front().current_set = kSet;
    log.front().current_drift = kDrift;
  }
  return log;
}

TEST(Passage, DrAndEpFollowTheLegsSailed) {
  const Passage p = Passage::worked(deck_log(true));
  ASSERT_TRUE(p.ok());
  // At several moments, within a leg and at its end.
  LatLon dr = kStart, truth = kStart;
  double t = 1000;
  for (const TrueLeg& leg : kLegs) {
    const double mid = leg.hours / 2;
    const PassageState s = p.at(t + mid * kHour);
    EXPECT_LT(miles(s.dr, sail(dr, leg, mid, false)), 0.01);
    EXPECT_LT(miles(s.ep, sail(truth, leg, mid, true)), 0.01);
    dr = sail(dr, leg, leg.hours, false);
    truth = sail(truth, leg, leg.hours, true);
    t += leg.hours * kHour;
  }
  const PassageState end = p.at(t);
  EXPECT_LT(miles(end.dr, dr), 0.01);
  EXPECT_LT(miles(end.ep, truth), 0.01);
  // Made good from the departure to the EP: the rhumb line between them.
  EXPECT_NEAR(end.made_good.distance_nm, miles_between(kStart, truth), 0.05);
  const double dlat = truth.lat - kStart.lat;
  const double dep = (truth.lon - kStart.lon) * std::cos((truth.lat + kStart.lat) / 2 * kRadian);
  EXPECT_NEAR(end.made_good.course, std::fmod(std::atan2(dep, dlat) / kRadian + 360, 360), 0.05);
}

TEST(Passage, FixesAtTheTruePositionsGiveBackTheCurrent) {
  // No current in the log; a fix at the true position after each leg.
  std::vector<LogEntry> log = deck_log(false);
  LatLon truth = kStart;
  double t = 1000;
  for (std::size_t i = 0; i < std::size(kLegs); ++i) {
    truth = sail(truth, kLegs[i], kLegs[i].hours, true);
    t += kLegs[i].hours * kHour;
    LogEntry f;
    f.time = t;
    f.fix = GeoPoint{truth.lat, truth.lon};
    f.fix_from = "sights";
    log.push_back(f);
  }
  const Passage p = Passage::worked(log);
  ASSERT_TRUE(p.ok());
  ASSERT_EQ(p.fixes().size(), 4u);
  EXPECT_FALSE(p.fixes()[0].set.has_value());
  for (std::size_t i = 1; i < p.fixes().size(); ++i) {
    ASSERT_TRUE(p.fixes()[i].set.has_value());
    EXPECT_NEAR(*p.fixes()[i].set, kSet, 0.1) << "fix " << i;
    EXPECT_NEAR(*p.fixes()[i].drift, kDrift, 0.05) << "fix " << i;
  }
  ASSERT_TRUE(p.mean_current().has_value());
  EXPECT_NEAR(p.mean_current()->set, kSet, 0.1);
  EXPECT_NEAR(p.mean_current()->drift, kDrift, 0.05);
  // The EP an hour past the last fix with the fixes' current: that fix
  // sailed on the last leg's course with the current.
  const PassageState s = p.at(t + kHour, CurrentSource::from_fixes);
  EXPECT_LT(miles(s.ep, sail(truth, kLegs[2], 1, true)), 0.01);
  // The log's own current is none: the EP is the DR.
  const PassageState none = p.at(t + kHour);
  EXPECT_EQ(none.ep.lat, none.dr.lat);
}

TEST(Passage, TheLogsReadingsGiveTheSpeed) {
  // The speed column left out: the log read at each change of course.
  std::vector<LogEntry> log = deck_log(true);
  double reading = 1234.5;
  for (std::size_t i = 0; i < log.size(); ++i) {
    log[i].speed.reset();
    log[i].log_nm = reading;
    reading += kLegs[i].hours * kLegs[i].speed;
  }
  LogEntry end;
  end.time = log.back().time + kLegs[2].hours * kHour;
  end.log_nm = reading;
  log.push_back(end);
  const Passage p = Passage::worked(log);
  ASSERT_TRUE(p.ok());
  for (std::size_t i = 0; i < std::size(kLegs); ++i) {
    EXPECT_NEAR(p.legs()[i].speed, kLegs[i].speed, 1e-9);
    EXPECT_TRUE(p.legs()[i].speed_from_log);
  }
  const PassageRun r = p.run(p.start(), p.end());
  EXPECT_NEAR(r.log_nm, reading - 1234.5, 1e-9);
}

TEST(Passage, APointMovesAsTheVesselMovedAcrossACourseChange) {
  // A fix mid-way changes nothing: the point moves by the legs sailed with
  // the current, from the middle of the first leg to the middle of the
  // third.
  std::vector<LogEntry> log = deck_log(true);
  LogEntry fix;
  fix.time = 1000 + 5 * kHour;
  fix.fix = GeoPoint{37.5, -30.4};
  log.push_back(fix);
  const Passage p = Passage::worked(log);
  ASSERT_TRUE(p.ok());
  LatLon there = sail(kStart, kLegs[0], 1.5, true);
  LatLon later = sail(there, kLegs[0], 1.5, true);
  later = sail(later, kLegs[1], kLegs[1].hours, true);
  later = sail(later, kLegs[2], 2.5, true);
  const double from = 1000 + 1.5 * kHour;
  const double to = 1000 + (3 + 4.5 + 2.5) * kHour;
  const GeoPoint moved = p.moved({there.lat, there.lon}, from, to);
  EXPECT_LT(miles(moved, later), 0.01);
  // And back again.
  const GeoPoint back = p.moved(moved, to, from);
  EXPECT_LT(miles(back, there), 0.01);
}

TEST(Passage, RunOverTheGroundFollowsTheTrack) {
  // A dog-leg out and back: the ground run is the length of both legs, not
  // the distance between its ends.
  std::vector<LogEntry> log(3);
  log[0].time = 0;
  log[0].fix = GeoPoint{10, 20};
  log[0].course = 90;
  log[0].speed = 6;
  log[1].time = 5 * kHour;
  log[1].course = 270;
  log[2].time = 10 * kHour;
  log[2].note = "back";
  const Passage p = Passage::worked(log);
  ASSERT_TRUE(p.ok());
  const PassageRun r = p.run(0, 10 * kHour);
  EXPECT_NEAR(r.ground_nm, 60, 1e-6);
  EXPECT_NEAR(r.log_nm, 60, 1e-9);
  EXPECT_NEAR(r.speed, 6, 1e-6);
  EXPECT_LT(miles(p.at(10 * kHour).dr, {10, 20}), 1e-3);
  // A part of the run, from inside the first leg to inside the second.
  EXPECT_NEAR(p.run(2 * kHour, 7 * kHour).ground_nm, 30, 1e-6);
}

TEST(Passage, NoonToNoonDaysOfTheZone) {
  // Four days and a bit at 5 kn due south from 20N; noon of ZD +2 (zone
  // offset -2 h) is 14:00 UT.
  constexpr double kDay = 86400;
  std::vector<LogEntry> log(2);
  log[0].time = 100 * kDay + 3 * kHour;
  log[0].fix = GeoPoint{20, -30};
  log[0].course = 180;
  log[0].speed = 5;
  log[1].time = 104 * kDay + 15 * kHour;
  const Passage p = Passage::worked(log);
  ASSERT_TRUE(p.ok());
  const std::vector<PassageRun> days = p.noon_days(14 * kHour);
  ASSERT_EQ(days.size(), 4u);  // 100 14:00 to 104 14:00
  EXPECT_EQ(days.front().from, 100 * kDay + 14 * kHour);
  EXPECT_EQ(days.back().to, 104 * kDay + 14 * kHour);
  for (const PassageRun& d : days) {
    EXPECT_NEAR(d.ground_nm, 120, 1e-6);
    EXPECT_NEAR(d.speed, 5, 1e-6);
  }
  // Noon of the zone of 14E (offset +1 h): 11:00 UT; the last day ends
  // on 104 at 11:00, the first begins on 100.
  EXPECT_EQ(p.noon_days(-13 * kHour).size(), 4u);
  EXPECT_EQ(p.noon_days(-13 * kHour).front().from, 100 * kDay + 11 * kHour);
}

TEST(Passage, GroundTrackLandsOnEachFix) {
  // Two fixes with the DR 6' short of the second: the ground track runs
  // through both, its length the rhumb line between them.
  std::vector<LogEntry> log(2);
  log[0].time = 0;
  log[0].fix = GeoPoint{0, 0};
  log[0].course = 0;
  log[0].speed = 5;
  log[1].time = 6 * kHour;
  log[1].fix = GeoPoint{0.6, 0};  // 36' north: 30' by DR, 6' of current
  const Passage p = Passage::worked(log);
  ASSERT_TRUE(p.ok());
  EXPECT_NEAR(p.run(0, 6 * kHour).ground_nm, 36, 1e-6);
  EXPECT_NEAR(*p.fixes()[1].set, 0, 1e-9);
  EXPECT_NEAR(*p.fixes()[1].drift, 1, 1e-9);
}

TEST(Passage, ALegThatReachesAPoleRefusesTheLogAtItsRow) {
  // North at 90 kn from 89N: 60 NM to the pole, reached 40 minutes into
  // the leg that an hour later turns south.
  std::vector<LogEntry> log(3);
  log[0].time = 0;
  log[0].course = 0;
  log[0].speed = 90;
  log[1].time = 2 * kHour;
  log[1].fix = GeoPoint{89, 0};
  log[2].time = 3 * kHour;
  log[2].course = 180;
  const Passage p = Passage::worked(log);
  EXPECT_EQ(p.fault(), PassageFault::reaches_pole);
  EXPECT_EQ(p.fault_entry(), 1u);
  ASSERT_TRUE(p.pole_reached());
  EXPECT_TRUE(p.pole_reached()->north);
  EXPECT_NEAR(*p.pole_reached()->time, 2 * kHour + 40 * 60, 1e-6);
}

TEST(Passage, ADrRunOnPastTheLogToAPoleNamesTheMoment) {
  // South at 5 kn from 88S, the log ending after an hour: the DR reaches
  // the South Pole 24 hours after the fix.
  std::vector<LogEntry> log(2);
  log[0].fix = GeoPoint{-88, 40};
  log[0].course = 180;
  log[0].speed = 5;
  log[1].time = kHour;
  const Passage p = Passage::worked(log);
  ASSERT_TRUE(p.ok());
  EXPECT_NEAR(p.at(23 * kHour).dr.lat, -89.9166667, 1e-6);
  try {
    p.at(30 * kHour);
    ADD_FAILURE() << "the DR was held at the pole";
  } catch (const PoleReached& e) {
    EXPECT_FALSE(e.north);
    EXPECT_TRUE(e.dr);
    EXPECT_NEAR(*e.time, 24 * kHour, 1e-6);
  }
}

struct FaultCase {
  const char* what;
  std::vector<LogEntry> log;
  PassageFault fault;
  std::size_t entry;
};

TEST(Passage, RefusesWhatCannotBeReckoned) {
  LogEntry fix;
  fix.fix = GeoPoint{1, 1};
  LogEntry steer;
  steer.time = 3600;
  steer.course = 90;
  LogEntry later;
  later.time = 7200;
  LogEntry half = later;
  half.current_set = 10;
  LogEntry read1 = fix;
  read1.log_nm = 20;
  read1.course = 0;
  LogEntry read2 = later;
  read2.log_nm = 10;
  LogEntry steered_fix = fix;
  steered_fix.course = 90;
  LogEntry other_fix = fix;
  other_fix.fix = GeoPoint{2, 2};
  const FaultCase cases[] = {
      {"no fix", {steer, later}, PassageFault::no_position, 0},
      {"no course from the fix", {fix, later}, PassageFault::no_course, 0},
      {"no speed for the leg", {later, steer, fix}, PassageFault::no_course, 2},
      {"a course but no speed", {steered_fix, later}, PassageFault::no_speed, 0},
      {"a set without its drift", {fix, half}, PassageFault::current_half, 1},
      {"the log running back", {read2, read1}, PassageFault::log_backwards, 0},
      {"two fixes at once", {fix, other_fix}, PassageFault::same_time_fixes, 1},
  };
  for (const FaultCase& c : cases) {
    const Passage p = Passage::worked(c.log);
    EXPECT_EQ(p.fault(), c.fault) << c.what;
    EXPECT_EQ(p.fault_entry(), c.entry) << c.what;
  }
}

}  // namespace
}  // namespace karvelo
