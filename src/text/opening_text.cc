#include "text/opening_text.h"

#include <cmath>
#include <cstdio>

#include "core/angles.h"
#include "text/almanac_text.h"
#include "text/angle_format.h"
#include "text/book_text.h"
#include "text/figures.h"
#include "text/time_scale_text.h"
#include "text/times_text.h"

namespace karvelo {
namespace {

using almanac::kPlanets;

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The left page: Aries and the planets hour by hour for each day, their
// feet, and the stars at the middle day's 12h.
void left_page_lines(std::vector<std::string>& lines, const std::vector<almanac::DailyPage>& pages,
                     const almanac::PageOpening& opening, const std::string& span) {
  const std::size_t first = opening.first, last = opening.first + opening.count - 1;
  const almanac::DailyPage& middle = pages[opening.middle()];
  lines.push_back("Daily pages  " + span + "  (UT)  left page: Aries, planets, stars");
  std::string heads = "UT   ARIES    ";
  for (std::size_t p = 0; p < 3; ++p) {
    heads += padded(
        almanac::planet_name(kPlanets[p]) + " " + magnitude_text(opening.planets[p].mag), 20);
  }
  for (std::size_t i = first; i <= last; ++i) {
    const almanac::DailyPage& page = pages[i];
    lines.push_back("");
    lines.push_back(date_text(page.date));
    lines.push_back(heads);
    lines.push_back("     GHA      GHA       Dec       GHA       Dec       GHA       Dec");
    for (int h = 0; h < almanac::kPageHours; ++h)
      lines.push_back(planets_hour_line(h, page.hours[h]));
  }
  lines.push_back(planets_foot_line(middle.aries_mer_pass, opening.planets, middle));
  std::string passes = "Planets' Mer. Pass.  ";
  for (std::size_t p = 0; p < 4; ++p) {
    passes += almanac::planet_name(kPlanets[p]) + " " + passage_text(opening.planets[p].mer_pass) +
              (p < 3 ? "  " : "");
  }
  lines.push_back(passes);
  lines.push_back("");
  lines.push_back("Stars at 12h " + date_text(middle.date));
  append_star_columns(lines, middle.stars);
}

// The right page: Saturn, the Sun and the Moon hour by hour for each day
// with the day's times of the Sun and the Moon, Saturn's foot, and each
// day's twilights, risings and settings.
void right_page_lines(std::vector<std::string>& lines, const std::vector<almanac::DailyPage>& pages,
                      const std::vector<almanac::PageTimes>& times,
                      const almanac::PageOpening& opening, const std::string& span) {
  const std::size_t first = opening.first, last = opening.first + opening.count - 1;
  const almanac::DailyPage& middle = pages[opening.middle()];
  lines.push_back("");
  lines.push_back("Daily pages  " + span + "  (UT)  right page: Sun, Moon, times");
  const almanac::PlanetDay& saturn = opening.planets[3];
  for (std::size_t i = first; i <= last; ++i) {
    const almanac::DailyPage& page = pages[i];
    lines.push_back("");
    lines.push_back(date_text(page.date));
    for (std::string& head : sun_moon_heads(saturn))
      lines.push_back(std::move(head));
    for (int h = 0; h < almanac::kPageHours; ++h)
      lines.push_back(sun_moon_hour_line(h, page.hours[h]));
    lines.push_back("     SD Sun " + arcmin_text(page.sun_sd * kMinutesPerDegree) + " d" +
                    applied_d_text(page.hours[12].sun.dec, page.sun_d) + "   SD Moon " +
                    arcmin_text(page.moon_sd * kMinutesPerDegree));
    lines.push_back(sun_times_line(page));
    lines.push_back(moon_times_line(page));
  }
  lines.push_back("     v" + signed_arcmin_text(saturn.v) + " d" +
                  applied_d_text(middle.hours[12].planets[3].dec, saturn.d) +
                  " (Saturn, the mean of the days)");
  for (std::size_t i = first; i <= last; ++i) {
    lines.push_back("");
    lines.push_back(date_text(pages[i].date));
    for (std::string& line : page_times_lines(times[i]))
      lines.push_back(std::move(line));
  }
}

}  // namespace

std::vector<std::string> opening_lines(const std::vector<almanac::DailyPage>& pages,
                                       const std::vector<almanac::PageTimes>& times,
                                       const almanac::PageOpening& opening) {
  const std::size_t first = opening.first, last = opening.first + opening.count - 1;
  const std::string span =
      date_text(pages[first].date) + (last > first ? " to " + date_text(pages[last].date) : "");
  std::vector<std::string> lines;
  left_page_lines(lines, pages, opening, span);
  right_page_lines(lines, pages, times, opening, span);
  for (std::string& line : lines)
    line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

std::optional<std::string> opening_scale_line(const std::vector<almanac::DailyPage>& pages,
                                              const almanac::PageOpening& opening) {
  if (std::optional<std::string> line = time_scale_line(pages[opening.middle()].hours[12].moment))
    return line;
  return time_scale_line(pages[opening.first + opening.count - 1].hours[12].moment);
}

}  // namespace karvelo
