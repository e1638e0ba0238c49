/*
 * Turns the arguments of the almanac command into one of its outputs: a body's position, the star
 * list, daily pages, the times at a position, lunar distances or a yearly table. define_almanac
 * binds the options to one shared AlmanacArgs and returns a callback; once the command line is
 * parsed, that callback passes them to run, where the order of the tests decides which output is
 * made and which combinations are refused. Bad arguments leave as UsageError. An output carries
 * either finished text or a write or plot function called later, so those functions capture what
 * they need by value.
 */
#include "cli/almanac_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <ostream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "almanac/bodies.h"
#include "almanac/daily_page.h"
#include "almanac/ephemeris.h"
#include "almanac/page_opening.h"
#include "almanac/time.h"
#include "cli/almanac_tables.h"
#include "cli/angle_arg.h"
#include "cli/commands.h"
#include "cli/fields.h"
#include "cli/lunar_command.h"
#include "cli/sight_args.h"
#include "cli/times_output.h"
#include "cli/track_options.h"
#include "cli/zone_arg.h"
#include "core/angles.h"
#include "draw/almanac_sheet.h"
#include "draw/opening_sheet.h"
#include "fix/day_times.h"
#include "text/almanac_records.h"
#include "text/almanac_text.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/figures.h"
#include "text/opening_text.h"
#include "text/time_scale_text.h"
#include "text/times_text.h"

