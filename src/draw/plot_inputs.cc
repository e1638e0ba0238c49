#include "draw/plot_inputs.h"

#include <cmath>
#include <string>

#include "draw/plot_text.h"
#include "text/characters.h"
#include "text/page_lines.h"

namespace karvelo {
namespace {

// A composed line for a drawing: the degree sign as UTF-8, trailing blanks
// dropped.
std::string drawn_line(const std::string& line) {
  return to_utf8(trim_end(line));
}

PageLine row_line(const PageRow& row, bool dsd_columns, bool book_d) {
  const TableRowCells c = table_row_cells(row, dsd_columns, book_d);
  PageLine line;
  line.kind = PageLineKind::row;
  line.dec = static_cast<int>(std::lround(row.dec));
  line.cells = {trim(c.dec), trim(c.hc),  trim(c.d),     trim(c.marker),
                trim(c.z),   trim(c.dsd), trim(c.cor30), trim(c.err30)};
  return line;
}

}  // namespace

LopPlotInput lop_plot_input(const InterceptResult& r) {
  const InterceptRequest& s = r.sight;
  LopPlotInput in;
  in.ap_lat = r.ap.ap_lat;
  in.ap_lon = r.ap.shown_lon;
  in.dr_lat = s.dr_lat;
  in.dr_lon = s.dr_lon;
  in.zn = r.zn;
  in.intercept = r.intercept;
  in.ep_lat = r.end_point.lat;
  in.ep_lon = r.end_point.lon;
  in.hc_corrected = r.in.hc_corrected;
  in.ho = s.ho;
  in.toward = r.toward;
  // Named as the intercept screen names them, from the same formatter.
  in.ap_position =
      latitude_text(r.ap.ap_lat, s.lat_name) + " " + longitude_text(r.ap.shown_lon, r.ap.lon_name);
  in.dr_position =
      latitude_text(s.dr_lat, s.lat_name) + " " + longitude_text(s.dr_lon, s.dr_lon_name);
  in.ep_position = latitude_text(r.end_point.lat, r.end_point.lat_name) + " " +
                   longitude_text(r.end_point.lon, r.end_point.lon_name);
  in.inputs_caption = {
      "DR " + in.dr_position + "   Dec " + latitude_text(s.body_dec, s.dec_name),
      "GHA " + hour_angle_text(s.gha) + "   Ho " + s.ho_sign + altitude_text(std::fabs(s.ho))};
  return in;
}

PagePlotInput page_plot_input(const PageResult& page, bool dsd_columns, bool book_d) {
  PagePlotInput out;
  out.header = drawn_line(page_header_line(page.header));
  out.column_titles = {drawn_line(column_titles_line(dsd_columns)),
                       drawn_line(column_units_line(dsd_columns))};
  out.dsd_columns = dsd_columns;
  for (int d = 0; d < kPageRows; ++d) {
    if (page.crossing && page.crossing->row == d) {
      out.lines.push_back({PageLineKind::crossing, 0, {}, drawn_line(crossing_line())});
      out.lines.push_back(
          {PageLineKind::status, 0, {}, drawn_line(crossing_status_line(*page.crossing))});
    }
    const PageRow& row = page.rows[static_cast<std::size_t>(d)];
    if (!row.skipped) out.lines.push_back(row_line(row, dsd_columns, book_d));
  }
  return out;
}

}  // namespace karvelo
