/*
 * Turns a computed table page and a single sight into lines of text. For a page, page_text walks
 * the rows once, has each row's values formatted into cells and then laid out by the column
 * constants, and puts the crossing and status lines in where the page turns. page_text_lines takes
 * that walk, or its first part, and moves the status text to the end. For a sight, the values are
 * formatted first and the finished lines built from them. No state is kept between calls.
 */
#include "text/page_lines.h"

#include <cmath>

#include "core/extended.h"
#include "core/numbers.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/print_using.h"
#include "text/text_line.h"

namespace karvelo {
namespace {

// The blanks between the end of one cell and the start of the next.
std::string gap(const CellColumns& before, const CellColumns& after) {
  // Columns are counted inclusively, so Hc ending at 13 and d starting at 16 leave 16 - 13 - 1 = 2
  // blanks. The second cell must start behind the end of the first: a negative count would become
  // a huge size in the cast.
  return std::string(static_cast<std::size_t>(after.first - before.last - 1), ' ');
}

// A single column, such as the bar, counts as a cell that starts and ends there: from 31 to dsd at
// 34 are 2 blanks.
std::string gap(int before, const CellColumns& after) {
  return gap({before, before}, after);
}

// Row 1: " LAT = 31°00',  LHA =  41°00', 319°00',  SAME NAME"; the
// latitude is shown without sign.
std::string page_header_line(const PageHeader& header) {
  TextLine line;
  line.text(" LAT =").text(dm_whole(header.lat)).text(",  LHA =");
  line.text(dm3_whole(header.pair.low)).text(",").text(dm3_whole(header.pair.high));
  line.text(",  ").text(name_relation_text(header.contrary));
  return line.str();
}

std::string column_titles_line(bool dsd_columns) {
  TextLine line;
  line.text(" Dec    Hc       d       Z");
  // The bar takes the same column here, in the units and in the rows, so that it reads as one
  // vertical rule.
  if (dsd_columns) line.tab_to(kDsdBarColumn).text("|    dsd   cor30  err30");
  return line.str();
}

// Each unit stands over the digit it belongs to: the degrees and minutes
// of Hc, the units of d, Z, dsd, cor30 and err30.
std::string column_units_line(bool dsd_columns) {
  TextLine line;
  // In "  49 18.2", which starts at column 5, the 9 stands at column 8 (first + 3) and the 8 of
  // the minutes at column 11, hence the two blanks between the degree sign and the minute mark.
  line.tab_to(kDecColumns.last)
      .text(kDegreeText)
      .tab_to(kHcColumns.first + 3)
      .text(kDegreeText + "  '");
  line.tab_to(kDColumns.first + 2).text("'").tab_to(kZColumns.first + 2).text(kDegreeText);
  if (dsd_columns) {
    line.tab_to(kDsdBarColumn).text("|").tab_to(kDsdColumns.first + 3).text("'");
    line.tab_to(kCor30Columns.first).text("'").tab_to(kErr30Columns.first).text("'");
  }
  return line.str();
}

std::string row_line(const PageRowCells& cells, bool dsd_columns) {
  TextLine line;
  line.tab_to(kDecColumns.first).text(cells.dec).tab_to(kHcColumns.first).text(cells.hc);
  // d follows Hc by a fixed gap instead of a tab, so a blank space remains between them even when
  // Hc overruns its columns.
  line.text(gap(kHcColumns, kDColumns)).text(cells.d).text(cells.marker);
  // The marker may be empty; the tab steps over its column either way, and the gap of 2 then
  // brings Z to column 24.
  line.tab_to(kMarkerColumns.last + 1).text(gap(kMarkerColumns, kZColumns)).text(cells.z);
  if (dsd_columns) {
    line.tab_to(kDsdBarColumn).text("|").text(gap(kDsdBarColumn, kDsdColumns)).text(cells.dsd);
    // page_row_cells fills cor30 and err30 together or not at all, so testing one is enough.
    if (!cells.cor30.empty()) {
      line.text(gap(kDsdColumns, kCor30Columns)).text(cells.cor30);
      line.text(gap(kCor30Columns, kErr30Columns)).text(cells.err30);
    }
  }
  return line.str();
}

std::string crossing_line() {
  return "----- USE SAME NAME BELOW -----";
}

// The page the rows below the crossing belong to.
std::string crossing_status_line(const PageCrossing& crossing) {
  TextLine line;
  line.text(" LAT =").text(dm_whole(crossing.lat)).text(",  LHA =");
  // The pair is rebuilt from the one angle: 41 gives 41 and 319.
  line.text(dm3_whole(crossing.t_angle)).text(",").text(dm3_whole(360 - crossing.t_angle));
  // A latitude of 0 or more reads as same name, a negative one as contrary name.
  line.text(", ").text(name_relation_text(!(crossing.lat >= 0)));
  return line.str();
}

}  // namespace

const char* name_relation_text(bool contrary) {
  return contrary ? "CONTRARY NAME" : "SAME NAME";
}

PageRowCells page_row_cells(const PageRow& row, const PageTextOptions& options) {
  const TableEntry& entry = row.entry;
  PageRowCells cells;
  cells.dec = format_using("##", row.dec);
  cells.hc = hc_cell(entry.hc);
  // d is rounded to 0.001 degree before the minute format rounds it again.
  cells.d = options.book_d ? minutes_signed(row.d_book)
                           : minutes_signed(stored(round_half_up(entry.d, 1000)));
  if (entry.nonlinear_flag) cells.marker = "*";
  // The sign of Z is dropped here.
  cells.z = format_using("###.#", std::fabs(entry.z));
  if (options.dsd_columns) {
    cells.dsd = format_using("###.##", entry.dsd);
    // The cells left empty here are what row_line tests before it prints the last two columns.
    if (row.err30_shown) {
      cells.cor30 = format_using("#.##", entry.cor30);
      cells.err30 = format_using("#.##", row.err30);
    }
  }
  return cells;
}

PageRowCells trimmed_cells(const PageRowCells& c) {
  return {trim(c.dec), trim(c.hc),  trim(c.d),     trim(c.marker),
          trim(c.z),   trim(c.dsd), trim(c.cor30), trim(c.err30)};
}

std::vector<PageLine> page_text(const PageResult& page, const PageTextOptions& options) {
  std::vector<PageLine> lines = {
      {PageLineKind::header, 0, {}, page_header_line(page.header)},
      {PageLineKind::titles, 0, {}, column_titles_line(options.dsd_columns)},
      {PageLineKind::units, 0, {}, column_units_line(options.dsd_columns)}};
  for (const PageRow& row : page.rows) {
    // The row's declination is a floating-point number; it is rounded to a whole degree to be
    // compared with the crossing's row and kept in the line.
    const int dec = static_cast<int>(std::lround(row.dec));
    // This test must come before the skip below: when the row at the crossing is itself skipped,
    // the crossing and status lines still appear ahead of the next row shown.
    if (page.crossing && page.crossing->row == dec) {
      lines.push_back({PageLineKind::crossing, 0, {}, crossing_line()});
      lines.push_back({PageLineKind::status, 0, {}, crossing_status_line(*page.crossing)});
    }
    if (row.skipped) continue;
    PageLine line{PageLineKind::row, dec, page_row_cells(row, options), {}};
    // The text is composed from the cells stored in the same line, so a view that reads the cells
    // and one that reads the text show the same figures.
    line.text = row_line(line.cells, options.dsd_columns);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> page_text_lines(std::span<const PageLine> lines) {
  std::vector<std::string> out;
  // Points into the caller's lines. It stays null when the walk was cut short before the crossing
  // or the page has none, and then nothing is appended.
  const PageLine* status = nullptr;
  for (const PageLine& line : lines) {
    if (line.kind == PageLineKind::status) {
      status = &line;
    } else {
      out.push_back(line.text);
    }
  }
  if (status) out.push_back(status->text);
  return out;
}

std::string sight_header_line(const SightResult& sight) {
  const SightRequest& in = sight.request;
  TextLine line;
  line.text(" LAT =").text(dm_whole(in.lat)).text(" " + in.lat_name + ",  DEC =");
  line.text(dm_whole(in.dec)).text(" " + in.dec_name).text(",  LHA =").text(dm3_whole(in.lha));
  line.text(",  ").text(name_relation_text(sight.contrary));
  return line.str();
}

SightLines sight_lines(const SightResult& sight) {
  SightLines out;
  // The number keeps its three integer positions, so a Z of 45 reads "N 45.0°E", with a blank
  // behind the name.
  out.z_value = sight.request.lat_name + format_using("###.#", std::fabs(sight.entry.z)) +
                kDegreeText + sight.t_side;
  out.zn_value = format_using("###.#", sight.zn) + kDegreeText;
  out.hc = TextLine().text(" Hc = ").text(dm_tenths(sight.entry.hc)).str();
  // The name letter takes the place of the blank behind "=" in the Zn line, so both numbers start
  // in the same column.
  out.z = TextLine().text(" Z  =").text(out.z_value).str();
  out.zn = TextLine().text(" Zn = ").text(out.zn_value).str();
  return out;
}

std::vector<std::string> sight_result_lines(const SightResult& sight) {
  const SightLines lines = sight_lines(sight);
  return {lines.hc, lines.z, lines.zn};
}

}  // namespace karvelo
