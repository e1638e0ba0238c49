/*
 * Turns the computed results of the sight reduction tables into Records, which carry the display
 * lines and the typed fields that the CSV and JSON are written from. The lines are composed first
 * by the text functions, and lines_field() is called on them once they are complete, so it closes
 * the field list. Numbers go in unrounded beside texts of the same values, the texts trimmed of
 * their column padding and, where they may hold a degree sign, passed through to_utf8();
 * record.lines keeps the screen's own bytes. The intercept is built from three helpers whose
 * fields are joined in order, and the page has a row function of its own that can make one
 * format's fields alone.
 */
#include "text/table_records.h"

#include <iterator>

#include "text/angle_format.h"
#include "text/characters.h"
#include "text/correction_lines.h"
#include "text/intercept_lines.h"
#include "text/print_using.h"

namespace karvelo {

// The order of the add() calls is the order of the columns. d_book is added twice, beside d for
// the JSON and near the end for the CSV, with masks that do not overlap, so each format shows it
// once and in its own place even when both are asked for.
std::vector<Field> page_row_fields(const PageRow& row, const PageLine& line,
                                   const PageLine& csv_line, unsigned char views) {
  const TableEntry& e = row.entry;
  // The CSV's texts are the cells with the page's own d, its d_book_text
  // the book's d whatever the d cell shows.
  const bool csv = views & Field::kCsvView;
  // The cells are trimmed only when the CSV is wanted. Otherwise they stay empty, and nothing
  // shows it, because add() drops the fields made from them.
  const PageRowCells cells = csv ? trimmed_cells(csv_line.cells) : PageRowCells{};
  const std::string book = csv ? page_row_cells(row, {false, true}).d : std::string();
  // Made in place: a long page's CSV makes a row of these for every line.
  std::vector<Field> f;
  // One place for each add() call below, so the vector does not grow while both formats are made:
  // 10 fields for both, 8 for the JSON alone and 9 for the CSV alone. A CSV row by itself takes 19
  // of them, a JSON row 18.
  f.reserve(27);
  // Skips a field whose mask shares no bit with the views asked for. A field that is kept carries
  // its whole mask, not the overlap: "dec" made for the CSV alone is still marked for every view.
  auto add = [&f, views](const char* name, auto value, unsigned char shown = Field::kEveryView) {
    if (!(shown & views)) return;
    f.emplace_back(name, std::move(value));
    f.back().views = shown;
  };
  constexpr unsigned char json = Field::kJsonView, csv_view = Field::kCsvView;
  add("dec", row.dec);
  add("name", row.same_name ? "same" : "contrary");
  // Marks the "name" field just added as a keyword. The test guards back() against an empty
  // vector, which is what views with no known bit would leave.
  if (!f.empty()) f.back().word = true;
  add("t_angle", row.t_angle);
  add("hc", e.hc);
  add("hc_next", e.hc_next, json);
  add("hc_mid", e.hc_mid, json);
  add("hc_prev", e.hc_prev, json);
  add("hc_next2", e.hc_next2, json);
  add("d", e.d);
  add("d_book", row.d_book, json);
  add("z", e.z);
  add("z_next", e.z_next, json);
  add("dsd", e.dsd);
  add("cor30", e.cor30);
  add("interp_mid", e.interp_mid, json);
  add("err30", row.err30);
  add("nonlinear", e.nonlinear_flag);
  // The test repeats what add() does, because the argument would be evaluated before add() could
  // drop it: without it a CSV row would pay for converting a line it does not show.
  if (views & json) add("text", to_utf8(line.text), json);
  add("dec_text", cells.dec, csv_view);
  add("hc_text", cells.hc, csv_view);
  add("d_text", cells.d, csv_view);
  add("z_text", cells.z, csv_view);
  add("dsd_text", cells.dsd, csv_view);
  add("cor30_text", cells.cor30, csv_view);
  add("err30_text", cells.err30, csv_view);
  add("d_book", row.d_book, csv_view);
  add("d_book_text", book, csv_view);
  return f;
}

// Walks the page's text lines, not its rows, so "rows" holds what is printed and in that order.
// The page is set as text twice, once as asked and once with the page's own d for the CSV, and
// lines[i] is paired with csv_lines[i]: the d option may change what the cells say but must not
// change the number or order of the lines.
Record page_record(const PageResult& page, const PageRequest& request,
                   const PageTextOptions& options) {
  Record record;
  const std::vector<PageLine> lines = page_text(page, options);
  // The CSV's cells show the page's own d.
  const std::vector<PageLine> csv_lines = page_text(page, {options.dsd_columns, false});
  const PageHeader& h = page.header;
  std::vector<Field> rows, skipped;
  // Stays null unless a crossing line turns up below, so the JSON has the key for every page.
  Field crossing = null_field("crossing");
  // Skipped declinations come from the rows themselves, since a row that is not printed has no row
  // line to be found by in the walk below.
  for (const PageRow& row : page.rows)
    if (row.skipped) skipped.emplace_back("", row.dec);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const PageLine& line = lines[i];
    // A crossing line may appear only when page.crossing is set, as it is dereferenced without a
    // test. c.row is an index into page.rows, and the declination is read from the row found
    // there.
    if (line.kind == PageLineKind::crossing) {
      const PageCrossing& c = *page.crossing;
      // The latitude of the rows from here on, as the header shows it.
      crossing = group_field("crossing", {{"dec", page.rows[static_cast<std::size_t>(c.row)].dec},
                                          {"lat", h.lat},
                                          {"t_angle", c.t_angle},
                                          {"text", line.text}});
    } else if (line.kind == PageLineKind::status) {
      // Joins the crossing group as it stands at this point, so the status line has to come after
      // its crossing line: assigning the group later would discard the status.
      crossing.items.emplace_back("status", to_utf8(line.text));
    } else if (line.kind == PageLineKind::row) {
      // The line's declination serves as the index, so page.rows must hold one row per whole
      // degree from 0, skipped ones included: the line for 12 degrees reads rows[12]. Leaving
      // skipped rows out of page.rows would shift the ones after them.
      const PageRow& row = page.rows[static_cast<std::size_t>(line.dec)];
      rows.push_back(group_field("", page_row_fields(row, line, csv_lines[i])));
    }
  }
  // The display lines come from the text set with the caller's options, so they show the book's d
  // when that was asked for, whatever the CSV's cells show.
  record.lines = page_text_lines(lines);
  // "inputs" repeats the request and the options, while "header" gives the values the page holds,
  // so "lat" and "contrary" occur in both from different sources. The header's text is lines[0],
  // which requires page_text() to return the heading first.
  record.fields = {json_only({"command", "page"}),
                   group_field("inputs", {{"lat", request.lat},
                                          {"lha", request.lha},
                                          {"contrary", request.contrary},
                                          {"round", request.round},
                                          {"dsd", options.dsd_columns},
                                          {"book", options.book_d}}),
                   group_field("header", {{"lat", h.lat},
                                          {"lha_low", h.pair.low},
                                          {"lha_high", h.pair.high},
                                          {"t_angle", h.t_angle},
                                          {"contrary", h.contrary},
                                          {"text", to_utf8(lines[0].text)}}),
                   list_field("rows", std::move(rows)),
                   list_field("skipped", std::move(skipped)),
                   std::move(crossing),
                   lines_field(record.lines)};
  return record;
}

