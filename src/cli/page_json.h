// The page's JSON object, shared by `karvelo page` and `karvelo volume`,
// whose latitudes are each the object the page command prints.
#ifndef KARVELO_CLI_PAGE_JSON_H_
#define KARVELO_CLI_PAGE_JSON_H_

#include <nlohmann/json.hpp>

#include "cli/output.h"
#include "core/page.h"

namespace karvelo::cli {

// Given: the computed page, the request it was computed from, and the
//   options the text follows.
// Returned: the object `karvelo page --format json` prints: the inputs, the
//   header, every printed row with its numbers and text, the skipped
//   declinations, the crossing and the text lines.
nlohmann::ordered_json page_json(const PageResult& page, const PageRequest& request,
                                 const PageOptions& options);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_PAGE_JSON_H_
