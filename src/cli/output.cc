/*
 * Renders computed results as text, CSV or JSON. A page's CSV is built directly, one row of fields
 * for each printed declination, while the other results first become a Record that record_output
 * writes in the format asked. The page's text and JSON take their Record from the same builder,
 * page_record.
 */
#include "cli/output.h"

#include "cli/fields.h"
#include "text/table_records.h"

namespace karvelo::cli {
namespace {

PageTextOptions text_options(const PageOptions& options) {
  return {options.dsd_columns, options.book_d};
}

// The CSV's header row: the names of a row's fields.
std::string page_csv_header() {
  // The names come from the same page_row_fields that fills the rows, called here on empty values,
  // so a field added there appears in header and rows alike.
  return fields_csv_header(page_row_fields(PageRow{}, PageLine{}, PageLine{}, Field::kCsvView));
}

}  // namespace

void append_page_csv(std::string& out, const PageResult& page, bool dsd_columns) {
  out += page_csv_header();
  append_page_csv_rows(out, page, dsd_columns);
}

void append_page_csv_rows(std::string& out, const PageResult& page, bool dsd_columns,
                          std::string_view prefix) {
  // The false is book_d: the CSV's text cells do not follow that option.
  const std::vector<PageLine> lines = page_text(page, {dsd_columns, false});
  for (const PageLine& line : lines) {
    if (line.kind != PageLineKind::row) continue;
    out += prefix;
    // A row line's dec is the index of its numbers in page.rows, so lines of other kinds are
    // skipped before this lookup.
    append_csv_row(out, page_row_fields(page.rows[static_cast<std::size_t>(line.dec)], line, line,
                                        Field::kCsvView));
  }
}

std::string page_csv_header_row() {
  return page_csv_header();
}

std::string page_output(const PageResult& page, const PageRequest& request,
                        const PageOptions& options, Format format, const TextStyle& style) {
  if (format == Format::csv) {
    std::string out;
    append_page_csv(out, page, options.dsd_columns);
    return out;
  }
  return record_output(page_record(page, request, text_options(options)), format, style);
}

Record page_json_record(const PageResult& page, const PageRequest& request,
                        const PageOptions& options) {
  return page_record(page, request, text_options(options));
}

std::string sight_output(const SightResult& sight, Format format, const TextStyle& style) {
  return record_output(sight_record(sight), format, style);
}

std::string intercept_output(const InterceptResult& result, Format format, const TextStyle& style) {
  return record_output(intercept_record(result), format, style);
}

std::string correction_output(const CorrectionOutput& c, Format format, const TextStyle& style) {
  // Hc is passed only when has_hc is set, so the default 0 is not taken for an Hc of zero degrees.
  return record_output(
      correction_record(c.result, c.has_hc ? std::optional<double>(c.hc) : std::nullopt,
                        c.corrected),
      format, style);
}

}  // namespace karvelo::cli
