/*
 * Cuts fixed-column screen text into the input the page drawing takes. The page reader keeps the
 * first three lines whole and sorts the rest by how they begin; what matches no special form goes
 * to the row reader, which slices it with one trimming helper. A body line that cannot be read
 * makes the whole result nullopt, not a page with a gap.
 */
#include "page_text.h"

#include <cctype>

namespace karvelo::testing {
namespace {

// Columns 1 to 80 of a row, blanks dropped: [first, last] counted from 1.
std::string cell(const std::string& text, int first, int last) {
  // substr throws when it starts past the end, so a row that stops before this cell, as one
  // without dsd columns does, must read as blank here.
  if (static_cast<int>(text.size()) < first) return "";
  std::string s = text.substr(first - 1, last - first + 1);
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool starts_with(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

bool all_digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::optional<PageLine> page_row_from_text(const std::string& text) {
  PageLine line;
  PageRowCells& c = line.cells;
  // Each cell from the column after the one before it.
  c.dec = cell(text, 1, kDecColumns.last);
  // stoi throws where it finds no number, so the digits are checked first.
  if (!all_digits(c.dec) || static_cast<int>(text.size()) < kZColumns.last) return std::nullopt;
  line.dec = std::stoi(c.dec);
  // Starting right after the declination keeps a sign standing well left of the degrees, as in "-
  // 0 54.5".
  c.hc = cell(text, kDecColumns.last + 1, kHcColumns.last);
  c.d = cell(text, kHcColumns.last + 1, kDColumns.last);
  c.marker = cell(text, kMarkerColumns.first, kMarkerColumns.last);
  c.z = cell(text, kMarkerColumns.last + 1, kZColumns.last);
  c.dsd = cell(text, kDsdBarColumn + 1, kDsdColumns.last);
  c.cor30 = cell(text, kDsdColumns.last + 1, kCor30Columns.last);
  c.err30 = cell(text, kCor30Columns.last + 1, kErr30Columns.last);
  line.text = text;
  return line;
}

std::optional<PagePlotInput> page_plot_input_from_text(const std::vector<std::string>& lines) {
  if (lines.size() < 3) return std::nullopt;
  PagePlotInput page;
  page.header = lines[0];
  page.column_titles = {lines[1], lines[2]};
  page.dsd_columns = lines[1].find("dsd") != std::string::npos;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    const std::string& text = lines[i];
    // An empty line gives npos too, so it is skipped like one of blanks.
    if (text.find_first_not_of(' ') == std::string::npos || starts_with(text, "PRESS ")) continue;
    if (starts_with(text, "-----")) {
      page.lines.push_back({PageLineKind::crossing, 0, {}, text});
    } else if (starts_with(text, " LAT =")) {
      page.lines.push_back({PageLineKind::status, 0, {}, text});
    } else if (auto row = page_row_from_text(text)) {
      page.lines.push_back(*row);
    } else {
      return std::nullopt;
    }
  }
  return page;
}

}  // namespace karvelo::testing
