/*
 * Turns a finished star plan into text: the heading lines, a row for each body, two lines of
 * legend, then the best bodies and their crossings. Nothing is chosen or sorted here. Rows keep
 * the order of plan.bodies, and the selection points into that same vector by index, so its order
 * must not change between the choice and the printing.
 */
#include "text/plan_lines.h"

#include <cmath>

#include "text/almanac_text.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/figures.h"
#include "text/fix_lines.h"

namespace karvelo {
namespace {

std::string padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Blanks go in front, so that figures line up at their right ends; padded puts them behind, for
// names and words. Neither cuts a text that is too long.
std::string right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Whole degrees for a crossing: "120°".
std::string whole_degrees(double d) {
  return fixed_text(d, 0) + kDegreeText;
}

}  // namespace

std::string rate_text(double rate) {
  return fixed_text(rate, 1, {.plus = true});
}

// An unmarked body leaves the switch and gives the empty text, which becomes a blank Mark cell.
std::string mark_word(SkyMark mark) {
  switch (mark) {
    case SkyMark::low:
      return "low";
    case SkyMark::high:
      return "high";
    case SkyMark::near_sun:
      return "near Sun";
    case SkyMark::none:
      break;
  }
  return "";
}

// best is tested first, so a body with both flags set reads "best" and not "chosen".
std::string choice_word(const PlanBody& body) {
  if (body.best) return "best";
  if (body.selected) return "chosen";
  return "";
}

std::vector<std::string> plan_lines(const StarPlan& plan, const PlanHeading& heading,
                                    double eye_height_m, double index_error) {
  std::vector<std::string> lines;
  std::string first = "Star plan  " + heading.time;
  // Twilight, zone and window are each optional. An empty twilight or window adds nothing to its
  // line, and an empty zone adds no line at all.
  if (!heading.twilight.empty()) first += "  " + heading.twilight;
  lines.push_back(first);
  if (!heading.zone.empty()) lines.push_back(heading.zone);
  lines.push_back("DR " + position_text(plan.dr) + "   Sun " + altitude_text(plan.sun_hc) +
                  "   Hs for eye " + fixed_text(eye_height_m, 1) + " m, IE " +
                  fixed_text(index_error, 1, {.plus = true}) + "'");
  std::string aries = "LHA Aries " + gha_text(plan.lha_aries);
  if (!heading.window.empty()) aries += "   " + heading.window;
  lines.push_back(aries);
  lines.push_back("");
  lines.push_back("Body              Mag       Hc        Zn    Rate        Hs   Pick    Mark");
  for (const PlanBody& b : plan.bodies) {
    // A body without a preset shows "-", right-aligned like the altitudes.
    const std::string hs = b.hs ? altitude_text(*b.hs) : "-";
    // Most of the cells have fixed widths, and the Pick cell is padded even when blank so that
    // Mark keeps its place; trim_end then removes what an unmarked body leaves at the end.
    lines.push_back(trim_end(padded(b.sky.name, 16) + right(magnitude_text(b.sky.mag), 6) + "  " +
                             right(altitude_text(b.sky.hc), 9) + "  " +
                             right(bearing_text(b.sky.zn), 6) + "  " + right(rate_text(b.rate), 6) +
                             "  " + right(hs, 9) + "   " + padded(choice_word(b), 6) + "  " +
                             mark_word(b.mark)));
  }
  lines.push_back("");
  lines.push_back(
      "Rate: minutes of arc a minute, + rising. Hs: the sextant reading to preset "
      "(lower limb of the Sun and the Moon).");
  // The limits are printed from the constants themselves, so the legend follows a change to them,
  // rounded to whole degrees.
  lines.push_back("Marks: low below " + whole_degrees(kLowAltitude) + ", high above " +
                  whole_degrees(kHighAltitude) + ", near Sun within " +
                  whole_degrees(kLeastSunDistance) + " of it (listed, not chosen).");
  const Selection& s = plan.selection;
  // With no best bodies the text ends here, and crossings are not looked at.
  if (s.best.empty()) {
    lines.push_back("No body between " + whole_degrees(kLowAltitude) + " and " +
                    whole_degrees(kHighAltitude) + " to choose.");
    return lines;
  }
  std::string best = "Best for a fix:";
  // The first name follows the colon after a blank, the later ones a comma: "Best for a fix: Vega,
  // Spica".
  for (std::size_t i = 0; i < s.best.size(); ++i)
    best += (i ? ", " : " ") + plan.bodies[s.best[i]].sky.name;
  lines.push_back(best);
  // first and second are indexes into plan.bodies, not places in s.best.
  for (const Crossing& c : s.crossings) {
    lines.push_back(
        "  " +
        padded(plan.bodies[c.first].sky.name + " and " + plan.bodies[c.second].sky.name, 34) +
        right(whole_degrees(c.azimuth_difference), 5) + " apart in azimuth, lines cross at " +
        whole_degrees(c.angle));
  }
  return lines;
}

}  // namespace karvelo
