/*
 * Lays out one page-opening as text in a single forward pass: the left page's daily tables, their
 * feet and the stars, then the right page's tables and the times. Hourly rows come from each day's
 * own page, while the planets' magnitudes, v and d come from the opening's own entries and the
 * stars from its middle day. Cells are padded with blanks on the way, and a last loop strips the
 * line ends. opening_scale_line stands apart and settles only which noon's time-scale line is
 * shown.
 */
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

// Four columns in all, the hour and two blanks: hour 7 gives "07  ". The title lines leave room
// for it.
std::string two_digits(int h) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d  ", h);
  return text;
}

// Text already as wide as asked is returned whole, so a long cell pushes the rest of its line
// right and is not cut.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

std::vector<std::string> opening_lines(const std::vector<almanac::DailyPage>& pages,
                                       const std::vector<almanac::PageTimes>& times,
                                       const almanac::PageOpening& opening) {
  // Both are indexes into the whole run, and last is inclusive: first 3 and count 3 give last 5.
  // The opening must hold at least one day, since the unsigned subtraction needs it.
  const std::size_t first = opening.first, last = opening.first + opening.count - 1;
  const std::string span =
      date_text(pages[first].date) + (last > first ? " to " + date_text(pages[last].date) : "");
  const almanac::DailyPage& middle = pages[opening.middle()];
  std::vector<std::string> lines;

  // The left page.
  lines.push_back("Daily pages  " + span + "  (UT)  left page: Aries, planets, stars");
  // Built once, because the magnitudes belong to the opening and not to a day. The 20 columns are
  // the distance from one planet's GHA title to the next.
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
    for (int h = 0; h < almanac::kPageHours; ++h) {
      const almanac::PageHour& row = page.hours[h];
      std::string line = two_digits(h) + gha_text(row.aries_gha, 3) + "  ";
      for (std::size_t p = 0; p < 3; ++p)
        line += gha_text(row.planets[p].gha, 3) + " " + dec_text(row.planets[p].dec, 2) + " ";
      lines.push_back(line);
    }
  }
  // One foot serves all the days of the left page, so the passage of Aries and the declinations at
  // 12h given with d are taken from the middle day.
  std::string feet = "Mer. Pass. " + passage_text(middle.aries_mer_pass) + " ";
  for (std::size_t p = 0; p < 3; ++p) {
    const almanac::PlanetDay& foot = opening.planets[p];
    feet += padded("v" + signed_arcmin_text(foot.v) + " d" +
                       applied_d_text(middle.hours[12].planets[p].dec, foot.d),
                   20);
  }
  lines.push_back(feet);
  // Four planets here, not three: Saturn's passage stands with the others although its hourly
  // columns are on the right page.
  std::string passes = "Planets' Mer. Pass.  ";
  for (std::size_t p = 0; p < 4; ++p) {
    passes += almanac::planet_name(kPlanets[p]) + " " + passage_text(opening.planets[p].mer_pass) +
              (p < 3 ? "  " : "");
  }
  lines.push_back(passes);
  lines.push_back("");
  lines.push_back("Stars at 12h " + date_text(middle.date));
  lines.push_back(" Name              SHA        Dec          Name              SHA        Dec");
  // Rounded up, so that an odd star goes to the left column: 57 stars give 29 lines, and the last,
  // i = 28, has no right cell because 28 + 29 is not below 57. The list runs down the left column,
  // then down the right.
  const std::size_t half = (middle.stars.size() + 1) / 2;
  auto star_cell = [](const almanac::PageStar& s) {
    return padded(s.name, 16) + gha_text(s.sha, 3) + " " + dec_text(s.dec, 2);
  };
  for (std::size_t i = 0; i < half; ++i) {
    std::string line = " " + star_cell(middle.stars[i]);
    if (i + half < middle.stars.size()) line += "    " + star_cell(middle.stars[i + half]);
    lines.push_back(line);
  }

  // The right page.
  lines.push_back("");
  lines.push_back("Daily pages  " + span + "  (UT)  right page: Sun, Moon, times");
  const almanac::PlanetDay& saturn = opening.planets[3];
  for (std::size_t i = first; i <= last; ++i) {
    const almanac::DailyPage& page = pages[i];
    lines.push_back("");
    lines.push_back(date_text(page.date));
    // The widths 25 and 20 set SUN and MOON above the first letter of their GHA titles in the next
    // line.
    lines.push_back(padded("UT   Saturn " + magnitude_text(saturn.mag), 25) + padded("SUN", 20) +
                    "MOON");
    lines.push_back(
        "     GHA       Dec       GHA       Dec       GHA       v     Dec       d     HP");
    for (int h = 0; h < almanac::kPageHours; ++h) {
      const almanac::PageHour& row = page.hours[h];
      const almanac::Position& s = row.planets[3];
      const almanac::Position& m = row.moon;
      // The Moon's v, d and HP must be present in every hour, as they are dereferenced here. Its d
      // is shown by size alone, without a sign. HP is held in degrees: 0.95 becomes 57.0 minutes.
      lines.push_back(two_digits(h) + gha_text(s.gha, 3) + " " + dec_text(s.dec, 2) + " " +
                      gha_text(row.sun.gha, 3) + " " + dec_text(row.sun.dec, 2) + " " +
                      gha_text(m.gha, 3) + " " + page_tenths_text(*m.v) + "  " +
                      dec_text(m.dec, 2) + " " + page_tenths_text(std::fabs(*m.d)) + "  " +
                      page_tenths_text(*m.hp * kMinutesPerDegree));
    }
    // Unlike the planets' feet, these figures are the day's own, so they stand inside the loop
    // over the days.
    lines.push_back("     SD Sun " + arcmin_text(page.sun_sd * kMinutesPerDegree) + " d" +
                    applied_d_text(page.hours[12].sun.dec, page.sun_d) + "   SD Moon " +
                    arcmin_text(page.moon_sd * kMinutesPerDegree));
    lines.push_back("Sun: Eqn. of Time 00h " + eqn_of_time_text(page.eqn_of_time_00, "-") +
                    ", 12h " + eqn_of_time_text(page.eqn_of_time_12, "-") + "; Mer. Pass. " +
                    passage_text(page.sun_mer_pass));
    lines.push_back("Moon: Mer. Pass. Upper " + passage_text(page.moon_upper) + ", Lower " +
                    passage_text(page.moon_lower));
  }
  // Saturn's v and d are one pair for the opening, so they follow the last day and are not
  // repeated under each.
  lines.push_back("     v" + signed_arcmin_text(saturn.v) + " d" +
                  applied_d_text(middle.hours[12].planets[3].dec, saturn.d) +
                  " (Saturn, the mean of the days)");
  for (std::size_t i = first; i <= last; ++i) {
    lines.push_back("");
    lines.push_back(date_text(pages[i].date));
    // times runs parallel to pages, so the same index, counted over the whole run, serves both.
    for (std::string& line : page_times_lines(times[i]))
      lines.push_back(std::move(line));
  }
  // Padding leaves blanks at line ends. For an empty line the search returns npos, and npos + 1
  // wraps to 0, so erase(0) leaves it empty.
  for (std::string& line : lines)
    line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

std::optional<std::string> opening_scale_line(const std::vector<almanac::DailyPage>& pages,
                                              const almanac::PageOpening& opening) {
  if (std::optional<std::string> line = time_scale_line(pages[opening.middle()].hours[12].moment))
    return line;
  // Reached when the middle noon gave no line; an empty result here is passed on as it is.
  return time_scale_line(pages[opening.first + opening.count - 1].hours[12].moment);
}

}  // namespace karvelo
