// The time scales a result was computed on, as every command that computes
// a place reports them: Delta T and DUT1 in the JSON, and past the end of
// the leap-second table the line of text/time_scale_text.h among the
// result's lines.
#ifndef KARVELO_CLI_TIME_SCALE_NOTE_H_
#define KARVELO_CLI_TIME_SCALE_NOTE_H_

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "almanac/time.h"

namespace karvelo::cli {

// Adds "delta_t" and "dut1" (seconds) to `json`, and past the table's end
// "beyond_table": true and "uncertainty_s".
void put_time_scales(nlohmann::ordered_json& json, const almanac::Moment& m);

// Appends the time scale line to composed lines, where there is one.
void add_time_scale_line(std::vector<std::string>& lines, const almanac::Moment& m);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_TIME_SCALE_NOTE_H_
