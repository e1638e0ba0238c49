#include "cli/almanac_command.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "almanac/bodies.h"
#include "almanac/daily_page.h"
#include "almanac/ephemeris.h"
#include "almanac/page_opening.h"
#include "almanac/time.h"
#include "cli/almanac_tables.h"
#include "cli/angle_arg.h"
#include "cli/commands.h"
#include "cli/fields.h"
#include "cli/sight_args.h"
#include "cli/times_output.h"
#include "cli/track_options.h"
#include "cli/zone_arg.h"
#include "core/angles.h"
#include "draw/almanac_sheet.h"
#include "draw/opening_sheet.h"
#include "fix/day_times.h"
#include "text/almanac_text.h"
#include "text/angle_format.h"
#include "text/book_text.h"
#include "text/characters.h"
#include "text/figures.h"
#include "text/opening_text.h"
#include "text/times_text.h"

namespace karvelo::cli {
namespace {

using Json = nlohmann::ordered_json;

// The command's arguments as given.
struct AlmanacArgs {
  // Each as typed, empty when not given (an empty text given is refused,
  // never taken for the default).
  std::optional<std::string> body;  // BODY, or the TIME of --stars
  std::optional<std::string> time;  // TIME
  std::string dut1;                 // --dut1 SECONDS
  std::optional<std::string> day;   // --day DATE
  TimeKeepingArgs keeping;          // --zd, --zone, --watch-error
  std::string days;                 // --days N
  bool stars = false;
  PlotOption plot;
  FormatOption format;
  // The times at a position: --times DATE --dr LAT LON, and --dr-time,
  // --course, --speed and --current for a vessel under way.
  std::string times;
  TrackOptions track;
  AlmanacYearArgs year_book;  // --table, --year, --paper
  std::string dpi;            // --dpi N
};

// What each kind of almanac output gives.
using AlmanacOutput = CommandOutput;
using almanac::Position;
double dut1_of(const std::string& text) {
  if (text.empty()) return 0;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    throw UsageError("--dut1 '" + text + "': not a number of seconds, e.g. --dut1 -0.2");
  if (std::fabs(value) > 0.9)
    throw UsageError("--dut1 '" + text + "': UT1 - UTC stays within -0.9 to 0.9 seconds");
  return value;
}

// A position's fields in the order of the JSON keys: the numbers in
// decimal degrees (v and d in degrees per hour), then the strings shown.
std::vector<Field> position_fields(const std::string& name, const std::string& time,
                                   const Position& p, bool aries) {
  std::vector<Field> f = {text_field("body", name), text_field("time", time),
                          number_field("gha", p.gha)};
  f.push_back(number_field("dec", aries ? std::nullopt : std::optional<double>(p.dec)));
  f.push_back(number_field("sha", p.sha));
  f.push_back(number_field("sd", p.sd));
  f.push_back(number_field("hp", p.hp));
  f.push_back(number_field("v", p.v, 1.0 / kMinutesPerDegree));
  f.push_back(number_field("d", p.d, 1.0 / kMinutesPerDegree));
  f.push_back(number_field("mag", p.mag));
  auto shown = [](const std::optional<double>& v, auto format) {
    return v ? std::optional<std::string>(format(*v)) : std::nullopt;
  };
  f.push_back(text_field("gha_text", to_utf8(gha_text(p.gha))));
  f.push_back(text_field(
      "dec_text", aries ? std::nullopt : std::optional<std::string>(to_utf8(dec_text(p.dec)))));
  f.push_back(text_field("sha_text", shown(p.sha, [](double x) { return to_utf8(gha_text(x)); })));
  f.push_back(text_field("sd_text",
                         shown(p.sd, [](double x) { return arcmin_text(x * kMinutesPerDegree); })));
  f.push_back(text_field("hp_text",
                         shown(p.hp, [](double x) { return arcmin_text(x * kMinutesPerDegree); })));
  f.push_back(text_field("v_text", shown(p.v, signed_arcmin_text)));
  f.push_back(
      text_field("d_text", shown(p.d, [&p](double d) { return applied_d_text(p.dec, d); })));
  f.push_back(text_field("mag_text", shown(p.mag, magnitude_text)));
  return f;
}

AlmanacOutput body_output(const AlmanacArgs& a, Format format, const TextStyle& style) {
  const almanac::Body body = body_of(*a.body);
  const double dut1 = dut1_of(a.dut1);
  const almanac::Moment m = moment_of(a.time, dut1, "TIME", time_keeping_of(a.keeping));
  const Position p = almanac::body_position(body, m);
  const std::string name = almanac::body_name(body);
  const std::string time = almanac::iso_utc(m);
  const bool aries = body.kind == almanac::BodyClass::aries;
  const std::vector<std::string> lines = position_lines(name, time, p);
  if (format == Format::text) return {lines_text(lines, style.degree), {}};
  const std::vector<Field> fields = position_fields(name, time, p, aries);
  if (format == Format::csv) return {fields_csv_header(fields) + fields_csv_row(fields), {}};
  Json j = fields_json(fields);
  j["dut1"] = dut1;
  j["lines"] = lines_json(lines);
  return {json_document(j), {}};
}

AlmanacOutput stars_output(const AlmanacArgs& a, Format format, const TextStyle& style) {
  const std::optional<std::string>& time_text = a.time ? a.time : a.body;
  if (a.time && a.body)
    throw UsageError(
        "--stars '" + *a.body +
        "': --stars takes a TIME only, e.g. karvelo almanac --stars 2024-06-02T08:00Z");
  const double dut1 = dut1_of(a.dut1);
  const almanac::Moment m = moment_of(time_text, dut1, "TIME", time_keeping_of(a.keeping));
  const std::vector<almanac::StarPosition> stars = almanac::star_positions(m);
  const std::string time = almanac::iso_utc(m);
  const std::vector<std::string> lines = star_list_lines(stars, time);
  if (format == Format::text) return {lines_text(lines, style.degree), {}};
  if (format == Format::csv) {
    std::string out = "number,name,time,sha,dec,gha,mag,sha_text,dec_text,gha_text\r\n";
    for (const almanac::StarPosition& s : stars) {
      const Position& p = s.position;
      out += std::to_string(s.number) + "," + csv_quoted(s.name) + "," + csv_quoted(time) + "," +
             number(*p.sha) + "," + number(p.dec) + "," + number(p.gha) + "," + number(*p.mag) +
             "," + csv_quoted(to_utf8(gha_text(*p.sha))) + "," +
             csv_quoted(to_utf8(dec_text(p.dec))) + "," + csv_quoted(to_utf8(gha_text(p.gha))) +
             "\r\n";
    }
    return {out, {}};
  }
  Json list = Json::array();
  for (const almanac::StarPosition& s : stars) {
    const Position& p = s.position;
    list.push_back({{"number", s.number},
                    {"name", s.name},
                    {"sha", *p.sha},
                    {"dec", p.dec},
                    {"gha", p.gha},
                    {"mag", *p.mag},
                    {"sha_text", to_utf8(gha_text(*p.sha))},
                    {"dec_text", to_utf8(dec_text(p.dec))},
                    {"gha_text", to_utf8(gha_text(p.gha))}});
  }
  Json j = {{"time", time}, {"dut1", dut1}, {"stars", list}, {"lines", lines_json(lines)}};
  return {json_document(j), {}};
}

Json optional_hours(const std::optional<double>& t) {
  return t ? Json(*t) : Json(nullptr);
}

Json daily_page_json(const almanac::DailyPage& page, const almanac::PageTimes& times,
                     const std::vector<std::string>& lines) {
  Json hours = Json::array();
  for (const almanac::PageHour& row : page.hours) {
    Json h = {{"time", almanac::iso_utc(row.moment)}, {"aries", {{"gha", row.aries_gha}}}};
    auto body = [](const std::string& name, const Position& p) {
      return fields_json(position_fields(name, "", p, false));
    };
    for (std::size_t p = 0; p < 4; ++p) {
      const std::string name = almanac::planet_name(almanac::kPlanets[p]);
      Json b = body(name, row.planets[p]);
      b.erase("body");
      b.erase("time");
      std::string key = name;
      key[0] = static_cast<char>(std::tolower(key[0]));
      h[key] = b;
    }
    Json sun = body("Sun", row.sun), moon = body("Moon", row.moon);
    for (Json* b : {&sun, &moon}) {
      b->erase("body");
      b->erase("time");
    }
    h["sun"] = sun;
    h["moon"] = moon;
    hours.push_back(h);
  }
  Json planets = Json::array();
  for (std::size_t p = 0; p < 4; ++p) {
    const almanac::PlanetDay& d = page.planets[p];
    planets.push_back({{"body", almanac::planet_name(almanac::kPlanets[p])},
                       {"v", d.v / kMinutesPerDegree},
                       {"d", d.d / kMinutesPerDegree},
                       {"mag", d.mag},
                       {"mer_pass", optional_hours(d.mer_pass)},
                       {"v_text", signed_arcmin_text(d.v)},
                       {"d_text", applied_d_text(page.hours[12].planets[p].dec, d.d)},
                       {"mer_pass_text", d.mer_pass ? hours_text(*d.mer_pass) : ""}});
  }
  Json stars = Json::array();
  for (const almanac::PageStar& s : page.stars) {
    stars.push_back({{"number", s.number},
                     {"name", s.name},
                     {"sha", s.sha},
                     {"dec", s.dec},
                     {"mag", s.mag},
                     {"sha_text", to_utf8(gha_text(s.sha))},
                     {"dec_text", to_utf8(dec_text(s.dec))}});
  }
  return {{"date", date_text(page.date)},
          {"hours", hours},
          {"planets", planets},
          {"stars", stars},
          {"aries", {{"mer_pass", optional_hours(page.aries_mer_pass)}}},
          {"sun",
           {{"sd", page.sun_sd},
            {"d", page.sun_d / kMinutesPerDegree},
            {"d_text", applied_d_text(page.hours[12].sun.dec, page.sun_d)},
            {"eqn_of_time_00", page.eqn_of_time_00},
            {"eqn_of_time_12", page.eqn_of_time_12},
            {"eqn_of_time_00_text", eqn_of_time_text(page.eqn_of_time_00)},
            {"eqn_of_time_12_text", eqn_of_time_text(page.eqn_of_time_12)},
            {"mer_pass", optional_hours(page.sun_mer_pass)}}},
          {"moon",
           {{"sd", page.moon_sd},
            {"mer_pass_upper", optional_hours(page.moon_upper)},
            {"mer_pass_lower", optional_hours(page.moon_lower)},
            {"age", times.moon.age},
            {"phase", times.moon.phase}}},
          {"times", page_times_json(times)},
          {"lines", lines_json(lines)}};
}

// --days N: a whole number of pages, 1 to 366.
int days_of(const std::string& text) {
  if (text.empty()) return 1;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 366)
    throw UsageError("--days '" + text + "': expected a whole number of days from 1 to 366, " +
                     "e.g. --day 2024-06-02 --days 3");
  return value;
}

// A run of pages in JSON: each page as one day gives it, and the openings
// with the planets' feet.
Json run_json(const std::vector<almanac::DailyPage>& pages,
              const std::vector<almanac::PageTimes>& times,
              const std::vector<almanac::PageOpening>& openings,
              const std::vector<std::vector<std::string>>& lines) {
  Json list = Json::array();
  for (std::size_t i = 0; i < pages.size(); ++i)
    list.push_back(daily_page_json(pages[i], times[i], lines[i]));
  Json feet = Json::array();
  for (const almanac::PageOpening& o : openings) {
    Json dates = Json::array();
    for (std::size_t i = o.first; i < o.first + o.count; ++i)
      dates.push_back(date_text(pages[i].date));
    Json planets = Json::array();
    for (std::size_t p = 0; p < 4; ++p) {
      const almanac::PlanetDay& d = o.planets[p];
      planets.push_back(
          {{"body", almanac::planet_name(almanac::kPlanets[p])},
           {"v", d.v / kMinutesPerDegree},
           {"d", d.d / kMinutesPerDegree},
           {"mag", d.mag},
           {"mer_pass", optional_hours(d.mer_pass)},
           {"v_text", signed_arcmin_text(d.v)},
           {"d_text", applied_d_text(pages[o.middle()].hours[12].planets[p].dec, d.d)}});
    }
    feet.push_back({{"dates", dates}, {"planets", planets}});
  }
  return {{"first", date_text(pages.front().date)},
          {"days", pages.size()},
          {"pages", list},
          {"openings", feet}};
}

AlmanacOutput day_output(const AlmanacArgs& a, Format format, const TextStyle& style) {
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
  const almanac::TimeParse date = almanac::parse_date(*a.day);
  if (!date.error.empty()) throw UsageError("--day '" + *a.day + "': " + date.error);
  const int days = days_of(a.days);
  a.plot.check("page.pdf");
  const almanac::Moment first = almanac::start_of_day(date.utc);
  const almanac::UtcTime last =
      almanac::utc_of(almanac::later(first, (days - 1) * almanac::kSecondsPerDay + 43200));
  if (last.year > almanac::kLastYear)
    throw UsageError("--days '" + a.days + "': the pages would run past the almanac's span, " +
                     "which ends " + std::to_string(almanac::kLastYear) + "-12-31");
  const std::vector<almanac::DailyPage> pages = almanac::compute_daily_pages(date.utc, days);
  almanac::TimesPlaces places;
  std::vector<almanac::PageTimes> times;
  std::vector<std::vector<std::string>> lines;
  for (const almanac::DailyPage& page : pages) {
    times.push_back(almanac::compute_page_times(page, places));
    lines.push_back(daily_page_lines(page));
    lines.back().emplace_back();
    for (std::string& line : page_times_lines(times.back()))
      lines.back().push_back(std::move(line));
  }
  const std::vector<almanac::PageOpening> openings = almanac::page_openings(pages);
  AlmanacOutput out;
  if (format == Format::text) {
    if (days == 1) {
      out.text = lines_text(lines.front(), style.degree);
    } else {
      for (const almanac::PageOpening& o : openings) {
        if (!out.text.empty()) out.text += "\n";
        out.text += lines_text(opening_lines(pages, times, o), style.degree);
      }
    }
  } else if (format == Format::csv) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const std::string csv = daily_page_csv(pages[i], times[i]);
      out.text += i == 0 ? csv : csv.substr(csv.find("\r\n") + 2);
    }
  } else if (days == 1) {
    out.text = json_document(daily_page_json(pages.front(), times.front(), lines.front()));
  } else {
    out.text = json_document(run_json(pages, times, openings, lines));
  }
  if (a.plot && openings.size() > 1 && drawing_format(*a.plot.path) != DrawingFormat::pdf)
    throw UsageError("--plot '" + *a.plot.path + "': " + std::to_string(days) + " days make " +
                     std::to_string(openings.size()) +
                     " sheets, three days to each, which only a .pdf holds");
  const double dpi = png_dpi_of(a.dpi, a.plot, kAlmanacPngDpi);
  if (a.plot && days == 1) {
    out.plot = [page = pages.front(), t = times.front(), path = *a.plot.path, dpi] {
      return write_almanac_sheet(page, t, path, dpi);
    };
  } else if (a.plot) {
    out.plot = [pages, times, openings, path = *a.plot.path, dpi] {
      return write_opening_sheets(pages, times, openings, path, dpi);
    };
  }
  return out;
}

