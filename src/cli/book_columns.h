// The columns of a sight book: those `karvelo fix`, `run` and `compass`
// read (a sight or a bearing as the navigator wrote it down) and those it writes (each sight
// reduced, then the fix), each named once here. Code names a column by its enumerator, so a
// misspelt name does not compile; the tables hold the names in the order of the enumerators, as the
// static_asserts check.
#ifndef KARVELO_CLI_BOOK_COLUMNS_H_
#define KARVELO_CLI_BOOK_COLUMNS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/fields.h"
#include "cli/sight_book.h"

namespace karvelo::cli {

// The columns read, in any order and any case.
enum class InColumn {
  kind,  // "sight" (the default) or "fix", the fix row of our own CSV
  body,  // a sextant sight's body; a reduced sight's label
  time,
  hs,    // a sextant sight: the reading
  limb,  // and the row's own values in place of the command line's
  ie,
  ic,
  eye,
  temp,
  pressure,
  zd,  // how the row's time was kept (either kind)
  watch_error,
  gha,  // a reduced sight: the body's place and Ho
  dec,
  ho,
  ap_lat,  // an AP of the navigator's own (either kind)
  ap_lon,
  ap_from,  // "tables" where ap_lat and ap_lon are only the tables' choice
  compass,  // a bearing: the compass bearing of the body (karvelo compass)
  count
};

// The columns written, in this order, for each sight's row and the fix's.
enum class OutColumn {
  kind,
  body,
  time,
  ho,
  gha,
  dec,
  ap_lat,
  ap_lon,
  ap_from,
  hc,
  zn,
  intercept_nm,
  toward,
  residual_nm,
  dr_lat,
  dr_lon,
  lat,
  lon,
  rms_nm,
  major_nm,
  minor_nm,
  orientation,
  ho_text,
  gha_text,
  dec_text,
  ap_text,
  hc_text,
  zn_text,
  intercept_text,
  residual_text,
  position_text,
  rms_text,
  ellipse_text,
  count
};

template <typename Column>
struct ColumnName {
  Column column;
  const char* name;
};

inline constexpr ColumnName<InColumn> kInColumns[] = {
    {InColumn::kind, "kind"},       {InColumn::body, "body"},
    {InColumn::time, "time"},       {InColumn::hs, "hs"},
    {InColumn::limb, "limb"},       {InColumn::ie, "ie"},
    {InColumn::ic, "ic"},           {InColumn::eye, "eye"},
    {InColumn::temp, "temp"},       {InColumn::pressure, "pressure"},
    {InColumn::zd, "zd"},           {InColumn::watch_error, "watch_error"},
    {InColumn::gha, "gha"},         {InColumn::dec, "dec"},
    {InColumn::ho, "ho"},           {InColumn::ap_lat, "ap_lat"},
    {InColumn::ap_lon, "ap_lon"},   {InColumn::ap_from, "ap_from"},
    {InColumn::compass, "compass"},
};

inline constexpr ColumnName<OutColumn> kOutColumns[] = {
    {OutColumn::kind, "kind"},
    {OutColumn::body, "body"},
    {OutColumn::time, "time"},
    {OutColumn::ho, "ho"},
    {OutColumn::gha, "gha"},
    {OutColumn::dec, "dec"},
    {OutColumn::ap_lat, "ap_lat"},
    {OutColumn::ap_lon, "ap_lon"},
    {OutColumn::ap_from, "ap_from"},
    {OutColumn::hc, "hc"},
    {OutColumn::zn, "zn"},
    {OutColumn::intercept_nm, "intercept_nm"},
    {OutColumn::toward, "toward"},
    {OutColumn::residual_nm, "residual_nm"},
    {OutColumn::dr_lat, "dr_lat"},
    {OutColumn::dr_lon, "dr_lon"},
    {OutColumn::lat, "lat"},
    {OutColumn::lon, "lon"},
    {OutColumn::rms_nm, "rms_nm"},
    {OutColumn::major_nm, "major_nm"},
    {OutColumn::minor_nm, "minor_nm"},
    {OutColumn::orientation, "orientation"},
    {OutColumn::ho_text, "ho_text"},
    {OutColumn::gha_text, "gha_text"},
    {OutColumn::dec_text, "dec_text"},
    {OutColumn::ap_text, "ap_text"},
    {OutColumn::hc_text, "hc_text"},
    {OutColumn::zn_text, "zn_text"},
    {OutColumn::intercept_text, "intercept_text"},
    {OutColumn::residual_text, "residual_text"},
    {OutColumn::position_text, "position_text"},
    {OutColumn::rms_text, "rms_text"},
    {OutColumn::ellipse_text, "ellipse_text"},
};

template <typename Column, std::size_t N>
constexpr bool in_enum_order(const ColumnName<Column> (&table)[N]) {
  if (N != static_cast<std::size_t>(Column::count)) return false;
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<std::size_t>(table[i].column) != i) return false;
  return true;
}
static_assert(in_enum_order(kInColumns), "kInColumns: one name per InColumn, in order");
static_assert(in_enum_order(kOutColumns), "kOutColumns: one name per OutColumn, in order");

