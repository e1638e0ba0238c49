// A volume page as text: up to eight consecutive latitudes side by side for
// one LHA, as the printed volumes set them, each latitude's Hc, d and Z
// cells exactly as its own table page prints them. The page is only a view
// of the latitudes' computed pages; nothing here solves.
#ifndef KARVELO_TEXT_VOLUME_TEXT_H_
#define KARVELO_TEXT_VOLUME_TEXT_H_

#include <span>
#include <string>
#include <vector>

#include "core/page.h"

namespace karvelo {

// The most latitudes a volume page holds, and the widest text line it
// prints: latitudes beyond what fits go into a second band below the first.
inline constexpr int kVolumeLatitudes = 8;
inline constexpr int kVolumeTextWidth = 132;

// The head of the page: " LHA =  41°00', 319°00',  LAT 30° TO 37°,  SAME NAME".
std::string volume_header_line(std::span<const PageResult> pages);

// Where the stepped line of a contrary-name page sends its rows: the
// same-name page of 180 - LHA. Empty when no latitude crosses.
std::string volume_crossing_note(std::span<const PageResult> pages);

// The page's text lines, the degree sign as the screen's kDegreeSign byte.
// Given: the computed pages of consecutive latitudes (1 to 8) for one LHA,
//   in the order of their latitudes, all same or all contrary name, and
//   whether the d cells show the book's d.
// Returned: the head, then for each band of latitudes an empty line, the
//   latitudes, the column titles and units and one line per declination 0
//   to 90 (its cells left blank where the latitude's page skips the row),
//   with a line before a row where a latitude's page turns to same name
//   that rules off that latitude's column (the stepped line); last the
//   crossing note, if any. No line is longer than kVolumeTextWidth.
// Notes: a band holds at most five latitudes, and the bands are as even
//   as they can be (eight latitudes: two bands of four).
std::vector<std::string> volume_lines(std::span<const PageResult> pages, bool book_d);

}  // namespace karvelo

#endif  // KARVELO_TEXT_VOLUME_TEXT_H_