// Gives the main results as numbers and again as texts. The Z and Zn texts are the strings
// sight_lines() made, and the Hc text is formatted here in degrees and minutes to tenths, so a
// change to that format has to be made here too.
Record sight_record(const SightResult& s) {
  const SightRequest& in = s.request;
  const SightLines lines = sight_lines(s);
  Record record;
  // The header line is followed by two empty lines, then by the result lines.
  record.lines = {sight_header_line(s), "", ""};
  for (const std::string& line : sight_result_lines(s))
    record.lines.push_back(line);
  record.fields = {json_only({"command", "sight"}),
                   {"lat", in.lat},
                   {"lat_name", in.lat_name},
                   {"dec", in.dec},
                   {"dec_name", in.dec_name},
                   {"lha", in.lha},
                   {"contrary", s.contrary},
                   {"t_angle", s.t_angle},
                   {"t_side", s.t_side},
                   {"hc", s.entry.hc},
                   {"z", s.entry.z},
                   {"zn", s.zn},
                   {"d", s.entry.d},
                   {"dsd", s.entry.dsd},
                   {"header_text", to_utf8(sight_header_line(s))},
                   {"hc_text", to_utf8(trim(dm_tenths(s.entry.hc)))},
                   {"z_text", to_utf8(trim(lines.z_value))},
                   {"zn_text", to_utf8(trim(lines.zn_value))},
                   lines_field(record.lines)};
  return record;
}

