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

std::string position_times_text(const PositionTimes& t, const TextStyle& style) {
  const std::string degree = style.degree;
  std::vector<std::string> lines;
  std::string title = "Times at " + position_text(t.dr) + ", " + date_text(t.date);
  if (t.zone) title += " (zone " + zone_text(*t.zone) + ")";
  lines.push_back(title);
  if (t.under_way) lines.push_back("Under way from the DR: each event where the vessel is then");
  // The columns: the name in 26, then each cell 5 wide after 5 blanks.
  std::string heading = std::string(26, ' ') + "UT   ";
  if (t.zone) heading += "     Zone ";
  if (t.under_way) heading += "     Position";
  lines.push_back(heading);
  for (almanac::SkyEvent e : almanac::kSkyEvents) {
    const almanac::EventTime& ev = t.events[static_cast<int>(e)];
    char name[32];
    std::snprintf(name, sizeof name, "%-26s", event_name(e).c_str());
    std::string line = name + event_text(ev);
    if (t.zone) line += "     " + event_text(ev, t.zone->seconds());
    if (t.under_way && ev.time) line += "     " + position_text(ev.observer);
    lines.push_back(line);
  }
  if (t.noon) {
    std::string line = "Sun's meridian passage    " + clock_text(*t.noon);
    if (t.zone) line += "     " + clock_text(*t.noon, t.zone->seconds());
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