constexpr const char* column_name(InColumn c) {
  return kInColumns[static_cast<std::size_t>(c)].name;
}
constexpr const char* column_name(OutColumn c) {
  return kOutColumns[static_cast<std::size_t>(c)].name;
}

// The columns of a log (karvelo track) besides its rows' time, zd and
// watch_error: a new course or speed from the row's time, the distance
// log's reading (NM), a fix with where it came from, a current, a note.
enum class LogColumn {
  course,
  speed,
  log,
  fix_lat,
  fix_lon,
  fix_from,
  fix_major_nm,  // the fix's 95 % error ellipse, as karvelo fix gives it
  fix_minor_nm,
  fix_orientation,
  current_set,
  current_drift,
  note,
  count
};

inline constexpr ColumnName<LogColumn> kLogColumns[] = {
    {LogColumn::course, "course"},
    {LogColumn::speed, "speed"},
    {LogColumn::log, "log"},
    {LogColumn::fix_lat, "fix_lat"},
    {LogColumn::fix_lon, "fix_lon"},
    {LogColumn::fix_from, "fix_from"},
    {LogColumn::fix_major_nm, "fix_major_nm"},
    {LogColumn::fix_minor_nm, "fix_minor_nm"},
    {LogColumn::fix_orientation, "fix_orientation"},
    {LogColumn::current_set, "current_set"},
    {LogColumn::current_drift, "current_drift"},
    {LogColumn::note, "note"},
};
static_assert(in_enum_order(kLogColumns), "kLogColumns: one name per LogColumn, in order");

constexpr const char* column_name(LogColumn c) {
  return kLogColumns[static_cast<std::size_t>(c)].name;
}

// A log's record's cell of a column, or none where it gives none.
std::optional<std::string> book_cell(const SightRecord& r, LogColumn c);

// Given: a column name in lower case. Returned: whether a sight book's
//   rows are read by it.
bool is_in_column(std::string_view name);

// Given: a record of a sight book and a column.
// Returned: the record's cell of that column, or none where it gives none.
std::optional<std::string> book_cell(const SightRecord& r, InColumn c);

// Given: a record, a column its kind of sight needs, and what that kind
//   gives, for the message ("a sextant sight gives body, time and hs").
// Returned: the cell. Throws UsageError naming the column when it is missing.
const std::string& needed_cell(const SightRecord& r, InColumn c, std::string_view kind);

// One row of the fix's CSV and JSON: a value, or none, for every column
// written, each set by its column.
class OutRow {
 public:
  OutRow();
  void number(OutColumn c, std::optional<double> value);
  void text(OutColumn c, std::optional<std::string> value);
  void flag(OutColumn c, std::optional<bool> value);
  // The fields in the order of the columns.
  const std::vector<Field>& fields() const { return fields_; }
  // A column's text, empty where it has none.
  const std::string& text_of(OutColumn c) const;

 private:
  Field& at(OutColumn c) { return fields_[static_cast<std::size_t>(c)]; }
  std::vector<Field> fields_;
};

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_BOOK_COLUMNS_H_
