#include "cli/almanac_tables.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "almanac/daily_page.h"
#include "almanac/increments.h"
#include "almanac/sky_times.h"
#include "almanac/stars.h"
#include "almanac/time.h"
#include "almanac/year_sky.h"
#include "altitude/correction_tables.h"
#include "cli/fields.h"
#include "cli/usage_error.h"
#include "draw/almanac_book.h"
#include "draw/almanac_sheet.h"
#include "fix/almanac_year.h"
#include "fix/polaris_tables.h"
#include "text/almanac_text.h"
#include "text/angle_format.h"
#include "text/book_text.h"
#include "text/characters.h"
#include "text/figures.h"

namespace karvelo::cli {
namespace {

using Json = nlohmann::ordered_json;

// The share of the progress bar the computing takes; the drawing the rest.
constexpr double kBookComputeShare = 0.5;

// A cell of a table's row: its name, its JSON value (none where the entry
// has no such value: no key) and its CSV cell.
struct Cell {
  const char* name;
  std::optional<Json> json;
  std::string csv;
};

Cell integer(const char* name, int value) {
  return {name, Json(value), std::to_string(value)};
}
Cell decimal(const char* name, double value) {
  return {name, Json(value), number(value)};
}
Cell text(const char* name, const std::string& value) {
  return {name, Json(value), csv_quoted(value)};
}
Cell none(const char* name) {
  return {name, std::nullopt, ""};
}

using Row = std::vector<Cell>;

// The composed lines and the rows of one table.
struct TableView {
  std::string name;
  std::optional<int> year;
  std::vector<std::string> lines;
  std::vector<Row> rows;
};

std::string rendered(const TableView& t, Format format, const TextStyle& style) {
  if (format == Format::text) return lines_text(t.lines, style.degree);
  if (format == Format::csv) {
    std::string out;
    if (!t.rows.empty()) {
      for (const Cell& c : t.rows.front())
        out += std::string(out.empty() ? "" : ",") + c.name;
      out += "\r\n";
    }
    for (const Row& row : t.rows) {
      std::string line;
      for (std::size_t i = 0; i < row.size(); ++i)
        line += (i ? "," : "") + row[i].csv;
      out += line + "\r\n";
    }
    return out;
  }
  Json rows = Json::array();
  for (const Row& row : t.rows) {
    Json j = Json::object();
    for (const Cell& c : row) {
      if (c.json) j[c.name] = *c.json;
    }
    rows.push_back(std::move(j));
  }
  Json doc = {{"table", t.name}};
  if (t.year) doc["year"] = *t.year;
  doc["rows"] = std::move(rows);
  return json_document(doc);
}

std::string two(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

std::string padded(const std::string& s, std::size_t width, bool right = true) {
  if (s.size() >= width) return s;
  return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

TableView increments_view() {
  TableView t{"increments", std::nullopt, {}, {}};
  t.lines.push_back(" m  s  Sun/planets      Aries       Moon");
  for (const almanac::IncrementRow& r : almanac::increments_table()) {
    t.lines.push_back(two(r.minute) + " " + two(r.second) + "  " + padded(gha_text(r.sun), 11) +
                      padded(gha_text(r.aries), 11) + padded(gha_text(r.moon), 11));
    t.rows.push_back({integer("minute", r.minute), integer("second", r.second),
                      decimal("sun", r.sun), decimal("aries", r.aries), decimal("moon", r.moon),
                      text("sun_text", to_utf8(gha_text(r.sun))),
                      text("aries_text", to_utf8(gha_text(r.aries))),
                      text("moon_text", to_utf8(gha_text(r.moon)))});
  }
  return t;
}

TableView corrections_view() {
  TableView t{"corrections", std::nullopt, {}, {}};
  t.lines.push_back(" m     v   corr   (v or d, minutes of arc)");
  for (const almanac::CorrectionRow& r : almanac::corrections_table()) {
    t.lines.push_back(two(r.minute) + "  " + padded(fixed_text(r.v, 1), 4) + "  " +
                      padded(fixed_text(r.corr, 1), 5));
    t.rows.push_back({integer("minute", r.minute), decimal("v", r.v), decimal("corr", r.corr),
                      text("corr_text", fixed_text(r.corr, 1))});
  }
  return t;
}

std::string arc_text(const almanac::ArcTimeRow& r) {
  if (r.degrees) return fixed_text(r.arc, 0) + kDegreeText;
  return fixed_text(r.arc * 60, 2) + "'";
}

TableView arc_to_time_view() {
  TableView t{"arc-to-time", std::nullopt, {}, {}};
  t.lines.push_back("     arc      time");
  for (const almanac::ArcTimeRow& r : almanac::arc_to_time_table()) {
    const std::string time = arc_time_text(r.seconds, r.degrees);
    t.lines.push_back(padded(arc_text(r), 8) + "  " + padded(time, 8));
    t.rows.push_back({decimal("arc", r.arc), decimal("seconds", r.seconds),
                      text("arc_text", to_utf8(arc_text(r))), text("time_text", time)});
  }
  return t;
}

TableView stars_view(int year) {
  TableView t{"stars", year, {}, {}};
  for (const almanac::MonthStars& m : almanac::stars_by_month(year)) {
    if (!t.lines.empty()) t.lines.emplace_back();
    const std::string time = almanac::iso_utc(m.moment);
    t.lines.push_back(month_abbreviation(m.month) + " " + std::to_string(year) + "  (" + time +
                      ")");
    t.lines.push_back(" No  Name                  SHA        Dec   Mag");
    for (const almanac::StarPosition& s : m.stars) {
      const almanac::Position& p = s.position;
      t.lines.push_back(padded(std::to_string(s.number), 3) + "  " + padded(s.name, 16, false) +
                        padded(gha_text(*p.sha), 11) + padded(dec_text(p.dec), 11) +
                        padded(magnitude_text(*p.mag), 6));
      t.rows.push_back({integer("number", s.number), text("name", s.name),
                        integer("month", m.month), text("time", time), decimal("sha", *p.sha),
                        decimal("dec", p.dec), decimal("mag", *p.mag),
                        text("sha_text", to_utf8(gha_text(*p.sha))),
                        text("dec_text", to_utf8(dec_text(p.dec)))});
    }
  }
  return t;
}

TableView phases_view(int year) {
  TableView t{"phases", year, {}, {}};
  almanac::TimesPlaces places;
  t.lines.push_back("Phase          Time (UT)");
  for (const almanac::PhaseTime& p : almanac::moon_phases(year, places)) {
    const std::string time = almanac::iso_utc(p.time).substr(0, 16) + "Z";
    t.lines.push_back(padded(almanac::lunar_phase_name(p.phase), 15, false) + time);
    t.rows.push_back({text("phase", almanac::lunar_phase_key(p.phase)), text("time", time),
                      text("name", almanac::lunar_phase_name(p.phase))});
  }
  return t;
}

TableView polaris_view(int year) {
  TableView t{"polaris", year, {}, {}};
  const PolarisTables p = compute_polaris_tables(year);
  auto row = [](const char* part, int lha, std::optional<double> lat, std::optional<int> month,
                const char* key, double value, const std::string& shown) {
    Row r = {text("part", part), integer("lha_aries", lha),
             lat ? integer("lat", static_cast<int>(*lat)) : none("lat"),
             month ? integer("month", *month) : none("month")};
    for (const char* k : {"a0", "a1", "a2", "azimuth"})
      r.push_back(std::string(k) == key ? decimal(k, value) : none(k));
    r.push_back(text("text", shown));
    return r;
  };
  t.lines.push_back("a0 (minutes) by LHA Aries");
  for (int lha = 0; lha < 360; ++lha) {
    const std::string shown = fixed_text(p.a0[lha], 1);
    t.lines.push_back(padded(std::to_string(lha), 3) + kDegreeText + "  " + padded(shown, 5));
    t.rows.push_back(row("a0", lha, {}, {}, "a0", p.a0[lha], shown));
  }
  for (int c = 0; c < kPolarisColumns; ++c) {
    const int lha = static_cast<int>(polaris_column_lha(c));
    t.lines.emplace_back();
    t.lines.push_back("LHA Aries " + std::to_string(c * 10) + "-" + std::to_string(c * 10 + 9) +
                      kDegreeText);
    std::string a1 = "a1 by latitude:";
    for (std::size_t i = 0; i < kPolarisA1Latitudes.size(); ++i) {
      const std::string shown = fixed_text(p.a1[c][i], 1);
      a1 += " " + fixed_text(kPolarisA1Latitudes[i], 0) + kDegreeText + " " + shown;
      t.rows.push_back(row("a1", lha, kPolarisA1Latitudes[i], {}, "a1", p.a1[c][i], shown));
    }
    t.lines.push_back(a1);
    std::string a2 = "a2 by month:";
    for (int m = 0; m < 12; ++m) {
      const std::string shown = fixed_text(p.a2[c][m], 1);
      a2 += " " + month_abbreviation(m + 1) + " " + shown;
      t.rows.push_back(row("a2", lha, {}, m + 1, "a2", p.a2[c][m], shown));
    }
    t.lines.push_back(a2);
    std::string az = "azimuth by latitude:";
    for (std::size_t i = 0; i < kPolarisAzimuthLatitudes.size(); ++i) {
      const std::string shown = fixed_text(p.azimuth[c][i], 1);
      az += " " + fixed_text(kPolarisAzimuthLatitudes[i], 0) + kDegreeText + " " + shown;
      t.rows.push_back(
          row("azimuth", lha, kPolarisAzimuthLatitudes[i], {}, "azimuth", p.azimuth[c][i], shown));
    }
    t.lines.push_back(az);
  }
  return t;
}

// The altitude correction tables: the critical tables (arguments in
// degrees of apparent altitude, the dip's in metres of height of eye), and
// the Moon's by apparent altitude and HP; every correction in minutes.
TableView altitude_view(int year) {
  TableView t{"altitude", year, {}, {}};
  const CorrectionTables c = compute_correction_tables(sun_seasons(year));
  t.lines.push_back("Sun SD " + fixed_text(c.seasons.winter_sd, 2) + "' October to March, " +
                    fixed_text(c.seasons.summer_sd, 2) + "' April to September");
  const std::pair<const char*, const std::vector<CriticalEntry>*> parts[] = {
      {"sun_lower_winter", &c.sun_lower_winter},
      {"sun_upper_winter", &c.sun_upper_winter},
      {"sun_lower_summer", &c.sun_lower_summer},
      {"sun_upper_summer", &c.sun_upper_summer},
      {"stars", &c.stars},
      {"dip", &c.dip}};
  for (const auto& [part, entries] : parts) {
    const bool dip = std::string(part) == "dip";
    t.lines.emplace_back();
    t.lines.push_back(std::string(part) + (dip ? " (height of eye, m)" : " (apparent altitude)"));
    for (const CriticalEntry& e : *entries) {
      const std::string from = dip ? fixed_text(e.from, 3) : altitude_text(e.from);
      const std::string to = dip ? fixed_text(e.to, 3) : altitude_text(e.to);
      t.lines.push_back(padded(from, 10) + " to " + padded(to, 10) + "  " +
                        padded(fixed_text(e.value, 1, {.plus = true}), 6));
      t.rows.push_back({text("part", part), decimal("from", e.from), decimal("to", e.to),
                        none("ha"), none("hp"), decimal("corr", e.value),
                        text("unit", dip ? "m" : "deg")});
    }
  }
  for (int limb = 0; limb < 2; ++limb) {
    const char* part = limb == 0 ? "moon_lower" : "moon_upper";
    t.lines.emplace_back();
    std::string head = std::string(part) + "  HP:";
    for (int i = 0; i < kTableMoonHpCount; ++i)
      head += padded(fixed_text(moon_table_hp(i), 1), 6);
    t.lines.push_back(head);
    for (const MoonRow& r : c.moon) {
      std::string line = padded(altitude_text(r.ha), 12);
      const std::vector<double>& values = limb == 0 ? r.lower : r.upper;
      for (int i = 0; i < kTableMoonHpCount; ++i) {
        line += padded(fixed_text(values[i], 1, {.plus = true}), 6);
        t.rows.push_back({text("part", part), none("from"), none("to"), decimal("ha", r.ha),
                          decimal("hp", moon_table_hp(i)), decimal("corr", values[i]),
                          text("unit", "deg")});
      }
      t.lines.push_back(line);
    }
  }
  return t;
}

TableView planets_view(int year) {
  TableView t{"planets", year, {}, {}};
  t.lines.push_back("Month  Planet   Seen        Sun   Mag   (15th, 0h UT)");
  for (const almanac::PlanetMonth& p : almanac::planets_by_month(year)) {
    const std::string name = almanac::planet_name(p.planet);
    const char* seen = almanac::visibility_key(p.visibility);
    t.lines.push_back(padded(month_abbreviation(p.month), 5, false) + "  " +
                      padded(name, 8, false) + " " + padded(seen, 10, false) +
                      padded(fixed_text(p.elongation, 0) + kDegreeText, 5) + " " +
                      padded(magnitude_text(p.mag), 5));
    t.rows.push_back({integer("month", p.month), text("planet", name), text("visibility", seen),
                      decimal("elongation", p.elongation), decimal("mag", p.mag)});
  }
  return t;
}

TableView equation_view(int year) {
  TableView t{"equation-of-time", year, {}, {}};
  const int days =
      static_cast<int>(std::lround(almanac::moment_from_utc({year + 1, 1, 1, 0, 0, 0}).utc1 -
                                   almanac::moment_from_utc({year, 1, 1, 0, 0, 0}).utc1 +
                                   almanac::moment_from_utc({year + 1, 1, 1, 0, 0, 0}).utc2 -
                                   almanac::moment_from_utc({year, 1, 1, 0, 0, 0}).utc2));
  t.lines.push_back("Date          00h     12h   Mer. Pass.");
  for (const almanac::DailyPage& p : almanac::compute_daily_pages({year, 1, 1, 0, 0, 0}, days)) {
    const std::string date = date_text(p.date);
    t.lines.push_back(date + "  " + eqn_of_time_text(p.eqn_of_time_00, "-") + "  " +
                      eqn_of_time_text(p.eqn_of_time_12, "-") + "  " +
                      passage_text(p.sun_mer_pass));
    t.rows.push_back({text("date", date), decimal("eqn_00", p.eqn_of_time_00),
                      decimal("eqn_12", p.eqn_of_time_12),
                      text("eqn_00_text", eqn_of_time_text(p.eqn_of_time_00)),
                      text("eqn_12_text", eqn_of_time_text(p.eqn_of_time_12)),
                      p.sun_mer_pass ? decimal("mer_pass", *p.sun_mer_pass) : none("mer_pass")});
  }
  return t;
}

int year_of(const std::string& text) {
  if (text.empty()) return almanac::utc_of(almanac::moment_now()).year;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < almanac::kFirstYear ||
      value > almanac::kLastYear)
    throw UsageError("--year '" + text + "': expected a year from " +
                     std::to_string(almanac::kFirstYear) + " to " +
                     std::to_string(almanac::kLastYear) + ", e.g. --year 2024");
  return value;
}

PageSize paper_of(const std::string& text) {
  if (text.empty() || text == "a4" || text == "A4") return kA4Portrait;
  if (text == "letter") return kLetterPortrait;
  throw UsageError("--paper '" + text + "': expected a4 or letter");
}

// A bar on standard error while the book is made, when that is a
// terminal; nothing otherwise.
class ProgressBar {
 public:
  ProgressBar() : shown_(isatty(STDERR_FILENO) == 1) {}
  ~ProgressBar() {
    if (shown_ && drawn_ >= 0) std::fputs("\r\033[K", stderr);
  }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  void operator()(double fraction) {
    if (!shown_) return;
    const int percent = static_cast<int>(fraction * 100);
    if (percent == drawn_) return;
    drawn_ = percent;
    constexpr int kWidth = 40;
    const int filled = percent * kWidth / 100;
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, ' ').c_str(), percent);
    std::fflush(stderr);
  }

