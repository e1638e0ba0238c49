// The line every result past the end of the leap-second table carries: the
// Delta T and UT1 - UTC it was computed with, their uncertainty, and what
// that makes in GHA and in the Moon's place.
#ifndef KARVELO_TEXT_TIME_SCALE_TEXT_H_
#define KARVELO_TEXT_TIME_SCALE_TEXT_H_

#include <optional>
#include <string>

#include "almanac/time.h"
#include "text/record.h"

namespace karvelo {

// Given: a moment. Returned: past the table's end one line saying so, with
//   Delta T, UT1 - UTC and their uncertainty, and what that uncertainty
//   makes in GHA (15.04" a second) and in the Moon's place among the stars
//   (0.55" a second, where a leap second not yet announced would land);
//   nothing before the table's end.
std::optional<std::string> time_scale_line(const almanac::Moment& m);

// Adds to a record the scales its places were computed on: "delta_t" and
// "dut1" in seconds for the JSON (where the record has none of that name),
// and past the table's end "beyond_table" and "uncertainty_s", before its
// "lines"; and the line above to its display lines (and to "lines").
void add_time_scales(Record& record, const almanac::Moment& m);

// The fields alone, put before the "lines" of `fields` (or at their end):
// for the outputs whose lines are composed elsewhere.
void insert_time_scale_fields(std::vector<Field>& fields, const almanac::Moment& m);

}  // namespace karvelo

#endif  // KARVELO_TEXT_TIME_SCALE_TEXT_H_
