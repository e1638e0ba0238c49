// The lines of the table page and of the single sight, composed once from
// their results. The screen shows them (table_page.cc, table_rows.cc) and
// the command line prints them; each is the text of one screen line, the
// degree sign as the screen's kDegreeSign byte.
#ifndef KARVELO_REDUCTION_PAGE_LINES_H_
#define KARVELO_REDUCTION_PAGE_LINES_H_

#include <string>
#include <vector>

#include "reduction/page.h"

namespace karvelo {

// Row 1 of a table page: " LAT = 31°00',  LHA =  41°00', 319°00',  SAME NAME".
std::string page_header_line(const PageHeader& header);
// Rows 2 and 3: the column titles and their units; with the dsd columns when
// `dsd_columns` is set.
std::string column_titles_line(bool dsd_columns);
std::string column_units_line(bool dsd_columns);
// One row: " 15   49 18.2  +29.9   103.6".
std::string table_row_line(const PageRow& row, bool dsd_columns);
// The line where a contrary-name page turns to same name.
std::string crossing_line();
// The status line left standing below the rows after the crossing.
std::string crossing_status_line(const PageCrossing& crossing);

// Row 1 of the single sight's screen, and the Hc, Z and Zn lines below.
std::string sight_header_line(const SightResult& sight);
std::vector<std::string> sight_result_lines(const SightResult& sight);

}  // namespace karvelo

#endif  // KARVELO_REDUCTION_PAGE_LINES_H_
