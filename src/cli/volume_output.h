// `karvelo volume` as text, CSV and JSON: the latitudes' computed pages for
// each LHA, side by side in the text, and in CSV and JSON each latitude's
// page as `karvelo page` gives it.
#ifndef KARVELO_CLI_VOLUME_OUTPUT_H_
#define KARVELO_CLI_VOLUME_OUTPUT_H_

#include <ostream>
#include <string>
#include <vector>

#include "cli/output.h"
#include "core/page.h"

namespace karvelo::cli {

// One volume page: for one LHA, the request and the computed page of each
// latitude, in the order of the latitudes.
struct VolumePages {
  double lha = 0;  // as given
  std::vector<PageRequest> requests;
  std::vector<PageResult> pages;
};

// Given: the volume pages (one per LHA, at least one), the options every
//   latitude's page was asked with, the format and the text's degree sign.
// Returned: text: each page's lines (volume_lines), a form feed line
//   between pages; CSV: one header, then per page, latitude and printed
//   declination a row of `lat,lha,` and the page's CSV fields; JSON: for
//   one page {"lha": ..., "latitudes": [...]}, each latitude the object
//   `karvelo page --format json` prints for it, and for several an array
//   of those.
// The pages are written one by one, each page's record made as it is
// written.
void write_volume(std::ostream& out, const std::vector<VolumePages>& volumes,
                  const PageOptions& options, Format format, const TextStyle& style);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_VOLUME_OUTPUT_H_
