/*
 * Composes almanac results as lines of fixed-width text. Small formatters make the single figures,
 * line builders join them into rows, and daily_page_lines stacks the rows into a whole page.
 * Headings and rows are built separately and line up only because their widths agree, so a change
 * to one needs the same change in the other. SD and HP arrive in degrees and are multiplied into
 * minutes, while v and d are already in minutes.
 */
#include "text/almanac_text.h"

#include <cmath>
#include <cstdio>

#include "core/angles.h"
#include "text/angle_format.h"
#include "text/book_text.h"
#include "text/characters.h"
#include "text/figures.h"

namespace karvelo {
namespace {

using almanac::DailyPage;
using almanac::kPlanets;
using almanac::Position;

// The result is cut at 127 characters, so this is for short numeric pieces; names are joined
// outside it. The values must match the format's types.
std::string printf_text(const char* format, auto... values) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

// Bytes of the form 10xxxxxx, which continue a UTF-8 character, are not counted. Text already as
// wide as asked comes back whole, so an overlong name pushes the later columns to the right.
std::string pad_right(std::string text, std::size_t width) {
  // Pads by characters, the degree sign counting as one.
  std::size_t shown = 0;
  for (const unsigned char c : text)
    shown += (c & 0xC0) != 0x80;
  if (shown < width) text.append(width - shown, ' ');
  return text;
}

}  // namespace

std::string magnitude_text(double mag) {
  return fixed_text(mag, 1, {.plus = true});
}

// South of the equator the sign flips: with dec -10 and d +0.5 the body moves north, its
// declination shrinks, and the result is -0.5. On the equator itself a move either way makes the
// declination grow, hence the absolute value: d -0.4 gives 0.4.
double applied_d(double dec, double d) {
  if (dec == 0) return std::fabs(d);
  return dec < 0 ? -d : d;
}

std::string applied_d_text(double dec, double d) {
  return signed_arcmin_text(applied_d(dec, d));
}

std::string passage_text(const std::optional<double>& hours) {
  return hours ? hours_text(*hours) : "--:--";
}

std::string page_tenths_text(double minutes) {
  return fixed_text(minutes, 1, {.width = 4});
}

std::string date_text(const almanac::UtcTime& date) {
  return printf_text("%04d-%02d-%02d", date.year, date.month, date.day);
}

// Gives two lines, or three when the body has any of v, d, SD, HP or magnitude.
std::vector<std::string> position_lines(const std::string& name, const std::string& time,
                                        const Position& p) {
  std::vector<std::string> lines = {name + "  " + time};
  std::string place = "GHA " + gha_text(p.gha) + "  Dec " + dec_text(p.dec);
  if (p.sha) place = "SHA " + gha_text(*p.sha) + "  " + place;
  // Aries is recognised by what it lacks: no SHA, SD, v or magnitude, and a declination of exactly
  // 0. A body that happens to be on the equator keeps its Dec as long as it has one of the others.
  if (!p.sha && p.dec == 0 && !p.sd && !p.v && !p.mag) place = "GHA " + gha_text(p.gha);
  lines.push_back(place);
  std::string more;
  // The two spaces go only between fields, so whichever comes first starts the line.
  auto add = [&more](const std::string& field) { more += (more.empty() ? "" : "  ") + field; };
  if (p.v) add("v " + signed_arcmin_text(*p.v));
  if (p.d) add("d " + applied_d_text(p.dec, *p.d));
  if (p.sd) add("SD " + arcmin_text(*p.sd * kMinutesPerDegree));
  if (p.hp) add("HP " + arcmin_text(*p.hp * kMinutesPerDegree));
  if (p.mag) add("Mag " + magnitude_text(*p.mag));
  if (!more.empty()) lines.push_back(more);
  return lines;
}

// Each star needs its SHA and magnitude, which are dereferenced untested. The number's three
// places and two spaces put the name under its heading.
std::vector<std::string> star_list_lines(const std::vector<almanac::StarPosition>& stars,
                                         const std::string& time) {
  std::vector<std::string> lines = {"Stars  " + time, "",
                                    " No  Name               SHA         Dec      Mag"};
  for (const almanac::StarPosition& s : stars) {
    lines.push_back(printf_text("%3d  ", s.number) + pad_right(s.name, 16) +
                    gha_text(*s.position.sha, 3) + "  " + dec_text(s.position.dec, 2) + "  " +
                    magnitude_text(*s.position.mag));
  }
  return lines;
}

// Stops at the third planet; the fourth, Saturn, is in the table with the Sun and the Moon. The
// trailing space is trimmed by daily_page_lines.
std::string planets_hour_line(int hour, const almanac::PageHour& row) {
  std::string line = printf_text("%02d  ", hour) + gha_text(row.aries_gha, 3) + "  ";
  for (std::size_t p = 0; p < 3; ++p)
    line += gha_text(row.planets[p].gha, 3) + " " + dec_text(row.planets[p].dec, 2) + " ";
  return line;
}

// `noon` supplies only the declinations that sign each d, so the passage and the planets need not
// come from that same page.
std::string planets_foot_line(const std::optional<double>& aries_mer_pass,
                              const std::array<almanac::PlanetDay, 4>& planets,
                              const DailyPage& noon) {
  std::string feet = "Mer. Pass. " + passage_text(aries_mer_pass) + " ";
  for (std::size_t p = 0; p < 3; ++p) {
    feet += pad_right("v" + signed_arcmin_text(planets[p].v) + " d" +
                          applied_d_text(noon.hours[12].planets[p].dec, planets[p].d),
                      20);
  }
  return feet;
}

// The widths follow the titles below: 25 covers the hour and Saturn's two columns, 20 the Sun's
// two, so MOON starts at column 45, above its GHA.
std::vector<std::string> sun_moon_heads(const almanac::PlanetDay& saturn) {
  return {
      pad_right("UT   Saturn " + magnitude_text(saturn.mag), 25) + pad_right("SUN", 20) + "MOON",
      "     GHA       Dec       GHA       Dec       GHA       v     Dec       d     HP"};
}

// The Moon's v, d and HP must be set. Its d is shown as a size without a sign, unlike the signed d
// at the foot of the columns. HP goes from degrees to minutes: 0.95 shows as 57.0.
std::string sun_moon_hour_line(int hour, const almanac::PageHour& row) {
  const Position& s = row.planets[3];
  const Position& m = row.moon;
  return printf_text("%02d  ", hour) + gha_text(s.gha, 3) + " " + dec_text(s.dec, 2) + " " +
         gha_text(row.sun.gha, 3) + " " + dec_text(row.sun.dec, 2) + " " + gha_text(m.gha, 3) +
         " " + page_tenths_text(*m.v) + "  " + dec_text(m.dec, 2) + " " +
         page_tenths_text(std::fabs(*m.d)) + "  " + page_tenths_text(*m.hp * kMinutesPerDegree);
}

std::string sun_times_line(const DailyPage& page) {
  return "Sun: Eqn. of Time 00h " + eqn_of_time_text(page.eqn_of_time_00, "-") + ", 12h " +
         eqn_of_time_text(page.eqn_of_time_12, "-") + "; Mer. Pass. " +
         passage_text(page.sun_mer_pass);
}

std::string moon_times_line(const DailyPage& page) {
  return "Moon: Mer. Pass. Upper " + passage_text(page.moon_upper) + ", Lower " +
         passage_text(page.moon_lower);
}

// The stars read down the left column and then the right. The half is rounded up, so an odd one
// ends the left: 57 stars give 29 rows, indices 0 to 28 beside 29 to 56, and the last row has no
// right cell. An empty list leaves just the titles.
void append_star_columns(std::vector<std::string>& lines,
                         const std::vector<almanac::PageStar>& stars) {
  lines.push_back(" Name              SHA        Dec          Name              SHA        Dec");
  const std::size_t half = (stars.size() + 1) / 2;
  auto star_cell = [](const almanac::PageStar& s) {
    return pad_right(s.name, 16) + gha_text(s.sha, 3) + " " + dec_text(s.dec, 2);
  };
  for (std::size_t i = 0; i < half; ++i) {
    std::string line = " " + star_cell(stars[i]);
    if (i + half < stars.size()) line += "    " + star_cell(stars[i + half]);
    lines.push_back(line);
  }
}

// The page needs all kPageHours rows, and index 12 among them supplies the declinations that sign
// the d values.
std::vector<std::string> daily_page_lines(const DailyPage& page) {
  std::vector<std::string> lines;
  lines.push_back("Daily page  " + date_text(page.date) + "  (UT)");
  lines.push_back("");
  // Aries, Venus, Mars and Jupiter; then Saturn, the Sun and the Moon.
  std::string heads = "UT   ARIES    ";
  // Both beginnings are 14 characters wide, and each planet then adds 20 to both lines, so a name
  // stands above its own GHA.
  std::string titles = "     GHA      ";
  for (std::size_t p = 0; p < 3; ++p) {
    heads += pad_right(
        almanac::planet_name(kPlanets[p]) + " " + magnitude_text(page.planets[p].mag), 20);
    titles += "GHA       Dec       ";
  }
  lines.push_back(heads);
  lines.push_back(titles);
  for (int h = 0; h < almanac::kPageHours; ++h)
    lines.push_back(planets_hour_line(h, page.hours[h]));
  lines.push_back(planets_foot_line(page.aries_mer_pass, page.planets, page));
  lines.push_back("");
  const almanac::PlanetDay& saturn = page.planets[3];
  for (std::string& head : sun_moon_heads(saturn))
    lines.push_back(std::move(head));
  for (int h = 0; h < almanac::kPageHours; ++h)
    lines.push_back(sun_moon_hour_line(h, page.hours[h]));
  // One foot serves three bodies: Saturn's v and d, the Sun's SD and d, then the Moon's SD. The
  // Moon has no v or d here because its hourly rows carry them.
  lines.push_back("     v" + signed_arcmin_text(saturn.v) + " d" +
                  applied_d_text(page.hours[12].planets[3].dec, saturn.d) + "      SD " +
                  arcmin_text(page.sun_sd * kMinutesPerDegree) + " d" +
                  applied_d_text(page.hours[12].sun.dec, page.sun_d) + "      SD " +
                  arcmin_text(page.moon_sd * kMinutesPerDegree));
  lines.push_back("");
  // Meridian passages and the equation of time.
  std::string passes = "Mer. Pass.  ";
  // All four planets, Saturn included, since the foot of the first table gives only the passage of
  // Aries.
  for (std::size_t p = 0; p < 4; ++p) {
    const auto& t = page.planets[p].mer_pass;
    passes += almanac::planet_name(kPlanets[p]) + " " + passage_text(t) + "  ";
  }
  lines.push_back(passes);
  lines.push_back(sun_times_line(page));
  lines.push_back(moon_times_line(page));
  lines.push_back("");
  // The stars in two columns.
  lines.push_back("Stars at 12h");
  append_star_columns(lines, page.stars);
  // Drops the padding at line ends. For an empty line the search gives npos, and adding 1 wraps to
  // 0, so the erase starts at 0 and the line stays empty.
  for (std::string& line : lines)
    line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

}  // namespace karvelo
