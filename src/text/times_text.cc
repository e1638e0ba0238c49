/*
 * Sets rising, setting and twilight times as fixed-width text. An event passes through
 * event_text(), which gives either a clock time or a mark, both five characters wide within a day,
 * and page_times_lines() relies on that width to keep its columns straight under the headings.
 */
#include "text/times_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/numbers.h"
#include "text/characters.h"
#include "text/figures.h"

namespace karvelo {

std::string mark_text(almanac::TimeMark mark) {
  switch (mark) {
    case almanac::TimeMark::above:
      return "above";
    case almanac::TimeMark::below:
      return "below";
    case almanac::TimeMark::twilight_all_night:
      return "/////";
    case almanac::TimeMark::none:
      return "--:--";
  }
  return "";
}

// The day is not carried: 23:59:40 rounds up to 1440 minutes and shows as "24:00", not as "00:00"
// of the next day.
std::string clock_text(const almanac::Moment& m, double offset_seconds) {
  // UT itself needs no step along the scales (a page's times are read by
  // the hundred).
  const almanac::UtcTime t =
      almanac::utc_of(offset_seconds == 0 ? m : almanac::later(m, offset_seconds), 0);
  // To the nearest minute, a half minute upward; a leap second counts as
  // the day's last.
  const int minutes = static_cast<int>(
      round_half_up_count(t.hour * 60 + t.minute + std::min(t.second, 59.0) / 60, 1));
  // The digit code below writes two digits for the hour, so it can take 0 to 5999 minutes;
  // anything else goes through snprintf.
  if (minutes < 0 || minutes >= 100 * 60) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return text;
  }
  // 323 minutes give 5 and 23, written as "05:23".
  const int h = minutes / 60, mm = minutes % 60;
  const char text[5] = {static_cast<char>('0' + h / 10), static_cast<char>('0' + h % 10), ':',
                        static_cast<char>('0' + mm / 10), static_cast<char>('0' + mm % 10)};
  // The array has no terminating zero, so the length must be passed.
  return std::string(text, 5);
}

std::string event_text(const almanac::EventTime& e, double offset_seconds) {
  return e.time ? clock_text(*e.time, offset_seconds) : mark_text(e.mark);
}

std::string event_name(almanac::SkyEvent event) {
  using almanac::SkyEvent;
  switch (event) {
    case SkyEvent::nautical_twilight_begin:
      return "Nautical twilight begins";
    case SkyEvent::civil_twilight_begin:
      return "Civil twilight begins";
    case SkyEvent::sunrise:
      return "Sunrise";
    case SkyEvent::sunset:
      return "Sunset";
    case SkyEvent::civil_twilight_end:
      return "Civil twilight ends";
    case SkyEvent::nautical_twilight_end:
      return "Nautical twilight ends";
    case SkyEvent::moonrise:
      return "Moonrise";
    case SkyEvent::moonset:
      return "Moonset";
  }
  return "";
}

// The phase is expected in percent already, not as a fraction.
std::string moon_phase_text(const almanac::MoonPhase& moon) {
  return "Moon: age " + fixed_text(moon.age, 1) + " days, " + fixed_text(moon.phase, 0) +
         "% lit at 12h UT";
}

std::vector<std::string> marks_legend() {
  return {"above, below: the body above or below the horizon all day;",
          "/////: twilight all night; --:--: no such event in the day"};
}

std::vector<std::string> page_times_lines(const almanac::PageTimes& times) {
  std::vector<std::string> lines = {
      "Times at Greenwich (UT)",
      " Lat    Twilight       Sun-   Sun-   Twilight       Moon-  Moon-",
      "        Naut.  Civil   rise   set    Civil  Naut.   rise   set",
  };
  // The index pairs a latitude with its events, so both arrays must run in the same order.
  for (std::size_t i = 0; i < almanac::kTimesLatitudes.size(); ++i) {
    const double lat = almanac::kTimesLatitudes[i];
    char name[16];
    std::snprintf(name, sizeof name, "%2.0f", std::abs(lat));
    std::string line = " " + std::string(name) + kDegreeSign +
                       (lat > 0   ? "N"
                        : lat < 0 ? "S"
                                  : " ") +
                       "   ";
    const almanac::EventTimes& e = times.latitudes[i];
    // The events must be stored in the order of the headings. The wider gap after the second,
    // fourth and sixth cells sets off the pairs: twilight, Sun, twilight, Moon.
    for (std::size_t k = 0; k < e.size(); ++k) {
      line += event_text(e[k]);
      line += k == 1 || k == 3 || k == 5 ? "   " : "  ";
    }
    // Removes the gap written after the last cell.
    while (!line.empty() && line.back() == ' ')
      line.pop_back();
    lines.push_back(line);
  }
  lines.push_back(moon_phase_text(times.moon));
  for (const std::string& line : marks_legend())
    lines.push_back(line);
  return lines;
}

}  // namespace karvelo
