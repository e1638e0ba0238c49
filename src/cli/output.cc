/*
 * Turns computed results into the text, CSV or JSON that the commands print. Sight, intercept and
 * correction results share one path: each is flattened into a Record of named fields beside its
 * composed lines, and record_output picks the view the format calls for. The page takes a path of
 * its own, since it has many rows: its lines come from one walk by page_text, which the text
 * prints, the JSON nests into rows and crossing, and the CSV filters down to rows. The CSV rows
 * can also be appended without their header, so that several pages can go under one.
 */
#include "cli/output.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "cli/fields.h"
#include "cli/page_json.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/correction_lines.h"
#include "text/intercept_lines.h"
#include "text/page_lines.h"
#include "text/print_using.h"

namespace karvelo::cli {
namespace {

using Json = nlohmann::ordered_json;

// A record's fields; their texts are composed lines' parts, turned into
// UTF-8 as the record is written out.
using Record = std::vector<Field>;

std::string json_text(const Json& json) {
  return json_document(json);
}

// Every view of the page from one walk.
std::vector<PageLine> page_walk(const PageResult& page, const PageOptions& options) {
  return page_text(page, {options.dsd_columns, options.book_d});
}

}  // namespace

// Goes through the composed lines instead of page.rows, so that each row's numbers can be paired
// with the exact text printed for it. The first line has to be the header, whose text is taken
// from lines[0].
Json page_json(const PageResult& page, const PageRequest& request, const PageOptions& options) {
  const bool dsd_columns = options.dsd_columns;
  const std::vector<PageLine> lines = page_walk(page, options);
  Json json;
  json["command"] = "page";
  json["inputs"] = {{"lat", request.lat},     {"lha", request.lha}, {"contrary", request.contrary},
                    {"round", request.round}, {"dsd", dsd_columns}, {"book", options.book_d}};
  const PageHeader& h = page.header;
  json["header"] = {
      {"lat", h.lat},         {"lha_low", h.pair.low},  {"lha_high", h.pair.high},
      {"t_angle", h.t_angle}, {"contrary", h.contrary}, {"text", to_utf8(lines[0].text)}};
  // Stays null in the output when the walk yields no crossing or status line.
  Json rows = Json::array();
  Json skipped = Json::array();
  Json crossing = nullptr;
  for (const PageRow& row : page.rows) {
    if (row.skipped) skipped.push_back(row.dec);
  }
  for (const PageLine& line : lines) {
    // This assignment replaces the whole object, so the crossing line has to come before the
    // status line, which adds its key to the same object. page.crossing is read unchecked and must
    // be set whenever such a line appears.
    if (line.kind == PageLineKind::crossing) {
      const PageCrossing& c = *page.crossing;
      // The latitude of the rows from here on, as the header shows it.
      crossing = {{"dec", page.rows[static_cast<std::size_t>(c.row)].dec},
                  {"lat", h.lat},
                  {"t_angle", c.t_angle},
                  {"text", line.text}};
    } else if (line.kind == PageLineKind::status) {
      crossing["status"] = to_utf8(line.text);
    } else if (line.kind == PageLineKind::row) {
      // line.dec serves as the index into page.rows. Dropping skipped rows from that vector would
      // shift later lookups, which is why they are flagged and kept there.
      const PageRow& row = page.rows[static_cast<std::size_t>(line.dec)];
      const TableEntry& e = row.entry;
      rows.push_back({{"dec", row.dec},
                      {"name", row.same_name ? "same" : "contrary"},
                      {"t_angle", row.t_angle},
                      {"hc", e.hc},
                      {"hc_next", e.hc_next},
                      {"hc_mid", e.hc_mid},
                      {"hc_prev", e.hc_prev},
                      {"hc_next2", e.hc_next2},
                      {"d", e.d},
                      {"d_book", row.d_book},
                      {"z", e.z},
                      {"z_next", e.z_next},
                      {"dsd", e.dsd},
                      {"cor30", e.cor30},
                      {"interp_mid", e.interp_mid},
                      {"err30", row.err30},
                      {"nonlinear", e.nonlinear_flag},
                      {"text", to_utf8(line.text)}});
    }
  }
  json["rows"] = rows;
  json["skipped"] = skipped;
  json["crossing"] = crossing;
  json["lines"] = lines_json(page_text_lines(lines));
  return json;
}

namespace {

// Numbers go in as computed, and the _text fields hold what the form prints. Those are padded to
// line up in columns, hence the trim.
Record sight_record(const SightResult& s) {
  const SightRequest& in = s.request;
  const SightLines lines = sight_lines(s);
  return {{"lat", in.lat},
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
          {"header_text", sight_header_line(s)},
          {"hc_text", trim(dm_tenths(s.entry.hc))},
          {"z_text", trim(lines.z_value)},
          {"zn_text", trim(lines.zn_value)}};
}

// The words come from the same phrase function with the signless direction kept apart, so the
// field reads as miles, "NM" and a direction.
std::string intercept_text(const InterceptResult& r) {
  const InterceptPhrase phrase = intercept_phrase(r.intercept, r.toward);
  return trim(phrase.miles) + " NM " + phrase.direction;
}

// Follows the working in order: the inputs, the assumed position, the table's values, the
// interpolation, then the result and its check. The table_ fields are the values before
// interpolation, while plain "hc" and "z" are the corrected ones. The intercept is kept in
// degrees, with intercept_nm beside it: 0.125 degrees times 60 is 7.5 miles.
Record intercept_record(const InterceptResult& r) {
  const InterceptRequest& s = r.sight;
  const AssumedPosition& ap = r.ap;
  const Interpolation& in = r.in;
  const EndPoint& ep = r.end_point;
  return {{"dr_lat", s.dr_lat},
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
          {"contrary", ap.contrary},
          {"table_hc", in.hc},
          {"table_d", in.d},
          {"table_z", r.entry.z},
          {"nonlinear", r.entry.nonlinear_flag},
          {"zd", in.zd},
          {"dsd", r.entry.dsd},
          {"dec_increment", in.dec_increment},
          {"d_corr", in.d_corr},
          {"zd_corr", in.zd_corr},
          {"dsd_corr", in.dsd_corr},
          {"hc", in.hc_corrected},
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
          {"ap_lon_text", trim(dm3_tenths(ap.shown_lon)) + ap.lon_name},
          {"hc_text", trim(dm_tenths(in.hc_corrected))},
          {"intercept_text", intercept_text(r)}};
}

// The texts are formatted to two decimals in a fixed width and then trimmed, so 3.5 becomes
// "3.50". The numeric fields keep the full value.
Record correction_record(const CorrectionOutput& c) {
  const CorrectionResult& r = c.result;
  Record record = {{"dec_min", r.request.dec_min},
                   {"d", r.request.d},
                   {"dsd", r.request.dsd},
                   {"d_corr", r.d_term},
                   {"dsd_corr", r.dsd_term},
                   {"total", r.total},
                   {"d_corr_text", trim(format_using("###.##", r.d_term))},
                   {"dsd_corr_text", trim(format_using("###.##", r.dsd_term))},
                   {"total_text", trim(format_using("###.##", r.total))}};
  // These fields exist only when an Hc was given, so the CSV header gets longer with them and a
  // reader should go by column names. correction_text_lines tests the same flag, which keeps the
  // two views in step.
  if (c.has_hc) {
    record.emplace_back("hc", c.hc);
    record.emplace_back("corrected_hc", c.corrected);
    record.emplace_back("corrected_hc_text", trim(dm_tenths(c.corrected)));
  }
  return record;
}

std::vector<std::string> correction_text_lines(const CorrectionOutput& c) {
  std::vector<std::string> lines = correction_lines(c.result);
  if (c.has_hc) lines.push_back(corrected_hc_line(c.corrected));
  return lines;
}

// A record's command output: CSV, or JSON with the command, the fields and
// the lines.
std::string record_output(const char* command, const Record& record,
                          const std::vector<std::string>& lines, Format format,
                          const TextStyle& style) {
  // Text returns before the conversion below, because lines_text sets the degree sign itself from
  // the style.
  if (format == Format::text) return lines_text(lines, style.degree);
  // A copy, since the record is const and its texts have to be rewritten in UTF-8. Fields without
  // a text are left alone.
  std::vector<Field> fields = record;
  for (Field& f : fields)
    if (f.text) f.text = to_utf8(*f.text);
  if (format == Format::csv) return fields_csv_header(fields) + fields_csv_row(fields);
  Json json = fields_json(fields);
  json["lines"] = lines_json(lines);
  Json out;
  // Set first so that "command" leads the object, as Json keeps insertion order. update then adds
  // the rest and would overwrite it if a record ever had a field of that name.
  out["command"] = command;
  out.update(json);
  return json_text(out);
}

}  // namespace

// The 19 names must stay in the order append_page_csv_rows writes them: two for the declination,
// seven numbers, the flag, the seven texts of the cells, then the book's d as number and text.
const char kPageCsvHeader[] =
    "dec,name,t_angle,hc,d,z,dsd,cor30,err30,nonlinear,dec_text,hc_text,d_text,z_text,"
    "dsd_text,cor30_text,err30_text,d_book,d_book_text\r\n";

void append_page_csv(std::string& out, const PageResult& page, bool dsd_columns) {
  out += kPageCsvHeader;
  append_page_csv_rows(out, page, dsd_columns);
}

// The prefix is written as it stands at the start of each row, so it must bring its own closing
// comma. A caller that uses one has to write a header with the matching extra columns.
void append_page_csv_rows(std::string& out, const PageResult& page, bool dsd_columns,
                          std::string_view prefix) {
  // The d_book_text field shows the book's d whatever the d cell shows.
  const PageTextOptions book{false, true};
  // The walk asks for the page's own d whatever the book option says. Header, crossing and status
  // lines carry no row and are passed over.
  for (const PageLine& line : page_text(page, {dsd_columns, false})) {
    if (line.kind != PageLineKind::row) continue;
    const PageRow& row = page.rows[static_cast<std::size_t>(line.dec)];
    const TableEntry& e = row.entry;
    out += prefix;
    out += number(row.dec);
    out += row.same_name ? ",same," : ",contrary,";
    // Each number is followed by its comma, so the flag after the loop needs none in front. From
    // there on the comma is written before each value instead, which leaves none at the end of the
    // row.
    for (double x : {row.t_angle, e.hc, e.d, e.z, e.dsd, e.cor30, row.err30}) {
      out += number(x);
      out += ',';
    }
    out += e.nonlinear_flag ? "true" : "false";
    const PageRowCells cells = trimmed_cells(line.cells);
    for (const std::string* cell :
         {&cells.dec, &cells.hc, &cells.d, &cells.z, &cells.dsd, &cells.cor30, &cells.err30}) {
      out += ',';
      out += csv_quoted(*cell);
    }
    out += ',';
    out += number(row.d_book);
    out += ',';
    // The cells are composed a second time with the book option on, only to get the text for its
    // d.
    out += csv_quoted(page_row_cells(row, book).d);
    out += "\r\n";
  }
}

// The book option affects the text and the JSON only. The CSV has no need of it, since each row
// carries both the page's d and the book's.
std::string page_output(const PageResult& page, const PageRequest& request,
                        const PageOptions& options, Format format, const TextStyle& style) {
  if (format == Format::text) {
    return lines_text(page_text_lines(page_walk(page, options)), style.degree);
  }
  if (format == Format::json) return json_text(page_json(page, request, options));
  std::string out;
  append_page_csv(out, page, options.dsd_columns);
  return out;
}

std::string sight_output(const SightResult& sight, Format format, const TextStyle& style) {
  // The two empty strings are blank lines between header and results, and they appear in the JSON
  // lines as well.
  std::vector<std::string> lines = {sight_header_line(sight), "", ""};
  for (const std::string& line : sight_result_lines(sight))
    lines.push_back(line);
  return record_output("sight", sight_record(sight), lines, format, style);
}

std::string intercept_output(const InterceptResult& result, Format format, const TextStyle& style) {
  return record_output("intercept", intercept_record(result), intercept_lines(result), format,
                       style);
}

std::string correction_output(const CorrectionOutput& c, Format format, const TextStyle& style) {
  return record_output("correct", correction_record(c), correction_text_lines(c), format, style);
}

}  // namespace karvelo::cli
