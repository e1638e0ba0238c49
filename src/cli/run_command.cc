/*
 * Sorts the sights of a book into runs of one body, has each run judged against the DR track, and
 * prepares the output and an optional chart. run_run reads the options and track, turns each row
 * into an observed altitude through book_sight, then splits, computes and composes. Nothing is
 * written there: it returns functions for the writing and the drawing, which own the data they
 * need. write_runs later streams the result in the chosen format.
 */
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
#include "cli/book_rows.h"
#include "cli/faults.h"
#include "cli/fields.h"
#include "cli/sight_book.h"
#include "draw/cairo_library.h"
#include "draw/run_sheet.h"
#include "fix/sight_run.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/day_lines.h"
#include "text/sight_records.h"
#include "text/time_scale_text.h"

namespace karvelo::cli {
namespace {

// A sight of the book: its body, moment and observed altitude.
struct BookSight {
  almanac::Body body;
  std::string name;
  almanac::Moment moment;
  double ho = 0;
};

// What a run takes from a book: sextant sights and Ho at a time, each of a
// named body; no AP of its own (the runs are judged at the DR).
constexpr BookUse kRunBook{"run", true, false, false, false, true, true};

// Brings both kinds of row to one observed altitude: a reduced row gives its Ho as it stands,
// while a sextant row is corrected with its own values over the book's defaults. The row must name
// a body, since row.body is dereferenced unchecked; kRunBook is what asks for that.
BookSight book_sight(const BookRow& row, const BookDefaults& defaults) {
  BookSight b;
  b.body = *row.body;
  b.name = almanac::body_name(b.body);
  b.moment = row.moment;
  if (row.kind == RowKind::reduced) {
    b.ho = row.ho;
    return b;
  }
  BodySightRequest q;
  q.body = b.body;
  q.moment = b.moment;
  q.altitude = row_altitude(row, defaults.altitude);
  const BodySightResult c = correct_body_sight(q);
  if (!c.ok()) throw UsageError(sight_fault_text(c, b.name, row.arguments));
  b.ho = c.altitude.steps.ho;
  return b;
}

using Worked = ShownRun;

// What the output is composed from, held until it is written.
struct RunsOutput {
  // Holds at least one run, because run_run throws when none is long enough; the JSON branch of
  // write_runs relies on this when it calls front().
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
    // The lines are composed with one degree sign and given the user's form only here; the JSON
    // branch writes the same lines as UTF-8 instead.
    for (const std::string& line : o.lines)
      out << with_degree(line, o.degree) << '\n';
  } else if (o.format == Format::csv) {
    for (std::size_t i = 0; i < o.runs.size(); ++i) {
      const Worked& w = o.runs[i];
      const Field run = run_field(w);
      // The layout of run_field matters here: item 1 is the list of sights and the last item is
      // the run's best, so reordering those fields would change the CSV.
      const Field& sights = run.items[1];
      // One header serves the whole file, taken from the first sight of the first run. Groups that
      // were too short do not appear in the CSV.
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
    std::vector<Field> scales;
    // The time scales are given once for the whole output, at the best moment of the first run, as
    // in the text's closing line.
    insert_time_scale_fields(scales, o.runs.front().result.best_moment);
    json.fields(scales);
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
  a.track.define(app, {true,
                       "the DR (needed): latitude and longitude, at --dr-time or else at the "
                       "first sight",
                       "the first sight's time"});
  define_time_keeping(app, a.keeping);
  app.add_option("--limb", a.limb, "the Sun's or Moon's limb: lower (default), upper or center")
      ->option_text("LIMB")
      ->check(kNotEmpty);
  a.sight.define(app, {false, false, " for the sextant sights"});
  app.add_option("--plot", a.plot,
                 "also draw the runs, altitude against time, into FILE (.svg, .pdf, .png)")
      ->option_text("FILE");
}

RunOutput run_run(const RunArgs& a, Format format, const TextStyle& style,
                  const std::function<std::string()>& read_stdin) {
  const std::string_view local_degree = typed_degree(style);
  // Checked before the book is opened, so a wrong file ending is refused without reading any
  // input.
  if (a.plot && !drawing_format(*a.plot))
    throw UsageError("--plot '" + *a.plot + "': not a drawing file; expected a name ending in " +
                     ".svg, .pdf or .png, e.g. --plot run.png");
  if (a.plot) open_cairo();
  const TimeKeeping keeping = time_keeping_of(a.keeping);
  // Standard input reaches the track too: a log may come on it (--log -).
  TrackArgs track = a.track.read(ParseContext{style, read_stdin}, keeping);
  AltitudeRequest defaults = a.sight.request(ParseContext{style, {}});
  if (!a.limb.empty()) defaults.limb = parse_limb(a.limb, "--limb");
  SightArguments options = option_arguments(a.sight);
  // Lets a fault message quote --limb, which option_arguments does not cover because it is not one
  // of the shared sight options.
  if (!a.limb.empty()) options.limb.text = a.limb;
  const bool from_stdin = a.book == "-";
  // Opens every message about the book, for example BOOK 'sights.csv' or standard input.
  const std::string source = from_stdin ? "standard input" : "BOOK '" + a.book + "'";
  const std::string text = from_stdin ? read_stdin() : read_book_file(a.book, source);
  std::vector<BookSight> sights;
  const BookDefaults book{defaults, keeping, options};
  // Each row made into its sight as it is read.
  for_each_book_row(
      text, source, book, kRunBook, local_degree, [&](std::size_t n) { sights.reserve(n); },
      [&](BookRow&& row) {
        try {
          // A fault in one row stops the whole command; the catch puts the source and the row's
          // place in front of the message, which by itself names only the value.
          sights.push_back(book_sight(row, book));
        } catch (const UsageError& e) {
          throw UsageError(source + " " + row.where + ": " + e.what());
        }
      });
  // Must come before the search for the earliest time below, which would dereference the end of an
  // empty vector.
  if (sights.empty()) throw UsageError(source + ": no sights");
  std::vector<std::string> bodies;
  std::vector<double> times;
  for (const BookSight& s : sights) {
    // bodies, times and sights share one index, and split_runs returns groups of those indices, so
    // the three must stay in the same order and length.
    bodies.push_back(s.name);
    times.push_back(almanac::tt_seconds_from_j2000(s.moment));
  }
  // Without --dr-time the DR belongs to the earliest sight, found by time and not by row, so a
  // book written out of order gives the same track.
  if (!track.dr_time) track.at_seconds(*std::min_element(times.begin(), times.end()));

  std::vector<Worked> runs;
  std::vector<std::string> short_runs;
  for (const std::vector<std::size_t>& run : split_runs(bodies, times)) {
    const std::string& body = sights[run.front()].name;
    // A group too small to judge is set aside by name and count, such as Sun (1 sight), and
    // reported beside the runs. It is an error only if no group is large enough.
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
      // The sights and the time texts are filled in step, so entry k of w.times belongs to sight k
      // of the request.
      q.sights.push_back({sights[i].moment, sights[i].ho});
      w.times.push_back(almanac::iso_utc(sights[i].moment));
    }
    w.result = compute_run(q);
    runs.push_back(std::move(w));
  }
  if (runs.empty()) {
    std::string all;
    for (const std::string& r : short_runs)
      all += (all.empty() ? "" : ", ") + r;
    // The gap is kept in seconds and shown in whole minutes, the cast dropping any fraction: 600
    // would read as 10.
    throw UsageError(source + ": no run of " + std::to_string(kFewestRunSights) +
                     " or more sights of one body within " +
                     std::to_string(static_cast<int>(kRunGapSeconds / 60)) +
                     " minutes of each other (" + all + ")");
  }

  // Composed while runs and short_runs are still whole, since both are moved into the output
  // further down.
  std::vector<std::string> lines = runs_lines(runs, short_runs);
  const std::optional<std::string> scale_line = time_scale_line(runs.front().result.best_moment);
  if (scale_line) lines.push_back(*scale_line);
  RunOutput output;
  if (a.plot) {
    std::vector<RunPanel> panels;
    // Each panel copies its result, as the runs themselves go to the writer. The start time is cut
    // from the ISO text: 2024-06-15T01:09:00Z gives 01:09:00.
    for (const Worked& w : runs)
      panels.push_back({w.body, w.times.front().substr(11, 8), w.result});
    // Captures by value, because the drawing is called after run_run and its locals are gone.
    output.plot = [panels = std::move(panels), path = *a.plot, scale_line] {
      return write_run_sheet(panels, path, scale_line);
    };
  }
  // Held by a shared pointer so that copying the write function copies a pointer and not all the
  // runs.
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
  // The options bind to this object's fields and the returned function reads them after parsing,
  // so both need it at one lasting address.
  auto c = std::make_shared<Command>();
  define_run(app, c->args);
  c->format.define(app);
  return [c](const ParseContext& context) {
    RunOutput out = run_run(c->args, c->format.format(), context.style, context.read_stdin);
    CommandOutput output{std::move(out.text), std::move(out.plot)};
    output.warnings = with_zone_warning({}, c->args.track, c->args.keeping, context);
    // The writer is handed on uncalled, so a UsageError from run_run comes before any output has
    // been written.
    output.write = std::move(out.write);
    return output;
  };
}

}  // namespace karvelo::cli