AlmanacOutput times_output(const AlmanacArgs& a, Format format, const TextStyle& style) {
  if (a.body)
    throw UsageError("--times '" + a.times + "': the times at a position take no BODY or TIME ('" +
                     *a.body + "'), e.g. karvelo almanac --times 2024-06-21 --dr 41:30N 70:42W");
  if (a.day) throw UsageError("--times '" + a.times + "': not with --day");
  if (!a.days.empty()) throw UsageError("--days '" + a.days + "': goes with --day, not --times");
  if (a.stars) throw UsageError("--stars: not with --times");
  if (a.plot) throw UsageError("--plot '" + *a.plot.path + "': draws a daily page, not --times");
  if (!a.dut1.empty())
    throw UsageError("--dut1 '" + a.dut1 + "': the times are given to the minute, without --dut1");
  const almanac::TimeParse date = almanac::parse_date(a.times);
  if (!date.error.empty()) throw UsageError("--times '" + a.times + "': " + date.error);
  if (a.track.dr.empty())
    throw UsageError("--times '" + a.times +
                     "': give the position too, e.g. --times 2024-06-21 --dr 41:30N 70:42W");
  const ParseContext context{style, {}};
  const TimeKeeping keeping = time_keeping_of(a.keeping);
  TrackArgs track = a.track.read(context, keeping);
  std::optional<ZoneOffset> zone;
  if (keeping.zd_minutes) zone = ZoneOffset{*keeping.zone_minutes()};
  if (track.under_way() && !track.dr_time)
    throw UsageError(std::string(a.track.course ? "--course '" + *a.track.course
                                                : "--current '" + a.track.current[0]) +
                     "': a vessel under way needs the time of the DR, e.g. --dr-time "
                     "2024-06-21T06:00Z");
  if (!track.dr_time) track.at(almanac::start_of_day(date.utc));
  const almanac::Moment start = day_start(date.utc, zone ? zone->seconds() : 0);
  if (!within_almanac(start) || !within_almanac(almanac::later(start, almanac::kSecondsPerDay)))
    throw UsageError("--times '" + a.times + "': its day in zone " +
                     zone_text(zone.value_or(ZoneOffset{})) +
                     " runs outside the almanac's span 1900-01-01 to 2100-12-31 UT");
  const PositionTimes times = compute_position_times(date.utc, track.track, zone);
  AlmanacOutput out{position_times_output(times, format, style), {}};
  if (const std::string w = far_zone_warning(keeping, track.track.dr.lon); !w.empty())
    out.warnings.push_back(w);
  return out;
}

