#include "cli/fix_command.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <set>

#include "almanac/bodies.h"
#include "altitude/body_sight.h"
#include "cli/almanac_command.h"
#include "cli/angle_arg.h"
#include "cli/fields.h"
#include "cli/sight_args.h"
#include "cli/sight_book.h"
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

using Json = nlohmann::ordered_json;

constexpr AngleKind kCourse{"a course", 360, "", false, "045"};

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

// The columns a sight book's rows are read by.
const std::set<std::string> kBookColumns = {"body",        "time", "hs",   "limb",     "ie",
                                            "ic",          "eye",  "temp", "pressure", "zd",
                                            "watch_error", "gha",  "dec",  "ho",       "kind"};

// A sight of the book, reduced to what the fix takes, with its moment.
struct BookSight {
  Sight sight;
  almanac::Moment moment;
  std::string where;  // the record it came from: "row 3"
};

std::string lower_word(std::string_view text) {
  std::string out;
  for (const char ch : text)
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

std::optional<std::string> cell(const SightRecord& r, const char* name) {
  const auto it = r.cells.find(name);
  if (it == r.cells.end()) return std::nullopt;
  return it->second;
}

const std::string& needed(const SightRecord& r, const char* name, const char* kind) {
  const auto it = r.cells.find(name);
  if (it == r.cells.end()) throw UsageError(std::string(name) + ": missing; " + kind);
  return it->second;
}

// The row's time as it was kept: its own zd and watch_error where it gives
// them, else the command line's.
almanac::Moment row_moment(const SightRecord& r, const SightDefaults& defaults, const char* kind) {
  TimeKeeping keeping = defaults.keeping;
  if (const auto zd = cell(r, "zd")) keeping.zd_minutes = parse_zone_description(*zd, "zd");
  if (const auto we = cell(r, "watch_error"))
    keeping.watch_error_s = parse_watch_error(*we, "watch_error");
  return kept_moment(needed(r, "time", kind), keeping, 0, "time");
}

BookSight reduced_sight(const SightRecord& r, const SightDefaults& defaults,
                        std::string_view local_degree) {
  const char* kind = "a reduced sight gives time, gha, dec and ho (or body, time and ho)";
  BookSight b;
  b.moment = row_moment(r, defaults, kind);
  b.sight.label = cell(r, "body").value_or("");
  // The label goes into every view: each of them stays valid UTF-8.
  if (!valid_utf8(b.sight.label))
    throw UsageError("body: not valid UTF-8; a label is text in UTF-8 (or plain ASCII)");
  if (!r.cells.count("gha") && !r.cells.count("dec") && r.cells.count("body")) {
    // Ho at a time, as a sight is worked from the almanac: the body's GHA
    // and Dec for that moment.
    const almanac::Body body = body_of(r.cells.at("body"), "body");
    if (!correction_class(body))
      throw UsageError("body '" + r.cells.at("body") + "': Aries is no body to observe");
    const almanac::Position p = almanac::body_position(body, b.moment);
    b.sight.label = almanac::body_name(body);
    b.sight.gha = p.gha;
    b.sight.dec = p.dec;
  } else {
    b.sight.gha = parse_angle(needed(r, "gha", kind), kHourAngle, "gha", local_degree).degrees;
    const AngleArg dec = parse_angle(needed(r, "dec", kind), kDeclination, "dec", local_degree);
    b.sight.dec = dec.negative ? -dec.degrees : dec.degrees;
  }
  const AngleArg ho = parse_angle(needed(r, "ho", kind), kAltitude, "ho", local_degree);
  b.sight.ho = ho.negative ? -ho.degrees : ho.degrees;
  return b;
}

BookSight sextant_sight(const SightRecord& r, const SightDefaults& defaults,
                        std::string_view local_degree) {
  const char* kind = "a sextant sight gives body, time and hs";
  BodySightRequest q;
  q.body = body_of(needed(r, "body", kind), "body");
  if (!correction_class(q.body))
    throw UsageError("body '" + r.cells.at("body") + "': Aries is no body to observe");
  BookSight b;
  b.moment = row_moment(r, defaults, kind);
  q.moment = b.moment;
  q.altitude = defaults.altitude;
  const std::string& hs = needed(r, "hs", kind);
  q.altitude.hs = parse_sextant_reading(hs, "hs", local_degree);
  if (const auto limb = cell(r, "limb")) q.altitude.limb = parse_limb(*limb, "limb");
  const auto ie = cell(r, "ie");
  const auto ic = cell(r, "ic");
  if (ie && ic)
    throw UsageError("ic '" + *ic + "': given with ie '" + *ie +
                     "'; expected one of them (IC = -IE)");
  if (ie) q.altitude.index_error = parse_index_error(*ie, "ie");
  if (ic) {
    const double correction = parse_index_correction(*ic, "ic");
    q.altitude.index_error = correction == 0 ? 0 : -correction;
  }
  if (const auto eye = cell(r, "eye")) q.altitude.eye_height_m = parse_eye(*eye, "eye");
  if (const auto t = cell(r, "temp")) q.altitude.temperature_c = parse_temperature(*t, "temp");
  if (const auto p = cell(r, "pressure")) q.altitude.pressure_hpa = parse_pressure(*p, "pressure");
  if (!q.altitude.artificial_horizon && q.altitude.hs > 90)
    throw UsageError("hs '" + hs + "': above 90 degrees, beyond a reading off the sea horizon");
  const BodySightResult c = correct_body_sight(q);
  if (!c.ok()) throw UsageError("hs '" + hs + "': " + fault_message(c.altitude.fault));
  b.sight.label = almanac::body_name(q.body);
  b.sight.gha = c.position->gha;
  b.sight.dec = c.position->dec;
  b.sight.ho = c.altitude.steps.ho;
  return b;
}

std::vector<BookSight> book_sights(const std::vector<SightRecord>& records,
                                   const SightDefaults& defaults, const std::string& source,
                                   std::string_view local_degree) {
  std::vector<BookSight> out;
  for (const SightRecord& r : records) {
    // A book split by tabs or semicolons, or not in UTF-8, reads as one
    // column of a strange name: say so, rather than that hs is missing.
    if (std::none_of(r.cells.begin(), r.cells.end(),
                     [](const auto& c) { return kBookColumns.count(c.first) > 0; })) {
      std::string found;
      for (const auto& c : r.cells)
        found += (found.empty() ? "" : ", ") + ("'" + shown_name(c.first) + "'");
      throw UsageError(source + " " + r.where + ": the header names no known column (found " +
                       found +
                       "); expected a comma-separated header in UTF-8 such as body,time,hs");
    }
    try {
      const std::optional<std::string> kind = cell(r, "kind");
      const std::string kind_word = kind ? lower_word(*kind) : "sight";
      if (kind_word == "fix") continue;  // the fix row of our own CSV
      if (kind_word != "sight") throw UsageError("kind '" + *kind + "': expected sight or fix");
      if (r.cells.count("ho")) {
        out.push_back(reduced_sight(r, defaults, local_degree));
        out.back().where = r.where;
      } else if (r.cells.count("hs")) {
        out.push_back(sextant_sight(r, defaults, local_degree));
        out.back().where = r.where;
      } else {
        throw UsageError(
            "hs: missing; a sight gives body, time and hs (from the sextant) or time, gha, dec "
            "and ho (reduced)");
      }
    } catch (const UsageError& e) {
      throw UsageError(source + " " + r.where + ": " + e.what());
    }
  }
  return out;
}

Track track_of(const FixArgs& a, std::string_view local_degree) {
  Track t;
  if (a.dr.size() != 2)
    throw UsageError("--dr: expected a latitude and a longitude, e.g. --dr 38:00N 70:10W");
  const AngleArg lat = parse_angle(a.dr[0], kLatitude, "--dr", local_degree);
  const AngleArg lon = parse_angle(a.dr[1], kLongitude, "--dr", local_degree);
  t.dr = {lat.negative ? -lat.degrees : lat.degrees, lon.negative ? -lon.degrees : lon.degrees};
  if (a.course.empty() != a.speed.empty())
    throw UsageError(
        std::string(a.course.empty() ? "--speed '" + a.speed : "--course '" + a.course) +
        "': --course and --speed go together, e.g. --course 045 --speed 12");
  if (!a.course.empty()) {
    t.course = parse_angle(a.course, kCourse, "--course", local_degree).degrees;
    t.speed = parse_quantity(a.speed, "--speed", 0, 100, "a speed in knots", "12");
  }
  if (!a.current.empty()) {
    if (a.current.size() != 2)
      throw UsageError("--current: expected the set and the drift, e.g. --current 090 1.5");
    t.current_set = parse_angle(a.current[0], kCourse, "--current", local_degree).degrees;
    t.current_drift = parse_quantity(a.current[1], "--current", 0, 20, "a drift in knots", "1.5");
  }
  return t;
}

std::string fault_text(const FixResult& r, const FixRequest& q,
                       const std::vector<BookSight>& sights, const std::string& source) {
  switch (r.fault) {
    case FixFault::too_few_lines:
      return source + ": " + std::to_string(sights.size()) +
             (sights.size() == 1 ? " sight" : " sights") +
             "; a fix needs at least two lines of position";
    case FixFault::below_horizon: {
      const std::size_t i = r.fault_sight;
      const std::string where = source + " " + sights[i].where;
      const std::string& label = sights[i].sight.label;
      return where + (label.empty() ? "" : " (" + label + ")") +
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

std::vector<Field> sight_fields(const ReducedSight& s, const std::string& time) {
  const AssumedPosition& ap = s.reduction.ap;
  const double hc = s.reduction.in.hc_corrected;
  auto u = [](const std::string& t) { return std::optional<std::string>(to_utf8(t)); };
  const std::optional<double> none;
  return {text_field("kind", "sight"),
          text_field("body", s.sight.label),
          text_field("time", time),
          number_field("ho", s.sight.ho),
          number_field("gha", s.sight.gha),
          number_field("dec", s.sight.dec),
          number_field("ap_lat", ap.ap_lat),
          number_field("ap_lon", ap.shown_lon),
          number_field("hc", hc),
          number_field("zn", s.reduction.zn),
          number_field("intercept_nm", s.intercept_nm),
          flag_field("toward", s.toward),
          number_field("residual_nm", s.residual_nm),
          number_field("dr_lat", s.dr.lat),
          number_field("dr_lon", s.dr.lon),
          number_field("lat", none),
          number_field("lon", none),
          number_field("rms_nm", none),
          number_field("major_nm", none),
          number_field("minor_nm", none),
          number_field("orientation", none),
          text_field("ho_text", u(altitude_text(s.sight.ho))),
          text_field("gha_text", u(gha_text(s.sight.gha))),
          text_field("dec_text", u(dec_text(s.sight.dec))),
          text_field("ap_text", u(latitude_named(ap.ap_lat) + " " + longitude_named(ap.shown_lon))),
          text_field("hc_text", u(altitude_text(hc))),
          text_field("zn_text", u(bearing_text(s.reduction.zn))),
          text_field("intercept_text",
                     nm_text(s.intercept_nm) + " NM " + (s.toward ? "toward" : "away")),
          text_field("residual_text", nm_text(s.residual_nm, true) + " NM"),
          text_field("position_text", std::nullopt),
          text_field("rms_text", std::nullopt),
          text_field("ellipse_text", std::nullopt)};
}

std::string ellipse_text(const ErrorEllipse& e) {
  return nm_text(e.major_nm) + " x " + nm_text(e.minor_nm) + " NM, major axis " +
         to_utf8(bearing_text(e.orientation));
}

// The fix row of the CSV: the sights' columns left blank.
std::vector<Field> fix_fields(const FixResult& r, const std::string& time) {
  std::vector<Field> f = sight_fields(r.sights.front(), time);
  for (Field& field : f) {
    field.number.reset();
    field.text.reset();
    field.flag.reset();
  }
  auto set_number = [&f](const char* name, std::optional<double> v) {
    for (Field& field : f)
      if (std::string_view(field.name) == name) field.number = v;
  };
  auto set_text = [&f](const char* name, std::optional<std::string> v) {
    for (Field& field : f)
      if (std::string_view(field.name) == name) field.text = std::move(v);
  };
  set_text("kind", "fix");
  set_text("time", time);
  set_number("lat", r.position.lat);
  set_number("lon", r.position.lon);
  set_number("rms_nm", r.rms_nm);
  set_number("dr_lat", r.dr.lat);
  set_number("dr_lon", r.dr.lon);
  if (r.ellipse) {
    set_number("major_nm", r.ellipse->major_nm);
    set_number("minor_nm", r.ellipse->minor_nm);
    set_number("orientation", r.ellipse->orientation);
    set_text("ellipse_text", ellipse_text(*r.ellipse));
  }
  set_text("position_text", to_utf8(position_text(r.position)));
  set_text("rms_text", nm_text(r.rms_nm) + " NM");
  return f;
}

Json fix_json(const FixResult& r, const FixTimes& times, const std::vector<std::string>& warnings,
              const std::vector<std::string>& lines) {
  Json fix = {
      {"lat", r.position.lat}, {"lon", r.position.lon}, {"time", times.fix}, {"rms_nm", r.rms_nm}};
  if (r.ellipse) {
    fix["ellipse"] = {{"major_nm", r.ellipse->major_nm},
                      {"minor_nm", r.ellipse->minor_nm},
                      {"orientation", r.ellipse->orientation},
                      {"text", ellipse_text(*r.ellipse)}};
  }
  fix["dr"] = {{"lat", r.dr.lat}, {"lon", r.dr.lon}};
  fix["from_dr"] = {{"course", r.from_dr.course}, {"distance_nm", r.from_dr.distance_nm}};
  fix["crossing_angle"] = r.crossing_angle;
  fix["rounds"] = r.rounds;
  fix["lat_text"] = to_utf8(latitude_named(r.position.lat));
  fix["lon_text"] = to_utf8(longitude_named(r.position.lon));
  fix["rms_text"] = nm_text(r.rms_nm) + " NM";
  fix["from_dr_text"] =
      to_utf8(bearing_text(r.from_dr.course)) + " " + nm_text(r.from_dr.distance_nm) + " NM";
  Json sights = Json::array();
  for (std::size_t i = 0; i < r.sights.size(); ++i) {
    Json s = fields_json(sight_fields(r.sights[i], times.sights[i]));
    s.erase("kind");
    sights.push_back(s);
  }
  Json shown = Json::array();
  for (const std::string& line : lines)
    shown.push_back(to_utf8(line));
  return {{"fix", fix}, {"sights", sights}, {"warnings", warnings}, {"lines", shown}};
}

}  // namespace

void define_fix(CLI::App& app, FixArgs& a) {
  app.add_option("SIGHTS", a.sights,
                 "the sight book: a CSV file with a header row, a JSON array of objects, or - "
                 "for standard input; a row gives body,time,hs (and limb, ie, eye, temp, "
                 "pressure) from the sextant, or time,gha,dec,ho (and body) reduced")
      ->required();
  app.add_option("--dr", a.dr, "the DR position (needed): latitude and longitude")
      ->option_text("LAT LON")
      ->expected(2)
      ->allow_extra_args(false)
      ->required();
  app.add_option("--dr-time", a.dr_time, "the time of the DR (default: the fix time)")
      ->option_text("TIME");
  app.add_option("--course", a.course, "true course through the water, degrees")
      ->option_text("DEG");
  app.add_option("--speed", a.speed, "speed through the water, knots (with --course)")
      ->option_text("KNOTS");
  app.add_option("--current", a.current, "the current's set (degrees true) and drift (knots)")
      ->option_text("SET DRIFT")
      ->expected(2)
      ->allow_extra_args(false);
  app.add_option("--at", a.at, "the time of the fix (default: the last sight's)")
      ->option_text("TIME");
  define_conditions(app, a.conditions, " for the sextant sights");
  define_time_keeping(app, a.keeping);
  app.add_flag("--average", a.average,
               "each run of three or more sights of a body within minutes as its best sight "
               "(see karvelo run)");
  app.add_option("--plot", a.plot, "also draw the plotting sheet into FILE (.svg, .pdf, .png)")
      ->option_text("FILE");
}

FixOutput run_fix(const FixArgs& a, Format format, const TextStyle& style,
                  const std::function<std::string()>& read_stdin) {
  const std::string_view local_degree = typed_degree(style);
  if (a.plot && !drawing_format(*a.plot))
    throw UsageError("--plot '" + *a.plot + "': not a drawing file; expected a name ending in " +
                     ".svg, .pdf or .png, e.g. --plot fix.png");
  Track track = track_of(a, local_degree);
  SightDefaults defaults{conditions_of(a.conditions), time_keeping_of(a.keeping)};
  std::optional<almanac::Moment> at;
  if (a.at) at = kept_moment(*a.at, defaults.keeping, 0, "--at");
  std::optional<almanac::Moment> dr_time;
  if (a.dr_time) dr_time = kept_moment(*a.dr_time, defaults.keeping, 0, "--dr-time");

  const bool from_stdin = a.sights == "-";
  const std::string source = from_stdin ? "standard input" : "SIGHTS '" + a.sights + "'";
  // The book's text and its records go as soon as the sights are read:
  // the memory then holds the sights alone.
  const std::vector<BookSight> sights = [&] {
    std::vector<SightRecord> records = [&] {
      const std::string book = from_stdin ? read_stdin() : read_book_file(a.sights, source);
      return read_sight_book(book, source);
    }();
    return book_sights(records, defaults, source, local_degree);
  }();

  FixRequest request;
  for (const BookSight& b : sights) {
    request.sights.push_back(b.sight);
    request.sights.back().time = almanac::tt_seconds_from_j2000(b.moment);
  }
  // The moment every time is counted from, and the fix's.
  almanac::Moment reference = sights.empty() ? at.value_or(almanac::Moment{}) : sights[0].moment;
  double fix_seconds = almanac::tt_seconds_from_j2000(reference);
  for (const BookSight& b : sights)
    fix_seconds = std::max(fix_seconds, almanac::tt_seconds_from_j2000(b.moment));
  if (at) {
    request.time = almanac::tt_seconds_from_j2000(*at);
    fix_seconds = *request.time;
  }
  track.time = dr_time ? almanac::tt_seconds_from_j2000(*dr_time) : fix_seconds;
  request.track = track;
  // With --average each run of sights stands as its best sight.
  std::vector<BookSight> used = sights;
  std::vector<std::string> notes;
  if (a.average) {
    std::vector<almanac::Moment> moments;
    for (const BookSight& b : sights)
      moments.push_back(b.moment);
    const AveragedSights av = average_runs(request.sights, moments, request.track);
    used.clear();
    for (std::size_t k = 0; k < av.sights.size(); ++k)
      used.push_back({av.sights[k], av.moments[k], sights[av.from[k]].where});
    request.sights = av.sights;
    for (const AveragedRun& run : av.runs) {
      std::string note = "the run of " + std::to_string(run.sights.size()) + " " + run.body +
                         " sights from " + sights[run.sights.front()].where +
                         " stands as its best sight";
      if (!run.outliers.empty()) {
        note += "; left out as outliers:";
        for (const std::size_t i : run.outliers)
          note += " " + sights[i].where;
      }
      notes.push_back(note);
    }
  }
  const FixResult r = compute_fix(request);
  if (!r.ok()) throw UsageError(fault_text(r, request, used, source));

  FixTimes times;
  for (const BookSight& b : used)
    times.sights.push_back(time_text(b.moment));
  times.fix =
      time_text(almanac::later(reference, r.time - almanac::tt_seconds_from_j2000(reference)));
  const std::vector<std::string> lines = fix_lines(r, times);
  FixOutput out;
  out.warnings = notes;
  for (const std::string& w : fix_warning_lines(r))
    out.warnings.push_back(with_degree(w, style.degree));
  if (format == Format::text) {
    for (const std::string& line : lines)
      out.text += with_degree(line, style.degree) + "\n";
  } else if (format == Format::csv) {
    out.text = fields_csv_header(fix_fields(r, times.fix));
    for (std::size_t i = 0; i < r.sights.size(); ++i)
      out.text += fields_csv_row(sight_fields(r.sights[i], times.sights[i]));
    out.text += fields_csv_row(fix_fields(r, times.fix));
  } else {
    std::vector<std::string> warnings;
    for (const std::string& w : fix_warning_lines(r))
      warnings.push_back(to_utf8(w));
    out.text = json_document(fix_json(r, times, warnings, lines));
  }
  if (a.plot) {
    std::vector<std::string> hours;
    for (const std::string& t : times.sights)
      hours.push_back(t.substr(11, 5));
    out.plot = [input = fix_plot_input(r, hours, times.fix), path = *a.plot] {
      return write_fix_sheet(input, path);
    };
  }
  return out;
}

}  // namespace karvelo::cli
