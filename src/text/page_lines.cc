#include "text/page_lines.h"

#include <cmath>

#include "core/extended.h"
#include "core/numbers.h"
#include "text/angle_format.h"
#include "text/print_using.h"
#include "text/text_line.h"

namespace karvelo {
namespace {

const std::string kDegree(1, kDegreeSign);

// |interp_mid - hc_mid|: how far a straight-line interpolation at 30' of
// declination is off, in degrees.
long double interpolation_error(const TableEntry& entry) {
  return std::fabs(Ext(entry.interp_mid) - entry.hc_mid);
}

const char* name_relation_text(bool contrary) {
  return contrary ? "CONTRARY NAME" : "SAME NAME";
}

}  // namespace

// The latitude is shown without sign.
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
  if (dsd_columns) line.tab_to(31).text("|    dsd   cor30  err30");
  return line.str();
}

std::string column_units_line(bool dsd_columns) {
  TextLine line;
  line.tab_to(3).text(kDegree).tab_to(8).text(kDegree + "  '");
  line.tab_to(18).text("'").tab_to(26).text(kDegree);
  if (dsd_columns) {
    line.tab_to(31).text("|").tab_to(37).text("'").tab_to(43).text("'").tab_to(50).text("'");
  }
  return line.str();
}

TableRowCells table_row_cells(const PageRow& row, bool dsd_columns, bool book_d) {
  const TableEntry& entry = row.entry;
  TableRowCells cells;
  cells.dec = format_using("##", row.dec);
  cells.hc = hc_cell(entry.hc);
  // d is rounded to 0.001 degree before the minute format rounds it again.
  cells.d =
      book_d ? minutes_signed(row.d_book) : minutes_signed(stored(round_half_up(entry.d, 1000)));
  if (entry.nonlinear_flag == 1) cells.marker = "*";
  cells.z = format_using("###.#", std::fabs(entry.z));
  if (dsd_columns) {
    cells.dsd = format_using("###.##", entry.dsd);
    const long double error = interpolation_error(entry);
    if (error >= kHorizonBand) {
      cells.cor30 = format_using("#.##", entry.cor30);
      cells.err30 = format_using("#.##", stored(error * 60));
    }
  }
  return cells;
}

double err30_minutes(const TableEntry& entry) {
  return stored(interpolation_error(entry) * 60);
}

std::string table_row_line(const TableRowCells& cells, bool dsd_columns) {
  TextLine line;
  line.text(" ").text(cells.dec).tab_to(5).text(cells.hc).text("  ").text(cells.d);
  line.text(cells.marker).tab_to(22).text("  ").text(cells.z);
  if (dsd_columns) {
    line.tab_to(31).text("|  ").text(cells.dsd);
    if (!cells.cor30.empty()) line.text("   ").text(cells.cor30).text("   ").text(cells.err30);
  }
  return line.str();
}

std::string table_row_line(const PageRow& row, bool dsd_columns, bool book_d) {
  return table_row_line(table_row_cells(row, dsd_columns, book_d), dsd_columns);
}

std::string crossing_line() {
  return "----- USE SAME NAME BELOW -----";
}

std::string crossing_status_line(const PageCrossing& crossing) {
  TextLine line;
  line.text(" LAT =").text(dm_whole(crossing.lat)).text(",  LHA =");
  line.text(dm3_whole(crossing.t_angle)).text(",").text(dm3_whole(360 - crossing.t_angle));
  line.text(", ").text(name_relation_text(!(crossing.lat >= 0)));
  return line.str();
}

std::string sight_header_line(const SightResult& sight) {
  const SightRequest& in = sight.request;
  TextLine line;
  line.text(" LAT =").text(dm_whole(in.lat)).text(" " + in.lat_name + ",  DEC =");
  line.text(dm_whole(in.dec)).text(" " + in.dec_name).text(",  LHA =").text(dm3_whole(in.lha));
  line.text(",  ").text(name_relation_text(sight.contrary));
  return line.str();
}

std::vector<std::string> sight_result_lines(const SightResult& sight) {
  TextLine hc;
  hc.text(" Hc = ").text(dm_tenths(sight.entry.hc));
  TextLine z;
  z.text(" Z  =" + sight.request.lat_name).number("###.#", std::fabs(sight.entry.z));
  z.text(kDegree + sight.t_side);
  TextLine zn;
  zn.text(" Zn = ").number("###.#", sight.zn).text(kDegree);
  return {hc.str(), z.str(), zn.str()};
}

}  // namespace karvelo
