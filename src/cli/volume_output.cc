/*
 * Writes computed volume pages to a stream as text, CSV or JSON. Text and CSV are made straight
 * from the pages, while JSON first gathers each hour angle into a record through volume_group.
 * That record also needs the requests, which the other two formats do not read.
 */
#include "cli/volume_output.h"

#include <cmath>

#include "cli/fields.h"
#include "text/table_records.h"
#include "text/volume_text.h"

namespace karvelo::cli {
namespace {

// Pages and requests are walked with one index, so there must be a request for each page, in the
// same order.
Field volume_group(const VolumePages& v, const PageOptions& options) {
  std::vector<Field> latitudes;
  for (std::size_t i = 0; i < v.pages.size(); ++i) {
    latitudes.push_back(group_field(
        "", page_record(v.pages[i], v.requests[i], {options.dsd_columns, options.book_d}).fields));
  }
  return group_field("", {{"lha", v.lha}, list_field("latitudes", std::move(latitudes))});
}

}  // namespace

void write_volume(std::ostream& out, const std::vector<VolumePages>& volumes,
                  const PageOptions& options, Format format, const TextStyle& style) {
  if (format == Format::text) {
    for (std::size_t i = 0; i < volumes.size(); ++i) {
      if (i > 0) out << "\f\n";
      out << lines_text(volume_lines(volumes[i].pages, options.book_d), style.degree);
    }
  } else if (format == Format::csv) {
    out << "lat,lha," << page_csv_header_row();
    for (const VolumePages& v : volumes) {
      for (std::size_t i = 0; i < v.pages.size(); ++i) {
        // The latitude is rounded to an integer first, since to_string on a double would give
        // 30.000000 instead of 30.
        const std::string prefix =
            std::to_string(std::lround(v.pages[i].header.lat)) + "," + number(v.lha) + ",";
        std::string rows;
        append_page_csv_rows(rows, v.pages[i], options.dsd_columns, prefix);
        out << rows;
      }
    }
  } else if (volumes.size() == 1) {
    out << json_value(volume_group(volumes.front(), options));
  } else {
    // An array of the volume pages, one written at a time.
    for (std::size_t i = 0; i < volumes.size(); ++i)
      out << (i == 0 ? "[\n  " : ",\n  ") << json_text(volume_group(volumes[i], options), 1);
    out << "\n]\n";
  }
}

}  // namespace karvelo::cli
