#include "cli/run_command.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "almanac/bodies.h"
#include "altitude/body_sight.h"
#include "cli/almanac_command.h"
#include "cli/angle_arg.h"
#include "cli/book_columns.h"
#include "cli/faults.h"
#include "cli/fields.h"
#include "cli/sight_book.h"
#include "draw/run_sheet.h"
#include "fix/sight_run.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/day_lines.h"
#include "text/sight_records.h"

namespace karvelo::cli {
namespace {

// A sight of the book: its body, moment and observed altitude.
struct BookSight {
  almanac::Body body;
  std::string name;
  almanac::Moment moment;
  double ho = 0;
};

const std::string& needed(const SightRecord& r, InColumn c) {
  return needed_cell(r, c, "a sight gives body, time and hs (or ho, already corrected)");
}

BookSight book_sight(const SightRecord& r, const DayTrackArgs& track,
                     const AltitudeRequest& defaults, const SightArguments& options,
                     std::string_view local_degree) {
  BookSight b;
  b.body = body_of(needed(r, InColumn::body), "body");
  if (!correction_class(b.body))
    throw UsageError(sight_fault_text(BodySightFault::not_observable, AltitudeFault::none,
                                      almanac::body_name(b.body), row_arguments(r, options)));
  b.name = almanac::body_name(b.body);
  b.moment = day_moment(track, needed(r, InColumn::time), "time");
  if (const auto ho = book_cell(r, InColumn::ho)) {
    const AngleArg a = parse_angle(*ho, kAltitude, "ho", local_degree);
    b.ho = a.negative ? -a.degrees : a.degrees;
    return b;
  }
  BodySightRequest q;
  q.body = b.body;
  q.moment = b.moment;
  q.altitude = defaults;
  const std::string& hs = needed(r, InColumn::hs);
  q.altitude.hs = parse_sextant_reading(hs, "hs", local_degree);
  if (const auto limb = book_cell(r, InColumn::limb)) q.altitude.limb = parse_limb(*limb, "limb");
  if (const auto ie = book_cell(r, InColumn::ie))
    q.altitude.index_error = parse_index_error(*ie, "ie");
  if (const auto eye = book_cell(r, InColumn::eye))
    q.altitude.eye_height_m = parse_eye(*eye, "eye");
  if (const auto t = book_cell(r, InColumn::temp))
    q.altitude.temperature_c = parse_temperature(*t, "temp");
  if (const auto p = book_cell(r, InColumn::pressure))
    q.altitude.pressure_hpa = parse_pressure(*p, "pressure");
  const BodySightResult c = correct_body_sight(q);
  if (!c.ok()) throw UsageError(sight_fault_text(c, b.name, row_arguments(r, options)));
  b.ho = c.altitude.steps.ho;
  return b;
}

using Worked = ShownRun;

// What the output is composed from, held until it is written.
struct RunsOutput {
  std::vector<Worked> runs;
  std::vector<std::string> lines;
  std::vector<std::string> short_runs;
  Format format = Format::text;
  std::string degree;
};

// The output, run by run: no run's record is held longer than it takes to
// write it.
void write_runs(std::ostream& out, const RunsOutput& o) {
  if (o.format == Format::text) {
    for (const std::string& line : o.lines)
      out << with_degree(line, o.degree) << '\n';
  } else if (o.format == Format::csv) {
    for (std::size_t i = 0; i < o.runs.size(); ++i) {
      const Worked& w = o.runs[i];
      const Field run = run_field(w);
      const Field& sights = run.items[1];
      if (i == 0) out << fields_csv_header(sights.items.front().items);
      for (const Field& row : sights.items)
        out << fields_csv_row(row.items);
      out << fields_csv_row(run.items.back().items);
    }
  } else {
    JsonStream json(out);
    json.begin_list("runs");
    for (const Worked& w : o.runs)
      json.item(run_field(w).items);
    json.end_list();
    json.field(texts_field("too_few", o.short_runs));
    json.begin_list("lines");
    for (const std::string& line : o.lines)
      json.item(Field("", to_utf8(line)));
    json.end_list();
    json.end();
  }
}

}  // namespace

void define_run(CLI::App& app, RunArgs& a) {
  app.add_option("BOOK", a.book, "the sight book, as karvelo fix reads it (- for standard input)")
      ->required();
  define_day_track(app, a.track, true,
                   "the DR (needed): latitude and longitude, at --dr-time or else at the "
                   "first sight");
  app.add_option("--limb", a.limb, "the Sun's or Moon's limb: lower (default), upper or center")
      ->option_text("LIMB");
  a.sight.define(app, {false, false, " for the sextant sights"});
  app.add_option("--plot", a.plot,
                 "also draw the runs, altitude against time, into FILE (.svg, .pdf, .png)")
      ->option_text("FILE");
}

RunOutput run_run(const RunArgs& a, Format format, const TextStyle& style,
                  const std::function<std::string()>& read_stdin) {
  const std::string_view local_degree = typed_degree(style);
  if (a.plot && !drawing_format(*a.plot))
    throw UsageError("--plot '" + *a.plot + "': not a drawing file; expected a name ending in " +
                     ".svg, .pdf or .png, e.g. --plot run.png");
  DayTrack track = track_of(a.track, local_degree);
  AltitudeRequest defaults = a.sight.request(ParseContext{style, {}});
  if (!a.limb.empty()) defaults.limb = parse_limb(a.limb, "--limb");
  SightArguments options = option_arguments(a.sight);
  if (!a.limb.empty()) options.limb.text = a.limb;
  const bool from_stdin = a.book == "-";
  const std::string source = from_stdin ? "standard input" : "BOOK '" + a.book + "'";
  const std::string text = from_stdin ? read_stdin() : read_book_file(a.book, source);
  std::vector<BookSight> sights;
  // Each record made into its sight as it is read.
  const auto take = [&](SightRecord&& r) {
    try {
      sights.push_back(book_sight(r, a.track, defaults, options, local_degree));
    } catch (const UsageError& e) {
      throw UsageError(source + " " + r.where + ": " + e.what());
    }
  };
  for_each_sight_record(text, source, {[&](std::size_t n) { sights.reserve(n); }, take});
  if (sights.empty()) throw UsageError(source + ": no sights");
  std::vector<std::string> bodies;
  std::vector<double> times;
  for (const BookSight& s : sights) {
    bodies.push_back(s.name);
    times.push_back(almanac::tt_seconds_from_j2000(s.moment));
  }
  if (!track.dr_time) track.track.time = *std::min_element(times.begin(), times.end());

  std::vector<Worked> runs;
  std::vector<std::string> short_runs;
  for (const std::vector<std::size_t>& run : split_runs(bodies, times)) {
    const std::string& body = sights[run.front()].name;
    if (run.size() < kFewestRunSights) {
      short_runs.push_back(body + " (" + std::to_string(run.size()) +
                           (run.size() == 1 ? " sight)" : " sights)"));
      continue;
    }
    RunRequest q;
    q.body = sights[run.front()].body;
    q.track = track.track;
    Worked w{body, {}, {}};
    for (const std::size_t i : run) {
      q.sights.push_back({sights[i].moment, sights[i].ho});
      w.times.push_back(almanac::iso_utc(sights[i].moment));
    }
    w.result = compute_run(q);
    runs.push_back(std::move(w));
  }
  if (runs.empty())
    throw UsageError(source + ": no run of " + std::to_string(kFewestRunSights) +
                     " or more sights of one body within " +
                     std::to_string(static_cast<int>(kRunGapSeconds / 60)) +
                     " minutes of each other (" + short_runs.front() + ")");

  std::vector<std::string> lines = runs_lines(runs, short_runs);
  RunOutput output;
  if (a.plot) {
    std::vector<RunPanel> panels;
    for (const Worked& w : runs)
      panels.push_back({w.body, w.times.front().substr(11, 8), w.result});
    output.plot = [panels = std::move(panels), path = *a.plot] {
      return write_run_sheet(panels, path);
    };
  }
  auto written = std::make_shared<RunsOutput>(
      RunsOutput{std::move(runs), std::move(lines), std::move(short_runs), format, style.degree});
  output.write = [written](std::ostream& out) { write_runs(out, *written); };
  return output;
}

// The command in the shape of the others (see commands.h): its arguments
// and --format, and its run reading standard input through the context.
CommandRun define_run(CLI::App& app) {
  struct Command {
    RunArgs args;
    FormatOption format;
  };
  auto c = std::make_shared<Command>();
  define_run(app, c->args);
  c->format.define(app);
  return [c](const ParseContext& context) {
    RunOutput out = run_run(c->args, c->format.format(), context.style, context.read_stdin);
    CommandOutput command{std::move(out.text), std::move(out.plot)};
    command.write = std::move(out.write);
    return command;
  };
}

}  // namespace karvelo::cli