 private:
  bool shown_;
  int drawn_ = -1;
};

}  // namespace

void define_png_dpi(CLI::App& app, std::string& dpi) {
  app.add_option("--dpi", dpi,
                 "with --plot FILE.png, its resolution in pixels per inch (default " +
                     fixed_text(kAlmanacPngDpi, 0) + ")")
      ->option_text("N");
}

double png_dpi_of(const std::string& dpi, const PlotOption& plot, double default_dpi) {
  if (dpi.empty()) return default_dpi;
  if (!plot || drawing_format(*plot.path) != DrawingFormat::png)
    throw UsageError("--dpi '" + dpi + "': sets the resolution of a .png; give --plot FILE.png");
  int value = 0;
  const auto [end, error] = std::from_chars(dpi.data(), dpi.data() + dpi.size(), value);
  if (error != std::errc() || end != dpi.data() + dpi.size() || value < 50 || value > 1200)
    throw UsageError("--dpi '" + dpi +
                     "': expected a whole number of pixels per inch from 50 to 1200, e.g. --dpi "
                     "300");
  return value;
}

void define_almanac_year(CLI::App& app, AlmanacYearArgs& args) {
  app.add_option("--table", args.table,
                 "a table of the almanac as data: increments, corrections (v or d), polaris, "
                 "stars, phases, arc-to-time, altitude, planets or equation-of-time")
      ->option_text("NAME");
  app.add_option("--year", args.year,
                 "the year of --table (default this year), or of the book --plot draws")
      ->option_text("YEAR");
  app.add_option("--paper", args.paper,
                 "with --year and --plot, the book's paper: a4 (default) or letter")
      ->option_text("PAPER");
}

