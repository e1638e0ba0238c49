// The records (text/record.h) of the almanac's results: a body at a
// moment, the star list, the daily page with its times (for one day or a
// run of them), and the events at a position through a day.
#ifndef KARVELO_TEXT_ALMANAC_RECORDS_H_
#define KARVELO_TEXT_ALMANAC_RECORDS_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "almanac/daily_page.h"
#include "almanac/ephemeris.h"
#include "almanac/page_opening.h"
#include "almanac/sky_times.h"
#include "text/record.h"

namespace karvelo {

// A place's fields in the order of the JSON keys: the body and time, the
// numbers in decimal degrees (v and d in degrees per hour), then the
// strings shown; every value absent without a place.
std::vector<Field> position_fields(const std::string& name, const std::string& time,
                                   const almanac::Position* p, bool aries);

// A body at a moment: its place, UT1 - UTC (in the JSON) and the lines.
Record position_record(const std::string& name, const std::string& time, const almanac::Position& p,
                       bool aries, double dut1);

// The star list: "stars", a row each (its time in the CSV only).
Record stars_record(const std::vector<almanac::StarPosition>& stars, const std::string& time,
                    double dut1);

// The CSV rows of a daily page: every body at every hour, the stars at
// 12 h, then each latitude's events; each row the place's fields and the
// time's (lat, event, mark), those that do not apply empty.
std::vector<std::vector<Field>> daily_page_rows(const almanac::DailyPage& page,
                                                const almanac::PageTimes& times);
// The same rows given to `take` one at a time, as each is made (the fields
// live only through the call), for writing a long run as it goes.
void for_each_daily_page_row(const almanac::DailyPage& page, const almanac::PageTimes& times,
                             const std::function<void(const std::vector<Field>&)>& take);

// A daily page's times: for each latitude its events (a time or null) and
// the marks of the missing ones.
Field page_times_field(const almanac::PageTimes& times);

// A daily page as the JSON shows it, with its lines.
std::vector<Field> daily_page_fields(const almanac::DailyPage& page,
                                     const almanac::PageTimes& times,
                                     const std::vector<std::string>& lines);

// A run of pages is the first date, the number of days, "pages" (each as
// one day gives it, daily_page_fields) and "openings": each opening's dates
// and the planets' feet.
Field page_openings_field(const std::vector<almanac::DailyPage>& pages,
                          const std::vector<almanac::PageOpening>& openings);

}  // namespace karvelo

#endif  // KARVELO_TEXT_ALMANAC_RECORDS_H_
