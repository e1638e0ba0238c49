// `karvelo fix`: a fix from a sight book. Sextant sights are corrected to Ho
// and placed by the almanac, reduced sights taken as they are; every sight's
// DR comes from one track; the lines are advanced to the fix time and
// crossed by least squares. Text (the sight table, then the fix block), CSV
// (one row a sight, then a fix row, which reads back as a sight book) or
// JSON, and the plotting sheet with --plot.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

#include "almanac/bodies.h"
#include "altitude/body_sight.h"
#include "cli/almanac_command.h"
#include "cli/angle_arg.h"
#include "cli/book_columns.h"
#include "cli/commands.h"
#include "cli/faults.h"
#include "cli/fields.h"
#include "cli/sight_args.h"
#include "cli/sight_book.h"
#include "cli/sight_options.h"
#include "cli/time_args.h"
#include "cli/track_options.h"
#include "draw/fix_sheet.h"
#include "fix/fix.h"
#include "fix/sight_run.h"
#include "text/almanac_text.h"
#include "text/altitude_lines.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/fix_lines.h"

namespace karvelo::cli {
namespace {

// The command's arguments as given.
struct FixArgs {
  std::string sights;             // SIGHTS: a file, or "-" for standard input
  TrackOptions track;             // --dr, --dr-time, --course, --speed, --current
  std::optional<std::string> at;  // given empty, refused
  SightOptions sight;             // for the sextant sights that do not give their own
  TimeKeepingArgs keeping;        // for every time: --at, --dr-time and the book's
  bool average = false;           // --average: each run of sights by its best sight
  PlotOption plot;
  FormatOption format;
};

// The moment as ISO 8601 UTC, with milliseconds only when it has a
// fraction of a second, so that it reads back as the same moment.
std::string time_text(const almanac::Moment& m) {
  const almanac::UtcTime t = almanac::utc_of(m, 3);
  return almanac::iso_utc(m, t.second == std::floor(t.second) ? 0 : 3);
}

// The defaults of the command line for the sextant sights, and how the
// times were kept.
struct SightDefaults {
  AltitudeRequest altitude;
  TimeKeeping keeping;
  SightArguments given;  // the options, as a fault names them
};

// A column's name as a message shows it: control characters (a UTF-16
// book's zero bytes) escaped, and every byte past ASCII too where the name
// is not UTF-8.
std::string shown_name(const std::string& name) {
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

// The book's sights, reduced to what the fix takes (their times TT seconds
// from J2000), and beside them each one's moment and the record it came
// from ("row 3"), in three lists: the sights go whole into the fix's request.
struct BookSights {
  std::vector<Sight> sights;
  std::vector<almanac::Moment> moments;
  std::vector<std::string> where;
};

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
almanac::Moment row_moment(const SightRecord& r, const SightDefaults& defaults, const char* kind) {
  TimeKeeping keeping = defaults.keeping;
  if (const auto zd = book_cell(r, InColumn::zd))
    keeping.zd_minutes = parse_zone_description(*zd, "zd");
  if (const auto we = book_cell(r, InColumn::watch_error))
    keeping.watch_error_s = parse_watch_error(*we, "watch_error");
  return kept_moment(needed_cell(r, InColumn::time, kind), keeping, 0, "time");
}

// The row's own assumed position: its ap_lat and ap_lon, given together,
// unless its ap_from says the tables chose them (as the fix's own CSV and
// JSON say of every AP they did not take from the book).
std::optional<GeoPoint> row_ap(const SightRecord& r, std::string_view local_degree) {
  const auto lat = book_cell(r, InColumn::ap_lat);
  const auto lon = book_cell(r, InColumn::ap_lon);
  const auto from = book_cell(r, InColumn::ap_from);
  if (lat.has_value() != lon.has_value()) {
    const char* missing = lat ? "ap_lon" : "ap_lat";
    const char* present = lat ? "ap_lat" : "ap_lon";
    throw UsageError(std::string(missing) + ": missing; " + present + " '" + (lat ? *lat : *lon) +
                     "' is given, and an assumed position gives both ap_lat and ap_lon");
  }
  if (from) {
    const std::string word = lower_word(*from);
    if (word == "tables") return std::nullopt;
    if (word != "given") throw UsageError("ap_from '" + *from + "': expected tables or given");
    if (!lat) throw UsageError("ap_from '" + *from + "': expected the AP in ap_lat and ap_lon");
  }
  if (!lat) return std::nullopt;
  const AngleArg ap_lat = parse_angle(*lat, kLatitude, "ap_lat", local_degree);
  const AngleArg ap_lon = parse_angle(*lon, kLongitude, "ap_lon", local_degree);
  return GeoPoint{ap_lat.negative ? -ap_lat.degrees : ap_lat.degrees,
                  ap_lon.negative ? -ap_lon.degrees : ap_lon.degrees};
}

// A sextant sight's own values in place of the command line's, empty where
// the row gives none.
struct RowOverrides {
  std::optional<Limb> limb;
  std::optional<double> index_error;  // minutes, as IE: from ie, or -ic
  std::optional<double> eye_height_m;
  std::optional<double> temperature_c;
  std::optional<double> pressure_hpa;
};

// A row of the book, its values parsed: what the sight is made from.
struct BookRow {
  bool sextant = true;                // body, time and hs; else reduced: time, gha, dec and ho
  almanac::Moment moment;             // kept with the row's own zd and watch_error
  std::optional<almanac::Body> body;  // a sextant sight's, or a reduced sight's without gha, dec
  std::string label;                  // a reduced sight's label as given
  SightArguments arguments;           // the row's own arguments, for the messages
  double hs = 0;
  double gha = 0, dec = 0, ho = 0;  // a reduced sight's (gha and dec unless `body`)
  std::optional<double> dec_min;    // the minutes of a typed dec, as intercept takes them
  RowOverrides overrides;
  std::optional<GeoPoint> ap;  // an AP of the navigator's own
};

BookRow reduced_row(const SightRecord& r, const SightDefaults& defaults,
                    std::string_view local_degree) {
  const char* kind = "a reduced sight gives time, gha, dec and ho (or body, time and ho)";
  BookRow row;
  row.sextant = false;
  row.arguments = row_arguments(r, defaults.given);
  row.moment = row_moment(r, defaults, kind);
  row.label = book_cell(r, InColumn::body).value_or("");
  // The label goes into every view: each of them stays valid UTF-8.
  if (!valid_utf8(row.label))
    throw UsageError("body: not valid UTF-8; a label is text in UTF-8 (or plain ASCII)");
  if (!has(r, InColumn::gha) && !has(r, InColumn::dec) && has(r, InColumn::body)) {
    // Ho at a time, as a sight is worked from the almanac: the body's GHA
    // and Dec for that moment.
    row.body = body_of(row.label, "body");
    if (!correction_class(*row.body))
      throw UsageError(sight_fault_text(BodySightFault::not_observable, AltitudeFault::none,
                                        almanac::body_name(*row.body), row.arguments));
  } else {
    row.gha =
        parse_angle(needed_cell(r, InColumn::gha, kind), kHourAngle, "gha", local_degree).degrees;
    const AngleArg dec =
        parse_angle(needed_cell(r, InColumn::dec, kind), kDeclination, "dec", local_degree);
    row.dec = dec.negative ? -dec.degrees : dec.degrees;
    row.dec_min = dec.minutes;
  }
  const AngleArg ho =
      parse_angle(needed_cell(r, InColumn::ho, kind), kAltitude, "ho", local_degree);
  row.ho = ho.negative ? -ho.degrees : ho.degrees;
  return row;
}

BookRow sextant_row(const SightRecord& r, const SightDefaults& defaults,
                    std::string_view local_degree) {
  const char* kind = "a sextant sight gives body, time and hs";
  BookRow row;
  row.arguments = row_arguments(r, defaults.given);
  row.body = body_of(needed_cell(r, InColumn::body, kind), "body");
  row.moment = row_moment(r, defaults, kind);
  row.hs = parse_sextant_reading(needed_cell(r, InColumn::hs, kind), "hs", local_degree);
  RowOverrides& o = row.overrides;
  if (const auto limb = book_cell(r, InColumn::limb)) o.limb = parse_limb(*limb, "limb");
  const auto ie = book_cell(r, InColumn::ie);
  const auto ic = book_cell(r, InColumn::ic);
  if (ie && ic)
    throw UsageError("ic '" + *ic + "': given with ie '" + *ie +
                     "'; expected one of them (IC = -IE)");
  if (ie) o.index_error = parse_index_error(*ie, "ie");
  if (ic) {
    const double correction = parse_index_correction(*ic, "ic");
    o.index_error = correction == 0 ? 0 : -correction;
  }
  if (const auto eye = book_cell(r, InColumn::eye)) o.eye_height_m = parse_eye(*eye, "eye");
  if (const auto t = book_cell(r, InColumn::temp)) o.temperature_c = parse_temperature(*t, "temp");
  if (const auto p = book_cell(r, InColumn::pressure))
    o.pressure_hpa = parse_pressure(*p, "pressure");
  return row;
}

// The sight a row stands for: a sextant sight corrected to Ho and placed by
// the almanac with the row's own values over the command line's, a reduced
// sight as it is.
Sight sight_of(const BookRow& row, const SightDefaults& defaults) {
  Sight b;
  b.time = almanac::tt_seconds_from_j2000(row.moment);
  b.given_ap = row.ap;
  if (!row.sextant) {
    b.label = row.label;
    b.gha = row.gha;
    b.dec = row.dec;
    b.dec_min = row.dec_min;
    if (row.body) {
      const almanac::Position p = almanac::body_position(*row.body, row.moment);
      b.label = almanac::body_name(*row.body);
      b.gha = p.gha;
      b.dec = p.dec;
    }
    b.ho = row.ho;
    return b;
  }
  BodySightRequest q;
  q.body = *row.body;
  q.moment = row.moment;
  q.altitude = defaults.altitude;
  q.altitude.hs = row.hs;
  const RowOverrides& o = row.overrides;
  if (o.limb) q.altitude.limb = *o.limb;
  if (o.index_error) q.altitude.index_error = *o.index_error;
  if (o.eye_height_m) q.altitude.eye_height_m = *o.eye_height_m;
  if (o.temperature_c) q.altitude.temperature_c = *o.temperature_c;
  if (o.pressure_hpa) q.altitude.pressure_hpa = *o.pressure_hpa;
  const BodySightResult c = correct_body_sight(q);
  if (!c.ok()) throw UsageError(sight_fault_text(c, almanac::body_name(q.body), row.arguments));
  b.label = almanac::body_name(q.body);
  b.gha = c.position->gha;
  b.dec = c.position->dec;
  b.ho = c.altitude.steps.ho;
  return b;
}

// The book's sights, each record made into its sight as it is read: the
// records (a map of text cells each) are never held all at once.
BookSights book_sights(std::string_view text, const SightDefaults& defaults,
                       const std::string& source, std::string_view local_degree) {
  BookSights out;
  const auto take = [&](SightRecord&& r) {
    // A book split by tabs or semicolons, or not in UTF-8, reads as one
    // column of a strange name: say so, rather than that hs is missing.
    if (std::none_of(r.cells.begin(), r.cells.end(),
                     [](const auto& c) { return is_in_column(c.first); })) {
      std::string found;
      for (const auto& c : r.cells)
        found += (found.empty() ? "" : ", ") + ("'" + shown_name(c.first) + "'");
      throw UsageError(source + " " + r.where + ": the header names no known column (found " +
                       found +
                       "); expected a comma-separated header in UTF-8 such as body,time,hs");
    }
    try {
      const std::optional<std::string> kind = book_cell(r, InColumn::kind);
      const std::string kind_word = kind ? lower_word(*kind) : "sight";
      if (kind_word == "fix") return;  // the fix row of our own CSV
      if (kind_word != "sight") throw UsageError("kind '" + *kind + "': expected sight or fix");
      BookRow row;
      if (has(r, InColumn::ho)) {
        row = reduced_row(r, defaults, local_degree);
      } else if (has(r, InColumn::hs)) {
        row = sextant_row(r, defaults, local_degree);
      } else {
        throw UsageError(
            "hs: missing; a sight gives body, time and hs (from the sextant) or time, gha, dec "
            "and ho (reduced)");
      }
      row.ap = row_ap(r, local_degree);
      out.sights.push_back(sight_of(row, defaults));
      out.moments.push_back(row.moment);
      out.where.push_back(std::move(r.where));
    } catch (const UsageError& e) {
      throw UsageError(source + " " + r.where + ": " + e.what());
    }
  };
  const auto expect = [&](std::size_t n) {
    out.sights.reserve(n);
    out.moments.reserve(n);
    out.where.reserve(n);
  };
  for_each_sight_record(text, source, {expect, take});
  return out;
}

std::string fault_text(const FixResult& r, const FixRequest& q,
                       const std::vector<std::string>& where, const std::string& source) {
  switch (r.fault) {
    case FixFault::too_few_lines:
      return source + ": " + std::to_string(q.sights.size()) +
             (q.sights.size() == 1 ? " sight" : " sights") +
             "; a fix needs at least two lines of position";
    case FixFault::below_horizon: {
      const std::size_t i = r.fault_sight;
      const std::string& label = q.sights[i].label;
      return source + " " + where[i] + (label.empty() ? "" : " (" + label + ")") +
             ": the body is below the horizon at the DR (altitude " +
             to_utf8(altitude_text(altitude_azimuth(position_at(q.track, q.sights[i].time),
                                                    q.sights[i].gha, q.sights[i].dec)
                                       .hc)) +
             "); check the DR, the time and the body";
    }
    default:
      return source + ": " + fault_message(r.fault);
  }
}

// A sight's row of the CSV and object of the JSON.
OutRow sight_row(const ReducedSight& s, const std::string& time) {
  using C = OutColumn;
  const TableReduction::Ap& ap = s.reduction.ap;
  const double hc = s.reduction.hc;
  auto u = [](const std::string& t) { return to_utf8(t); };
  OutRow row;
  row.text(C::kind, "sight");
  row.text(C::body, s.sight.label);
  row.text(C::time, time);
  row.number(C::ho, s.sight.ho);
  row.number(C::gha, s.sight.gha);
  row.number(C::dec, s.sight.dec);
  row.number(C::ap_lat, ap.ap_lat);
  row.number(C::ap_lon, ap.shown_lon);
  row.text(C::ap_from, s.sight.given_ap ? "given" : "tables");
  row.number(C::hc, hc);
  row.number(C::zn, s.reduction.zn);
  row.number(C::intercept_nm, s.intercept_nm);
  row.flag(C::toward, s.toward);
  row.number(C::residual_nm, s.residual_nm);
  row.number(C::dr_lat, s.dr.lat);
  row.number(C::dr_lon, s.dr.lon);
  row.text(C::ho_text, u(altitude_text(s.sight.ho)));
  row.text(C::gha_text, u(gha_text(s.sight.gha)));
  row.text(C::dec_text, u(dec_text(s.sight.dec)));
  row.text(C::ap_text, u(latitude_named(ap.ap_lat) + " " + longitude_named(ap.shown_lon)));
  row.text(C::hc_text, u(altitude_text(hc)));
  row.text(C::zn_text, u(bearing_text(s.reduction.zn)));
  row.text(C::intercept_text, nm_text(s.intercept_nm) + " NM " + (s.toward ? "toward" : "away"));
  row.text(C::residual_text, nm_text(s.residual_nm, true) + " NM");
  return row;
}

std::string ellipse_text(const ErrorEllipse& e) {
  return nm_text(e.major_nm) + " x " + nm_text(e.minor_nm) + " NM, major axis " +
         to_utf8(bearing_text(e.orientation));
}

// The fix row of the CSV: the sights' columns left blank.
OutRow fix_row(const FixResult& r, const std::string& time) {
  using C = OutColumn;
  OutRow row;
  row.text(C::kind, "fix");
  row.text(C::time, time);
  row.number(C::dr_lat, r.dr.lat);
  row.number(C::dr_lon, r.dr.lon);
  row.number(C::lat, r.position.lat);
  row.number(C::lon, r.position.lon);
  row.number(C::rms_nm, r.rms_nm);
  if (r.ellipse) {
    row.number(C::major_nm, r.ellipse->major_nm);
    row.number(C::minor_nm, r.ellipse->minor_nm);
    row.number(C::orientation, r.ellipse->orientation);
    row.text(C::ellipse_text, ellipse_text(*r.ellipse));
  }
  row.text(C::position_text, to_utf8(position_text(r.position)));
  row.text(C::rms_text, nm_text(r.rms_nm) + " NM");
  return row;
}

// The fix's own object of the JSON.
std::vector<Field> fix_fields(const FixResult& r, const FixTimes& times) {
  std::vector<Field> fix = {
      {"lat", r.position.lat}, {"lon", r.position.lon}, {"time", times.fix}, {"rms_nm", r.rms_nm}};
  if (r.ellipse) {
    fix.push_back(group_field("ellipse", {{"major_nm", r.ellipse->major_nm},
                                          {"minor_nm", r.ellipse->minor_nm},
                                          {"orientation", r.ellipse->orientation},
                                          {"text", ellipse_text(*r.ellipse)}}));
  }
  fix.push_back(group_field("dr", {{"lat", r.dr.lat}, {"lon", r.dr.lon}}));
  fix.push_back(group_field(
      "from_dr", {{"course", r.from_dr.course}, {"distance_nm", r.from_dr.distance_nm}}));
  fix.emplace_back("crossing_angle", r.crossing_angle);
  fix.emplace_back("rounds", r.rounds);
  fix.emplace_back("lat_text", to_utf8(latitude_named(r.position.lat)));
  fix.emplace_back("lon_text", to_utf8(longitude_named(r.position.lon)));
  fix.emplace_back("rms_text", nm_text(r.rms_nm) + " NM");
  fix.emplace_back("from_dr_text", to_utf8(bearing_text(r.from_dr.course)) + " " +
                                       nm_text(r.from_dr.distance_nm) + " NM");
  return fix;
}

// What the fix's output is composed from, held until it is written.
struct FixOutput {
  FixResult result;
  FixTimes times;
  Format format = Format::text;
  std::string degree;
};

// The output, sight by sight, as the JSON writer would write the whole of
// {"fix", "sights", "warnings", "lines"}: no sight's object or line is held
// longer than it takes to write it.
void write_fix(std::ostream& out, const FixOutput& o) {
  const FixResult& r = o.result;
  if (o.format == Format::text) {
    each_fix_line(r, o.times,
                  [&](const std::string& line) { out << with_degree(line, o.degree) << '\n'; });
  } else if (o.format == Format::csv) {
    out << fields_csv_header(OutRow().fields());
    for (std::size_t i = 0; i < r.sights.size(); ++i)
      out << fields_csv_row(sight_row(r.sights[i], o.times.sights[i]).fields());
    out << fields_csv_row(fix_row(r, o.times.fix).fields());
  } else {
    JsonStream json(out);
    json.field(group_field("fix", fix_fields(r, o.times)));
    json.begin_list("sights");
    for (std::size_t i = 0; i < r.sights.size(); ++i) {
      std::vector<Field> sight = sight_row(r.sights[i], o.times.sights[i]).fields();
      sight.erase(sight.begin());  // its kind: the CSV's alone
      json.item(sight);
    }
    json.end_list();
    std::vector<std::string> warnings;
    for (const std::string& w : fix_warning_lines(r))
      warnings.push_back(to_utf8(w));
    json.field(texts_field("warnings", warnings));
    json.begin_list("lines");
    each_fix_line(r, o.times,
                  [&](const std::string& line) { json.item(Field("", to_utf8(line))); });
    json.end_list();
    json.end();
  }
}

CommandOutput run(const FixArgs& a, const ParseContext& context) {
  const Format format = a.format.format();
  const TextStyle& style = context.style;
  const std::string_view local_degree = context.local_degree();
  a.plot.check("fix.png");
  const SightDefaults defaults{a.sight.request(context), time_keeping_of(a.keeping),
                               option_arguments(a.sight)};
  const TrackArgs track_args = a.track.read(context, defaults.keeping);
  Track track = track_args.track;
  std::optional<almanac::Moment> at;
  if (a.at) at = kept_moment(*a.at, defaults.keeping, 0, "--at");
  const std::optional<almanac::Moment>& dr_time = track_args.dr_time;

  const bool from_stdin = a.sights == "-";
  const std::string source = from_stdin ? "standard input" : "SIGHTS '" + a.sights + "'";
  // The book's text goes as soon as the sights are read, and each record
  // as soon as it is a sight: the memory then holds the sights alone.
  BookSights book = [&] {
    const std::string text = from_stdin ? context.read_stdin() : read_book_file(a.sights, source);
    return book_sights(text, defaults, source, local_degree);
  }();

  // The moment every time is counted from, and the fix's.
  almanac::Moment reference =
      book.moments.empty() ? at.value_or(almanac::Moment{}) : book.moments[0];
  double fix_seconds = almanac::tt_seconds_from_j2000(reference);
  for (const Sight& s : book.sights)
    fix_seconds = std::max(fix_seconds, s.time);
  FixRequest request;
  if (at) {
    request.time = almanac::tt_seconds_from_j2000(*at);
    fix_seconds = *request.time;
  }
  track.time = dr_time ? almanac::tt_seconds_from_j2000(*dr_time) : fix_seconds;
  request.track = track;
  // With --average each run of sights stands as its best sight.
  std::vector<std::string> notes;
  if (a.average) {
    AveragedSights av = average_runs(book.sights, book.moments, request.track);
    for (const AveragedRun& run : av.runs) {
      std::string note = "the run of " + std::to_string(run.sights.size()) + " " + run.body +
                         " sights from " + book.where[run.sights.front()] +
                         " stands as its best sight";
      if (!run.outliers.empty()) {
        note += "; left out as outliers:";
        for (const std::size_t i : run.outliers)
          note += " " + book.where[i];
      }
      notes.push_back(note);
    }
    std::vector<std::string> where;
    for (const std::size_t i : av.from)
      where.push_back(book.where[i]);
    book = {std::move(av.sights), std::move(av.moments), std::move(where)};
  }
  request.sights = std::move(book.sights);
  auto output = std::make_shared<FixOutput>();
  output->result = compute_fix(request);
  const FixResult& r = output->result;
  if (!r.ok()) throw UsageError(fault_text(r, request, book.where, source));
  request.sights = std::vector<Sight>();  // each is in the result now

  FixTimes& times = output->times;
  times.sights.reserve(book.moments.size());
  for (const almanac::Moment& m : book.moments)
    times.sights.push_back(time_text(m));
  times.fix =
      time_text(almanac::later(reference, r.time - almanac::tt_seconds_from_j2000(reference)));
  output->format = format;
  output->degree = style.degree;
  CommandOutput out;
  out.warnings = notes;
  for (const std::string& w : fix_warning_lines(r))
    out.warnings.push_back(with_degree(w, style.degree));
  out.write = [output](std::ostream& stream) { write_fix(stream, *output); };
  if (a.plot) {
    std::vector<std::string> hours;
    for (const std::string& t : times.sights)
      hours.push_back(t.substr(11, 5));
    out.plot = [input = fix_plot_input(r, hours, times.fix), path = *a.plot.path] {
      return write_fix_sheet(input, path);
    };
  }
  return out;
}

}  // namespace

CommandRun define_fix(CLI::App& app) {
  auto a = std::make_shared<FixArgs>();
  app.add_option(
         "SIGHTS", a->sights,
         "the sight book: a CSV file with a header row, a JSON array of objects, or - "
         "for standard input; a row gives body,time,hs (and limb, ie, eye, temp, "
         "pressure) from the sextant, or time,gha,dec,ho (and body) reduced; either may give "
         "ap_lat,ap_lon, an AP of your own")
      ->required();
  a->track.define(app);
  app.add_option("--at", a->at, "the time of the fix (default: the last sight's)")
      ->option_text("TIME");
  a->sight.define(app, {false, false, " for the sextant sights"});
  define_time_keeping(app, a->keeping);
  app.add_flag("--average", a->average,
               "each run of three or more sights of a body within minutes as its best sight "
               "(see karvelo run)");
  a->plot.define(app, "the plotting sheet");
  a->format.define(app);
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