AlmanacOutput run(const AlmanacArgs& a, const ParseContext& context) {
  const Format format = a.format.format();
  const TextStyle& style = context.style;
  png_dpi_of(a.dpi, a.plot, kAlmanacPngDpi);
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
  if (!a.times.empty()) return times_output(a, format, style);
  if (const char* option = a.track.first_given())
    throw UsageError(std::string(option) +
                     ": goes with --times DATE, e.g. karvelo almanac --times 2024-06-21 --dr "
                     "41:30N 70:42W");
  if (!a.days.empty() && !a.day)
    throw UsageError("--days '" + a.days +
                     "': goes with --day DATE, e.g. --day 2024-06-02 --days 3");
  if (a.day) return day_output(a, format, style);
  if (a.stars) return stars_output(a, format, style);
  if (!a.body) throw UsageError("BODY: missing; e.g. karvelo almanac sun 2024-06-02T08:24:03Z");
  return body_output(a, format, style);
}

}  // namespace

std::string daily_page_csv(const almanac::DailyPage& page, const almanac::PageTimes& times) {
  std::string out;
  bool header = true;
  // The times' columns close every row: empty on a body's place, and the
  // place's columns empty on a time.
  auto with_time_fields = [](std::vector<Field> fields, std::optional<double> lat,
                             std::optional<std::string> event, std::optional<std::string> mark) {
    fields.push_back(number_field("lat", lat));
    fields.push_back(text_field("event", std::move(event)));
    fields.push_back(text_field("mark", std::move(mark)));
    return fields;
  };
  auto row = [&](const std::string& time, const std::string& body, const Position& p, bool aries) {
    const std::vector<Field> fields =
        with_time_fields(position_fields(body, time, p, aries), {}, {}, {});
    if (header) out += fields_csv_header(fields);
    header = false;
    out += fields_csv_row(fields);
  };
  for (const almanac::PageHour& h : page.hours) {
    const std::string time = almanac::iso_utc(h.moment);
    Position aries;
    aries.gha = h.aries_gha;
    row(time, "Aries", aries, true);
    for (std::size_t p = 0; p < 4; ++p)
      row(time, almanac::planet_name(almanac::kPlanets[p]), h.planets[p], false);
    row(time, "Sun", h.sun, false);
    row(time, "Moon", h.moon, false);
  }
  // The stars at 12 h: SHA and Dec.
  const std::string noon = almanac::iso_utc(page.hours[12].moment);
  for (const almanac::PageStar& s : page.stars) {
    Position p;
    p.gha = s.gha;
    p.dec = s.dec;
    p.sha = s.sha;
    p.mag = s.mag;
    row(noon, s.name, p, false);
  }
  std::vector<const char*> place_names;
  for (const Field& f : position_fields("", "", Position{}, false))
    place_names.push_back(f.name);
  for (std::size_t i = 0; i < almanac::kTimesLatitudes.size(); ++i) {
    for (almanac::SkyEvent e : almanac::kSkyEvents) {
      const almanac::EventTime& ev = times.latitudes[i][static_cast<int>(e)];
      std::vector<Field> fields;
      for (const char* name : place_names)
        fields.emplace_back(name);
      fields[0].text = e < almanac::SkyEvent::moonrise ? "Sun" : "Moon";
      if (ev.time) fields[1].text = almanac::iso_utc(*ev.time);
      out += fields_csv_row(with_time_fields(
          fields, almanac::kTimesLatitudes[i], std::string(almanac::event_key(e)),
          ev.time ? std::nullopt : std::optional<std::string>(almanac::mark_key(ev.mark))));
    }
  }
  return out;
}

