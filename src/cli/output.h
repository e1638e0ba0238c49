// The command line's renderings of the computed results: text (the lines
// of the interactive screens), CSV (RFC 4180: a header row, then one row
// per printed declination or one row of named fields) and JSON (one object
// with the inputs, every number and the displayed strings). Numbers are
// written in plain decimal with the fewest digits that read back as the
// same double; CSV and JSON write the degree sign as UTF-8.
#ifndef KARVELO_CLI_OUTPUT_H_
#define KARVELO_CLI_OUTPUT_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/correction.h"
#include "core/intercept.h"
#include "core/page.h"

namespace karvelo::cli {

enum class Format { text, csv, json };

// How a text line shows the degree sign: "°" in UTF-8, the locale's own
// byte, or a plain "o".
struct TextStyle {
  std::string degree = "\u00B0";
};

// The inputs of a page as the command line took them, for the output.
struct PageOptions {
  bool dsd_columns = false;
  bool book_d = false;  // the text's d cells show the book's d (row.d_book)
};

std::string page_output(const PageResult& page, const PageRequest& request,
                        const PageOptions& options, Format format, const TextStyle& style);
std::string sight_output(const SightResult& sight, Format format, const TextStyle& style);
std::string intercept_output(const InterceptResult& result, Format format, const TextStyle& style);

// A correction, with the corrected Hc when one was given.
struct CorrectionOutput {
  CorrectionResult result;
  bool has_hc = false;
  double hc = 0;
  double corrected = 0;
};
std::string correction_output(const CorrectionOutput& c, Format format, const TextStyle& style);

// The page's CSV alone, into `out` (the part the benchmark measures).
void append_page_csv(std::string& out, const PageResult& page, bool dsd_columns);

// The CSV's header row, and its rows, each row begun with `prefix` (the
// volume's leading fields, or nothing).
std::string page_csv_header_row();
void append_page_csv_rows(std::string& out, const PageResult& page, bool dsd_columns,
                          std::string_view prefix = {});

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_OUTPUT_H_
