// The records (text/record.h) of the sextant's results: a sight corrected
// to Ho, latitude by Polaris, the noon sight and equal altitudes, the
// compass check and a run of sights. Each walk takes the computed result
// and the names and times as the caller shows them.
#ifndef KARVELO_TEXT_SIGHT_RECORDS_H_
#define KARVELO_TEXT_SIGHT_RECORDS_H_

#include <optional>
#include <string>
#include <vector>

#include "altitude/altitude.h"
#include "fix/compass.h"
#include "fix/day_times.h"
#include "fix/noon.h"
#include "fix/polaris.h"
#include "fix/sight_run.h"
#include "fix/star_finder.h"
#include "text/day_lines.h"
#include "text/plan_lines.h"
#include "text/record.h"

namespace karvelo {

// Given: the body's name, the sight's time (none for a star without one),
//   the limb observed (only for the Sun and the Moon), the request and its
//   steps. Returned: every step in degrees, signed as applied, the
//   conditions, their texts, and the sight form's lines.
Record ho_record(const std::string& body, const std::optional<std::string>& time,
                 const std::optional<std::string>& limb, const AltitudeRequest& request,
                 const AltitudeSteps& steps);

// Given: Polaris worked without a fault, its request and the time.
// Returned: the fields listed once: the CSV's flat (table_lat), the JSON's
//   table terms in their "table" object.
Record polaris_record(const PolarisResult& r, const PolarisRequest& q, const std::string& time);

// Given: a bearing checked and its names.
// Returned: its fields (its kind "bearing" in the CSV only) at the top of
//   the JSON, and its lines.
Record compass_record(const CompassResult& result, const CompassNames& names);

// One bearing's row of a book, and the book's mean as its last CSV row (the
// JSON's "mean"): a book is written row by row from these and its lines
// (compass_book_lines).
std::vector<Field> bearing_fields(const CompassResult& r, const CompassNames& names);
std::vector<Field> compass_mean_fields(const CompassMeans& means);

// Given: a noon worked without a fault, its names and the sight's
//   correction lines (none without a sight).
// Returned: the passage, the DR, the body's place and Hc, and with a sight
//   Hs, Ho and the latitude (off the meridian, the reduction's terms).
Record noon_record(const NoonResult& r, const NoonNames& names,
                   const std::vector<std::string>& correction);

// Longitude by equal altitudes, with its times as named.
Record equal_altitudes_record(const EqualAltitudesResult& r, const EqualAltitudesNames& names);

// A run worked without a fault, with its body and each sight's time as
// shown.
struct ShownRun {
  std::string body;
  RunResult result;
  std::vector<std::string> times;
};

// Returned: the run as the JSON's object (the body, "sights", the level,
//   the median residual and "best"), whose sights and best are each a CSV
//   row (with their kind and body, in the CSV only).
Field run_field(const ShownRun& run);

// The lines of a book's runs: each run's, a blank line between, then the
// bodies with too few sights for a run ("Vega (1 sight)").
std::vector<std::string> runs_lines(const std::vector<ShownRun>& runs,
                                    const std::vector<std::string>& too_few);

// Given: a star plan, its heading, the zone time where one was asked for,
//   the eye and index error the presets are for, and the twilight window
//   the moment lies in (with --twilight).
// Returned: the moment and the DR, the Sun, LHA Aries, the window and the
//   Moon, "bodies" (a row each, its time and the plan's LHA Aries and
//   window in the CSV only; "zn_text" the Zn as every view shows it), the
//   best three by name and their crossings; the lines.
std::vector<Field> plan_body_fields(const StarPlan& plan, const PlanBody& body,
                                    const std::optional<Twilight>& window);
Record plan_record(const StarPlan& plan, const PlanHeading& heading,
                   const std::optional<std::string>& zone_time, double eye_height_m,
                   double index_error, const std::optional<Twilight>& window);

}  // namespace karvelo

#endif  // KARVELO_TEXT_SIGHT_RECORDS_H_
