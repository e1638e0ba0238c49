// The navigator's day as the sight forms write it: the noon sight (its plan,
// the latitude by meridian altitude, the reduction off the meridian),
// longitude by equal altitudes, latitude by Polaris with the table method
// beside, the compass check, and a run of sights against its curve. Each
// walk takes a computed result and the times as the caller names them, and
// composes its lines with the kDegreeSign byte, like the screens' lines.
#ifndef KARVELO_TEXT_DAY_LINES_H_
#define KARVELO_TEXT_DAY_LINES_H_

#include <string>
#include <vector>

#include "fix/compass.h"
#include "fix/noon.h"
#include "fix/polaris.h"
#include "fix/sight_run.h"

namespace karvelo {

// "N" or "S" for a bearing toward north or south.
std::string bearing_name(bool north);

// "4.2' E", "0.0'": a compass error, variation or deviation in degrees as
// degrees to tenths named E (positive) or W.
std::string named_error_text(double degrees);

// "E 21.6° N": an amplitude, its side of east or west and of the declination.
std::string amplitude_text(const Amplitude& a);

// What the noon form names beside the result: the body, the day, the
// passage's time in UT and in zone time ("" without a zone; `zone` its
// offset "-05:00"), and an ex-meridian sight's time.
struct NoonNames {
  std::string body;
  std::string date;
  std::string passage_ut;
  std::string passage_zone;
  std::string zone;
  std::string sight_time;
  bool lower = false;
};

// Given: a noon worked without a fault, the names, and the sight's
//   correction lines (altitude_lines) when there was a sight.
// Returned: the plan (the passage, the DR then, the body's place, Hc, its
//   bearing and the Hs to preset), then with a sight the correction to Ho,
//   the reduction off the meridian, the zenith distance, the latitude and
//   its difference from the DR.
std::vector<std::string> noon_lines(const NoonResult& noon, const NoonNames& names,
                                    const std::vector<std::string>& correction);

// The times of an equal-altitudes sight as the caller names them.
struct EqualAltitudesNames {
  std::string body;
  std::string before, after, mean, passage;
  double hs = 0;
};
std::vector<std::string> equal_altitudes_lines(const EqualAltitudesResult& r,
                                               const EqualAltitudesNames& names);

// Given: Polaris worked without a fault, the time, and the correction
//   lines of the sight.
// Returned: Ho, the exact latitude and the azimuth, the table's a0, a1, a2
//   and its latitude, and the difference.
std::vector<std::string> polaris_lines(const PolarisResult& r, const std::string& time,
                                       const std::vector<std::string>& correction);

// One bearing as the compass check shows it.
struct CompassNames {
  std::string body;
  std::string time;
};
std::vector<std::string> compass_lines(const CompassResult& r, const CompassNames& names);

// The warning beside a compass error past kLargestLikelyCompassError
// (fix/compass.h), naming the bearing by `where` ("row 3", or empty for a
// single bearing); empty for an error within it.
std::string compass_error_warning(const CompassResult& r, const CompassNames& names,
                                  const std::string& where);

// A bearing of a book, checked, with its names.
struct NamedBearing {
  CompassResult result;
  CompassNames names;
};

// A book of bearings: one row each, then the means.
std::vector<std::string> compass_book_lines(const std::vector<NamedBearing>& rows,
                                            const CompassMeans& means);

// A run: its body, and each sight's time as the caller names it, the best
// sight's last.
struct RunNames {
  std::string body;
  std::vector<std::string> times;
  std::string best_time;
};
std::vector<std::string> run_lines(const RunResult& r, const RunNames& names);

}  // namespace karvelo

#endif  // KARVELO_TEXT_DAY_LINES_H_
