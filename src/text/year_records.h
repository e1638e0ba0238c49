// The records (text/record.h) of the almanac's tables for a year, each
// {"table", "year" (where the table changes with the year), "rows": a group
// for each entry with its arguments and values named}, and the lines of its
// text: the increments, the v or d corrections, the conversion of arc to
// time, the stars month by month, the Moon's phases, the Polaris tables,
// the altitude correction tables, the planets' visibility and the equation
// of time. Angles in decimal degrees; v, d, the corrections and Polaris's
// a0, a1 and a2 in minutes of arc.
#ifndef KARVELO_TEXT_YEAR_RECORDS_H_
#define KARVELO_TEXT_YEAR_RECORDS_H_

#include <vector>

#include "almanac/daily_page.h"
#include "almanac/increments.h"
#include "almanac/year_sky.h"
#include "altitude/correction_tables.h"
#include "fix/polaris_tables.h"
#include "text/record.h"

namespace karvelo {

Record increments_record(const std::vector<almanac::IncrementRow>& rows);
Record corrections_record(const std::vector<almanac::CorrectionRow>& rows);
Record arc_to_time_record(const std::vector<almanac::ArcTimeRow>& rows);
Record stars_by_month_record(int year, const std::vector<almanac::MonthStars>& months);
Record phases_record(int year, const std::vector<almanac::PhaseTime>& phases);
Record polaris_tables_record(const PolarisTables& tables);
// The Sun's, the stars' and the dip's critical tables, then the Moon's
// lines by apparent altitude and HP.
Record correction_tables_record(int year, const CorrectionTables& tables);
Record planets_record(int year, const std::vector<almanac::PlanetMonth>& planets);
// Each day's equation of time at 00 h and 12 h and the Sun's passage.
Record equation_of_time_record(int year, const std::vector<almanac::DailyPage>& pages);

}  // namespace karvelo

#endif  // KARVELO_TEXT_YEAR_RECORDS_H_
