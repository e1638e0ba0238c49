// `karvelo lunar` (the prediction of lunar distances and their clearing)
// and the day's table of distances that `karvelo almanac --lunars` prints.
#ifndef KARVELO_CLI_LUNAR_COMMAND_H_
#define KARVELO_CLI_LUNAR_COMMAND_H_

#include <string>

#include "cli/output.h"

namespace karvelo::cli {

// Given: a date as typed (--lunars DATE), the format and the text style.
// Returned: the day's geocentric distances of the Moon from the bodies
//   suited to lunars, every three hours from 0 h UT, with the rate an hour
//   beside. Throws UsageError naming --lunars.
std::string lunar_table_output(const std::string& date, Format format, const TextStyle& style);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_LUNAR_COMMAND_H_