almanac::Body body_of(const std::string& text, const char* argument) {
  const almanac::BodyLookup found = almanac::find_body(text);
  if (found.body) return *found.body;
  std::string nearest;
  for (const std::string& name : found.nearest)
    nearest += (nearest.empty() ? "" : ", ") + name;
  throw UsageError(std::string(argument) + " '" + text + "': not a navigational body; nearest: " +
                   nearest + " (e.g. sun, moon, venus, aries, polaris, rigil kentaurus or 38)");
}

almanac::Moment moment_of(const std::optional<std::string>& text, double dut1, const char* argument,
                          const TimeKeeping& keeping) {
  // Only a TIME left out means now: an empty one (a script's unset
  // variable) is refused, not taken for today's sky.
  if (!text) return almanac::moment_now(dut1);
  return kept_moment(*text, keeping, dut1, argument);
}

CommandRun define_almanac(CLI::App& app) {
  auto a = std::make_shared<AlmanacArgs>();
  AlmanacArgs& args = *a;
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
                 "with --day, N consecutive pages from DATE (1 to 366), three days to an opening")
      ->option_text("N");
  app.add_flag("--stars", args.stars, "the 57 stars and Polaris: SHA, Dec, magnitude");
  define_time_keeping(app, args.keeping,
                      "; with --times, the day is the zone's, shown in zone time too");
  args.plot.define(app, "the page (or with --year the year's book, a .pdf)", "with --day, ");
  app.add_option("--times", args.times,
                 "twilight, sunrise, sunset, moonrise and moonset on DATE at the --dr position")
      ->option_text("DATE");
  args.track.define(
      app, {false, "with --times, the position: latitude and longitude", "none; needed under way"});
  define_almanac_year(app, args.year_book);
  define_png_dpi(app, args.dpi);
  args.format.define(app);
  return [a](const ParseContext& context) { return run(*a, context); };
}

}  // namespace karvelo::cli
