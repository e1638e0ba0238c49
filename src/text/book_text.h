// The figures of the almanac's year tables as text: the equation of time
// in minutes and seconds, a time from arc, a month's short name.
#ifndef KARVELO_TEXT_BOOK_TEXT_H_
#define KARVELO_TEXT_BOOK_TEXT_H_

#include <string>
#include <string_view>

namespace karvelo {

// "−03:26" (U+2212 in UTF-8, or `minus`) or "+03:26": the equation of
// time given in minutes, to the second rounded half up, apparent minus mean
// time. A composed line, single bytes only, takes "-" for its minus.
std::string eqn_of_time_text(double minutes, std::string_view minus = "\u2212");

// The time of an arc from its seconds: "1h 00m" in hours and minutes for
// whole degrees, "0m 01s" in minutes and seconds for minutes of arc.
std::string arc_time_text(double seconds, bool hours_and_minutes);

// "Jan" to "Dec" for 1 to 12.
std::string month_abbreviation(int month);

}  // namespace karvelo

#endif  // KARVELO_TEXT_BOOK_TEXT_H_
