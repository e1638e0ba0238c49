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
#include "cli/book_rows.h"
#include "cli/commands.h"
#include "cli/faults.h"
#include "cli/fields.h"
#include "cli/gps_receiver.h"
#include "cli/log_append.h"
#include "cli/sight_args.h"
#include "cli/sight_book.h"
#include "cli/sight_options.h"
#include "cli/time_args.h"
#include "cli/track_options.h"
#include "draw/fix_sheet.h"
#include "fix/compare.h"
#include "fix/fix.h"
#include "fix/sight_run.h"
#include "text/almanac_text.h"
#include "text/altitude_lines.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/fix_lines.h"
#include "text/nmea.h"
#include "text/time_scale_text.h"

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
  std::optional<std::string> append_to;  // --append-to LOG: the fix written into a log
  std::vector<std::string> compare;      // --compare LAT LON
  bool gps = false;                      // --gps: against the GPS's position
};

// When a sight was taken and the record it came from ("row 3").
struct Taken {
  almanac::Moment moment;
  std::string where;
};

// A sight of the book as the fix takes it, with when and where it was
// taken: one list of these is the book, read and averaged whole. Handed to
// the fix, each sight goes into the request and its Taken stays beside
// the result, in the same order.
struct BookSight {
  Sight sight;  // its time TT seconds from J2000
  Taken taken;
};

// What the fix takes from a book: every kind of sight, an AP of its own.
constexpr BookUse kFixBook{"fix", true, false, true, true, true, true};

