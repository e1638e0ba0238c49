#include "cli/times_output.h"

#include <cstdio>

#include "cli/fields.h"
#include "fix/day_times.h"
#include "fix/fix.h"
#include "text/almanac_text.h"
#include "text/angle_format.h"
#include "text/characters.h"
#include "text/fix_lines.h"
#include "text/times_text.h"

namespace karvelo::cli {
namespace {

using Json = nlohmann::ordered_json;

double offset_of(std::optional<ZoneOffset> zone) {
  return zone ? zone->seconds() : 0;
}

// The events and the marks, each an object keyed by the event: a time (or
// null) in the first, the mark of each missing one in the second.
std::pair<Json, Json> events_json(const almanac::EventTimes& events,
                                  std::optional<ZoneOffset> zone = std::nullopt) {
  Json times = Json::object(), marks = Json::object();
  for (almanac::SkyEvent e : almanac::kSkyEvents) {
    const almanac::EventTime& t = events[static_cast<int>(e)];
    if (t.time) {
      times[almanac::event_key(e)] = event_iso(*t.time, zone);
    } else {
      times[almanac::event_key(e)] = nullptr;
      marks[almanac::event_key(e)] = almanac::mark_key(t.mark);
    }
  }
  return {times, marks};
}

Json position_json(GeoPoint p) {
  return {{"lat", p.lat}, {"lon", p.lon}, {"text", to_utf8(position_text(p))}};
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
  moments.push_back(t.noon);
  std::vector<std::string> cells;
  bool dated = false;
  std::vector<std::string> dates;
  for (std::size_t i = 0; i < moments.size(); ++i) {
    cells.push_back(i < almanac::kSkyEventCount ? event_text(t.events[i], offset)
                    : moments[i]                ? clock_text(*moments[i], offset)
                                                : "");
    std::string date;
    if (moments[i]) {
      // The date of the minute shown.
      const almanac::UtcTime shown = almanac::utc_of(almanac::later(*moments[i], offset + 30));
      if (shown.year != t.date.year || shown.month != t.date.month || shown.day != t.date.day) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d-%02d ", shown.month, shown.day);
        date = text;
        dated = true;
      }
    }
    dates.push_back(date);
  }
  if (dated) {
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (!cells[i].empty())
        cells[i] = (dates[i].empty() ? std::string(6, ' ') : dates[i]) + cells[i];
  }
  return cells;
}

std::string position_times_text(const PositionTimes& t, const TextStyle& style) {
  const std::string degree = style.degree;
  std::vector<std::string> lines;
  std::string title = "Times at " + position_text(t.dr) + ", " + date_text(t.date);
  if (t.zone) title += " (zone " + zone_text(*t.zone) + ")";
  lines.push_back(title);
  if (t.under_way) lines.push_back("Under way from the DR: each event where the vessel is then");
  const std::vector<std::string> ut = column_cells(t, 0);
  const std::vector<std::string> zone =
      t.zone ? column_cells(t, t.zone->seconds()) : std::vector<std::string>();
  const std::size_t ut_width = ut.front().size(), zone_width = t.zone ? zone.front().size() : 5;
  // The columns: the name in 26, then each cell 5 wide (11 with dates)
  // after 5 blanks.
  std::string heading = std::string(26 + ut_width - 5, ' ') + "UT   ";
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
    if (t.under_way && ev.time) line += "     " + position_text(ev.observer);
    lines.push_back(line);
  }
  if (t.noon) {
    std::string line = "Sun's meridian passage    " + ut.back();
    if (t.zone) line += "     " + zone.back();
    line += "     Hc " + altitude_text(t.noon_hc);
    lines.push_back(line);
  } else {
    lines.push_back("Sun's meridian passage    none in the day");
  }
  for (const std::string& line : marks_legend())
    lines.push_back(line);
  return lines_text(lines, degree);
}

