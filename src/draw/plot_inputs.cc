/*
 * Copies computed intercept and page results into the plain structures the drawings take, with
 * their texts composed by the formatters. lop_plot_input fills numbers, position names and caption
 * from one InterceptResult, while page_plot_input sorts the lines page_text yields into header,
 * titles and body. Neither keeps state between calls.
 */
#include "draw/plot_inputs.h"

#include <cmath>
#include <string>

#include "draw/plot_text.h"
#include "text/characters.h"
#include "text/page_lines.h"

namespace karvelo {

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
  // ho_sign already carries the sign, so the altitude goes in as a magnitude; a negative Ho would
  // otherwise print its minus twice.
  in.inputs_caption = {"DR " + in.dr_position + "   Dec " + latitude_text(s.body_dec, s.dec_name),
                       "GHA " + hour_angle_text(s.gha) + "   Ho " + s.ho_sign +
                           screen_altitude_text(std::fabs(s.ho))};
  return in;
}

PagePlotInput page_plot_input(const PageResult& page, bool dsd_columns, bool book_d) {
  PagePlotInput out;
  out.dsd_columns = dsd_columns;
  // Taken by value, since the text and cells are rewritten before the line is moved out.
  for (PageLine line : page_text(page, {dsd_columns, book_d})) {
    line.text = shown_text(line.text);
    line.cells = trimmed_cells(line.cells);
    if (line.kind == PageLineKind::header) {
      out.header = line.text;
    } else if (line.kind == PageLineKind::titles) {
      out.column_titles[0] = line.text;
    } else if (line.kind == PageLineKind::units) {
      out.column_titles[1] = line.text;
    } else {
      // Every other kind lands here, in the order page_text gives it.
      out.lines.push_back(std::move(line));
    }
  }
  return out;
}

}  // namespace karvelo
