/*
 * Turns one day's sky events at a position into a table, CSV rows or JSON. compute_position_times
 * gathers the day into a PositionTimes, and position_times_record lays that out as a Record whose
 * fields serve the JSON and whose list of rows serves the CSV, with the text table composed only
 * when asked for. position_times_output writes a single day, while write_position_days follows the
 * same path day by day onto a stream, with one TimesPlaces for the whole span. The moments are
 * kept free of the zone, whose offset is added as each time is written.
 */
#include "cli/times_output.h"

#include <cstdio>

#include "cli/fields.h"
#include "fix/day_times.h"
#include "fix/fix.h"
#include "text/almanac_text.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/fix_lines.h"
#include "text/time_scale_text.h"
#include "text/times_text.h"

namespace karvelo::cli {
namespace {

// Seconds to add to UT for the zone's clock, so -05:00 gives -18000; without a zone the clock is
// UT itself.
double offset_of(std::optional<ZoneOffset> zone) {
  return zone ? zone->seconds() : 0;
}

// The events and the marks, each an object keyed by the event: a time (or
// null) in the first, the mark of each missing one in the second.
std::pair<Field, Field> events_fields(const almanac::EventTimes& events,
                                      std::optional<ZoneOffset> zone, const char* name) {
  std::vector<Field> times, marks;
  for (almanac::SkyEvent e : almanac::kSkyEvents) {
    // The enumerator doubles as the index into the events, here and in the other loops over
    // kSkyEvents.
    const almanac::EventTime& t = events[static_cast<int>(e)];
    if (t.time) {
      times.emplace_back(almanac::event_key(e), event_iso(*t.time, zone));
    } else {
      // A missing event keeps its key as null, so the object of times has the same keys whatever
      // the day; the marks hold only the missing ones.
      times.push_back(null_field(almanac::event_key(e)));
      marks.emplace_back(almanac::event_key(e), almanac::mark_key(t.mark));
    }
  }
  return {group_field(name, std::move(times)), group_field("marks", std::move(marks))};
}

Field position_group(const char* name, GeoPoint p) {
  return group_field(name, {{"lat", p.lat}, {"lon", p.lon}, {"text", to_utf8(position_text(p))}});
}

// A column's cells, the eight events and then the passage (or none): each
// its clock time `offset` seconds from UT, or its mark. Where any time falls
// on another date than the day asked for (the UT column of a zone's day
// across the date line), each cell has room for the date ("12-31 19:11"),
// written on those of another day.
std::vector<std::string> column_cells(const PositionTimes& t, double offset) {
  std::vector<std::optional<almanac::Moment>> moments;
  for (almanac::SkyEvent e : almanac::kSkyEvents)
    moments.push_back(t.events[static_cast<int>(e)].time);
  // The passage goes last, at index kSkyEventCount, which is how the loop below tells it from the
  // events and why position_times_lines reads it with back().
  moments.push_back(t.noon);
  std::vector<std::string> cells;
  bool dated = false;
  std::vector<std::string> dates;
  for (std::size_t i = 0; i < moments.size(); ++i) {
    cells.push_back(i < almanac::kSkyEventCount ? event_text(t.events[i], offset)
                    : moments[i]                ? clock_text(*moments[i], offset)
                                                : "");
    std::string date;
    // At offset 0, 23:59:40 with the 30 seconds added is 00:00:10, so the cell is dated as the
    // next day. In the UT column of a zone at -05:00, 22:30 zone time on 21 June is 03:30 on 22
    // June and gets "06-22 ".
    if (moments[i]) {
      // The date of the minute shown.
      const almanac::UtcTime shown = almanac::utc_of(almanac::later(*moments[i], offset + 30));
      if (shown.year != t.date.year || shown.month != t.date.month || shown.day != t.date.day) {
        char text[16];
        // Six characters with the trailing blank, the same width as the blanks put before undated
        // cells below.
        std::snprintf(text, sizeof text, "%02d-%02d ", shown.month, shown.day);
        date = text;
        dated = true;
      }
    }
    // Pushed even when empty, so that dates and cells share one index.
    dates.push_back(date);
  }
  // One dated cell widens all the filled ones by six, which keeps the column straight; the empty
  // cell of a day without a passage stays empty.
  if (dated) {
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (!cells[i].empty())
        cells[i] = (dates[i].empty() ? std::string(6, ' ') : dates[i]) + cells[i];
  }
  return cells;
}

std::vector<std::string> position_times_lines(const PositionTimes& t) {
  std::vector<std::string> lines;
  std::string title = "Times at " + position_text(t.dr) + ", " + date_text(t.date);
  if (t.zone) title += " (zone " + zone_text(*t.zone) + ")";
  lines.push_back(title);
  if (t.under_way) lines.push_back("Under way from the DR: each event where the vessel is then");
  const std::vector<std::string> ut = column_cells(t, 0);
  const std::vector<std::string> zone =
      t.zone ? column_cells(t, t.zone->seconds()) : std::vector<std::string>();
  // The first cell speaks for its whole column, since dates widen all the filled cells or none.
  const std::size_t ut_width = ut.front().size(), zone_width = t.zone ? zone.front().size() : 5;
  // The columns: the name in 26, then each cell 5 wide (11 with dates)
  // after 5 blanks.
  std::string heading = std::string(26 + ut_width - 5, ' ') + "UT   ";
  // The heading stands over the clock part of the cell: a dated cell of 11 puts 5 + 11 - 5 = 11
  // blanks before it, an undated one of 5 puts 5.
  if (t.zone) heading += std::string(5 + zone_width - 5, ' ') + "Zone ";
  if (t.under_way) heading += "     Position";
  lines.push_back(heading);
  for (almanac::SkyEvent e : almanac::kSkyEvents) {
    const int i = static_cast<int>(e);
    const almanac::EventTime& ev = t.events[i];
    char name[32];
    std::snprintf(name, sizeof name, "%-26s", event_name(e).c_str());
    std::string line = name + ut[i];
    if (t.zone) line += "     " + zone[i];
    // An event that does not occur has no moment, and so no position of the vessel to show.
    if (t.under_way && ev.time) line += "     " + position_text(ev.observer);
    lines.push_back(line);
  }
  if (t.noon) {
    // The label with its blanks is 26 characters, the width the event names are padded to.
    std::string line = "Sun's meridian passage    " + ut.back();
    if (t.zone) line += "     " + zone.back();
    line += "     Hc " + altitude_text(t.noon_hc);
    lines.push_back(line);
  } else {
    lines.push_back("Sun's meridian passage    none in the day");
  }
  for (const std::string& line : marks_legend())
    lines.push_back(line);
  return lines;
}

// A CSV row of the times: the event, its time in UT and zone time, its
// mark where it has none, and where the vessel is then; every cell bare.
std::vector<Field> event_row(const char* event, std::optional<std::string> time,
                             std::optional<std::string> zone_time, std::optional<std::string> mark,
                             std::optional<GeoPoint> where) {
  // Cells without a value are still listed, because write_position_days makes the header from one
  // row's names and it has to fit the rest.
  return {word({"event", event}),
          word(text_field("time", std::move(time))),
          word(text_field("zone_time", std::move(zone_time))),
          word(text_field("mark", std::move(mark))),
          number_field("lat", where ? std::optional(where->lat) : std::nullopt),
          number_field("lon", where ? std::optional(where->lon) : std::nullopt)};
}

// The times' record: the JSON's fields, and "rows", the CSV's (a row an
// event, then the meridian passage), in the CSV only.
// The record, with its text lines where the text is to be written (CSV
// and JSON show none).
Record position_times_record(const PositionTimes& t, bool with_lines) {
  Record record;
  if (with_lines) record.lines = position_times_lines(t);
  std::vector<Field> rows;
  const std::optional<std::string> none;
  for (almanac::SkyEvent e : almanac::kSkyEvents) {
    const almanac::EventTime& ev = t.events[static_cast<int>(e)];
    if (ev.time) {
      // A fixed vessel is at its DR all day, so the event's own place is used only under way.
      rows.push_back(group_field("", event_row(almanac::event_key(e), event_iso(*ev.time),
                                               t.zone ? event_iso(*ev.time, t.zone) : "", none,
                                               t.under_way ? ev.observer : t.dr)));
    } else {
      rows.push_back(group_field(
          "", event_row(almanac::event_key(e), none, none, almanac::mark_key(ev.mark), {})));
    }
  }
  if (t.noon) {
    rows.push_back(group_field("", event_row("meridian_passage", event_iso(*t.noon),
                                             t.zone ? event_iso(*t.noon, t.zone) : "", none,
                                             t.under_way ? t.noon_position : t.dr)));
  } else {
    rows.push_back(group_field("", event_row("meridian_passage", none, none, "none", {})));
  }
  // These times are in UT even with a zone; the zone's go under "zone_events". The marks do not
  // depend on the zone, so that second call keeps only the times.
  auto [times, marks] = events_fields(t.events, std::nullopt, "events");
  record.fields = {{"date", date_text(t.date)}, position_group("dr", t.dr)};
  if (t.zone) record.fields.emplace_back("zone", zone_text(*t.zone));
  record.fields.push_back(std::move(times));
  record.fields.push_back(std::move(marks));
  if (t.zone) record.fields.push_back(events_fields(t.events, t.zone, "zone_events").first);
  if (t.noon) {
    std::vector<Field> noon = {{"time", event_iso(*t.noon)}};
    if (t.zone) noon.emplace_back("zone_time", event_iso(*t.noon, t.zone));
    noon.emplace_back("hc", t.noon_hc);
    noon.emplace_back("hc_text", to_utf8(altitude_text(t.noon_hc)));
    if (t.under_way) noon.push_back(position_group("position", t.noon_position));
    record.fields.push_back(group_field("meridian_passage", std::move(noon)));
  } else {
    record.fields.push_back(null_field("meridian_passage"));
  }
  if (t.under_way) {
    std::vector<Field> where;
    for (almanac::SkyEvent e : almanac::kSkyEvents) {
      const almanac::EventTime& ev = t.events[static_cast<int>(e)];
      if (ev.time) where.push_back(position_group(almanac::event_key(e), ev.observer));
    }
    record.fields.push_back(group_field("positions", std::move(where)));
  }
  // Both CSV writers below find this list by its name and take its items, so the name has to match
  // theirs.
  record.fields.push_back(csv_only(list_field("rows", std::move(rows))));
  // The day's time scales at the Sun's passage, or at its start.
  add_time_scales(record, t.noon ? *t.noon : almanac::moment_from_utc(t.date));
  return record;
}

}  // namespace

std::string event_iso(const almanac::Moment& m, std::optional<ZoneOffset> zone) {
  if (!zone) return almanac::iso_utc(m);
  // The shifted moment is written as if it were UTC, and its final Z is then replaced by the zone:
  // 08:12:00 UT at -05:00 is written 03:12:00Z, then 03:12:00-05:00.
  const std::string local = almanac::iso_utc(almanac::later(m, zone->seconds()));
  return local.substr(0, local.size() - 1) + zone_text(*zone);
}

// For a single day: the places last only for this call.
PositionTimes compute_position_times(const almanac::UtcTime& date, const Track& track,
                                     std::optional<ZoneOffset> zone) {
  almanac::TimesPlaces places;
  return compute_position_times(date, track, zone, places);
}

PositionTimes compute_position_times(const almanac::UtcTime& date, const Track& track,
                                     std::optional<ZoneOffset> zone, almanac::TimesPlaces& places) {
  PositionTimes out;
  // Only the calendar day is kept, since the views print it and compare other dates with it.
  out.date = {date.year, date.month, date.day, 0, 0, 0};
  out.zone = zone;
  out.dr = track.dr;
  // A current alone counts: a vessel stopped but drifting is somewhere else at each event, so the
  // positions are worth showing.
  out.under_way = track.along || track.speed > 0 || track.current_drift > 0;
  const DayTimes day = compute_day_times(date, offset_of(zone), track, places);
  out.events = day.events;
  out.noon = day.noon;
  out.noon_position = day.noon_position;
  out.noon_hc = day.noon_hc;
  return out;
}

std::string position_times_output(const PositionTimes& times, Format format,
                                  const TextStyle& style) {
  const Record record = position_times_record(times, format == Format::text);
  if (format == Format::csv) return fields_csv_rows(record.find("rows")->items);
  return record_output(record, format, style);
}

void write_position_days(std::ostream& os, const almanac::UtcTime& first, int days,
                         const Track& track, std::optional<ZoneOffset> zone, Format format,
                         const TextStyle& style) {
  almanac::TimesPlaces places;
  // Holds a stream for JSON only, so the loop can test it in place of the format; each day's item
  // goes to it as found, and the whole list is never held.
  std::optional<JsonStream> json;
  if (format == Format::json) {
    json.emplace(os);
    json->field({"first", date_text(first)});
    json->field({"days", days});
    json->begin_list("times");
  }
  for (int day = 0; day < days; ++day) {
    // The day is counted on through a moment, so that the ends of months and years carry: day 1
    // from 30 June is 1 July.
    const almanac::UtcTime date = almanac::utc_of(almanac::moment_at_hour(first, day, 0));
    const Record record = position_times_record(compute_position_times(date, track, zone, places),
                                                format == Format::text);
    if (format == Format::text) {
      os << (day ? "\n" : "") << lines_text(record.lines, style.degree);
    } else if (json) {
      json->item(record.fields);
    } else {
      // Each row with its date first.
      std::vector<Field> rows = record.find("rows")->items;
      for (Field& row : rows)
        row.items.insert(row.items.begin(), word(Field("date", date_text(date))));
      // Written after the date was put in front of the rows, so that the header has that column
      // too, and on the first day only.
      if (day == 0 && !rows.empty()) os << fields_csv_header(rows.front().items);
      for (const Field& row : rows)
        os << fields_csv_row(row.items);
    }
  }
  // The list has to be closed before the object that holds it.
  if (json) {
    json->end_list();
    json->end();
  }
}

}  // namespace karvelo::cli