namespace karvelo::cli {
namespace {

// The command's arguments as given.
struct AlmanacArgs {
  // Each as typed, empty when not given (an empty text given is refused,
  // never taken for the default).
  std::optional<std::string> body;  // BODY, or the TIME of --stars
  std::optional<std::string> time;  // TIME
  std::string dut1;                 // --dut1 SECONDS
  std::optional<std::string> day;   // --day DATE
  TimeKeepingArgs keeping;          // --zd, --zone, --watch-error
  // Kept as text so that a refusal can quote it; days_of reads it, and an empty one counts as a
  // single day.
  std::string days;                 // --days N
  bool stars = false;
  PlotOption plot;
  FormatOption format;
  // The times at a position: --times DATE --dr LAT LON, and --dr-time,
  // --course, --speed and --current for a vessel under way.
  std::string times;
  std::string lunars;  // --lunars DATE
  TrackOptions track;
  AlmanacYearArgs year_book;  // --table, --year, --paper
  std::string dpi;            // --dpi N
};

// What each kind of almanac output gives.
using AlmanacOutput = CommandOutput;
using almanac::Position;
// Gives nullopt for an option left out, which dut1_moment must tell apart from a typed 0: only a
// typed value is checked against the bound.
std::optional<double> dut1_of(const std::string& text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be the number: "0.2s" stops at the "s" and is refused, and so is "+0.2",
  // since from_chars takes no leading plus. It does read "inf" and "nan", hence the test for a
  // finite value.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    throw UsageError("--dut1 '" + text + "': not a number of seconds, e.g. --dut1 -0.2");
  return value;
}

// The moment of a TIME with the navigator's DUT1, refused where that lies
// outside what UT1 - UTC can be at the moment (wider past the table).
almanac::Moment dut1_moment(const std::optional<std::string>& time, const AlmanacArgs& a) {
  const std::optional<double> dut1 = dut1_of(a.dut1);
  const almanac::Moment m = moment_of(time, dut1, "TIME", time_keeping_of(a.keeping));
  if (!dut1) return m;
  // The bound depends on the date, so the moment has to be built, DUT1 included, before the value
  // can be judged. A value equal to the bound passes.
  const double bound = almanac::dut1_bound(almanac::utc_of(m));
  if (std::fabs(*dut1) <= bound) return m;
  // Two wordings for one refusal: up to 0.9 the familiar fixed range is quoted, while a wider
  // bound is printed as computed, so 1.5 would read "-1.5 to 1.5".
  if (bound <= 0.9)
    throw UsageError("--dut1 '" + a.dut1 + "': UT1 - UTC stays within -0.9 to 0.9 seconds");
  char range[64];
  std::snprintf(range, sizeof range, "%.1f to %.1f", -bound, bound);
  throw UsageError("--dut1 '" + a.dut1 + "': past the leap-second table (" +
                   almanac::kTableEndText + ") UT1 - UTC is taken within " + range +
                   " seconds at this time");
}

// Needs a.body set, which run makes sure of before calling. The body is looked up before the time
// is read, so when both are wrong the complaint is about the body.
AlmanacOutput body_output(const AlmanacArgs& a, Format format, const TextStyle& style) {
  const almanac::Body body = body_of(*a.body);
  const almanac::Moment m = dut1_moment(a.time, a);
  const Position p = almanac::body_position(body, m);
  const std::string name = almanac::body_name(body);
  const std::string time = almanac::iso_utc(m);
  const bool aries = body.kind == almanac::BodyClass::aries;
  Record record = position_record(name, time, p, aries, m.dut1);
  add_time_scales(record, m);
  return {record_output(record, format, style), {}};
}

// Positional arguments fill in order, so the one TIME typed after --stars arrives in a.body and is
// read from there. If both are filled, the first is something extra and is refused. With neither,
// moment_of takes the present time.
AlmanacOutput stars_output(const AlmanacArgs& a, Format format, const TextStyle& style) {
  const std::optional<std::string>& time_text = a.time ? a.time : a.body;
  if (a.time && a.body)
    throw UsageError(
        "--stars '" + *a.body +
        "': --stars takes a TIME only, e.g. karvelo almanac --stars 2024-06-02T08:00Z");
  const almanac::Moment m = dut1_moment(time_text, a);
  const std::vector<almanac::StarPosition> stars = almanac::star_positions(m);
  Record record = stars_record(stars, almanac::iso_utc(m), m.dut1);
  add_time_scales(record, m);
  // CSV takes only the list of stars, one row to each, and leaves out the record's other fields.
  // The name has to stay the one stars_record gives its list, as the found field is used directly.
  if (format == Format::csv) return {fields_csv_rows(record.find("stars")->items), {}};
  return {record_output(record, format, style), {}};
}

// --days N: a whole number of days, 1 to 366, of pages (with --day) or of
// times (with --times); `example` shows it with its option.
int days_of(const std::string& text, const char* example) {
  if (text.empty()) return 1;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "3.5" fails because reading stops at the point, "99999999999" because it does not fit an int,
  // and "0" and "367" because of the range.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 366)
    throw UsageError("--days '" + text + "': expected a whole number of days from 1 to 366, " +
                     "e.g. " + example);
  return value;
}

// A page's lines: the page, a blank line, its times.
std::vector<std::string> page_lines(const almanac::DailyPage& page,
                                    const almanac::PageTimes& times) {
  std::vector<std::string> lines = daily_page_lines(page);
  lines.emplace_back();
  for (std::string& line : page_times_lines(times))
    lines.push_back(std::move(line));
  // Hour 12 of the page is its noon. The line is optional, and nothing, not even a blank, is added
  // when there is none.
  if (const std::optional<std::string> line = time_scale_line(page.hours[12].moment))
    lines.push_back(*line);
  return lines;
}

// An opening's lines, with the time scales of its middle day's noon.
std::vector<std::string> opening_text(const std::vector<almanac::DailyPage>& pages,
                                      const std::vector<almanac::PageTimes>& times,
                                      const almanac::PageOpening& o) {
  std::vector<std::string> lines = opening_lines(pages, times, o);
  if (const std::optional<std::string> line = opening_scale_line(pages, o)) lines.push_back(*line);
  return lines;
}

// A page's fields with the time scales of its noon.
std::vector<Field> page_fields(const almanac::DailyPage& page, const almanac::PageTimes& times,
                               const std::vector<std::string>& lines) {
  // The page's text lines go in as well, so callers build them with page_lines first. The time
  // scales are then inserted into the finished list in place.
  std::vector<Field> fields = daily_page_fields(page, times, lines);
  insert_time_scale_fields(fields, page.hours[12].moment);
  return fields;
}

// The pages of `days` days from `first` with their times, each written as
// soon as it is made, in the bytes the whole run composed at once would
// give: the text three days to an opening, CSV under one header, JSON the
// pages and then the openings' feet. The places are shared from day to
// day, and only an opening's pages are held.
void write_pages(std::ostream& os, const almanac::UtcTime& first, int days, Format format,
                 const std::string& degree) {
#ifdef __GLIBC__
  // Each page's records are made and let go in turn: the allocator keeps
  // what one let go for the next, where it would hand it back to the
  // system and take it again (a third of a year's run, in page faults).
  if (days > 1) mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
  // places is built on shared, so shared is declared first and destroyed last. Both live outside
  // the loop so that one day's work can serve the next.
  almanac::PagePlaces shared;
  almanac::TimesPlaces places(shared);
  std::vector<almanac::DailyPage> pages;
  std::vector<almanac::PageTimes> times;
  std::vector<Field> feet;
  std::optional<JsonStream> json;
  // Only a run of several days is a stream with a "pages" list. A single day in JSON is a plain
  // document, written and returned from inside the loop, with json still empty.
  if (format == Format::json && days > 1) {
    json.emplace(os);
    json->field({"first", date_text(first)});
    json->field({"days", days});
    json->begin_list("pages");
  }
  for (int day = 0; day < days; ++day) {
    pages.push_back(shared.page(almanac::utc_of(almanac::moment_at_hour(first, day, 0))));
    times.push_back(almanac::compute_page_times(pages.back(), places));
    if (format == Format::csv) {
      // Only the first day asks for the header, so the pages join into one table.
      os << daily_page_csv(pages.back(), times.back(), day == 0);
    } else if (format == Format::json) {
      const std::vector<Field> page =
          page_fields(pages.back(), times.back(), page_lines(pages.back(), times.back()));
      if (!json) {
        os << fields_document(page);
        return;
      }
      json->item(page);
    } else if (days == 1) {
      // Only text reaches this branch, CSV and JSON being taken above. A lone day is printed as a
      // page of its own, not as an opening.
      os << lines_text(page_lines(pages.back(), times.back()), degree);
      return;
    }
    // Pages gather until an opening is full or the days run out. With three to an opening, 7 days
    // are closed after days 3, 6 and 7, the last opening holding one page.
    if (pages.size() < almanac::kDaysPerOpening && day + 1 < days) continue;
    // No more than one opening's pages are held here, so the first opening is the only one.
    const almanac::PageOpening o = almanac::page_openings(pages).front();
    if (format == Format::text) {
      // The blank line goes between openings, never before the first: that one closes at day 3 or
      // earlier, which is not greater than 3, while the next closes at day 4 to 6 and gets it.
      os << (day + 1 > static_cast<int>(almanac::kDaysPerOpening) ? "\n" : "")
         << lines_text(opening_text(pages, times, o), degree);
    } else if (json) {
      // The foot is taken out of its one-item list and kept until the end, because "openings" can
      // only be written once the "pages" list is closed.
      feet.push_back(std::move(page_openings_field(pages, {o}).items.front()));
    }
    // The held pages and times are dropped only after the text or the foot has been made from
    // them. Both are emptied together, since they are matched by index.
    pages.clear();
    times.clear();
  }
  if (json) {
    json->end_list();
    json->field(list_field("openings", std::move(feet)));
    json->end();
  }
}

// A daily page is tabulated for UT: what names a body or a local time is refused.
void refuse_day_options(const AlmanacArgs& a) {
  // TIME needs no test of its own: it is the second positional argument, so it is never filled
  // without BODY.
  if (a.body)
    throw UsageError("--day '" + *a.day + "': a daily page takes no BODY or TIME ('" + *a.body +
                     "'), e.g. karvelo almanac --day 2024-06-02");
  if (!a.dut1.empty())
    throw UsageError("--dut1 '" + a.dut1 + "': a daily page is tabulated for UT, without --dut1");
  if (a.keeping.zd)
    throw UsageError("--zd '" + *a.keeping.zd +
                     "': a daily page is tabulated for UT, without --zd");
  if (a.keeping.zone)
    throw UsageError("--zone '" + *a.keeping.zone +
                     "': a daily page is tabulated for UT, without --zone");
  if (a.keeping.watch_error)
    throw UsageError("--watch-error '" + *a.keeping.watch_error +
                     "': a daily page is tabulated for UT, without --watch-error");
}

// The pages made all at once, as a drawing of them needs: each day's
// page, its times and its lines, and the openings of three days.
struct DrawnPages {
  // The first three vectors run in step: index i is the same day in each. The openings are fewer,
  // one for up to three days.
  std::vector<almanac::DailyPage> pages;
  std::vector<almanac::PageTimes> times;
  std::vector<std::vector<std::string>> lines;
  std::vector<almanac::PageOpening> openings;
};

// Makes the same pages as write_pages but keeps them all, since the sheets are drawn from the
// whole run. The openings come last because they are formed from the complete list.
DrawnPages drawn_pages_of(const almanac::UtcTime& start, int days) {
  almanac::PagePlaces shared;
  almanac::TimesPlaces places(shared);
  DrawnPages d;
  for (int day = 0; day < days; ++day) {
    d.pages.push_back(shared.page(almanac::utc_of(almanac::moment_at_hour(start, day, 0))));
    d.times.push_back(almanac::compute_page_times(d.pages.back(), places));
    d.lines.push_back(page_lines(d.pages.back(), d.times.back()));
  }
  d.openings = almanac::page_openings(d.pages);
  return d;
}

// The pages' text, CSV or JSON: one page alone, or a run of them as its
// openings (text) or page by page (CSV and JSON), no page's record
// outliving its writing.
void drawn_pages_output(AlmanacOutput& out, const DrawnPages& d, Format format,
                        const TextStyle& style) {
  // Text is composed here at once; CSV and a JSON run are left to a write function.
  if (format == Format::text) {
    if (d.pages.size() == 1) {
      out.text = lines_text(d.lines.front(), style.degree);
    } else {
      for (const almanac::PageOpening& o : d.openings) {
        // Text already present means an earlier opening, so the blank line falls only between two.
        if (!out.text.empty()) out.text += "\n";
        out.text += lines_text(opening_text(d.pages, d.times, o), style.degree);
      }
    }
  } else if (format == Format::csv) {
    // Copies, not references: d belongs to drawn_pages and is gone by the time this function is
    // called.
    out.write = [pages = d.pages, times = d.times](std::ostream& stream) {
      for (std::size_t i = 0; i < pages.size(); ++i)
        stream << daily_page_csv(pages[i], times[i], i == 0);
    };
  } else if (d.pages.size() == 1) {
    out.text = fields_document(page_fields(d.pages.front(), d.times.front(), d.lines.front()));
  } else {
    out.write = [pages = d.pages, times = d.times, openings = d.openings,
                 lines = d.lines](std::ostream& stream) {
      // The same fields in the same order as write_pages gives, so that asking for a drawing does
      // not alter the JSON. A change to one has to be made in the other.
      JsonStream json(stream);
      json.field({"first", date_text(pages.front().date)});
      json.field({"days", pages.size()});
      json.begin_list("pages");
      for (std::size_t i = 0; i < pages.size(); ++i)
        json.item(page_fields(pages[i], times[i], lines[i]));
      json.end_list();
      json.field(page_openings_field(pages, openings));
      json.end();
    };
  }
}

AlmanacOutput drawn_pages(const AlmanacArgs& a, const almanac::UtcTime& start, int days,
                          Format format, const TextStyle& style) {
  const DrawnPages d = drawn_pages_of(start, days);
  AlmanacOutput out;
  drawn_pages_output(out, d, format, style);
  // The number of sheets matters, not of days: 3 days fill one sheet and may go to any drawing
  // format, while 7 days make three sheets and need a .pdf.
  if (a.plot && d.openings.size() > 1 && drawing_format(*a.plot.path) != DrawingFormat::pdf)
    throw UsageError("--plot '" + *a.plot.path + "': " + std::to_string(days) + " days make " +
                     std::to_string(d.openings.size()) +
                     " sheets, three days to each, which only a .pdf holds");
  const double dpi = png_dpi_of(a.dpi, a.plot, kAlmanacPngDpi);
  // A single day gets the daily sheet; two days or more get opening sheets, even when they fill
  // only one.
  if (a.plot && days == 1) {
    out.plot = [page = d.pages.front(), t = d.times.front(), path = *a.plot.path, dpi] {
      return write_almanac_sheet(page, t, path, dpi);
    };
  } else if (a.plot) {
    out.plot = [pages = d.pages, times = d.times, openings = d.openings, path = *a.plot.path, dpi] {
      return write_opening_sheets(pages, times, openings, path, dpi);
    };
  }
  return out;
}

// Checks everything before the first page is made, so a bad date or a run that is too long is
// refused with nothing yet written.
AlmanacOutput day_output(const AlmanacArgs& a, Format format, const TextStyle& style) {
  refuse_day_options(a);
  const almanac::TimeParse date = almanac::parse_date(*a.day);
  if (!date.error.empty()) throw UsageError("--day '" + *a.day + "': " + date.error);
  const int days = days_of(a.days, "--day 2024-06-02 --days 3");
  a.plot.check("page.pdf");
  const almanac::Moment first = almanac::start_of_day(date.utc);
  // Noon of the last day: 3 days from 2024-06-02 give 2 whole days and a half, so noon on
  // 2024-06-04. Noon lies far from either midnight, so a second more or less cannot move the date
  // into another year.
  const almanac::UtcTime last =
      almanac::utc_of(almanac::later(first, (days - 1) * almanac::kSecondsPerDay + 43200));
  if (last.year > almanac::kLastYear)
    throw UsageError("--days '" + a.days + "': the pages would run past the almanac's span, " +
                     "which ends " + std::to_string(almanac::kLastYear) + "-12-31");
  if (!a.plot) {
    // Each page written as it is made (the text's three to an opening), so
    // that a run holds no more than an opening whatever its days.
    AlmanacOutput out;
    out.write = [first = date.utc, days, format, degree = style.degree](std::ostream& os) {
      write_pages(os, first, days, format, degree);
    };
    return out;
  }
  return drawn_pages(a, date.utc, days, format, style);
}

// The refusals come first, then the date, the position and the span, each relying on those before
// it. The position may come from --dr or from a log.
AlmanacOutput times_output(const AlmanacArgs& a, Format format, const ParseContext& context) {
  const TextStyle& style = context.style;
  if (a.body)
    throw UsageError("--times '" + a.times + "': the times at a position take no BODY or TIME ('" +
                     *a.body + "'), e.g. karvelo almanac --times 2024-06-21 --dr 41:30N 70:42W");
  if (a.day) throw UsageError("--times '" + a.times + "': not with --day");
  if (a.stars) throw UsageError("--stars: not with --times");
  if (a.plot) throw UsageError("--plot '" + *a.plot.path + "': draws a daily page, not --times");
  if (!a.dut1.empty())
    throw UsageError("--dut1 '" + a.dut1 + "': the times are given to the minute, without --dut1");
  const almanac::TimeParse date = almanac::parse_date(a.times);
  if (!date.error.empty()) throw UsageError("--times '" + a.times + "': " + date.error);
  if (a.track.dr.empty() && !a.track.log)
    throw UsageError("--times '" + a.times +
                     "': give the position too, e.g. --times 2024-06-21 --dr 41:30N 70:42W");
  const TimeKeeping keeping = time_keeping_of(a.keeping);
  TrackArgs track = a.track.read(context, keeping);
  std::optional<ZoneOffset> zone;
  // Stays empty when no zone was given; the day then starts at 0h UT.
  if (keeping.zd_minutes) zone = ZoneOffset{*keeping.zone_minutes()};
  if (track.under_way() && !track.dr_time && !track.log)
    throw UsageError(std::string(a.track.course ? "--course '" + *a.track.course
                                                : "--current '" + a.track.current[0]) +
                     "': a vessel under way needs the time of the DR, e.g. --dr-time "
                     "2024-06-21T06:00Z");
  // Without a DR time, only a vessel lying still or one with a log gets this far. For one lying
  // still the moment makes no difference to the position, so the start of the date will do.
  if (!track.dr_time) track.at(almanac::start_of_day(date.utc));
  const int days = days_of(a.days, "--times 2024-06-21 --days 3 --dr 41:30N 70:42W");
  const almanac::Moment start = day_start(date.utc, zone ? zone->seconds() : 0);
  // Both ends are tested because the zone shifts the day: 1900-01-01 in a zone ahead of UT begins
  // in 1899, and 2100-12-31 in a zone behind UT ends in 2101.
  if (!within_almanac(start) ||
      !within_almanac(almanac::later(start, days * almanac::kSecondsPerDay)))
    throw UsageError(
        (days > 1 ? "--days '" + a.days + "': the days from --times '" + a.times + "' in zone "
                  : "--times '" + a.times + "': its day in zone ") +
        zone_text(zone.value_or(ZoneOffset{})) + (days > 1 ? " run" : " runs") +
        " outside the almanac's span 1900-01-01 to 2100-12-31 UT");
  AlmanacOutput out;
  if (days == 1) {
    out.text =
        position_times_output(compute_position_times(date.utc, track.track, zone), format, style);
  } else {
    out.write = [first = date.utc, days, t = track.track, zone, format, style](std::ostream& os) {
      write_position_days(os, first, days, t, zone, format, style);
    };
  }
  // The warning travels beside the output, not in its text, so CSV and JSON stay readable by
  // programs.
  if (const std::string w = far_zone_warning(keeping, track.track.dr.lon); !w.empty())
    out.warnings.push_back(w);
  return out;
}

AlmanacOutput run(const AlmanacArgs& a, const ParseContext& context) {
  const Format format = a.format.format();
  const TextStyle& style = context.style;
  // The value is not used here. The call stands before every branch so that a --dpi it refuses is
  // refused whichever output was asked for.
  png_dpi_of(a.dpi, a.plot, kAlmanacPngDpi);
  // Has to come before the --plot test below: the year's book is drawn with --plot but has no
  // --day.
  if (a.year_book.given()) {
    if (a.body || a.day || a.stars || !a.times.empty() || !a.days.empty() || a.track.first_given())
      throw UsageError(a.year_book.first_given() +
                       ": a table or the year's book takes no BODY, --day, --stars, --times or "
                       "--dr");
    return almanac_year_output(a.year_book, a.plot, format, style);
  }
  if (a.day && a.stars) throw UsageError("--stars: not with --day (the page lists the stars)");
  if (a.plot && !a.day)
    throw UsageError("--plot '" + *a.plot.path + "': draws a daily page; give --day DATE too");
  // Returns before the two tests below, which refuse the position options and --days where they
  // have nothing to go with; with --times both are in place.
  if (!a.times.empty()) return times_output(a, format, context);
  if (!a.lunars.empty()) return {lunar_table_output(a.lunars, format, style), {}};
  if (const char* option = a.track.first_given())
    throw UsageError(std::string(option) +
                     ": goes with --times DATE, e.g. karvelo almanac --times 2024-06-21 --dr "
                     "41:30N 70:42W");
  if (!a.days.empty() && !a.day)
    throw UsageError("--days '" + a.days +
                     "': goes with --day DATE, e.g. --day 2024-06-02 --days 3");
  if (a.day) return day_output(a, format, style);
  if (a.stars) return stars_output(a, format, style);
  // Guards body_output, which reads a.body without asking. It follows the --stars branch, where a
  // missing BODY is allowed.
  if (!a.body) throw UsageError("BODY: missing; e.g. karvelo almanac sun 2024-06-02T08:24:03Z");
  return body_output(a, format, style);
}

}  // namespace

std::string daily_page_csv(const almanac::DailyPage& page, const almanac::PageTimes& times,
                           bool header) {
  std::string out;
  out.reserve(64 << 10);
  for_each_daily_page_row(page, times, [&out, header](const std::vector<Field>& row) {
    // The header is made from the first row's own fields, so names and columns cannot drift apart.
    // An empty out marks that first row; a page without rows gives no header either.
    if (header && out.empty()) out += fields_csv_header(row);
    append_csv_row(out, row);
  });
  return out;
}

// Never returns without a body: an unknown name throws, with the nearest names joined by commas.
// The argument's name is passed in so that the message points at what the user typed.
almanac::Body body_of(const std::string& text, const char* argument) {
  const almanac::BodyLookup found = almanac::find_body(text);
  if (found.body) return *found.body;
  std::string nearest;
  for (const std::string& name : found.nearest)
    nearest += (nearest.empty() ? "" : ", ") + name;
  throw UsageError(std::string(argument) + " '" + text + "': not a navigational body; nearest: " +
                   nearest + " (e.g. sun, moon, venus, aries, polaris, rigil kentaurus or 38)");
}

// The time keeping applies to a typed TIME only; the present time is taken without it.
almanac::Moment moment_of(const std::optional<std::string>& text, std::optional<double> dut1,
                          const char* argument, const TimeKeeping& keeping) {
  // Only a TIME left out means now: an empty one (a script's unset
  // variable) is refused, not taken for today's sky.
  if (!text) return almanac::moment_now(dut1);
  const almanac::Moment m = kept_moment(*text, keeping, 0, argument);
  // A DUT1 given is set on the finished moment; without one, the moment stays as kept_moment made
  // it.
  return dut1 ? almanac::with_dut1(m, *dut1) : m;
}

// The options store into the fields of this one object during parsing, and the callback reads them
// afterwards, so both must share it.
CommandRun define_almanac(CLI::App& app) {
  auto a = std::make_shared<AlmanacArgs>();
  AlmanacArgs& args = *a;
  // BODY has to be defined before TIME, as positional arguments are filled in the order of
  // definition; stars_output and refuse_day_options count on it.
  app.add_option("BODY", args.body,
                 "sun, moon, venus, mars, jupiter, saturn, aries, polaris, or a star's name or "
                 "almanac number (case and spaces ignored)");
  app.add_option("TIME", args.time,
                 "ISO 8601, UTC unless an offset is given (2024-06-02T08:24:03Z, "
                 "\"2024-06-02 08:24\", 2024-06-02T10:24:03+02:00); default now");
  app.add_option("--dut1", args.dut1, "UT1 - UTC in seconds (default 0)")->option_text("SECONDS");
  app.add_option("--day", args.day, "the daily page of DATE (2024-06-02) instead of one body")
      ->option_text("DATE");
  app.add_option("--days", args.days,
                 "with --day, N consecutive pages from DATE (1 to 366), three days to an "
                 "opening; with --times, the times of N days from DATE")
      ->option_text("N");
  app.add_flag("--stars", args.stars, "the 57 stars and Polaris: SHA, Dec, magnitude");
  define_time_keeping(app, args.keeping,
                      "; with --times, the day is the zone's, shown in zone time too");
  args.plot.define(app, "the page (or with --year the year's book, a .pdf)", "with --day, ");
  app.add_option("--times", args.times,
                 "twilight, sunrise, sunset, moonrise and moonset on DATE at the --dr position")
      ->option_text("DATE");
  app.add_option("--lunars", args.lunars,
                 "the lunar distances of DATE every three hours, with the rate an hour")
      ->option_text("DATE");
  args.track.define(
      app, {false, "with --times, the position: latitude and longitude", "none; needed under way"});
  define_almanac_year(app, args.year_book);
  define_png_dpi(app, args.dpi);
  args.format.define(app);
  // The captured pointer keeps the arguments alive after this function returns; capturing the
  // reference args instead would leave it dangling.
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
