// A table page read back off its screen lines into the drawing's input, so
// tests can hold the page the program builds from its result against the
// page the screen shows.
#ifndef KARVELO_TESTS_PAGE_TEXT_H_
#define KARVELO_TESTS_PAGE_TEXT_H_

#include <optional>
#include <string>
#include <vector>

#include "draw/page_plot.h"

namespace karvelo::testing {

// One row as the table page prints it (" 15   49 18.2  +29.9   103.6 ...")
// cut into its cells by the screen's columns; nullopt when the line is not
// a row (no declination in columns 1 to 3).
std::optional<PageLine> page_row_from_text(const std::string& text);

// The page from its screen lines in order: the header, the two title rows,
// then the body. In the body a line beginning with "-----" is the crossing
// line, one beginning with " LAT =" the status line, a blank line or the
// closing "PRESS ENTER ..." is skipped, and every other line must be a row.
// nullopt when one is not, or when there are fewer than three lines.
std::optional<PagePlotInput> page_plot_input_from_text(const std::vector<std::string>& lines);

}  // namespace karvelo::testing

#endif  // KARVELO_TESTS_PAGE_TEXT_H_
