#include "cli/volume_output.h"

#include <cmath>

#include "cli/fields.h"
#include "text/table_records.h"
#include "text/volume_text.h"

namespace karvelo::cli {
namespace {

Field volume_group(const VolumePages& v, const PageOptions& options) {
  std::vector<Field> latitudes;
  for (std::size_t i = 0; i < v.pages.size(); ++i) {
    latitudes.push_back(group_field(
        "", page_record(v.pages[i], v.requests[i], {options.dsd_columns, options.book_d}).fields));
  }
  return group_field("", {{"lha", v.lha}, list_field("latitudes", std::move(latitudes))});
}

}  // namespace

std::string volume_output(const std::vector<VolumePages>& volumes, const PageOptions& options,
                          Format format, const TextStyle& style) {
  std::string out;
  if (format == Format::text) {
    for (std::size_t i = 0; i < volumes.size(); ++i) {
      if (i > 0) out += "\f\n";
      out += lines_text(volume_lines(volumes[i].pages, options.book_d), style.degree);
    }
  } else if (format == Format::csv) {
    out += "lat,lha,";
    out += page_csv_header_row();
    for (const VolumePages& v : volumes) {
      for (std::size_t i = 0; i < v.pages.size(); ++i) {
        const std::string prefix =
            std::to_string(std::lround(v.pages[i].header.lat)) + "," + number(v.lha) + ",";
        append_page_csv_rows(out, v.pages[i], options.dsd_columns, prefix);
      }
    }
  } else if (volumes.size() == 1) {
    out = json_value(volume_group(volumes.front(), options));
  } else {
    std::vector<Field> list;
    for (const VolumePages& v : volumes)
      list.push_back(volume_group(v, options));
    out = json_value(list_field("", std::move(list)));
  }
  return out;
}

}  // namespace karvelo::cli