CommandOutput almanac_year_output(const AlmanacYearArgs& args, const PlotOption& plot,
                                  Format format, const TextStyle& style) {
  const int year = year_of(args.year);
  if (!args.table.empty()) {
    if (plot)
      throw UsageError("--plot '" + *plot.path + "': --table gives data; the book is --year " +
                       std::to_string(year) + " --plot book.pdf");
    if (!args.paper.empty()) throw UsageError("--paper '" + args.paper + "': goes with --plot");
    const std::string& n = args.table;
    TableView view;
    if (n == "increments") {
      view = increments_view();
    } else if (n == "corrections") {
      view = corrections_view();
    } else if (n == "arc-to-time") {
      view = arc_to_time_view();
    } else if (n == "stars") {
      view = stars_view(year);
    } else if (n == "phases") {
      view = phases_view(year);
    } else if (n == "polaris") {
      view = polaris_view(year);
    } else if (n == "altitude") {
      view = altitude_view(year);
    } else if (n == "planets") {
      view = planets_view(year);
    } else if (n == "equation-of-time") {
      view = equation_view(year);
    } else {
      throw UsageError("--table '" + n +
                       "': expected increments, corrections, polaris, stars, phases, "
                       "arc-to-time, altitude, planets or equation-of-time");
    }
    return {rendered(view, format, style), {}};
  }
  if (!plot)
    throw UsageError(args.first_given() +
                     ": give --table NAME for a table, or --year YEAR --plot book.pdf for the "
                     "year's book");
  plot.check("book.pdf");
  if (drawing_format(*plot.path) != DrawingFormat::pdf)
    throw UsageError("--plot '" + *plot.path + "': the year's book is a .pdf (e.g. book.pdf)");
  if (format != Format::text)
    throw UsageError("--format: the year's book is drawn, not written as data; use --table");
  const PageSize paper = paper_of(args.paper);
  CommandOutput out;
  out.plot = [year, paper, path = *plot.path] {
    ProgressBar bar;
    bar(0);
    const AlmanacYear book =
        compute_almanac_year(year, [&bar](double done) { bar(done * kBookComputeShare); });
    return write_almanac_book(book, path, paper, [&bar](double done) {
      bar(kBookComputeShare + done * (1 - kBookComputeShare));
    });
  };
  return out;
}

}  // namespace karvelo::cli
