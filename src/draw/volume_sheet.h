// The printed volumes' page on one A4 portrait sheet: up to eight
// latitudes side by side for one LHA, each with its Hc, d and Z columns,
// declinations 0 to 90 down the page with a light rule every 5 degrees,
// the stepped line where each latitude's column turns to same name on a
// contrary-name page, and the Zn rules in the corners, in the style of the
// single table page.
#ifndef KARVELO_DRAW_VOLUME_SHEET_H_
#define KARVELO_DRAW_VOLUME_SHEET_H_

#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/page.h"
#include "draw/canvas.h"
#include "draw/page_plot.h"
#include "draw/surface.h"

namespace karvelo {

// One latitude's column, its cells as its own page prints them.
struct VolumeColumn {
  std::string latitude;  // "31°"
  // The row before which the column turns to same name, or -1.
  int crossing_row = -1;
  // Row d for declination d; `shown` is false for a row the page skips.
  struct Row {
    bool shown = false;
    PageRowCells cells;  // trimmed, dec, hc, d, marker and z only
  };
  std::array<Row, kPageRows> rows;
};

struct VolumePlotInput {
  std::string header;         // as volume_header_line, in UTF-8
  std::string crossing_note;  // as volume_crossing_note, or empty
  bool contrary = false;
  std::vector<VolumeColumn> columns;
};

// Given: the computed pages of consecutive latitudes for one LHA (1 to 8),
//   and whether the d cells show the book's d.
// Returned: the sheet's input, every text composed by the text renderers.
VolumePlotInput volume_plot_input(std::span<const PageResult> pages, bool book_d);

// Draws one volume page on an A4 portrait page, in points.
void draw_volume_sheet(Canvas& canvas, const VolumePlotInput& volume);

// Writes the pages to `path`, one sheet each; the format comes from the
// extension (.svg, .pdf, .png), and more than one sheet needs a PDF.
DrawingResult write_volume_sheets(const std::vector<VolumePlotInput>& volumes,
                                  const std::string& path);

}  // namespace karvelo

#endif  // KARVELO_DRAW_VOLUME_SHEET_H_
