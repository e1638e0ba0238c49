/*
 * Renders computed volume pages in the chosen format. Text lays the latitudes side by side, while
 * CSV and JSON reuse the writers for a single page, adding the latitude and LHA in front of each
 * row or grouping the page objects under their LHA.
 */
#include "cli/volume_output.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "cli/fields.h"
#include "cli/page_json.h"
#include "text/characters.h"
#include "text/volume_text.h"

namespace karvelo::cli {
namespace {

using Json = nlohmann::ordered_json;

Json volume_json(const VolumePages& v, const PageOptions& options) {
  Json latitudes = Json::array();
  for (std::size_t i = 0; i < v.pages.size(); ++i)
    latitudes.push_back(page_json(v.pages[i], v.requests[i], options));
  Json json;
  json["lha"] = v.lha;
  json["latitudes"] = latitudes;
  return json;
}

}  // namespace

std::string volume_output(const std::vector<VolumePages>& volumes, const PageOptions& options,
                          Format format, const TextStyle& style) {
  std::string out;
  if (format == Format::text) {
    for (std::size_t i = 0; i < volumes.size(); ++i) {
      // Goes before each page but the first, so three pages have two form feeds and none trails.
      if (i > 0) out += "\f\n";
      out += lines_text(volume_lines(volumes[i].pages, options.book_d), style.degree);
    }
  } else if (format == Format::csv) {
    out += "lat,lha,";
    out += kPageCsvHeader;
    for (const VolumePages& v : volumes) {
      for (std::size_t i = 0; i < v.pages.size(); ++i) {
        // The latitude is a double in the header and is rounded to print as a whole degree; the
        // LHA keeps its fraction.
        const std::string prefix =
            std::to_string(std::lround(v.pages[i].header.lat)) + "," + number(v.lha) + ",";
        append_page_csv_rows(out, v.pages[i], options.dsd_columns, prefix);
      }
    }
  } else {
    // One volume is a bare object, several are an array, so a reader must expect either shape.
    Json json = volumes.size() == 1 ? volume_json(volumes.front(), options) : Json::array();
    if (volumes.size() > 1) {
      for (const VolumePages& v : volumes)
        json.push_back(volume_json(v, options));
    }
    out = json_document(json);
  }
  return out;
}

}  // namespace karvelo::cli
