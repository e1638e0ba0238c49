// The almanac's interpolation tables, pure arithmetic on its adopted
// rates: the increments of GHA for the minutes and seconds past the hour
// (the Sun and planets at 15 degrees an hour, Aries at the sidereal rate,
// the Moon at 14 degrees 19.0' an hour), the v or d corrections for the
// minute, and the conversion of arc to time.
#ifndef KARVELO_ALMANAC_INCREMENTS_H_
#define KARVELO_ALMANAC_INCREMENTS_H_

#include <vector>

namespace karvelo::almanac {

// The rate of GHA Aries, degrees per hour of UT: 360.98564736629 degrees
// in a day of mean solar time, the Earth's sidereal rate (15 deg 02.46').
inline constexpr double kAriesHourlyRate = 360.98564736629 / 24;

// One line of the increments: for the time past the hour, degrees.
struct IncrementRow {
  int minute = 0;    // 0..59
  int second = 0;    // 0..59
  double sun = 0;    // the Sun and the planets
  double aries = 0;  // Aries
  double moon = 0;   // the Moon
};

// Given: a minute 0..59 and a second 0..59 past the hour.
// Returned: the increments of GHA for that time.
IncrementRow increment(int minute, int second);

// Returned: every line, minute by minute and each minute second by second.
std::vector<IncrementRow> increments_table();

// The largest v or d the tables give a correction for, minutes (v, d
// from 0.0 to 19.9 by tenths).
inline constexpr int kCorrectionTenths = 200;

// One v or d correction: the part of an hour's v (or d) for the minute.
struct CorrectionRow {
  int minute = 0;
  double v = 0;     // v or d, minutes of arc per hour
  double corr = 0;  // minutes of arc
};

// Given: a minute 0..59 and v (or d), minutes of arc per hour.
// Returned: the correction, minutes of arc, unrounded.
// Notes: worked for the middle of the minute (minute + 0.5), as the
//   almanac's tables are, so that it serves the whole minute to a tenth.
double v_correction(int minute, double v);

// Returned: for each minute, each v from 0.0 to 19.9 by tenths.
std::vector<CorrectionRow> corrections_table();

// A line of the conversion of arc to time.
struct ArcTimeRow {
  double arc = 0;       // degrees
  double seconds = 0;   // of time: 240 s to the degree, 4 s to the minute of arc
  bool degrees = true;  // a line of whole degrees; false for the minutes of arc
};

// Given: an arc, degrees.
// Returned: the time the Earth takes to turn through it, seconds.
double arc_seconds_of_time(double arc_degrees);

// Returned: the whole degrees 0..359, then the minutes of arc 0.00' to
//   59.75' by quarters (degrees in `arc` throughout).
std::vector<ArcTimeRow> arc_to_time_table();

}  // namespace karvelo::almanac

#endif  // KARVELO_ALMANAC_INCREMENTS_H_
