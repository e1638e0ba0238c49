/*
 * Sets one day's twilight, Sun and Moon times as a table, moving a baseline down the page by the
 * box's pitch. Places across are counted in character widths, so the table scales with its font. A
 * cell holds a clock time or, where the event has none, a symbol from mark; the returned baseline
 * lets the caller go on below.
 */
#include "draw/times_table.h"

#include <array>
#include <cmath>
#include <string>

#include "text/characters.h"
#include "text/figures.h"
#include "text/times_text.h"

namespace karvelo {
namespace {

// The right edges of the cells, in characters: latitude, then the eight
// events in the page's order, a gap between the twilights, the Sun and the
// Moon.
constexpr int kLat = 4;
// Steps of 7 within a pair and 8 between pairs. The last edge equals kTimesTableChars and has to
// change with it.
constexpr std::array<int, 8> kCells = {12, 19, 27, 34, 42, 49, 57, 64};

// The mark drawn in a cell of one character's height, right-aligned.
void mark(Canvas& c, double right, double y, double font, almanac::TimeMark m) {
  // At font 6 the symbol is 3.72 points high and stands on the text's baseline.
  const double size = font * 0.62;
  const double x = right - size * 2.2, top = y - size;
  switch (m) {
    case almanac::TimeMark::above:
      c.line(x, top, x + size, top, 0.5);
      c.line(x + size, top, x + size, top + size, 0.5);
      c.line(x + size, top + size, x, top + size, 0.5);
      c.line(x, top + size, x, top, 0.5);
      break;
    case almanac::TimeMark::below:
      for (double k = 0; k <= size; k += 0.35)
        c.line(x, top + k, x + size, top + k, 0.5);
      break;
    case almanac::TimeMark::twilight_all_night:
      for (int k = 0; k < 4; ++k) {
        // The last of the four strokes ends 0.2 of a size short of the right edge.
        const double x0 = right - size * 3.2 + k * size * 0.8;
        c.line(x0, top + size, x0 + size * 0.6, top, 0.5);
      }
      break;
    case almanac::TimeMark::none:
      c.line(x, top + size / 2, x + size * 1.6, top + size / 2, 0.5);
      break;
  }
}

}  // namespace

double draw_times_table(Canvas& c, const TimesTableBox& box, const almanac::PageTimes& times,
                        const std::string& title) {
  c.font(box.font);
  const double cw = c.char_width();
  auto at = [&](int chars) { return box.left + chars * cw; };
  double y = box.top;
  c.colour(kTableInk);
  c.font(box.font, true);
  c.text(box.left, y, title);
  y += box.pitch;
  // Both heading arrays share the index of kCells. An empty upper head leaves room for the
  // right-aligned "Twilight" of the next column to reach over the pair.
  const char* top_heads[] = {"", "Twilight", "Sun-", "Sun-", "", "Twilight", "Moon-", "Moon-"};
  const char* heads[] = {"Naut.", "Civil", "rise", "set", "Civil", "Naut.", "rise", "set"};
  c.text(at(kLat), y + box.pitch, "Lat.", Align::right);
  for (std::size_t k = 0; k < kCells.size(); ++k) {
    if (*top_heads[k]) c.text(at(kCells[k]), y, top_heads[k], Align::right);
    c.text(at(kCells[k]), y + box.pitch, heads[k], Align::right);
  }
  c.font(box.font);
  y += box.pitch;
  c.colour(kTableRule);
  c.line(box.left, y + 2, at(kCells.back()), y + 2, 0.5);
  y += box.pitch + 1;
  for (std::size_t i = 0; i < almanac::kTimesLatitudes.size(); ++i) {
    const double lat = almanac::kTimesLatitudes[i];
    c.colour(kTableInk);
    // The sign becomes a letter; the equator gets a blank, which keeps its figures in line.
    c.text(at(kLat), y,
           to_utf8(fixed_text(std::abs(lat), 0) + kDegreeSign +
                   (lat > 0   ? "N"
                    : lat < 0 ? "S"
                              : " ")),
           Align::right);
    const almanac::EventTimes& e = times.latitudes[i];
    for (std::size_t k = 0; k < kCells.size(); ++k) {
      if (e[k].time) {
        c.text(at(kCells[k]), y, clock_text(*e[k].time), Align::right);
      } else {
        mark(c, at(kCells[k]), y, box.font, e[k].mark);
      }
    }
    const double next = y + box.pitch;
    // A light rule where the printed table breaks its latitudes.
    if (lat == 60 || lat == 50 || lat == 30 || lat == -30 || lat == -50) {
      c.colour(kTableRule);
      // next - box.pitch is this row's own baseline, so the rule lies 1.8 points under it.
      c.line(box.left, next - box.pitch + 1.8, at(kCells.back()), next - box.pitch + 1.8, 0.3);
    }
    y = next;
  }
  c.colour(kTableNote);
  c.text(box.left, y + 1, moon_phase_text(times.moon));
  return y + 1 + box.pitch;
}

}  // namespace karvelo
