/*
 * Reads a passage log from a file or standard input and works the passage from it. Each record
 * becomes a LogEntry, its cells checked on their own and against the others of the same row;
 * Passage::worked then judges the rows together. Both stages refuse with a UsageError that names
 * the source and, where one row is at fault, that row. The entries and their places are kept in
 * step, because a fault found in the passage comes back as an index.
 */
#include "cli/passage_log.h"

#include "cli/book_columns.h"
#include "cli/sight_args.h"
#include "cli/sight_book.h"
#include "cli/usage_error.h"
#include "text/characters.h"

namespace karvelo::cli {
namespace {

// Also reads the ellipse's orientation and the current's set, so a change here alters what those
// columns accept.
constexpr AngleKind kCourse{"a course", 360, "", false, "045"};

// The clock's columns a log's row may give, besides its own.
constexpr InColumn kClockColumns[] = {InColumn::time, InColumn::zd, InColumn::watch_error};

// Lists the clock's columns, then the log's own, for the refusal of an unknown column. The second
// loop puts a comma before every name, which relies on kClockColumns not being empty.
std::string log_column_list() {
  std::string out;
  for (const InColumn c : kClockColumns)
    out += (out.empty() ? "" : ", ") + std::string(column_name(c));
  for (const auto& c : kLogColumns)
    out += ", " + std::string(c.name);
  return out;
}

// Tests against the same two tables that log_column_list prints, so the refusal's list and the
// names accepted cannot drift apart.
bool is_log_column(const std::string& name) {
  for (const InColumn c : kClockColumns)
    if (name == column_name(c)) return true;
  for (const auto& c : kLogColumns)
    if (name == c.name) return true;
  return false;
}

// A log's quantities share the lower bound 0; each caller sets only the upper one.
double quantity(const std::string& text, const char* column, double high, const char* what,
                const char* example) {
  return parse_quantity(text, column, 0, high, what, example);
}

// One row of the log, or a refusal naming its column.
// A cell of words (fix_from, note), written out again in the CSV, the
// JSON (which is UTF-8) and the chart: UTF-8, as a sight book's labels.
const std::string& text_cell(const std::string& value, const char* column) {
  if (!valid_utf8(value))
    throw UsageError(std::string(column) +
                     ": not valid UTF-8; the log's words are text in UTF-8 "
                     "(or plain ASCII)");
  return value;
}

// Reads one row. `first` is shared by all the calls for a log: the first row read sets it and
// later rows leave it as it is.
LogEntry log_entry(const SightRecord& r, const TimeKeeping& defaults, const ParseContext& c,
                   std::optional<almanac::Moment>& first) {
  // Column names are checked before any cell is read, so a misspelt column is reported as such and
  // not silently ignored.
  for (const auto& cell : r.cells) {
    if (!is_log_column(cell.first))
      throw UsageError("column '" + control_escaped(cell.first) +
                       "': not a column of a log; expected " + log_column_list());
  }
  // A fresh copy of the defaults for each row: a zd or watch_error cell corrects its own row's
  // time and does not carry on to the next.
  TimeKeeping keeping = defaults;
  if (const auto zd = book_cell(r, InColumn::zd))
    keeping.zd_minutes = parse_zone_description(*zd, "zd");
  if (const auto we = book_cell(r, InColumn::watch_error))
    keeping.watch_error_s = parse_watch_error(*we, "watch_error");
  LogEntry e;
  const almanac::Moment m = kept_moment(
      needed_cell(r, InColumn::time, "every row of a log gives its time"), keeping, 0, "time");
  // First in the order of the records, whether or not its time is the earliest.
  if (!first) first = m;
  e.time = seconds_of(m);
  // A missing course, speed or log reading is no error here, since a leg may take its course from
  // an earlier row or its speed from the log readings at both ends. Passage::worked reports a leg
  // left without one.
  if (const auto v = book_cell(r, LogColumn::course))
    e.course = c.angle(*v, kCourse, "course").degrees;
  if (const auto v = book_cell(r, LogColumn::speed))
    e.speed = quantity(*v, "speed", 100, "a speed in knots", "6.5");
  if (const auto v = book_cell(r, LogColumn::log))
    e.log_nm = quantity(*v, "log", 1e7, "the log's reading in NM", "1234.5");
  const auto lat = book_cell(r, LogColumn::fix_lat), lon = book_cell(r, LogColumn::fix_lon);
  // The message names the half that was given: fix_lat alone is refused as "fix_lat: a fix gives
  // fix_lat and fix_lon together".
  if (lat.has_value() != lon.has_value())
    throw UsageError(std::string(lat ? "fix_lat" : "fix_lon") +
                     ": a fix gives fix_lat and fix_lon together");
  if (lat)
    e.fix = GeoPoint{c.signed_angle(*lat, kLatitude, "fix_lat"),
                     c.signed_angle(*lon, kLongitude, "fix_lon")};
  const auto major = book_cell(r, LogColumn::fix_major_nm);
  const auto minor = book_cell(r, LogColumn::fix_minor_nm);
  const auto orientation = book_cell(r, LogColumn::fix_orientation);
  // An ellipse needs all three cells, and the message names the first one missing in the order
  // major, minor, orientation. With 2.7 and 045 given but no minor axis, it starts "fix_minor_nm:
  // missing".
  if (major || minor || orientation) {
    if (!major || !minor || !orientation)
      throw UsageError(std::string(!major   ? "fix_major_nm"
                                   : !minor ? "fix_minor_nm"
                                            : "fix_orientation") +
                       ": missing; an error ellipse gives fix_major_nm, fix_minor_nm and "
                       "fix_orientation together");
    // An ellipse describes the error of a fix, so it needs one in its own row; the fix must
    // therefore be read before this.
    if (!e.fix) throw UsageError("fix_major_nm: a row without fix_lat and fix_lon");
    ErrorEllipse el;
    el.major_nm = quantity(*major, "fix_major_nm", 1000, "a semi-axis in NM", "2.7");
    el.minor_nm = quantity(*minor, "fix_minor_nm", 1000, "a semi-axis in NM", "1.8");
    el.orientation = c.angle(*orientation, kCourse, "fix_orientation").degrees;
    e.ellipse = el;
  }
  if (const auto v = book_cell(r, LogColumn::fix_from)) {
    if (!e.fix) throw UsageError("fix_from '" + *v + "': a row without fix_lat and fix_lon");
    e.fix_from = text_cell(*v, "fix_from");
  }
  const auto set = book_cell(r, LogColumn::current_set);
  const auto drift = book_cell(r, LogColumn::current_drift);
  if (set.has_value() != drift.has_value())
    throw UsageError(std::string(set ? "current_set" : "current_drift") +
                     ": a current gives current_set and current_drift together");
  // Testing set alone is enough, as the check above has made sure that drift is there too.
  if (set) {
    e.current_set = c.angle(*set, kCourse, "current_set").degrees;
    e.current_drift = quantity(*drift, "current_drift", 20, "a drift in knots", "0.8");
  }
  if (const auto v = book_cell(r, LogColumn::note)) e.note = text_cell(*v, "note");
  return e;
}

// Called only for a passage that is not ok. The pole's wording here serves when the passage gives
// no PoleReached; otherwise pole_text says it with more detail.
std::string fault_text(PassageFault f) {
  switch (f) {
    case PassageFault::none:
      return "";
    case PassageFault::no_position:
      return "no row gives a position (fix_lat, fix_lon) for the DR to start from";
    case PassageFault::no_course:
      return "the leg from this row has no course (give course here or on an earlier row)";
    case PassageFault::no_speed:
      return "the leg from this row has no speed (give speed, or log readings at both ends)";
    case PassageFault::log_backwards:
      return "log: the reading is less than the one before it";
    case PassageFault::current_half:
      return "a current gives current_set and current_drift together";
    case PassageFault::same_time_fixes:
      return "two fixes at one time in different places";
    case PassageFault::reaches_pole:
      return "the DR of the leg from this row reaches a pole";
  }
  return "";
}

}  // namespace

std::string pole_text(const PoleReached& pole, const Clock& clock) {
  std::string text =
      std::string(pole.dr ? "the DR"
                          : "a position moved with the vessel (an AP, a line of position)") +
      " reaches the " + (pole.north ? "North" : "South") + " Pole";
  // The time is optional; without it the sentence simply leaves the moment out.
  if (pole.time) text += " at " + clock.text(*pole.time);
  return text + "; a rhumb line cannot be sailed across a pole";
}

PassageLog read_passage_log(const std::string& path, const std::string& argument,
                            const TimeKeeping& keeping, const ParseContext& context) {
  const bool from_stdin = path == "-";
  const std::string source = from_stdin ? "standard input" : argument + " '" + path + "'";
  std::vector<LogEntry> entries;
  std::vector<std::string> where;
  std::optional<almanac::Moment> first_moment;
  {
    // The text lives only in this block, so a long log's text is freed before the passage is
    // worked.
    const std::string text = from_stdin ? context.read_stdin() : read_book_file(path, source);
    const auto take = [&](SightRecord&& r) {
      // The reader names a JSON book's objects as sights; a log's are entries.
      if (r.where.rfind("sight ", 0) == 0) r.where = "entry " + r.where.substr(6);
      // log_entry's messages start with the column, and the source and row are put before them
      // here, giving "--log 'trip.csv' row 3: fix_lat: ...". The place was renamed above so that
      // this message already says "entry" for a JSON log.
      try {
        entries.push_back(log_entry(r, keeping, context, first_moment));
      } catch (const UsageError& e) {
        throw UsageError(source + " " + r.where + ": " + e.what());
      }
      where.push_back(std::move(r.where));
    };
    for_each_sight_record(text, source,
                          {[&](std::size_t n) {
                             // The reader passes the number of records, which is used only to
                             // reserve room.
                             entries.reserve(n);
                             where.reserve(n);
                           },
                           take});
  }
  // Must come before first_moment is read below: an entry exists only if log_entry returned, and
  // by then it has set the moment.
  if (entries.empty()) throw UsageError(source + ": no rows");
  PassageLog log{Passage::worked(entries), std::move(where), *first_moment};
  const Passage& p = log.passage;
  if (!p.ok()) {
    // Having no position is a fault of the whole log, so no row is named. For other faults
    // fault_entry is an index into the entries, and `where` holds the place of the same row at
    // that index.
    const std::string row =
        p.fault() == PassageFault::no_position ? "" : " " + log.where[p.fault_entry()];
    if (p.pole_reached())
      throw UsageError(source + row + ": " + pole_text(*p.pole_reached(), log.clock()));
    throw UsageError(source + row + ": " + fault_text(p.fault()));
  }
  return log;
}

}  // namespace karvelo::cli
