/*
 * Turns the almanac's yearly and fixed tables into Records of one shape: the table's name, its
 * year if it has one, and "rows", with the printed table in the record's lines. Each builder fills
 * a TableRecord, adding text lines and row groups in the same pass over its data, and ends by
 * moving it into a Record. The lines are laid out in columns with rounded texts, while the rows
 * keep the values as numbers and repeat any heading, such as a month or a part name, that a row
 * needs to be read by itself.
 */
#include "text/year_records.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "text/almanac_text.h"
#include "text/angle_format.h"
#include "text/book_text.h"
#include "text/characters.h"
#include "text/figures.h"

namespace karvelo {
namespace {

// A table's record as it is made: its name, its year where the table
// changes with it, the text's lines and a group for each row.
struct TableRecord {
  std::string name;
  std::optional<int> year;
  std::vector<std::string> lines;
  std::vector<Field> rows;

  // A row is an unnamed group. Its fields should have the same names in the same order throughout
  // a table, which is why the builders fill the gaps with none().
  void add(std::vector<Field> fields) { rows.push_back(group_field("", std::move(fields))); }
  // Moves the lines and rows out, and so can be called only on an rvalue: the builders write
  // std::move(t).record() as their last step, and t must not be used after it. "year" is left out,
  // not empty, for a table without one.
  Record record() && {
    Record r;
    r.lines = std::move(lines);
    r.fields.emplace_back("table", name);
    if (year) r.fields.emplace_back("year", *year);
    r.fields.push_back(list_field("rows", std::move(rows)));
    return r;
  }
};

Field integer(const char* name, int value) {
  return {name, value};
}
Field decimal(const char* name, double value) {
  return {name, value};
}
// Taking a std::string means that a C string is converted before the Field is made from it.
Field text(const char* name, const std::string& value) {
  return {name, value};
}
// A keyword or a time: unquoted in the CSV.
Field keyword(const char* name, const std::string& value) {
  return word({name, value});
}
// A field with its name and no value: it holds the column's place in a row that has nothing to put
// there.
Field none(const char* name) {
  return Field(name);
}

std::string two(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

// Pads on the left by default, for numbers, and on the right when `right` is false, for names. The
// width counts bytes, so texts are padded before any to_utf8(), in which a degree sign takes two
// bytes and would shift the column. A text already at the width or over is returned whole, never
// cut, and pushes the rest of its line along.
std::string padded(const std::string& s, std::size_t width, bool right = true) {
  if (s.size() >= width) return s;
  return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

// The arc is in degrees in both kinds of row. A row not marked as degrees is shown in minutes:
// 0.25 becomes "15.00'".
std::string arc_text(const almanac::ArcTimeRow& r) {
  if (r.degrees) return fixed_text(r.arc, 0) + kDegreeText;
  return fixed_text(r.arc * 60, 2) + "'";
}

}  // namespace

// The three angles share a column width of 11 in the lines. In the fields their texts go unpadded
// and as UTF-8 beside the numbers.
Record increments_record(const std::vector<almanac::IncrementRow>& rows) {
  TableRecord t{"increments", std::nullopt, {}, {}};
  t.lines.push_back(" m  s  Sun/planets      Aries       Moon");
  for (const almanac::IncrementRow& r : rows) {
    t.lines.push_back(two(r.minute) + " " + two(r.second) + "  " + padded(gha_text(r.sun), 11) +
                      padded(gha_text(r.aries), 11) + padded(gha_text(r.moon), 11));
    t.add({integer("minute", r.minute), integer("second", r.second), decimal("sun", r.sun),
           decimal("aries", r.aries), decimal("moon", r.moon),
           text("sun_text", to_utf8(gha_text(r.sun))),
           text("aries_text", to_utf8(gha_text(r.aries))),
           text("moon_text", to_utf8(gha_text(r.moon)))});
  }
  return std::move(t).record();
}

Record corrections_record(const std::vector<almanac::CorrectionRow>& rows) {
  TableRecord t{"corrections", std::nullopt, {}, {}};
  t.lines.push_back(" m     v   corr   (v or d, minutes of arc)");
  for (const almanac::CorrectionRow& r : rows) {
    // v and the correction are rounded to a tenth for the line; the fields keep both as they came,
    // with the rounded correction again as text.
    t.lines.push_back(two(r.minute) + "  " + padded(fixed_text(r.v, 1), 4) + "  " +
                      padded(fixed_text(r.corr, 1), 5));
    t.add({integer("minute", r.minute), decimal("v", r.v), decimal("corr", r.corr),
           text("corr_text", fixed_text(r.corr, 1))});
  }
  return std::move(t).record();
}

Record arc_to_time_record(const std::vector<almanac::ArcTimeRow>& rows) {
  TableRecord t{"arc-to-time", std::nullopt, {}, {}};
  t.lines.push_back("     arc      time");
  for (const almanac::ArcTimeRow& r : rows) {
    // The row's degrees flag is passed on as well as the seconds, so the same kind of row decides
    // how both the arc and the time are written. The one string serves the line and the field.
    const std::string time = arc_time_text(r.seconds, r.degrees);
    t.lines.push_back(padded(arc_text(r), 8) + "  " + padded(time, 8));
    t.add({decimal("arc", r.arc), decimal("seconds", r.seconds),
           text("arc_text", to_utf8(arc_text(r))), text("time_text", time)});
  }
  return std::move(t).record();
}

// One block of lines per month, with its own heading, but a single list of rows: the month and the
// moment are repeated in each star's row, since the rows have no headings to carry them.
Record stars_by_month_record(int year, const std::vector<almanac::MonthStars>& months) {
  TableRecord t{"stars", year, {}, {}};
  for (const almanac::MonthStars& m : months) {
    // A blank line goes between the blocks and not before the first.
    if (!t.lines.empty()) t.lines.emplace_back();
    const std::string time = almanac::iso_utc(m.moment);
    t.lines.push_back(month_abbreviation(m.month) + " " + std::to_string(year) + "  (" + time +
                      ")");
    t.lines.push_back(" No  Name                  SHA        Dec   Mag");
    for (const almanac::StarPosition& s : m.stars) {
      // The position must have its SHA and magnitude set, as both are dereferenced without a test.
      const almanac::Position& p = s.position;
      t.lines.push_back(padded(std::to_string(s.number), 3) + "  " + padded(s.name, 16, false) +
                        padded(gha_text(*p.sha), 11) + padded(dec_text(p.dec), 11) +
                        padded(magnitude_text(*p.mag), 6));
      t.add({integer("number", s.number), text("name", s.name), integer("month", m.month),
             keyword("time", time), decimal("sha", *p.sha), decimal("dec", p.dec),
             decimal("mag", *p.mag), text("sha_text", to_utf8(gha_text(*p.sha))),
             text("dec_text", to_utf8(dec_text(p.dec)))});
    }
  }
  return std::move(t).record();
}

Record phases_record(int year, const std::vector<almanac::PhaseTime>& phases) {
  TableRecord t{"phases", year, {}, {}};
  t.lines.push_back("Phase          Time (UT)");
  for (const almanac::PhaseTime& p : phases) {
    // The first 16 characters of an ISO time (yyyy-mm-ddThh:mm) reach the minutes. The seconds are
    // cut off, not rounded, so 10:29:50 shows as 10:29.
    const std::string time = almanac::iso_utc(p.time).substr(0, 16) + "Z";
    t.lines.push_back(padded(almanac::lunar_phase_name(p.phase), 15, false) + time);
    t.add({keyword("phase", almanac::lunar_phase_key(p.phase)), keyword("time", time),
           text("name", almanac::lunar_phase_name(p.phase))});
  }
  return std::move(t).record();
}

// Puts four tables of different arguments into one list of rows. a0 goes by whole degrees of LHA
// Aries, one line each; a1, a2 and the azimuth go by columns of ten degrees, a blank line, a
// heading and three lines to a column.
Record polaris_tables_record(const PolarisTables& p) {
  TableRecord t{"polaris", p.year, {}, {}};
  // Builds a row with the same columns for all four parts. The latitude and month are empty where
  // the part does not depend on them, and of the four value columns only the one named by `key` is
  // filled. The latitude is cut to an integer, so the latitudes of the tables have to be whole
  // degrees.
  auto row = [](const char* part, int lha, std::optional<double> lat, std::optional<int> month,
                const char* key, double value, const std::string& shown) {
    std::vector<Field> r = {keyword("part", part), integer("lha_aries", lha),
                            lat ? integer("lat", static_cast<int>(*lat)) : none("lat"),
                            month ? integer("month", *month) : none("month")};
    // The std::string makes this a comparison of characters; two const char* would be compared by
    // address.
    for (const char* k : {"a0", "a1", "a2", "azimuth"})
      r.push_back(std::string(k) == key ? decimal(k, value) : none(k));
    r.push_back(text("text", shown));
    return r;
  };
  t.lines.push_back("a0 (minutes) by LHA Aries");
  for (int lha = 0; lha < 360; ++lha) {
    const std::string shown = fixed_text(p.a0[lha], 1);
    t.lines.push_back(padded(std::to_string(lha), 3) + kDegreeText + "  " + padded(shown, 5));
    t.add(row("a0", lha, {}, {}, "a0", p.a0[lha], shown));
  }
  // The heading gives the column's span, so column 3 reads 30-39, while its rows carry the single
  // LHA from polaris_column_lha(), cut to a whole degree.
  for (int c = 0; c < kPolarisColumns; ++c) {
    const int lha = static_cast<int>(polaris_column_lha(c));
    t.lines.emplace_back();
    t.lines.push_back("LHA Aries " + std::to_string(c * 10) + "-" + std::to_string(c * 10 + 9) +
                      kDegreeText);
    std::string a1 = "a1 by latitude:";
    // The same index reads the latitude and the value, so p.a1[c] must follow the order of
    // kPolarisA1Latitudes; the azimuths below depend on their own list of latitudes in the same
    // way.
    for (std::size_t i = 0; i < kPolarisA1Latitudes.size(); ++i) {
      const std::string shown = fixed_text(p.a1[c][i], 1);
      a1 += " " + fixed_text(kPolarisA1Latitudes[i], 0) + kDegreeText + " " + shown;
      t.add(row("a1", lha, kPolarisA1Latitudes[i], {}, "a1", p.a1[c][i], shown));
    }
    t.lines.push_back(a1);
    std::string a2 = "a2 by month:";
    // Months count from 0 in the array and from 1 in the row and in the abbreviation: p.a2[c][0]
    // is January, month 1.
    for (int m = 0; m < 12; ++m) {
      const std::string shown = fixed_text(p.a2[c][m], 1);
      a2 += " " + month_abbreviation(m + 1) + " " + shown;
      t.add(row("a2", lha, {}, m + 1, "a2", p.a2[c][m], shown));
    }
    t.lines.push_back(a2);
    std::string az = "azimuth by latitude:";
    for (std::size_t i = 0; i < kPolarisAzimuthLatitudes.size(); ++i) {
      const std::string shown = fixed_text(p.azimuth[c][i], 1);
      az += " " + fixed_text(kPolarisAzimuthLatitudes[i], 0) + kDegreeText + " " + shown;
      t.add(
          row("azimuth", lha, kPolarisAzimuthLatitudes[i], {}, "azimuth", p.azimuth[c][i], shown));
    }
    t.lines.push_back(az);
  }
  return std::move(t).record();
}

// The altitude correction tables: the critical tables (arguments in
// degrees of apparent altitude, the dip's in metres of height of eye), and
// the Moon's by apparent altitude and HP; every correction in minutes.
Record correction_tables_record(int year, const CorrectionTables& c) {
  TableRecord t{"altitude", year, {}, {}};
  t.lines.push_back("Sun SD " + fixed_text(c.seasons.winter_sd, 2) + "' October to March, " +
                    fixed_text(c.seasons.summer_sd, 2) + "' April to September");
  // The names are written to the rows and the headings as they stand, and the order here is the
  // order of the output. The pointers refer to the caller's tables, so nothing is copied.
  const std::pair<const char*, const std::vector<CriticalEntry>*> parts[] = {
      {"sun_lower_winter", &c.sun_lower_winter},
      {"sun_upper_winter", &c.sun_upper_winter},
      {"sun_lower_summer", &c.sun_lower_summer},
      {"sun_upper_summer", &c.sun_upper_summer},
      {"stars", &c.stars},
      {"dip", &c.dip}};
  for (const auto& [part, entries] : parts) {
    // The dip is told from the others by its name, so renaming it in the list above without
    // changing it here would print its heights as altitudes and label them "deg".
    const bool dip = std::string(part) == "dip";
    t.lines.emplace_back();
    t.lines.push_back(std::string(part) + (dip ? " (height of eye, m)" : " (apparent altitude)"));
    for (const CriticalEntry& e : *entries) {
      const std::string from = dip ? fixed_text(e.from, 3) : altitude_text(e.from);
      const std::string to = dip ? fixed_text(e.to, 3) : altitude_text(e.to);
      t.lines.push_back(padded(from, 10) + " to " + padded(to, 10) + "  " +
                        padded(fixed_text(e.value, 1, {.plus = true}), 6));
      // "unit" is the unit of the arguments "from" and "to", not of the correction. The critical
      // tables leave "ha" and "hp" empty and the Moon's rows leave "from" and "to" empty, so both
      // kinds share seven columns.
      t.add({keyword("part", part), decimal("from", e.from), decimal("to", e.to), none("ha"),
             none("hp"), decimal("corr", e.value), keyword("unit", dip ? "m" : "deg")});
    }
  }
  // Goes through the Moon's rows twice, once for each limb, so that the lower limb's table is
  // complete before the upper limb's begins.
  for (int limb = 0; limb < 2; ++limb) {
    const char* part = limb == 0 ? "moon_lower" : "moon_upper";
    t.lines.emplace_back();
    std::string head = std::string(part) + "  HP:";
    for (int i = 0; i < kTableMoonHpCount; ++i)
      head += padded(fixed_text(moon_table_hp(i), 1), 6);
    t.lines.push_back(head);
    for (const MoonRow& r : c.moon) {
      std::string line = padded(altitude_text(r.ha), 12);
      // Both vectors need kTableMoonHpCount values, in the order of moon_table_hp(), since they
      // are indexed without a test. A line holds a whole altitude, but each of its cells becomes a
      // row of its own with its HP.
      const std::vector<double>& values = limb == 0 ? r.lower : r.upper;
      for (int i = 0; i < kTableMoonHpCount; ++i) {
        line += padded(fixed_text(values[i], 1, {.plus = true}), 6);
        t.add({keyword("part", part), none("from"), none("to"), decimal("ha", r.ha),
               decimal("hp", moon_table_hp(i)), decimal("corr", values[i]),
               keyword("unit", "deg")});
      }
      t.lines.push_back(line);
    }
  }
  return std::move(t).record();
}

Record planets_record(int year, const std::vector<almanac::PlanetMonth>& planets) {
  TableRecord t{"planets", year, {}, {}};
  t.lines.push_back("Month  Planet   Seen        Sun   Mag   (15th, 0h UT)");
  for (const almanac::PlanetMonth& p : planets) {
    const std::string name = almanac::planet_name(p.planet);
    const char* seen = almanac::visibility_key(p.visibility);
    // The elongation is rounded to a whole degree in the line only; its field keeps the full
    // value. The visibility is the same key in both.
    t.lines.push_back(padded(month_abbreviation(p.month), 5, false) + "  " +
                      padded(name, 8, false) + " " + padded(seen, 10, false) +
                      padded(fixed_text(p.elongation, 0) + kDegreeText, 5) + " " +
                      padded(magnitude_text(p.mag), 5));
    t.add({integer("month", p.month), text("planet", name), keyword("visibility", seen),
           decimal("elongation", p.elongation), decimal("mag", p.mag)});
  }
  return std::move(t).record();
}

// Takes from each daily page only the date, the two values of the equation of time and the Sun's
// meridian passage, giving one line and one row per page in the order the pages come.
Record equation_of_time_record(int year, const std::vector<almanac::DailyPage>& pages) {
  TableRecord t{"equation-of-time", year, {}, {}};
  t.lines.push_back("Date          00h     12h   Mer. Pass.");
  for (const almanac::DailyPage& p : pages) {
    const std::string date = date_text(p.date);
    // The lines pass "-" to eqn_of_time_text() and the text fields below leave that argument at
    // its default, so the two texts need not be alike.
    t.lines.push_back(date + "  " + eqn_of_time_text(p.eqn_of_time_00, "-") + "  " +
                      eqn_of_time_text(p.eqn_of_time_12, "-") + "  " +
                      passage_text(p.sun_mer_pass));
    // A page without a passage keeps the "mer_pass" column, empty; in the line passage_text()
    // deals with the missing value itself.
    t.add({text("date", date), decimal("eqn_00", p.eqn_of_time_00),
           decimal("eqn_12", p.eqn_of_time_12),
           text("eqn_00_text", eqn_of_time_text(p.eqn_of_time_00)),
           text("eqn_12_text", eqn_of_time_text(p.eqn_of_time_12)),
           p.sun_mer_pass ? decimal("mer_pass", *p.sun_mer_pass) : none("mer_pass")});
  }
  return std::move(t).record();
}

}  // namespace karvelo
