// The body of a table page: the column titles, one row per whole degree of
// declination from 0 to 90, the pause between rows, Escape, the silent skip
// below the horizon and the turn of a contrary-name page to same name.
#ifndef KARVELO_REDUCTION_TABLE_ROWS_H_
#define KARVELO_REDUCTION_TABLE_ROWS_H_

#include "console/console.h"
#include "reduction/solver.h"
#include "state/worksheet.h"

namespace karvelo {

// A latitude or declination of exactly 0 or 90 as the page and the single
// sight use it: 1.6666666851961054e-05 and 89.999984741210938 degrees.
double clamp_pole(double angle);

// Rows 2 and 3 of the page: the titles and their units; with the dsd
// columns when show_dsd_error is "ON".
void print_column_headers(Screen& screen, const Worksheet& ws);

// Prints the rows for ws.lat and ws.t_angle into the rows 4 to 23 viewport,
// then waits for Enter and leaves the whole screen cleared. Leaves ws.dec at
// the last declination solved, and after a crossing ws.lat, ws.t_angle,
// ws.lat_name and ws.name_relation at their same-name values.
void run_declination_rows(Console& console, Worksheet& ws);

// One row for ws.dec from its table entry.
void print_table_row(Screen& screen, const Worksheet& ws, const TableEntry& entry);

// Turns a contrary-name page to same name: the meridian angle becomes
// 180 - t, the crossing line is printed with the bell, and the status line
// is left standing in row 24.
void cross_to_same_name(Screen& screen, Worksheet& ws);

}  // namespace karvelo

#endif  // KARVELO_REDUCTION_TABLE_ROWS_H_
