/*
 * Turns computed almanac results into ordered lists of named fields for CSV and JSON, pairing
 * numbers with the strings a reader sees. One function lays out a body's place, and the
 * single-body record, the CSV rows and the JSON hours of a page are all built on its field order.
 * The daily page takes two paths: flat rows handed one at a time to a callback, or nested groups
 * in which hours, planet feet, stars and event times are lists. Numbers for angles are in degrees,
 * so v and d, which arrive in minutes, are divided on the way, while their strings use the minutes
 * unchanged.
 */
#include "text/almanac_records.h"

#include <cctype>

#include "almanac/bodies.h"
#include "almanac/time.h"
#include "core/angles.h"
#include "text/almanac_text.h"
#include "text/angle_format.h"
#include "text/book_text.h"
#include "text/characters.h"
#include "text/figures.h"

namespace karvelo {
namespace {

using almanac::Position;

// The fields of a place: body, time, eight numbers and eight texts.
constexpr std::size_t kPositionFieldCount = 18;

// The formatter runs only on a value that is present; a missing one stays missing, so it can't be
// mistaken for a formatted zero. It is a plain function pointer taking one double, and a default
// argument does not carry through such a pointer.
std::optional<std::string> shown(const std::optional<double>& v, std::string (*format)(double)) {
  return v ? std::optional<std::string>(format(*v)) : std::nullopt;
}

// Angle text is composed with the one-byte degree sign, so it has to pass through to_utf8 before
// it goes into a field. Used for SHA as well as GHA.
std::string utf8_gha(double x) {
  return to_utf8(gha_text(x));
}

// SD and HP are held in degrees but shown in minutes: 0.25 degrees gives 15 minutes.
std::string arcmin_of_degrees(double x) {
  return arcmin_text(x * kMinutesPerDegree);
}

// The events, each a time (or null), and the marks of the missing ones,
// each keyed by the event.
std::pair<Field, Field> events_fields(const almanac::EventTimes& events) {
  // Each event gets an entry in the first group, with a time or null, so the keys are the same at
  // every latitude. The second group names only the events without a time and is empty when all of
  // them happen.
  std::vector<Field> times, marks;
  for (almanac::SkyEvent e : almanac::kSkyEvents) {
    const almanac::EventTime& t = events[static_cast<int>(e)];
    if (t.time) {
      times.emplace_back(almanac::event_key(e), almanac::iso_utc(*t.time));
    } else {
      times.push_back(null_field(almanac::event_key(e)));
      marks.emplace_back(almanac::event_key(e), almanac::mark_key(t.mark));
    }
  }
  // Callers unpack the pair by position: events first, marks second.
  return {group_field("events", std::move(times)), group_field("marks", std::move(marks))};
}

// A planet's foot of the page.
std::vector<Field> planet_day_fields(const almanac::PlanetDay& d, std::size_t p, double dec_12) {
  // The day's v and d are in minutes, so the numbers are divided and the strings are not. dec_12,
  // the declination at 12 h, only decides the sign in d_text; the numeric d stays north-positive.
  // With dec_12 = -10 and d = 0.6, the number is 0.01 and the text shows -0.6'.
  return {{"body", almanac::planet_name(almanac::kPlanets[p])},
          {"v", d.v / kMinutesPerDegree},
          {"d", d.d / kMinutesPerDegree},
          {"mag", d.mag},
          number_or_null("mer_pass", d.mer_pass),
          {"v_text", signed_arcmin_text(d.v)},
          {"d_text", applied_d_text(dec_12, d.d)}};
}

// A body's place at an hour of the page, without its name and time.
Field hour_place(std::string key, const Position& p) {
  // Built as a full place with blank body and time, whose two fields are then erased from the
  // front. This relies on those two coming first in append_position_fields; another order there
  // would drop the wrong fields here.
  std::vector<Field> fields = position_fields("", "", &p, false);
  fields.erase(fields.begin(), fields.begin() + 2);
  return group_field(std::move(key), std::move(fields));
}

}  // namespace

namespace {

// The fields of a place, in position_fields's order, appended to `f`.
void append_position_fields(std::vector<Field>& f, const std::string& name, const std::string& time,
                            const Position* p, bool aries) {
  // Aries has no declination, but Position holds dec as a plain number, so the flag is what keeps
  // a meaningless value out of both dec and dec_text.
  const bool dec = p && !aries;
  // Reads an optional member through a pointer to it, giving nothing when there is no place, so
  // the calls below need no null test of their own.
  auto at = [p](std::optional<double> Position::*member) { return p ? p->*member : std::nullopt; };
  // Each field made in its place: a long table makes some ten thousand a
  // day.
  auto number = [&f](const char* key, const std::optional<double>& value, double scale = 1) {
    // The reference is used before the next field is added, since growth of the vector could
    // invalidate it. Without a value the field is still added, with no number, so the columns keep
    // their positions.
    Field& field = f.emplace_back(key);
    if (value) field.number = *value * scale;
  };
  auto text = [&f](const char* key, std::optional<std::string> value) {
    f.emplace_back(key).text = std::move(value);
  };
  // Room for one place beyond what `f` already holds. When the vector is reused with enough
  // capacity, this does nothing.
  f.reserve(f.size() + kPositionFieldCount);
  // These two are given text even without a place. Time must stay at index 1, where the daily page
  // rows clear it for an event that does not happen.
  f.emplace_back("body").text = name;
  f.emplace_back("time").text = time;
  number("gha", p ? std::optional(p->gha) : std::nullopt);
  number("dec", dec ? std::optional(p->dec) : std::nullopt);
  number("sha", at(&Position::sha));
  number("sd", at(&Position::sd));
  number("hp", at(&Position::hp));
  // Minutes per hour become degrees per hour: a v of 3 is stored as 0.05.
  number("v", at(&Position::v), 1.0 / kMinutesPerDegree);
  number("d", at(&Position::d), 1.0 / kMinutesPerDegree);
  number("mag", at(&Position::mag));
  text("gha_text", p ? std::optional(utf8_gha(p->gha)) : std::nullopt);
  text("dec_text", dec ? std::optional(to_utf8(dec_text(p->dec))) : std::nullopt);
  text("sha_text", shown(at(&Position::sha), utf8_gha));
  text("sd_text", shown(at(&Position::sd), arcmin_of_degrees));
  text("hp_text", shown(at(&Position::hp), arcmin_of_degrees));
  text("v_text", shown(at(&Position::v), signed_arcmin_text));
  // d can be present only when there is a place, so p->dec is not reached with a null p.
  const std::optional<double> d = at(&Position::d);
  text("d_text", d ? std::optional<std::string>(applied_d_text(p->dec, *d)) : std::nullopt);
  text("mag_text", shown(at(&Position::mag), magnitude_text));
}

}  // namespace

// The same layout in a fresh vector; the appending form exists apart so that the daily page rows
// can refill one vector.
std::vector<Field> position_fields(const std::string& name, const std::string& time,
                                   const Position* p, bool aries) {
  std::vector<Field> f;
  append_position_fields(f, name, time, p, aries);
  return f;
}

// The lines are composed first because lines_field copies their content into the last field.
// position_lines is not told about Aries and recognises it from the values.
Record position_record(const std::string& name, const std::string& time, const Position& p,
                       bool aries, double dut1) {
  Record record;
  record.lines = position_lines(name, time, p);
  record.fields = position_fields(name, time, &p, aries);
  record.fields.push_back(json_only({"dut1", dut1}));
  record.fields.push_back(lines_field(record.lines));
  return record;
}

// Every star must have its SHA and magnitude set: both are dereferenced here, and in
// star_list_lines, without a test.
Record stars_record(const std::vector<almanac::StarPosition>& stars, const std::string& time,
                    double dut1) {
  Record record;
  record.lines = star_list_lines(stars, time);
  std::vector<Field> rows;
  for (const almanac::StarPosition& s : stars) {
    const Position& p = s.position;
    rows.push_back(group_field("", {{"number", s.number},
                                    {"name", s.name},
                                    csv_only({"time", time}),
                                    {"sha", *p.sha},
                                    {"dec", p.dec},
                                    {"gha", p.gha},
                                    {"mag", *p.mag},
                                    {"sha_text", to_utf8(gha_text(*p.sha))},
                                    {"dec_text", to_utf8(dec_text(p.dec))},
                                    {"gha_text", to_utf8(gha_text(p.gha))}}));
  }
  // The time stands once at the top here, which is why the rows carry it for the CSV only.
  record.fields = {{"time", time},
                   {"dut1", dut1},
                   list_field("stars", std::move(rows)),
                   lines_field(record.lines)};
  return record;
}

// The callback runs during the call and sees the same vector each time, so a caller that keeps a
// row must copy it. The page must have an hour at index 12, which dates the star rows.
void for_each_daily_page_row(const almanac::DailyPage& page, const almanac::PageTimes& times,
                             const std::function<void(const std::vector<Field>&)>& take) {
  // One row's fields, made again in the same vector for each row.
  std::vector<Field> fields;
  // The three extra fields are lat, event and mark, making 21 in a row.
  fields.reserve(kPositionFieldCount + 3);
  // The times' fields close every row: empty on a body's place, and the
  // place's fields empty on a time.
  auto row = [&fields, &take](const std::string& time, const std::string& body, const Position* p,
                              bool aries, std::optional<double> lat = {},
                              const char* event = nullptr, const char* mark = nullptr) {
    // Clearing keeps the capacity, so later rows need no new storage for the vector itself.
    fields.clear();
    append_position_fields(fields, body, time, p, aries);
    // An event that does not happen has no time (an empty cell), only its
    // mark.
    if (mark) fields[1].text.reset();
    fields.push_back(number_field("lat", lat));
    Field& e = fields.emplace_back("event");
    if (event) e.text = event;
    Field& m = fields.emplace_back("mark");
    if (mark) m.text = mark;
    take(fields);
  };
  const std::string aries_name = "Aries", sun_name = "Sun", moon_name = "Moon";
  // Seven rows an hour: Aries, the four planets, the Sun and the Moon.
  for (const almanac::PageHour& h : page.hours) {
    const std::string time = almanac::iso_utc(h.moment);
    // Only the GHA is set; the optional members stay empty and the Aries flag blanks the
    // declination.
    Position aries;
    aries.gha = h.aries_gha;
    row(time, aries_name, &aries, true);
    for (std::size_t p = 0; p < 4; ++p)
      row(time, almanac::planet_name(almanac::kPlanets[p]), &h.planets[p], false);
    row(time, sun_name, &h.sun, false);
    row(time, moon_name, &h.moon, false);
  }
  // The stars at 12 h: SHA and Dec.
  const std::string noon = almanac::iso_utc(page.hours[12].moment);
  for (const almanac::PageStar& s : page.stars) {
    // A page star is copied into a Position so that it goes through the same layout; SD, HP, v and
    // d stay empty.
    Position p;
    p.gha = s.gha;
    p.dec = s.dec;
    p.sha = s.sha;
    p.mag = s.mag;
    row(noon, s.name, &p, false);
  }
  for (std::size_t i = 0; i < almanac::kTimesLatitudes.size(); ++i) {
    for (almanac::SkyEvent e : almanac::kSkyEvents) {
      // The latitudes of `times` run parallel to kTimesLatitudes, and the events are indexed by
      // the enum's value.
      const almanac::EventTime& ev = times.latitudes[i][static_cast<int>(e)];
      // The body follows from the enum's order: events before moonrise belong to the Sun, moonrise
      // and later ones to the Moon. A new event has to be placed on the right side of moonrise.
      // The mark is passed only when there is no time, which is also what clears the time cell.
      row(ev.time ? almanac::iso_utc(*ev.time) : std::string(),
          e < almanac::SkyEvent::moonrise ? sun_name : moon_name, nullptr, false,
          almanac::kTimesLatitudes[i], almanac::event_key(e),
          ev.time ? nullptr : almanac::mark_key(ev.mark));
    }
  }
}

// Copies each row, because the vector behind it is refilled for the next one. The whole page is
// held in memory.
std::vector<std::vector<Field>> daily_page_rows(const almanac::DailyPage& page,
                                                const almanac::PageTimes& times) {
  std::vector<std::vector<Field>> rows;
  for_each_daily_page_row(page, times,
                          [&rows](const std::vector<Field>& fields) { rows.push_back(fields); });
  return rows;
}

Field page_times_field(const almanac::PageTimes& times) {
  std::vector<Field> list;
  for (std::size_t i = 0; i < almanac::kTimesLatitudes.size(); ++i) {
    auto [events, marks] = events_fields(times.latitudes[i]);
    list.push_back(group_field(
        "", {{"lat", almanac::kTimesLatitudes[i]}, std::move(events), std::move(marks)}));
  }
  return list_field("times", std::move(list));
}

// The text lines come from the caller and are only wrapped here, as the last field.
std::vector<Field> daily_page_fields(const almanac::DailyPage& page,
                                     const almanac::PageTimes& times,
                                     const std::vector<std::string>& lines) {
  std::vector<Field> hours;
  for (const almanac::PageHour& row : page.hours) {
    // Aries is written by hand with its GHA alone; hour_place would treat it as a body with a
    // declination.
    std::vector<Field> h = {{"time", almanac::iso_utc(row.moment)},
                            group_field("aries", {{"gha", row.aries_gha}})};
    for (std::size_t p = 0; p < 4; ++p) {
      std::string key = almanac::planet_name(almanac::kPlanets[p]);
      // JSON keys start in lower case: "Venus" becomes "venus".
      key[0] = static_cast<char>(std::tolower(key[0]));
      h.push_back(hour_place(key, row.planets[p]));
    }
    h.push_back(hour_place("sun", row.sun));
    h.push_back(hour_place("moon", row.moon));
    hours.push_back(group_field("", std::move(h)));
  }
  std::vector<Field> planets;
  for (std::size_t p = 0; p < 4; ++p) {
    std::vector<Field> foot = planet_day_fields(page.planets[p], p, page.hours[12].planets[p].dec);
    const almanac::PlanetDay& d = page.planets[p];
    // Added here and not in planet_day_fields, so the feet of an opening do not have it. A day
    // without a passage gives an empty string.
    foot.emplace_back("mer_pass_text", d.mer_pass ? hours_text(*d.mer_pass) : "");
    planets.push_back(group_field("", std::move(foot)));
  }
  std::vector<Field> stars;
  for (const almanac::PageStar& s : page.stars) {
    stars.push_back(group_field("", {{"number", s.number},
                                     {"name", s.name},
                                     {"sha", s.sha},
                                     {"dec", s.dec},
                                     {"mag", s.mag},
                                     {"sha_text", to_utf8(gha_text(s.sha))},
                                     {"dec_text", to_utf8(dec_text(s.dec))}}));
  }
  // The Sun's d is divided for the number and, for the string, signed by its declination at 12 h.
  // The Moon's age and phase come from `times`, the rest of its group from the page.
  return {{"date", date_text(page.date)},
          list_field("hours", std::move(hours)),
          list_field("planets", std::move(planets)),
          list_field("stars", std::move(stars)),
          group_field("aries", {number_or_null("mer_pass", page.aries_mer_pass)}),
          group_field("sun", {{"sd", page.sun_sd},
                              {"d", page.sun_d / kMinutesPerDegree},
                              {"d_text", applied_d_text(page.hours[12].sun.dec, page.sun_d)},
                              {"eqn_of_time_00", page.eqn_of_time_00},
                              {"eqn_of_time_12", page.eqn_of_time_12},
                              {"eqn_of_time_00_text", eqn_of_time_text(page.eqn_of_time_00)},
                              {"eqn_of_time_12_text", eqn_of_time_text(page.eqn_of_time_12)},
                              number_or_null("mer_pass", page.sun_mer_pass)}),
          group_field("moon", {{"sd", page.moon_sd},
                               number_or_null("mer_pass_upper", page.moon_upper),
                               number_or_null("mer_pass_lower", page.moon_lower),
                               {"age", times.moon.age},
                               {"phase", times.moon.phase}}),
          page_times_field(times),
          lines_field(lines)};
}

// Each opening refers to `pages` by index, so first + count must not pass the end: first 3 and
// count 3 take pages 3, 4 and 5.
Field page_openings_field(const std::vector<almanac::DailyPage>& pages,
                          const std::vector<almanac::PageOpening>& openings) {
  std::vector<Field> feet;
  for (const almanac::PageOpening& o : openings) {
    std::vector<Field> dates;
    for (std::size_t i = o.first; i < o.first + o.count; ++i)
      dates.emplace_back("", date_text(pages[i].date));
    std::vector<Field> planets;
    for (std::size_t p = 0; p < 4; ++p) {
      // The v and d are the opening's own, but the sign of d_text is taken from the declination at
      // 12 h of its middle page.
      planets.push_back(group_field(
          "", planet_day_fields(o.planets[p], p, pages[o.middle()].hours[12].planets[p].dec)));
    }
    feet.push_back(group_field(
        "", {list_field("dates", std::move(dates)), list_field("planets", std::move(planets))}));
  }
  return list_field("openings", std::move(feet));
}

}  // namespace karvelo
