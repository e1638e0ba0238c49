// `karvelo track LOG`: the passage from the deck log. The log is a book of
// rows read by the one book reader, each a time with any of a course, a
// speed, the log's reading, a fix, a current and a note; the DR and EP at a
// moment, the fixes' set and drift, a run and the noon-to-noon days come
// from one worked passage, shown as text, CSV or JSON and on a chart.
#include <cmath>
#include <functional>
#include <memory>

#include "cli/angle_arg.h"
#include "cli/book_columns.h"
#include "cli/commands.h"
#include "cli/fields.h"
#include "cli/passage_log.h"
#include "cli/sight_args.h"
#include "cli/sight_book.h"
#include "cli/time_args.h"
#include "cli/usage_error.h"
#include "draw/passage_chart.h"
#include "fix/passage.h"
#include "text/characters.h"
#include "text/fix_lines.h"
#include "text/passage_lines.h"

namespace karvelo::cli {
namespace {

using Ld = long double;

// The options as typed. The times stay text because reading them needs the zone and the watch's
// error, which are known only once the whole command line is parsed; run then turns them into
// moments.
struct TrackArgsGiven {
  std::string log;
  std::optional<std::string> at, from, to;
  bool noon = false;
  std::optional<std::string> current;
  TimeKeepingArgs keeping;
  PlotOption plot;
  FormatOption format;
};

// One place as its latitude, longitude and printed form, shared by the DR and the EP of the JSON.
std::vector<Field> point_fields(GeoPoint p) {
  return {{"lat", p.lat}, {"lon", p.lon}, {"text", to_utf8(position_text(p))}};
}

// A row of the CSV: one value of the passage by its kind (dr, ep,
// made_good, fix, mean_current, run, day), with the cells it has.
struct CsvRow {
  // The members have defaults, so track_csv names only the cells a kind has; its designated
  // initializers must follow the order declared here.
  const char* kind = "";
  std::string time = {}, to = {};
  std::optional<GeoPoint> pos = {};
  std::optional<double> course = {}, distance = {}, set = {}, drift = {};
  std::optional<PassageRun> run = {};
  std::string fix_from = {}, text = {};
};

// An empty string stands for no value in a CsvRow; here it becomes a missing cell.
std::optional<std::string> cell(const std::string& s) {
  return s.empty() ? std::nullopt : std::optional(s);
}

// The one list of the CSV's columns. It gives the same 14 for every kind, those that do not apply
// left without a value, so the header made from the first row fits them all.
std::vector<Field> csv_fields(const CsvRow& r) {
  return {text_field("kind", r.kind),
          text_field("time", cell(r.time)),
          text_field("to", cell(r.to)),
          number_field("lat", r.pos ? std::optional(r.pos->lat) : std::nullopt),
          number_field("lon", r.pos ? std::optional(r.pos->lon) : std::nullopt),
          number_field("course", r.course),
          number_field("distance_nm", r.distance),
          number_field("set", r.set),
          number_field("drift", r.drift),
          number_field("log_nm", r.run ? std::optional(r.run->log_nm) : std::nullopt),
          number_field("ground_nm", r.run ? std::optional(r.run->ground_nm) : std::nullopt),
          number_field("speed", r.run ? std::optional(r.run->speed) : std::nullopt),
          text_field("fix_from", cell(r.fix_from)),
          text_field("text", cell(to_utf8(r.text)))};
}

// The passage as text, CSV (a row a value, by its kind) or JSON, from the
// one state at the moment and the names the views give its times.
// The passage as CSV: one row to each position, fix, current and run.
std::string track_csv(const Passage& p, const PassageState& state, const PassageNames& names) {
  std::vector<CsvRow> rows;
  // The DR, EP and made good rows are added unconditionally, so there is always a first row to
  // take the header from.
  rows.push_back(
      {.kind = "dr", .time = names.at, .pos = state.dr, .text = position_text(state.dr)});
  rows.push_back(
      {.kind = "ep", .time = names.at, .pos = state.ep, .text = position_text(state.ep)});
  rows.push_back({.kind = "made_good",
                  .time = names.at,
                  .course = state.made_good.course,
                  .distance = state.made_good.distance_nm,
                  .text = bearing_text(state.made_good.course) + " " +
                          nm_text(state.made_good.distance_nm) + " NM"});
  // passage_names filled fix_times from these same fixes in the same order, so one index serves
  // both.
  for (std::size_t i = 0; i < p.fixes().size(); ++i) {
    const FixCurrent& f = p.fixes()[i];
    // A set has to come with its drift: the text reads both after testing the set alone. A fix
    // without them has just its position as text.
    rows.push_back(
        {.kind = "fix",
         .time = names.fix_times[i],
         .pos = f.position,
         .set = f.set,
         .drift = f.drift,
         .fix_from = f.from,
         .text = position_text(f.position) + (f.set ? " " + current_text(*f.set, *f.drift) : "")});
  }
  // No row at all where the fixes give no mean; the JSON writes a null there instead.
  if (const auto m = p.mean_current())
    rows.push_back({.kind = "mean_current",
                    .set = m->set,
                    .drift = m->drift,
                    .text = current_text(m->set, m->drift)});
  // Runs and days have no text cell; csv_fields spreads the PassageRun over log_nm, ground_nm and
  // speed.
  if (names.run)
    rows.push_back({.kind = "run", .time = names.run_from, .to = names.run_to, .run = names.run});
  // Held only when --noon was given; day_from and day_to then have one date for each run, in step
  // with it.
  if (names.days)
    for (std::size_t i = 0; i < names.days->size(); ++i)
      rows.push_back({.kind = "day",
                      .time = names.day_from[i],
                      .to = names.day_to[i],
                      .run = (*names.days)[i]});
  std::string out = fields_csv_header(csv_fields(rows.front()));
  for (const CsvRow& r : rows)
    out += fields_csv_row(csv_fields(r));
  return out;
}

// Each fix with the current it shows.
std::vector<Field> fix_fields(const Passage& p, const PassageNames& names) {
  std::vector<Field> fixes;
  for (std::size_t i = 0; i < p.fixes().size(); ++i) {
    const FixCurrent& f = p.fixes()[i];
    std::vector<Field> fix = {
        {"time", names.fix_times[i]}, {"lat", f.position.lat}, {"lon", f.position.lon}};
    // The source, the ellipse and the current are keys only where the fix has them. The ellipse is
    // in the JSON alone, the CSV having no column for it.
    if (!f.from.empty()) fix.emplace_back("from", f.from);
    if (f.ellipse)
      fix.push_back(group_field("ellipse", {{"major_nm", f.ellipse->major_nm},
                                            {"minor_nm", f.ellipse->minor_nm},
                                            {"orientation", f.ellipse->orientation}}));
    if (f.set) {
      fix.emplace_back("set", *f.set);
      fix.emplace_back("drift", *f.drift);
      fix.emplace_back("current_text", to_utf8(current_text(*f.set, *f.drift)));
    }
    fix.emplace_back("text", to_utf8(position_text(f.position)));
    fixes.push_back(group_field("", std::move(fix)));
  }
  return fixes;
}

// The passage as a record, for JSON.
std::string track_record_output(const Passage& p, const PassageState& state,
                                const PassageNames& names, const std::vector<std::string>& lines,
                                Format format, const TextStyle& style) {
  // The current is added to the same object as the place, so an EP worked without one has no
  // "current" key.
  std::vector<Field> ep = point_fields(state.ep);
  // The current the EP took: the log's in force then, or the fixes' mean.
  if (names.ep_current)
    ep.push_back(group_field(
        "current",
        {{"set", names.ep_current->set},
         {"drift", names.ep_current->drift},
         {"from", names.current_from_fixes ? "fixes" : "log"},
         {"text", to_utf8(current_text(names.ep_current->set, names.ep_current->drift))}}));
  std::vector<Field> fixes = fix_fields(p, names);
  Record record;
  record.lines = lines;
  record.fields = {
      {"at", names.at},
      group_field("dr", point_fields(state.dr)),
      group_field("ep", std::move(ep)),
      group_field("made_good", {{"course", state.made_good.course},
                                {"distance_nm", state.made_good.distance_nm},
                                {"text", to_utf8(bearing_text(state.made_good.course) + " " +
                                                 nm_text(state.made_good.distance_nm) + " NM")}}),
      list_field("fixes", std::move(fixes))};
  // The null says that the fixes show no mean, while "run" and "days" below are left out
  // altogether when they were not asked for.
  if (const auto m = p.mean_current())
    record.fields.push_back(group_field(
        "mean_current",
        {{"set", m->set}, {"drift", m->drift}, {"text", to_utf8(current_text(m->set, m->drift))}}));
  else
    record.fields.push_back(null_field("mean_current"));
  // Only this run gives past_log_nm; the days below and the CSV leave it out.
  if (names.run)
    record.fields.push_back(group_field("run", {{"from", names.run_from},
                                                {"to", names.run_to},
                                                {"log_nm", names.run->log_nm},
                                                {"past_log_nm", names.run->past_log_nm},
                                                {"ground_nm", names.run->ground_nm},
                                                {"speed", names.run->speed}}));
  if (names.days) {
    std::vector<Field> days;
    for (std::size_t i = 0; i < names.days->size(); ++i) {
      const PassageRun& d = (*names.days)[i];
      days.push_back(group_field("", {{"from", names.day_from[i]},
                                      {"to", names.day_to[i]},
                                      {"log_nm", d.log_nm},
                                      {"ground_nm", d.ground_nm},
                                      {"speed", d.speed}}));
    }
    record.fields.push_back(list_field("days", std::move(days)));
  }
  record.fields.push_back(lines_field(record.lines));
  return record_output(record, format, style);
}

// The three forms are made from the same state and names, so the passage is worked once and they
// agree on it. The lines come composed from the caller; the CSV has no use for them.
std::string track_output(const Passage& p, const PassageState& state, const PassageNames& names,
                         const std::vector<std::string>& lines, Format format,
                         const TextStyle& style) {
  if (format == Format::text) return lines_text(lines, style.degree);
  if (format == Format::csv) return track_csv(p, state, names);
  return track_record_output(p, state, names, lines, format, style);
}

// --current: where the EP's current comes from.
CurrentSource current_source(const std::optional<std::string>& given) {
  // Not given counts as log. The match is exact, so an empty value or one in capitals is refused
  // below.
  if (!given || *given == "log") return CurrentSource::log;
  if (*given == "from-fixes") return CurrentSource::from_fixes;
  throw UsageError("--current '" + *given + "': expected from-fixes or log");
}

// A moment the options name, in the passage's seconds: refused before the
// log's first fix, or past its last row where that row's leg is not known.
double passage_moment(const PassageLog& log, const std::optional<std::string>& text,
                      const char* option, const TimeKeeping& keeping) {
  // The text must hold a value, as it is read without a test: run and add_run pass only options
  // known to be given.
  const Passage& p = log.passage;
  const Clock clock = log.clock();
  // Read with the same keeping as the log's rows, so that an option typed from the ship's watch
  // falls on the same scale as they do.
  const double s = seconds_of(kept_moment(*text, keeping, 0, option));
  // The first fix's own moment is accepted; only an earlier one is refused.
  if (s < p.start())
    throw UsageError(std::string(option) + " '" + *text + "': before the log's first fix (" +
                     clock.text(p.start()) + ")");
  // A later moment is accepted while the last leg is known, as the vessel can be carried on along
  // it: with the last row at 12:00 and its course and speed given, 15:00 passes. The last row's
  // own moment passes either way.
  if (s > p.end() && !p.legs().back().known)
    throw UsageError(std::string(option) + " '" + *text + "': after the log's last row (" +
                     clock.text(p.end()) + "), whose leg has no course or speed");
  return s;
}

// The names of the log's times, and the current the EP took at the moment.
PassageNames passage_names(const PassageLog& log, const PassageState& state, double at,
                           CurrentSource current) {
  const Passage& p = log.passage;
  const Clock clock = log.clock();
  PassageNames names;
  names.rows = log.where.size();
  names.first = clock.text(p.legs().front().start);
  names.last = clock.text(p.end());
  names.at = clock.text(at);
  names.last_fix = clock.text(state.last_fix_time);
  // One label for each fix in the passage's order, as track_csv and fix_fields look them up by the
  // fix's index.
  for (const FixCurrent& f : p.fixes())
    names.fix_times.push_back(clock.text(f.time));
  // Both are needed: where from-fixes was asked for but the fixes show no mean, this is false and
  // the log's current is named instead.
  names.current_from_fixes = current == CurrentSource::from_fixes && p.mean_current();
  if (names.current_from_fixes) {
    names.ep_current = p.mean_current();
  } else {
    // The current of the leg that holds the moment. A drift of 0 leaves ep_current empty, and the
    // JSON then names no current for the EP.
    const PassageLeg& leg = p.legs()[p.leg_at(at)];
    if (leg.current_drift > 0) names.ep_current = SetDrift{leg.current_set, leg.current_drift};
  }
  return names;
}

// --from and --to: the run between them.
void add_run(PassageNames& names, const TrackArgsGiven& a, const PassageLog& log,
             const TimeKeeping& keeping, CurrentSource current) {
  // Both options are present here, run having refused one without the other.
  const double t1 = passage_moment(log, a.from, "--from", keeping);
  const double t2 = passage_moment(log, a.to, "--to", keeping);
  // Equal moments pass; only a reversed pair is refused.
  if (t2 < t1) throw UsageError("--to '" + *a.to + "': before --from '" + *a.from + "'");
  names.run = log.passage.run(t1, t2, current);
  names.run_from = log.clock().text(t1);
  names.run_to = log.clock().text(t2);
}

// --noon: each day from the zone's noon to the next, dated in the zone.
void add_noon_days(PassageNames& names, const PassageLog& log, const TimeKeeping& keeping,
                   CurrentSource current) {
  const Clock clock = log.clock();
  // Without a zone the days run from noon to noon UT.
  const int zd = keeping.zd_minutes.value_or(0);
  // Takes UT to zone time, so its sign is the opposite of the ZD's: +5 is 300 minutes and gives
  // -18000 s.
  const double zone_offset = -zd * 60.0;
  // Noon of the zone on the first row's UT date: UT = ZT + ZD.
  almanac::UtcTime noon = almanac::utc_of(clock.reference);
  // The reference's time of day is overwritten and its date kept.
  noon.hour = 12;
  noon.minute = 0;
  noon.second = 0;
  // At ZD +5, 12:00 on that date becomes 17:00 UT, the moment the ship's clock shows noon.
  const double a_noon = seconds_of(almanac::moment_from_utc(noon)) + zd * 60.0;
  names.days = log.passage.noon_days(a_noon, current);
  for (const PassageRun& d : *names.days) {
    // The date is cut from the text only after the move to zone time. At ZD -14 a zone noon is
    // 22:00 UT of the day before, so without the offset the day would be dated one early.
    names.day_from.push_back(clock.text(d.from + zone_offset).substr(0, 10));
    names.day_to.push_back(clock.text(d.to + zone_offset).substr(0, 10));
  }
  // Minutes are written only where there are some: 300 gives "ZD +5" and -330 gives "ZD -5:30".
  // The sign is written on its own because the hours alone would lose it: -30 gives "ZD -0:30".
  char zone[16];
  std::snprintf(zone, sizeof zone, "ZD %c%d%s", zd < 0 ? '-' : '+', std::abs(zd) / 60,
                std::abs(zd) % 60 ? (":" + std::to_string(std::abs(zd) % 60)).c_str() : "");
  names.zone = zone;
}

// --plot: the passage's chart, drawn when the output is written.
std::function<DrawingResult()> chart_plot(const PassageLog& log, double at, CurrentSource current,
                                          const std::string& path) {
  PassageChartInput chart = passage_chart_input(log.passage, at, current);
  // Drops the year and what follows the minutes: a text starting 2024-06-01T12:00 leaves
  // 06-01T12:00.
  for (const FixCurrent& f : log.passage.fixes())
    chart.fix_labels.push_back(log.clock().text(f.time).substr(5, 11));
  // These labels must stay in step with change_times, one to each.
  for (const double t : chart.change_times)
    chart.change_labels.push_back(log.clock().text(t).substr(5, 11));
  // The function owns its chart and path instead of referring to them, because it is called after
  // run has returned and the log it was made from is gone.
  return [chart = std::move(chart), path] { return write_passage_chart(chart, path); };
}

CommandOutput run(const TrackArgsGiven& a, const ParseContext& context) {
  const Format format = a.format.format();
  // Checked before the keeping and the log are read, since --watch-error gps asks the navigator
  // for a reading and the log may come from standard input.
  a.plot.check("passage.svg");
  // Worked out once and used for the log's rows and for the options, so that both share one zone
  // and one watch error.
  const TimeKeeping keeping = time_keeping_of(a.keeping);
  // Past this test --from alone tells that a run was asked for, which is why add_run is called
  // below without looking at --to.
  if (a.from.has_value() != a.to.has_value())
    throw UsageError(std::string(a.from ? "--from" : "--to") +
                     ": --from and --to go together, e.g. --from 2024-06-01T12:00Z --to "
                     "2024-06-02T12:00Z");
  const CurrentSource current = current_source(a.current);
  const PassageLog log = read_passage_log(a.log, "LOG", keeping, context);
  const Passage& p = log.passage;
  // The default is the passage's own end, which needs no check of its range.
  const double at = a.at ? passage_moment(log, a.at, "--at", keeping) : p.end();
  const PassageState state = p.at(at, current);
  // Left open to change, as add_run and add_noon_days each fill in their part. Both have to come
  // before the lines and the output, which are composed from it.
  PassageNames names = passage_names(log, state, at, current);
  if (a.from) add_run(names, a, log, keeping, current);
  if (a.noon) add_noon_days(names, log, keeping, current);
  const std::vector<std::string> lines = passage_lines(p, state, names);
  CommandOutput out{track_output(p, state, names, lines, format, context.style)};
  // Only the chart's input is gathered here; the file is written when the function is called.
  if (a.plot) out.plot = chart_plot(log, at, current, *a.plot.path);
  return out;
}

}  // namespace

// The options write into the shared arguments when the command line is parsed, after this function
// has returned. The function it returns holds a share of them and so has to outlive the parsing.
CommandRun define_track(CLI::App& app) {
  auto a = std::make_shared<TrackArgsGiven>();
  app.add_option("LOG", a->log,
                 "the log: a CSV file with a header row, a JSON array of objects, or - for "
                 "standard input; each row a time and any of course, speed, log, fix_lat and "
                 "fix_lon (with fix_from, and fix_major_nm, fix_minor_nm, fix_orientation), "
                 "current_set and current_drift, note")
      ->required();
  app.add_option("--at", a->at, "the moment of the DR and EP (default: the log's last row)")
      ->option_text("TIME");
  app.add_option("--from", a->from, "the run from this moment (with --to)")->option_text("TIME");
  app.add_option("--to", a->to, "the run to this moment (with --from)")->option_text("TIME");
  app.add_flag("--noon", a->noon, "each day's run from zone noon to zone noon (the zone: --zd)");
  app.add_option("--current", a->current,
                 "the EP's current: log (the rows' current_set and current_drift, the default) "
                 "or from-fixes (the mean set and drift the fixes show)")
      ->option_text("FROM");
  define_time_keeping(app, a->keeping);
  a->plot.define(app, "the passage on a Mercator chart");
  a->format.define(app);
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