namespace {

// The sight as given, and the AP it was reduced from.
std::vector<Field> intercept_sight_fields(const InterceptResult& r) {
  const InterceptRequest& s = r.sight;
  // "ap_lon" is taken from shown_lon, the same value intercept_result_fields() formats as
  // "ap_lon_text", so the number and the text agree.
  const AssumedPosition& ap = r.ap;
  return {json_only({"command", "intercept"}),
          {"dr_lat", s.dr_lat},
          {"lat_name", s.lat_name},
          {"dec", s.body_dec},
          {"dec_name", s.dec_name},
          {"ho", s.ho},
          {"gha", s.gha},
          {"dr_lon", s.dr_lon},
          {"dr_lon_name", s.dr_lon_name},
          {"z_correction", s.z_correction},
          {"dsd_correction", s.dsd_correction},
          {"book", s.book_d},
          {"ap_lat", ap.ap_lat},
          {"ap_dec", ap.ap_dec},
          {"ap_lon", ap.shown_lon},
          {"ap_lon_name", ap.lon_name},
          {"ap_lha", ap.ap_lha},
          {"t_side", ap.t_side},
          {"contrary", ap.contrary}};
}

// The table's entry and its interpolation, absent where the sight was
// reduced exactly at a given AP.
std::vector<Field> intercept_table_fields(const InterceptResult& r) {
  const Interpolation& in = r.in;
  const bool table = !r.sight.given_ap;
  // Without a table entry the field is still made, with its name and no value, so an intercept has
  // the same fields in the same order whether or not the AP was given.
  auto tabled = [table](const char* name, double value) {
    return table ? Field(name, value) : Field(name);
  };
  return {tabled("table_hc", in.hc),
          tabled("table_d", in.d),
          tabled("table_z", r.entry.z),
          table ? Field("nonlinear", r.entry.nonlinear_flag) : Field("nonlinear"),
          tabled("zd", in.zd),
          tabled("dsd", r.entry.dsd),
          tabled("dec_increment", in.dec_increment),
          tabled("d_corr", in.d_corr),
          tabled("zd_corr", in.zd_corr),
          tabled("dsd_corr", in.dsd_corr)};
}

// Hc and Z, the intercept, the end point and the check of the reduction,
// with the displayed strings.
std::vector<Field> intercept_result_fields(const InterceptResult& r) {
  const AssumedPosition& ap = r.ap;
  const Interpolation& in = r.in;
  const EndPoint& ep = r.end_point;
  // The wording of the intercept comes from intercept_phrase(), which gets both the signed value
  // and the toward flag. The numeric fields keep the sign: an intercept of -0.2 degrees gives an
  // "intercept_nm" of -12.
  const InterceptPhrase phrase = intercept_phrase(r.intercept, r.toward);
  return {{"hc", in.hc_corrected},
          {"z", in.z_corrected},
          {"zn", r.zn},
          {"intercept", r.intercept},
          {"intercept_nm", r.intercept * 60},
          {"toward", r.toward},
          {"ep_lat", ep.lat},
          {"ep_lat_name", ep.lat_name},
          {"ep_lon", ep.lon},
          {"ep_lon_name", ep.lon_name},
          {"lop_error", r.lop_error},
          {"verify_hc", r.verify.verify_hc},
          {"verify_z", r.verify.verify_z},
          {"verify_zn", r.verify.verify_zn},
          {"ap_lon_text", to_utf8(trim(dm3_tenths(ap.shown_lon)) + ap.lon_name)},
          {"hc_text", to_utf8(trim(dm_tenths(in.hc_corrected)))},
          {"intercept_text", trim(phrase.miles) + " NM " + phrase.direction}};
}

}  // namespace

Record intercept_record(const InterceptResult& r) {
  Record record;
  record.lines = intercept_lines(r);
  record.fields = intercept_sight_fields(r);
  // Runs the two remaining helpers in the order listed, which fixes the order of the columns: the
  // sight and AP, then the table, then the results. Each returned vector is local to its turn, so
  // its fields can be moved out.
  for (const auto& part : {intercept_table_fields, intercept_result_fields}) {
    std::vector<Field> fields = part(r);
    record.fields.insert(record.fields.end(), std::make_move_iterator(fields.begin()),
                         std::make_move_iterator(fields.end()));
  }
  record.fields.push_back(lines_field(record.lines));
  // Every number an angle in degrees but the miles.
  for (Field& f : record.fields)
    if (f.number) f.unit = f.name == "intercept_nm" ? "nm" : "deg";
  return record;
}

// `corrected` is read only when `hc` holds a value; without one the caller may pass any number.
// The line for the corrected Hc is added before lines_field() is called, so the field holds it
// too.
Record correction_record(const CorrectionResult& r, std::optional<double> hc, double corrected) {
  Record record;
  record.lines = correction_lines(r);
  if (hc) record.lines.push_back(corrected_hc_line(corrected));
  record.fields = {json_only({"command", "correct"}),
                   {"dec_min", r.request.dec_min},
                   {"d", r.request.d},
                   {"dsd", r.request.dsd},
                   {"d_corr", r.d_term},
                   {"dsd_corr", r.dsd_term},
                   {"total", r.total},
                   {"d_corr_text", trim(format_using("###.##", r.d_term))},
                   {"dsd_corr_text", trim(format_using("###.##", r.dsd_term))},
                   {"total_text", trim(format_using("###.##", r.total))}};
  // These three fields are left out altogether without an Hc, not kept as empty names, so the set
  // of columns depends on whether one was given.
  if (hc) {
    record.fields.emplace_back("hc", *hc);
    record.fields.emplace_back("corrected_hc", corrected);
    record.fields.emplace_back("corrected_hc_text", to_utf8(trim(dm_tenths(corrected))));
  }
  record.fields.push_back(lines_field(record.lines));
  return record;
}

}  // namespace karvelo
