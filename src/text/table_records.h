// The records of the table's results (text/record.h): a page, a sight
// reduced by the tables, an intercept and a correction, each walked once
// into the fields its CSV and JSON show and the lines its text shows.
#ifndef KARVELO_TEXT_TABLE_RECORDS_H_
#define KARVELO_TEXT_TABLE_RECORDS_H_

#include <optional>
#include <vector>

#include "core/correction.h"
#include "core/intercept.h"
#include "core/page.h"
#include "text/page_lines.h"
#include "text/record.h"

namespace karvelo {

// Given: a computed page, the request as entered and how it is shown.
// Returned: the page's record: "command", the inputs, the header, "rows"
//   (each printed row a group, shown in the JSON and a row each of the
//   CSV), the skipped declinations, the crossing (null where the page has
//   none) and the lines.
Record page_record(const PageResult& page, const PageRequest& request,
                   const PageTextOptions& options);

// Given: a printed row of a page, its line, and the formats to show it in
//   (Field::kCsvView, kJsonView or both). Returned: its fields for those
//   formats (the JSON's rows, the CSV's); with no row, the names alone.
std::vector<Field> page_row_fields(const PageRow& row, const PageLine& line,
                                   const PageLine& csv_line,
                                   unsigned char views = Field::kEveryView);

Record sight_record(const SightResult& sight);

// The intercept signed Hc - Ho: negative toward the body ("intercept" in
// degrees, "intercept_nm" in miles). With a given AP the table's fields
// are absent: the Hc and Z are exact at the AP, from the real declination.
Record intercept_record(const InterceptResult& result);

// A correction, with the corrected Hc when one was given.
Record correction_record(const CorrectionResult& result, std::optional<double> hc,
                         double corrected);

}  // namespace karvelo

#endif  // KARVELO_TEXT_TABLE_RECORDS_H_
