// The times of the day as a navigator reads them: each event to the
// minute as the almanac prints it ("05:23"), or its mark; the table of a
// daily page's 31 latitudes, and the events at one position in UT and zone
// time. Lines are composed with the degree byte of text/characters.h.
#ifndef KARVELO_TEXT_TIMES_TEXT_H_
#define KARVELO_TEXT_TIMES_TEXT_H_

#include <string>
#include <vector>

#include "almanac/sky_times.h"
#include "almanac/time.h"

namespace karvelo {

// The marks as the text shows them, each five characters wide like a time:
// "above" (the body above all day, the almanac's open square), "below"
// (its filled square), "/////" (twilight all night), "--:--" (no such
// event in the day).
std::string mark_text(almanac::TimeMark mark);

// "05:23": the moment's clock time `offset_seconds` from UT (0 for UT),
// rounded to the minute as the almanac prints it.
std::string clock_text(const almanac::Moment& m, double offset_seconds = 0);

// An event's cell: its clock time, or its mark.
std::string event_text(const almanac::EventTime& e, double offset_seconds = 0);

// "Naut. twilight begins", "Sunrise", ...: the event's name in a line.
std::string event_name(almanac::SkyEvent event);

// "Moon: age 25.6 days, 21% lit at 12h UT".
std::string moon_phase_text(const almanac::MoonPhase& moon);

// A daily page's times: a line of headings, then one line per latitude
// (72 N to 60 S) with the eight events' cells, the Moon's age and phase,
// and the legend of the marks; under 80 columns.
std::vector<std::string> page_times_lines(const almanac::PageTimes& times);

// The legend of the marks, two lines.
std::vector<std::string> marks_legend();

}  // namespace karvelo

#endif  // KARVELO_TEXT_TIMES_TEXT_H_
