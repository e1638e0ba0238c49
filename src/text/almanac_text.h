// The almanac's results as a navigator reads them: angles in degrees and
// minutes to tenths ("17°18.8'", "S11°17.4'"), the hourly changes in
// minutes, times as hh:mm. The lines of one body, of the star list and of a
// daily page, and the displayed strings that CSV and JSON carry beside the
// numbers. The angles are angle_format's gha_text and dec_text, the
// figures figures.h's; lines are composed with the degree sign as the byte
// kDegreeSign, which the view swaps for its own.
#ifndef KARVELO_TEXT_ALMANAC_TEXT_H_
#define KARVELO_TEXT_ALMANAC_TEXT_H_

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "almanac/daily_page.h"
#include "almanac/ephemeris.h"

namespace karvelo {

// d as the almanac's reader applies it: positive while the declination's
// size grows, negative while it shrinks (a southern declination moving
// north has d negative), from d north-positive and the declination it
// changes, both as the almanac gives them (d minutes per hour).
double applied_d(double dec, double d);
// "+0.3'": applied_d as signed minutes of arc to tenths.
std::string applied_d_text(double dec, double d);
// "-3.9": a magnitude to tenths.
std::string magnitude_text(double mag);
// "07:15": a meridian passage to the minute, "--:--" where there is none
// that day.
std::string passage_text(const std::optional<double>& hours);
// " 9.5", "14.1": the Moon's v, d or HP on a page, to tenths, four wide.
std::string page_tenths_text(double minutes);
// "2024-06-02": the date of a page.
std::string date_text(const almanac::UtcTime& date);

// An hour's row of the planets' table: the hour, Aries's GHA, and GHA and
// Dec of the first three planets (kPlanets order).
std::string planets_hour_line(int hour, const almanac::PageHour& row);
// The foot of that table: Aries's meridian passage, and each of the three
// planets' v and d, d applied to its declination at 12h of `noon`.
std::string planets_foot_line(const std::optional<double>& aries_mer_pass,
                              const std::array<almanac::PlanetDay, 4>& planets,
                              const almanac::DailyPage& noon);
// The head of the table of Saturn, the Sun and the Moon: the names, with
// Saturn's magnitude, then the columns.
std::vector<std::string> sun_moon_heads(const almanac::PlanetDay& saturn);
// An hour's row of that table: GHA and Dec of Saturn, the Sun and the
// Moon, with the Moon's v, d and HP.
std::string sun_moon_hour_line(int hour, const almanac::PageHour& row);
// A page's Sun (the equation of time at 00h and 12h, the meridian
// passage) and Moon (the upper and lower passages).
std::string sun_times_line(const almanac::DailyPage& page);
std::string moon_times_line(const almanac::DailyPage& page);
// The stars of a page in two columns, under the columns' titles.
void append_star_columns(std::vector<std::string>& lines,
                         const std::vector<almanac::PageStar>& stars);

// One body at a moment: its name and the time, then GHA and Dec (and SHA),
// then v, d, SD, HP and magnitude where it has them.
std::vector<std::string> position_lines(const std::string& name, const std::string& time,
                                        const almanac::Position& p);

// The star list: number, name, SHA, Dec and magnitude, one star a line.
std::vector<std::string> star_list_lines(const std::vector<almanac::StarPosition>& stars,
                                         const std::string& time);

// A daily page as text under 80 columns: the hourly table of Aries and the
// planets, the hourly table of the Sun and the Moon, the feet of the
// columns, the stars, the semi-diameters, the equation of time and the
// meridian passages.
std::vector<std::string> daily_page_lines(const almanac::DailyPage& page);

}  // namespace karvelo

#endif  // KARVELO_TEXT_ALMANAC_TEXT_H_
