/*
 * Sets the computed pages of several latitudes side by side in columns of fixed width.
 * volume_lines writes the head, splits the pages into bands and lets append_band add each one.
 * Every line of a band's table is made by band_line from one string of kCellsWidth characters per
 * latitude, blank where there is nothing to show, which keeps the bars aligned. At least one page
 * is needed, because the head reads the first.
 */
#include "text/volume_text.h"

#include <cmath>

#include "text/angle_format.h"
#include "text/characters.h"
#include "text/page_lines.h"
#include "text/print_using.h"

namespace karvelo {
namespace {

// One latitude's column: a bar, then the Hc cell (9), a blank, the d cell
// (5), the marker (1), a blank, the Z cell (5) and a blank.
constexpr int kColumnWidth = 24;
constexpr int kCellsWidth = kColumnWidth - 1;
// The declinations stand left of the first column and right of the last.
constexpr int kDecWidth = 4;
// (132 - 8) / 24 gives 5. The longest line of a full band is then 4 + 5 * 24 + 5 = 129 characters,
// the last five being "| Dec".
constexpr int kMostInABand = (kVolumeTextWidth - 2 * kDecWidth) / kColumnWidth;

int whole_latitude(const PageResult& page) {
  // Rounding keeps a latitude held as 36.9999999 from being cut to 36.
  return static_cast<int>(std::lround(page.header.lat));
}

std::string latitude_text(const PageResult& page) {
  return std::to_string(whole_latitude(page)) + kDegreeText;
}

std::string centred(const std::string& text, int width) {
  // The text must fit the width, since a negative left would convert to a huge size. An odd blank
  // goes to the right: two characters in 23 get 10 before and 11 after.
  const int left = (width - static_cast<int>(text.size())) / 2;
  std::string out(static_cast<std::size_t>(left), ' ');
  out += text;
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

// Text placed at offsets within a column's cells.
std::string cells_with(std::initializer_list<std::pair<int, std::string>> items) {
  std::string out(kCellsWidth, ' ');
  // Each text overwrites as many blanks as it has characters, so the length stays kCellsWidth as
  // long as every item ends within it.
  for (const auto& [at, text] : items)
    out.replace(static_cast<std::size_t>(at), text.size(), text);
  return out;
}

std::string row_cells(const PageRow& row, bool book_d) {
  const PageRowCells c = page_row_cells(row, {false, book_d});
  return cells_with({{0, c.hc}, {10, c.d}, {15, c.marker}, {17, c.z}});
}

// A line of the band: the left piece, each latitude's cells behind a bar,
// a closing bar and the right piece.
std::string band_line(const std::string& left, const std::vector<std::string>& cells,
                      const std::string& right) {
  std::string line = left;
  line.resize(kDecWidth, ' ');
  for (const std::string& c : cells)
    line += "|" + c;
  line += "| " + right;
  return trim_end(line);
}

void append_band(std::vector<std::string>& lines, std::span<const PageResult> band, bool book_d) {
  std::vector<std::string> labels, titles, units;
  for (const PageResult& page : band) {
    labels.push_back(centred(latitude_text(page), kCellsWidth));
    titles.push_back(cells_with({{4, "Hc"}, {12, "d"}, {19, "Z"}}));
    units.push_back(cells_with({{3, kDegreeText}, {6, "'"}, {12, "'"}, {19, kDegreeText}}));
  }
  lines.push_back("");
  lines.push_back(band_line("", labels, ""));
  lines.push_back(band_line(" Dec", titles, "Dec"));
  lines.push_back(band_line("  " + kDegreeText, units, " " + kDegreeText));
  // Exactly kCellsWidth (23) characters, so the rule fills its column from bar to bar.
  const std::string ruled_off = "------ SAME NAME ------";
  for (int d = 0; d < kPageRows; ++d) {
    std::vector<std::string> step, cells;
    bool steps = false;
    for (const PageResult& page : band) {
      const bool turns = page.crossing && page.crossing->row == d;
      steps = steps || turns;
      step.push_back(turns ? ruled_off : std::string(kCellsWidth, ' '));
      const PageRow& row = page.rows[static_cast<std::size_t>(d)];
      cells.push_back(row.skipped ? std::string(kCellsWidth, ' ') : row_cells(row, book_d));
    }
    // The rule goes in before the row's own line, so row d is the first one below it. Latitudes
    // that do not turn here contribute blanks.
    if (steps) lines.push_back(band_line("", step, ""));
    const std::string dec = format_using("##", d);
    lines.push_back(band_line(" " + dec, cells, dec));
  }
}

// How the latitudes split into bands: the number of latitudes in each.
std::vector<int> volume_bands(int latitudes) {
  // Rounds up, then the remainder goes to the first bands: 7 latitudes give (7 + 4) / 5 = 2 bands,
  // of 4 and 3.
  const int bands = (latitudes + kMostInABand - 1) / kMostInABand;
  std::vector<int> out;
  for (int b = 0; b < bands; ++b)
    out.push_back(latitudes / bands + (b < latitudes % bands ? 1 : 0));
  return out;
}

}  // namespace

std::string volume_header_line(std::span<const PageResult> pages) {
  const PageHeader& h = pages.front().header;
  std::string line = " LHA =" + dm3_whole(h.pair.low) + "," + dm3_whole(h.pair.high) + ",  LAT ";
  line += latitude_text(pages.front());
  if (pages.size() > 1) line += " TO " + latitude_text(pages.back());
  return line + ",  " + name_relation_text(h.contrary);
}

std::string volume_crossing_note(std::span<const PageResult> pages) {
  // The first page that crosses supplies the note for all. A t_angle of 139 prints as 139 and 221.
  for (const PageResult& page : pages) {
    if (!page.crossing) continue;
    const double t = page.crossing->t_angle;
    return " BELOW THE STEPPED LINE: LHA =" + dm3_whole(t) + "," + dm3_whole(360 - t) +
           ",  SAME NAME";
  }
  return "";
}

std::vector<std::string> volume_lines(std::span<const PageResult> pages, bool book_d) {
  std::vector<std::string> lines = {volume_header_line(pages)};
  std::size_t first = 0;
  // The sizes add up to the number of pages, so the subspans cover each page once and stay in
  // range.
  for (int size : volume_bands(static_cast<int>(pages.size()))) {
    append_band(lines, pages.subspan(first, static_cast<std::size_t>(size)), book_d);
    first += static_cast<std::size_t>(size);
  }
  const std::string note = volume_crossing_note(pages);
  if (!note.empty()) lines.push_back(note);
  return lines;
}

}  // namespace karvelo