// The sight a row stands for: a sextant sight corrected to Ho and placed by
// the almanac with the row's own values over the command line's, a reduced
// sight as it is.
Sight sight_of(const BookRow& row, const BookDefaults& defaults) {
  Sight b;
  b.time = almanac::tt_seconds_from_j2000(row.moment);
  b.given_ap = row.ap;
  if (row.kind == RowKind::reduced) {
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
  q.altitude = row_altitude(row, defaults.altitude);
  const BodySightResult c = correct_body_sight(q);
  if (!c.ok()) throw UsageError(sight_fault_text(c, almanac::body_name(q.body), row.arguments));
  b.label = almanac::body_name(q.body);
  b.gha = c.position->gha;
  b.dec = c.position->dec;
  b.ho = c.altitude.steps.ho;
  return b;
}

// The book's sights, each row made into its sight as it is read: the
// records (a map of text cells each) are never held all at once.
std::vector<BookSight> book_sights(std::string_view text, const BookDefaults& defaults,
                                   const std::string& source, std::string_view local_degree) {
  std::vector<BookSight> out;
  for_each_book_row(
      text, source, defaults, kFixBook, local_degree, [&](std::size_t n) { out.reserve(n); },
      [&](BookRow&& row) {
        try {
          out.push_back({sight_of(row, defaults), {row.moment, std::move(row.where)}});
        } catch (const UsageError& e) {
          throw UsageError(source + " " + row.where + ": " + e.what());
        }
      });
  return out;
}

std::string fault_text(const FixResult& r, const FixRequest& q, const std::vector<Taken>& taken,
                       const std::string& source) {
  switch (r.fault) {
    case FixFault::too_few_lines:
      return source + ": " + std::to_string(q.sights.size()) +
             (q.sights.size() == 1 ? " sight" : " sights") +
             "; a fix needs at least two lines of position";
    case FixFault::below_horizon: {
      const std::size_t i = r.fault_sight;
      const std::string& label = q.sights[i].label;
      return source + " " + taken[i].where + (label.empty() ? "" : " (" + label + ")") +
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
  almanac::Moment moment;  // the fix's, for the time scales
  Format format = Format::text;
  std::string degree;
  // With --gps or --compare: the other position against the fix, and its
  // line ("GPS 2024-06-02T12:00:06Z", "Compared").
  std::optional<FixComparison> compare;
  std::string compare_name;
};

// The comparison's line after the fix's: the other position, its distance
// and bearing from the fix, and whether it lies inside the ellipse.
std::string compare_line(const FixOutput& o) {
  const FixComparison& c = *o.compare;
  std::string line = o.compare_name + "  " + position_text(c.other) + "   " +
                     nm_text(c.distance_nm) + " NM " + bearing_text(c.bearing) + " from the fix";
  if (c.inside_ellipse)
    line += *c.inside_ellipse ? ", inside the 95% ellipse" : ", outside the 95% ellipse";
  return line;
}

// The output, sight by sight, as the JSON writer would write the whole of
// {"fix", "sights", "warnings", "lines"}: no sight's object or line is held
// longer than it takes to write it.
void write_fix(std::ostream& out, const FixOutput& o) {
  const FixResult& r = o.result;
  if (o.format == Format::text) {
    each_fix_line(r, o.times,
                  [&](const std::string& line) { out << with_degree(line, o.degree) << '\n'; });
    if (o.compare) out << with_degree(compare_line(o), o.degree) << '\n';
    if (const std::optional<std::string> line = time_scale_line(o.moment)) out << *line << '\n';
  } else if (o.format == Format::csv) {
    out << fields_csv_header(OutRow().fields());
    for (std::size_t i = 0; i < r.sights.size(); ++i)
      out << fields_csv_row(sight_row(r.sights[i], o.times.sights[i]).fields());
    out << fields_csv_row(fix_row(r, o.times.fix).fields());
  } else {
    JsonStream json(out);
    json.field(group_field("fix", fix_fields(r, o.times)));
    if (o.compare) {
      const FixComparison& c = *o.compare;
      json.field(
          group_field("compare", {{"lat", c.other.lat},
                                  {"lon", c.other.lon},
                                  {"distance_nm", c.distance_nm},
                                  {"bearing", c.bearing},
                                  c.inside_ellipse ? Field("inside_ellipse", *c.inside_ellipse)
                                                   : null_field("inside_ellipse"),
                                  {"text", to_utf8(compare_line(o))}}));
    }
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
    std::vector<Field> scales;
    insert_time_scale_fields(scales, o.moment);
    json.fields(scales);
    json.begin_list("lines");
    each_fix_line(r, o.times,
                  [&](const std::string& line) { json.item(Field("", to_utf8(line))); });
    if (o.compare) json.item(Field("", to_utf8(compare_line(o))));
    if (const std::optional<std::string> line = time_scale_line(o.moment))
      json.item(Field("", to_utf8(*line)));
    json.end_list();
    json.end();
  }
}

// The book's sights, read from the file or standard input: the book's text
// goes as soon as the sights are read, and each record as soon as it is a
// sight, so that the memory then holds the sights alone.
std::vector<BookSight> read_book(const FixArgs& a, const ParseContext& context,
                                 const BookDefaults& defaults, const std::string& source) {
  const std::string text =
      a.sights == "-" ? context.read_stdin() : read_book_file(a.sights, source);
  return book_sights(text, defaults, source, context.local_degree());
}

// The fix's moment: --at, else the latest sight's.
almanac::Moment fix_moment_of(const std::optional<almanac::Moment>& at,
                              const std::vector<BookSight>& book) {
  almanac::Moment fix_moment = at.value_or(almanac::Moment{});
  if (!at && !book.empty()) {
    const BookSight* latest = &book.front();
    for (const BookSight& s : book)
      if (s.sight.time > latest->sight.time) latest = &s;
    fix_moment = latest->taken.moment;
  }
  return fix_moment;
}

// With a log, every sight is taken after its first fix, where the DR
// starts: each sight's DR and the advance of its line come from the legs
// sailed between it and the fix (the track's, Track::along).
void check_sights_in_log(const TrackArgs& track_args, const std::vector<BookSight>& book,
                         const std::string& source) {
  const std::shared_ptr<const PassageLog> log = track_args.log;
  const double start = log->passage.start();
  for (const BookSight& s : book)
    if (s.sight.time < start)
      throw UsageError(source + " " + s.taken.where + ": taken before the first fix of --log '" +
                       track_args.log_path + "' (" + log->clock().text(start) + ")");
}

// With --average each run of sights stands as its best sight: the book
// becomes the averaged sights, and each run gets a note.
std::vector<std::string> average_book(std::vector<BookSight>& book, const Track& track) {
  std::vector<Sight> sights;
  std::vector<almanac::Moment> moments;
  for (const BookSight& s : book) {
    sights.push_back(s.sight);
    moments.push_back(s.taken.moment);
  }
  AveragedSights av = average_runs(sights, moments, track);
  std::vector<std::string> notes;
  for (const AveragedRun& run : av.runs) {
    std::string note = "the run of " + std::to_string(run.sights.size()) + " " + run.body +
                       " sights from " + book[run.sights.front()].taken.where +
                       " stands as its best sight";
    if (!run.outliers.empty()) {
      note += "; left out as outliers:";
      for (const std::size_t i : run.outliers)
        note += " " + book[i].taken.where;
    }
    notes.push_back(note);
  }
  std::vector<BookSight> averaged;
  averaged.reserve(av.sights.size());
  for (std::size_t i = 0; i < av.sights.size(); ++i)
    averaged.push_back({std::move(av.sights[i]), {av.moments[i], book[av.from[i]].taken.where}});
  book = std::move(averaged);
  return notes;
}

// The book split in two, the sights into the request and their Takens
// returned: the memory holds each sight once.
std::vector<Taken> split_book(std::vector<BookSight>&& book, FixRequest& request) {
  std::vector<Taken> taken;
  taken.reserve(book.size());
  request.sights.reserve(book.size());
  for (BookSight& s : book) {
    request.sights.push_back(std::move(s.sight));
    taken.push_back(std::move(s.taken));
  }
  book = std::vector<BookSight>();
  return taken;
}

// With --compare or --gps: the other position against the fix.
void compare_output(FixOutput& output, const FixArgs& a, const ParseContext& context) {
  const FixResult& r = output.result;
  if (!a.compare.empty()) {
    if (a.gps) throw UsageError("--compare: not with --gps; give one position to compare");
    if (a.compare.size() != 2)
      throw UsageError("--compare: expected a latitude and a longitude, e.g. --compare 40N 70W");
    output.compare =
        compare_with_fix(r, {context.signed_angle(a.compare[0], kLatitude, "--compare"),
                             context.signed_angle(a.compare[1], kLongitude, "--compare")});
    output.compare_name = "Compared";
  } else if (a.gps) {
    const GpsReading gps = read_gps(parse_gpsd_address(a.track.gpsd));
    output.compare = compare_with_fix(r, gps.position);
    output.compare_name = "GPS " + gps_time_text(gps.unix_time);
  }
}

// --format nmea: the fix alone, as a GLL sentence for a chart plotter.
std::string nmea_text(const FixResult& r, const almanac::Moment& fix_moment) {
  const almanac::UtcTime t = almanac::utc_of(
      almanac::later(fix_moment, r.time - almanac::tt_seconds_from_j2000(fix_moment)), 2);
  return nmea_gll("IN", r.position, t.hour * 3600.0 + t.minute * 60.0 + t.second, 'M') + "\r\n";
}

// --append-to: the fix as a row of the log, so that the next DR runs from it.
void append_fix(const std::string& path, const FixResult& r, const std::string& time) {
  LogCells row = {{"time", time},
                  {"fix_lat", number(r.position.lat)},
                  {"fix_lon", number(r.position.lon)},
                  {"fix_from", "sights"}};
  std::vector<std::string> numeric = {"fix_lat", "fix_lon"};
  if (r.ellipse) {
    row.push_back({"fix_major_nm", number(r.ellipse->major_nm)});
    row.push_back({"fix_minor_nm", number(r.ellipse->minor_nm)});
    row.push_back({"fix_orientation", number(r.ellipse->orientation)});
    numeric.insert(numeric.end(), {"fix_major_nm", "fix_minor_nm", "fix_orientation"});
  }
  append_to_log(path, row, numeric, "--append-to '" + path + "'");
}

// The request the options and the book make: the sights (averaged with
// --average, each run's note kept), the track at the fix's moment, the log's
// hooks; and beside it when and where each sight was taken.
struct FixInput {
  BookDefaults defaults;
  Track track;
  almanac::Moment fix_moment;
  std::string source;
  FixRequest request;
  std::vector<Taken> taken;
  std::vector<std::string> notes;
};

FixInput fix_input(const FixArgs& a, const ParseContext& context) {
  FixInput in;
  in.defaults = {a.sight.request(context), time_keeping_of(a.keeping), option_arguments(a.sight)};
  TrackArgs track_args = a.track.read(context, in.defaults.keeping);
  std::optional<almanac::Moment> at;
  if (a.at) at = kept_moment(*a.at, in.defaults.keeping, 0, "--at");
  in.source = a.sights == "-" ? "standard input" : "SIGHTS '" + a.sights + "'";
  std::vector<BookSight> book = read_book(a, context, in.defaults, in.source);
  in.fix_moment = fix_moment_of(at, book);
  FixRequest& request = in.request;
  // The fix stands at the latest sight taken: --average may leave a later
  // run's mean time as the latest sight of the book it makes.
  if (at || a.average) request.time = almanac::tt_seconds_from_j2000(in.fix_moment);
  track_args.at(track_args.dr_time.value_or(in.fix_moment));
  in.track = track_args.track;
  request.track = in.track;
  if (track_args.log) check_sights_in_log(track_args, book, in.source);
  if (a.average) in.notes = average_book(book, request.track);
  in.taken = split_book(std::move(book), request);
  return in;
}

CommandOutput run(const FixArgs& a, const ParseContext& context) {
  const TextStyle& style = context.style;
  a.plot.check("fix.png");
  // '-' is standard input wherever a book is read; a log written into is a
  // file, never a file named '-'.
  if (a.append_to && *a.append_to == "-")
    throw UsageError(
        "--append-to '-': the log to write the fix into is a file, not standard input, e.g. "
        "--append-to passage.csv");
  FixInput in = fix_input(a, context);
  auto output = std::make_shared<FixOutput>();
  output->result = compute_fix(in.request);
  const FixResult& r = output->result;
  if (!r.ok()) throw UsageError(fault_text(r, in.request, in.taken, in.source));
  in.request.sights = std::vector<Sight>();  // each is in the result now

  FixTimes& times = output->times;
  times.sights.reserve(in.taken.size());
  for (const Taken& t : in.taken)
    times.sights.push_back(moment_text(t.moment));
  times.fix = moment_text(in.fix_moment);
  output->moment = in.fix_moment;
  output->format = a.format.nmea() ? Format::text : a.format.format();
  output->degree = style.degree;
  compare_output(*output, a, context);

  CommandOutput out;
  out.warnings = in.notes;
  if (const std::string w = far_zone_warning(in.defaults.keeping, in.track.dr.lon); !w.empty())
    out.warnings.push_back(w);
  for (const std::string& w : fix_warning_lines(r))
    out.warnings.push_back(with_degree(w, style.degree));
  if (a.format.nmea())
    out.text = nmea_text(r, in.fix_moment);
  else
    out.write = [output](std::ostream& stream) { write_fix(stream, *output); };
  if (a.plot) {
    FixPlotInput input = fix_plot_input(r, times.sights, times.fix);
    input.scale_note = time_scale_line(in.fix_moment);
    out.plot = [input = std::move(input), path = *a.plot.path] {
      return write_fix_sheet(input, path);
    };
  }
  if (a.append_to) append_fix(*a.append_to, r, times.fix);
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
  app.add_option("--compare", a->compare,
                 "the fix against another position: its distance and bearing from the fix, and "
                 "whether it lies inside the 95% ellipse")
      ->option_text("LAT LON")
      ->expected(2)
      ->allow_extra_args(false);
  app.add_flag("--gps", a->gps, "the fix against the ship's GPS, read through gpsd (see --gpsd)");
  app.add_option("--append-to", a->append_to,
                 "write the fix into a log of the passage as a row (fix_from sights), so that "
                 "the next DR runs from it; the log is rewritten whole or not at all")
      ->option_text("LOG");
  a->format.nmea_too = true;
  a->format.define(app);
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
