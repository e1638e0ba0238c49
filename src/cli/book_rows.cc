/*
 * Turns the records of a sight book into typed rows and hands them to the caller one at a time.
 * for_each_book_row checks the header and passes each record to book_row, which skips summary
 * rows, refuses columns the command cannot use, and picks the bearing, reduced or sextant reader
 * from the use and the cells present. Sextant and bearing rows keep their own conditions apart as
 * overrides, which row_altitude and row_conditions later lay over the command line's request. A
 * fault inside a row is thrown with the column's name alone, and for_each_book_row adds the source
 * and the record's place.
 */
#include "cli/book_rows.h"

#include <algorithm>
#include <cctype>

#include "cli/almanac_command.h"
#include "cli/angle_arg.h"
#include "cli/book_columns.h"
#include "cli/sight_args.h"
#include "cli/usage_error.h"
#include "text/characters.h"

namespace karvelo::cli {
namespace {

constexpr AngleKind kCompassBearing{"a compass bearing", 360, "", false, "047"};

// A column's name as a message shows it: control characters (a UTF-16
// book's zero bytes) escaped, and every byte past ASCII too where the name
// is not UTF-8.
std::string shown_name(const std::string& name) {
  // Control bytes are escaped first, so only bytes past ASCII can fail the UTF-8 test. A lone byte
  // B0 fails it and is shown as \xb0.
  const std::string escaped = control_escaped(name);
  if (valid_utf8(escaped)) return escaped;
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char ch : escaped) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

// The cast matters: std::tolower is undefined for a negative char, which a byte past ASCII may be.
std::string lower_word(std::string_view text) {
  std::string out;
  for (const char ch : text)
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

bool has(const SightRecord& r, InColumn c) {
  return r.cells.count(column_name(c)) > 0;
}

// The row's time as it was kept: its own zd and watch_error where it gives
// them, else the command line's.
almanac::Moment row_moment(const SightRecord& r, const TimeKeeping& line, const char* kind) {
  const TimeKeeping keeping =
      row_keeping(line, book_cell(r, InColumn::zd), book_cell(r, InColumn::watch_error));
  return kept_moment(needed_cell(r, InColumn::time, kind), keeping, 0, "time");
}

// The row's own assumed position: its ap_lat and ap_lon, given together,
// unless its ap_from says the tables chose them (as the fix's own CSV and
// JSON say of every AP they did not take from the book).
std::optional<GeoPoint> row_ap(const SightRecord& r, std::string_view local_degree) {
  const auto lat = book_cell(r, InColumn::ap_lat);
  const auto lon = book_cell(r, InColumn::ap_lon);
  const auto from = book_cell(r, InColumn::ap_from);
  // Half a pair is refused before ap_from is looked at, even on a row marked tables. From here on,
  // lat having a value means lon has one too.
  if (lat.has_value() != lon.has_value()) {
    const char* missing = lat ? "ap_lon" : "ap_lat";
    const char* present = lat ? "ap_lat" : "ap_lon";
    throw UsageError(std::string(missing) + ": missing; " + present + " '" + (lat ? *lat : *lon) +
                     "' is given, and an assumed position gives both ap_lat and ap_lon");
  }
  if (from) {
    const std::string word = lower_word(*from);
    // The tables' choice is dropped before its coordinates are parsed. Coordinates without an
    // ap_from count as given.
    if (word == "tables") return std::nullopt;
    if (word != "given") throw UsageError("ap_from '" + *from + "': expected tables or given");
    if (!lat) throw UsageError("ap_from '" + *from + "': expected the AP in ap_lat and ap_lon");
  }
  if (!lat) return std::nullopt;
  const AngleArg ap_lat = parse_angle(*lat, kLatitude, "ap_lat", local_degree);
  const AngleArg ap_lon = parse_angle(*lon, kLongitude, "ap_lon", local_degree);
  // parse_angle returns a magnitude with the sign apart, so 65:50W arrives as 65.833 with negative
  // set and becomes -65.833. South and west are negative.
  return GeoPoint{ap_lat.negative ? -ap_lat.degrees : ap_lat.degrees,
                  ap_lon.negative ? -ap_lon.degrees : ap_lon.degrees};
}

// The sextant's and the weather's columns of a row, over the command line's.
RowOverrides row_overrides(const SightRecord& r) {
  RowOverrides o;
  if (const auto limb = book_cell(r, InColumn::limb)) o.limb = parse_limb(*limb, "limb");
  const auto ie = book_cell(r, InColumn::ie);
  const auto ic = book_cell(r, InColumn::ic);
  // Both cells state the same quantity with opposite signs, so neither is allowed to win over the
  // other.
  if (ie && ic)
    throw UsageError("ic '" + *ic + "': given with ie '" + *ie +
                     "'; expected one of them (IC = -IE)");
  if (ie) o.index_error = parse_index_error(*ie, "ie");
  if (ic) {
    const double correction = parse_index_correction(*ic, "ic");
    // An ic of 1.2 is stored as an index error of -1.2. Zero is handled apart because negating it
    // would give a negative zero.
    o.index_error = correction == 0 ? 0 : -correction;
  }
  if (const auto eye = book_cell(r, InColumn::eye)) o.eye_height_m = parse_eye(*eye, "eye");
  if (const auto t = book_cell(r, InColumn::temp)) o.temperature_c = parse_temperature(*t, "temp");
  if (const auto p = book_cell(r, InColumn::pressure))
    o.pressure_hpa = parse_pressure(*p, "pressure");
  return o;
}

// A column the command cannot use, refused by name rather than passed over.
void refuse_unused(const SightRecord& r, const BookUse& use) {
  // Throws at the first cell present, so the order of the calls below decides which column is
  // named when several are unusable.
  const auto refuse = [&](InColumn c, const char* why) {
    if (const auto cell = book_cell(r, c))
      throw UsageError(std::string(column_name(c)) + " '" + *cell + "': karvelo " + use.command +
                       " cannot use it; " + why);
  };
  if (!use.places) {
    refuse(InColumn::gha, "a sight gives body, time and hs (or ho); gha and dec are karvelo fix's");
    refuse(InColumn::dec, "a sight gives body, time and hs (or ho); gha and dec are karvelo fix's");
  }
  if (!use.ap) {
    const char* why = "the sights are judged at the DR; an AP of your own is karvelo fix's";
    refuse(InColumn::ap_lat, why);
    refuse(InColumn::ap_lon, why);
    refuse(InColumn::ap_from, why);
  }
  if (!use.sights) {
    const char* why = "a bearing gives body, time and compass";
    refuse(InColumn::hs, why);
    refuse(InColumn::ho, why);
  }
  if (!use.sextant) {
    const char* why = "a bearing has no sextant reading to correct";
    refuse(InColumn::ie, why);
    refuse(InColumn::ic, why);
  }
  if (!use.limb) refuse(InColumn::limb, "its bearings are of the body's centre");
  if (!use.bearings) refuse(InColumn::compass, "a compass bearing is karvelo compass's");
}

BookRow reduced_row(const SightRecord& r, const BookDefaults& defaults, const BookUse& use,
                    std::string_view local_degree) {
  const char* kind = use.places
                         ? "a reduced sight gives time, gha, dec and ho (or body, time and ho)"
                         : "a sight gives body, time and hs (or ho, already corrected)";
  BookRow row;
  row.kind = RowKind::reduced;
  row.arguments = row_arguments(r, defaults.given);
  // Where places is off, refuse_unused has already thrown on any gha or dec, so with a body
  // present the almanac branch below is certain.
  if (!use.places) needed_cell(r, InColumn::body, kind);
  row.moment = row_moment(r, defaults.keeping, kind);
  row.label = book_cell(r, InColumn::body).value_or("");
  // The label goes into every view: each of them stays valid UTF-8.
  if (!valid_utf8(row.label))
    throw UsageError("body: not valid UTF-8; a label is text in UTF-8 (or plain ASCII)");
  // The almanac branch needs both gha and dec absent and a body named. One of the two alone goes
  // to the other branch, where needed_cell names its missing partner; with no body either, gha is
  // the one reported.
  if (!has(r, InColumn::gha) && !has(r, InColumn::dec) && has(r, InColumn::body)) {
    // Ho at a time, as a sight is worked from the almanac: the body's GHA
    // and Dec for that moment.
    row.body = body_of(row.label, "body");
    if (!correction_class(*row.body))
      throw UsageError(sight_fault_text(BodySightFault::not_observable, AltitudeFault::none,
                                        almanac::body_name(*row.body), row.arguments));
  } else {
    // In this branch row.body stays empty, and the body cell serves only as the label.
    row.gha =
        parse_angle(needed_cell(r, InColumn::gha, kind), kHourAngle, "gha", local_degree).degrees;
    const AngleArg dec =
        parse_angle(needed_cell(r, InColumn::dec, kind), kDeclination, "dec", local_degree);
    // For 15:22S dec becomes -15.367, while dec_min keeps the 22 without the sign.
    row.dec = dec.negative ? -dec.degrees : dec.degrees;
    row.dec_min = dec.minutes;
  }
  // Ho may be negative: -0:30 arrives as 0.5 with negative set and becomes -0.5, a sign that whole
  // degrees of zero could not carry.
  const AngleArg ho =
      parse_angle(needed_cell(r, InColumn::ho, kind), kAltitude, "ho", local_degree);
  row.ho = ho.negative ? -ho.degrees : ho.degrees;
  return row;
}

BookRow sextant_row(const SightRecord& r, const BookDefaults& defaults, const BookUse& use,
                    std::string_view local_degree) {
  const char* kind = use.places ? "a sextant sight gives body, time and hs"
                                : "a sight gives body, time and hs (or ho, already corrected)";
  BookRow row;
  row.arguments = row_arguments(r, defaults.given);
  row.body = body_of(needed_cell(r, InColumn::body, kind), "body");
  // The correction class is tested here only where places is off; otherwise the body is passed on
  // as parsed.
  if (!use.places && !correction_class(*row.body))
    throw UsageError(sight_fault_text(BodySightFault::not_observable, AltitudeFault::none,
                                      almanac::body_name(*row.body), row.arguments));
  row.moment = row_moment(r, defaults.keeping, kind);
  // The reading and the row's overrides are stored separately; row_altitude brings them together
  // in a request.
  row.hs = parse_sextant_reading(needed_cell(r, InColumn::hs, kind), "hs", local_degree);
  row.overrides = row_overrides(r);
  return row;
}

BookRow bearing_row(const SightRecord& r, const BookDefaults& defaults,
                    std::string_view local_degree) {
  const char* kind = "a bearing gives body, time and compass";
  BookRow row;
  row.kind = RowKind::bearing;
  row.arguments = row_arguments(r, defaults.given);
  row.body = body_of(needed_cell(r, InColumn::body, kind), "body");
  row.moment = row_moment(r, defaults.keeping, kind);
  // The magnitude is the whole value here, since kCompassBearing allows neither a sign nor a name
  // letter.
  row.compass =
      parse_angle(needed_cell(r, InColumn::compass, kind), kCompassBearing, "compass", local_degree)
          .degrees;
  row.overrides = row_overrides(r);
  return row;
}

// Only values that are present are written. A zero typed in the row is present and replaces the
// default, whereas an absent cell leaves it alone.
void apply(const RowOverrides& o, AltitudeRequest& q) {
  if (o.limb) q.limb = *o.limb;
  if (o.index_error) q.index_error = *o.index_error;
  if (o.eye_height_m) q.eye_height_m = *o.eye_height_m;
  if (o.temperature_c) q.temperature_c = *o.temperature_c;
  if (o.pressure_hpa) q.pressure_hpa = *o.pressure_hpa;
}

}  // namespace

std::optional<BookRow> book_row(const SightRecord& r, const BookDefaults& defaults,
                                const BookUse& use, std::string_view local_degree) {
  // A row of the command's own CSV read back: its sights (or bearings),
  // and the rows it adds after them (the fix, a run's best, the mean) passed.
  const std::optional<std::string> kind = book_cell(r, InColumn::kind);
  const char* row_kind = use.sights ? "sight" : "bearing";
  const std::string kind_word = kind ? lower_word(*kind) : row_kind;
  // These rows return before refuse_unused and the readers, so their columns are never checked. A
  // fix row is passed over for every command, best only where sights are read and mean only where
  // bearings are.
  if (kind_word == "fix" || (use.sights && kind_word == "best") ||
      (use.bearings && kind_word == "mean"))
    return std::nullopt;
  // A row without a kind takes row_kind itself, so when the words differ, kind holds a value to
  // quote.
  if (kind_word != row_kind)
    throw UsageError("kind '" + *kind + "': expected " + row_kind + " or " +
                     (use.bearings ? "mean"
                      : use.places ? "fix"
                                   : "best"));
  // Runs ahead of the readers, so an unusable column is reported before a missing one.
  refuse_unused(r, use);
  BookRow row;
  if (!use.sights) {
    // Where sights are not read, every remaining row is taken as a bearing. Otherwise ho is tested
    // before hs, and a row giving both is read as reduced.
    row = bearing_row(r, defaults, local_degree);
  } else if (has(r, InColumn::ho)) {
    row = reduced_row(r, defaults, use, local_degree);
  } else if (has(r, InColumn::hs)) {
    row = sextant_row(r, defaults, use, local_degree);
  } else {
    throw UsageError(use.places
                         ? "hs: missing; a sight gives body, time and hs (from the sextant) or "
                           "time, gha, dec and ho (reduced)"
                         : "hs: missing; a sight gives body, time and hs (or ho, already "
                           "corrected)");
  }
  // Read after either kind of row, because the position does not depend on how the altitude was
  // given.
  if (use.ap) row.ap = row_ap(r, local_degree);
  return row;
}

void for_each_book_row(std::string_view text, const std::string& source,
                       const BookDefaults& defaults, const BookUse& use,
                       std::string_view local_degree,
                       const std::function<void(std::size_t)>& expect,
                       const std::function<void(BookRow&&)>& take) {
  // A book split by tabs or semicolons, or not in UTF-8, reads as one
  // column of a strange name: say so, rather than that hs is missing or,
  // with no row under the header, that the book holds no sights.
  const auto no_known_column = [&](const std::string& where, std::string found) {
    throw UsageError(source + " " + where + ": the header names no known column (found " + found +
                     "); expected a comma-separated header in UTF-8 such as " +
                     (use.sights ? "body,time,hs" : "body,time,compass"));
  };
  const auto header = [&](const std::vector<std::string>& names) {
    // One known name is enough, so extra columns of the navigator's own do not stop the book.
    if (std::any_of(names.begin(), names.end(), is_in_column)) return;
    std::string found;
    // Blank names are left out of the message, and a header of nothing but blank names raises no
    // fault here.
    for (const std::string& name : names)
      if (!name.empty()) found += (found.empty() ? "" : ", ") + ("'" + shown_name(name) + "'");
    if (!found.empty()) no_known_column("row 1", found);
  };
  const auto each = [&](SightRecord&& r) {
    // The same test by the record's own cell names, with the record's place in the message instead
    // of row 1.
    if (std::none_of(r.cells.begin(), r.cells.end(),
                     [](const auto& c) { return is_in_column(c.first); })) {
      std::string found;
      for (const auto& c : r.cells)
        found += (found.empty() ? "" : ", ") + ("'" + shown_name(c.first) + "'");
      no_known_column(r.where, found);
    }
    std::optional<BookRow> row;
    // Only book_row is inside the try, as no_known_column writes its own prefix. A fault comes out
    // as, for example, "SIGHTS 'b.csv' row 3: hs: missing; ...".
    try {
      row = book_row(r, defaults, use, local_degree);
    } catch (const UsageError& e) {
      throw UsageError(source + " " + r.where + ": " + e.what());
    }
    // Skipped rows never reach take, so it may be called fewer times than there are records.
    if (!row) return;
    // The place is moved out only now, since the catch above still needs it.
    row->where = std::move(r.where);
    take(std::move(*row));
  };
  for_each_sight_record(text, source, {expect, each, header});
}

AltitudeRequest row_altitude(const BookRow& row, const AltitudeRequest& defaults) {
  // Works on a copy, so one row's values do not carry over to the next: with a default eye height
  // of 3 m, a row giving 4 m gets 4, and a following row without one gets 3.
  AltitudeRequest q = defaults;
  q.hs = row.hs;
  apply(row.overrides, q);
  return q;
}

AltitudeRequest row_conditions(const BookRow& row, const AltitudeRequest& defaults) {
  // Unlike row_altitude, this leaves hs as the defaults have it, because a bearing's row has no
  // sextant reading and its hs is just the initial 0.
  AltitudeRequest q = defaults;
  apply(row.overrides, q);
  return q;
}

}  // namespace karvelo::cli
