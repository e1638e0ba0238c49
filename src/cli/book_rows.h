// The one reader of a sight book's rows, for every command that reads a
// book (fix, run, compass): each record read once into one typed row, with
// every per-row column honoured (zd and watch_error for its time; limb, ie
// or ic, eye, temp and pressure over the command line's; ap_lat and
// ap_lon), or refused by name where the command cannot use it.
#ifndef KARVELO_CLI_BOOK_ROWS_H_
#define KARVELO_CLI_BOOK_ROWS_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "almanac/bodies.h"
#include "almanac/time.h"
#include "altitude/altitude.h"
#include "cli/faults.h"
#include "cli/sight_book.h"
#include "cli/time_args.h"
#include "core/geo_point.h"

namespace karvelo::cli {

// What a row is: a sextant sight (body, time, hs), a reduced one (time,
// gha, dec and ho; or body, time and ho), or a compass bearing (body, time,
// compass).
enum class RowKind { sextant, reduced, bearing };

// The row's own values in place of the command line's, empty where it
// gives none.
struct RowOverrides {
  std::optional<Limb> limb;
  std::optional<double> index_error;  // minutes, as IE: from ie, or -ic
  std::optional<double> eye_height_m;
  std::optional<double> temperature_c;
  std::optional<double> pressure_hpa;
};

// A row of the book, its values parsed.
struct BookRow {
  RowKind kind = RowKind::sextant;
  std::string where;                  // "row 3", "sight 2"
  almanac::Moment moment;             // kept with the row's own zd and watch_error
  std::optional<almanac::Body> body;  // a sextant sight's or a bearing's; a reduced
                                      //   sight's without gha and dec
  std::string label;                  // a reduced sight's label as given
  SightArguments arguments;           // the row's own arguments, for the messages
  double hs = 0;
  double gha = 0, dec = 0, ho = 0;  // a reduced sight's (gha and dec unless `body`)
  std::optional<double> dec_min;    // the minutes of a typed dec, as intercept takes them
  double compass = 0;               // a bearing's
  RowOverrides overrides;
  std::optional<GeoPoint> ap;  // an AP of the navigator's own
};

// The command line's part in every row: the sextant's and the weather's
// defaults, how the times were kept, and the options as a fault names them.
struct BookDefaults {
  AltitudeRequest altitude;
  TimeKeeping keeping;
  SightArguments given;
};

// What a command takes from a book: the kinds of row, and whether it uses
// a reduced sight's gha and dec, an AP of the navigator's own, and a limb.
// A column it cannot use is refused by name, never passed over. The
// sextant's and the weather's columns (ie or ic, eye, temp, pressure) every
// command takes as it takes the options they stand for.
struct BookUse {
  const char* command = "fix";  // as the refusal names it: "karvelo run"
  bool sights = true;           // sextant and reduced rows
  bool bearings = false;        // compass rows
  bool places = true;           // gha and dec of a reduced sight
  bool ap = true;               // ap_lat, ap_lon, ap_from
  bool limb = true;
};

// Given: a record of a book, the command line's defaults, the use and the
//   locale's degree sign.
// Returned: the row; none for the fix row of the fix's own CSV (kind fix).
//   Throws UsageError naming the column at fault (without the record's
//   place: the caller adds it).
std::optional<BookRow> book_row(const SightRecord& r, const BookDefaults& defaults,
                                const BookUse& use, std::string_view local_degree);

// Given: the book's text, the argument it came from ("SIGHTS 'b.csv'"),
//   the defaults, the use, the degree sign, and what takes the rows.
// Returned: nothing; each record goes to `take` as its row as soon as it
//   is read (see for_each_sight_record), `expect` first with the room to
//   reserve. Throws UsageError naming the argument and the record: a
//   header that names no known column (a book split by tabs or
//   semicolons), then each row's own fault.
void for_each_book_row(std::string_view text, const std::string& source,
                       const BookDefaults& defaults, const BookUse& use,
                       std::string_view local_degree,
                       const std::function<void(std::size_t)>& expect,
                       const std::function<void(BookRow&&)>& take);

// Given: a sextant row and the command line's altitude request.
// Returned: the request with the row's reading and its own values over the
//   command line's.
AltitudeRequest row_altitude(const BookRow& row, const AltitudeRequest& defaults);

// Given: a bearing's row and the command line's altitude request.
// Returned: the conditions its amplitude is judged in, the row's own over
//   the command line's.
AltitudeRequest row_conditions(const BookRow& row, const AltitudeRequest& defaults);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_BOOK_ROWS_H_
