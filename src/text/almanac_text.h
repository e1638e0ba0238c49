// The almanac's results as a navigator reads them: angles in degrees and
// minutes to tenths ("17°18.8'", "S11°17.4'"), the hourly changes in
// minutes, times as hh:mm. The lines of one body, of the star list and of a
// daily page, and the displayed strings that CSV and JSON carry beside the
// numbers. The degree sign is given by the caller ("°" in UTF-8, or the
// terminal's own).
#ifndef KARVELO_TEXT_ALMANAC_TEXT_H_
#define KARVELO_TEXT_ALMANAC_TEXT_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/daily_page.h"
#include "almanac/ephemeris.h"

namespace karvelo::text {

// "17°18.8'", " 17°18.8'" with `width` 3 (degrees right-aligned in that
// many places), rounded to a tenth of a minute.
std::string gha_text(double degrees, std::string_view degree, int width = 0);
// "S11°17.4'", "N 2°05.0'" with `width` 2; N for north or zero.
std::string dec_text(double degrees, std::string_view degree, int width = 0);
// "15.8'": minutes to tenths, unsigned.
std::string minutes_text(double minutes);
// "+12.3'" or "-0.4'": minutes to tenths, signed.
std::string signed_minutes_text(double minutes);
// d as the almanac's reader applies it: positive while the declination's
// size grows, negative while it shrinks (a southern declination moving
// north has d negative), from d north-positive and the declination it
// changes, both as the almanac gives them (d minutes per hour).
double applied_d(double dec, double d);
// "+0.3'": applied_d as signed minutes to tenths.
std::string applied_d_text(double dec, double d);
// "11:58": hours of UT as hours and minutes, rounded to the minute.
std::string hours_text(double hours);
// "-3.9": a magnitude to tenths.
std::string magnitude_text(double mag);
// "2024-06-02": the date of a page.
std::string date_text(const almanac::UtcTime& date);

// One body at a moment: its name and the time, then GHA and Dec (and SHA),
// then v, d, SD, HP and magnitude where it has them.
std::vector<std::string> position_lines(const std::string& name, const std::string& time,
                                        const almanac::Position& p, std::string_view degree);

// The star list: number, name, SHA, Dec and magnitude, one star a line.
std::vector<std::string> star_list_lines(const std::vector<almanac::StarPosition>& stars,
                                         const std::string& time, std::string_view degree);

// A daily page as text under 80 columns: the hourly table of Aries and the
// planets, the hourly table of the Sun and the Moon, the feet of the
// columns, the stars, the semi-diameters, the equation of time and the
// meridian passages.
std::vector<std::string> daily_page_lines(const almanac::DailyPage& page, std::string_view degree);

}  // namespace karvelo::text

#endif  // KARVELO_TEXT_ALMANAC_TEXT_H_