std::string position_times_csv(const PositionTimes& t) {
  std::string out = "event,time,zone_time,mark,lat,lon\r\n";
  for (almanac::SkyEvent e : almanac::kSkyEvents) {
    const almanac::EventTime& ev = t.events[static_cast<int>(e)];
    std::vector<std::string> cells = {almanac::event_key(e)};
    if (ev.time) {
      const GeoPoint where = t.under_way ? ev.observer : t.dr;
      cells.insert(cells.end(), {event_iso(*ev.time), t.zone ? event_iso(*ev.time, t.zone) : "", "",
                                 number(where.lat), number(where.lon)});
    } else {
      cells.insert(cells.end(), {"", "", almanac::mark_key(ev.mark), "", ""});
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
      out += (i ? "," : "") + cells[i];
    out += "\r\n";
  }
  if (t.noon) {
    const GeoPoint where = t.under_way ? t.noon_position : t.dr;
    out += "meridian_passage," + event_iso(*t.noon) + "," +
           (t.zone ? event_iso(*t.noon, t.zone) : "") + ",," + number(where.lat) + "," +
           number(where.lon) + "\r\n";
  } else {
    out += "meridian_passage,,,none,,\r\n";
  }
  return out;
}

Json position_times_json(const PositionTimes& t) {
  const auto [times, marks] = events_json(t.events);
  Json out = {{"date", date_text(t.date)}, {"dr", position_json(t.dr)}};
  if (t.zone) out["zone"] = zone_text(*t.zone);
  out["events"] = times;
  out["marks"] = marks;
  if (t.zone) out["zone_events"] = events_json(t.events, t.zone).first;
  if (t.noon) {
    Json noon = {{"time", event_iso(*t.noon)}};
    if (t.zone) noon["zone_time"] = event_iso(*t.noon, t.zone);
    noon["hc"] = t.noon_hc;
    noon["hc_text"] = to_utf8(altitude_text(t.noon_hc));
    if (t.under_way) noon["position"] = position_json(t.noon_position);
    out["meridian_passage"] = noon;
  } else {
    out["meridian_passage"] = nullptr;
  }
  if (t.under_way) {
    Json where = Json::object();
    for (almanac::SkyEvent e : almanac::kSkyEvents) {
      const almanac::EventTime& ev = t.events[static_cast<int>(e)];
      if (ev.time) where[almanac::event_key(e)] = position_json(ev.observer);
    }
    out["positions"] = where;
  }
  return out;
}

}  // namespace

std::string event_iso(const almanac::Moment& m, std::optional<ZoneOffset> zone) {
  if (!zone) return almanac::iso_utc(m);
  const std::string local = almanac::iso_utc(almanac::later(m, zone->seconds()));
  return local.substr(0, local.size() - 1) + zone_text(*zone);
}

PositionTimes compute_position_times(const almanac::UtcTime& date, const Track& track,
                                     std::optional<ZoneOffset> zone) {
  PositionTimes out;
  out.date = {date.year, date.month, date.day, 0, 0, 0};
  out.zone = zone;
  out.dr = track.dr;
  out.under_way = track.speed > 0 || track.current_drift > 0;
  const DayTimes day = compute_day_times(date, offset_of(zone), track);
  out.events = day.events;
  out.noon = day.noon;
  out.noon_position = day.noon_position;
  out.noon_hc = day.noon_hc;
  return out;
}

std::string position_times_output(const PositionTimes& times, Format format,
                                  const TextStyle& style) {
  if (format == Format::text) return position_times_text(times, style);
  if (format == Format::csv) return position_times_csv(times);
  return json_document(position_times_json(times));
}

Json page_times_json(const almanac::PageTimes& times) {
  Json list = Json::array();
  for (std::size_t i = 0; i < almanac::kTimesLatitudes.size(); ++i) {
    const auto [events, marks] = events_json(times.latitudes[i]);
    list.push_back({{"lat", almanac::kTimesLatitudes[i]}, {"events", events}, {"marks", marks}});
  }
  return list;
}

}  // namespace karvelo::cli
