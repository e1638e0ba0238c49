/*
 * Registers options shared between commands and validates their values after parsing; CLI11 keeps
 * references to the bound variables, so these must outlive the parse.
 */
#include "cli/command.h"

#include "cli/usage_error.h"
#include "core/page.h"
#include "draw/cairo_library.h"

namespace karvelo::cli {

// Set nmea_too before this call, since the help text is chosen here.
void FormatOption::define(CLI::App& app) {
  app.add_option("--format", text,
                 nmea_too ? "text (the screen's lines, the default), csv, json or nmea (the "
                            "position as an NMEA 0183 GLL sentence)"
                          : "text (the screen's lines, the default), csv or json")
      ->option_text("FORMAT");
}

// Matching is case-sensitive, and "nmea" throws here even with nmea_too set, so callers test
// nmea() first.
Format FormatOption::format() const {
  if (text == "text") return Format::text;
  if (text == "csv") return Format::csv;
  if (text == "json") return Format::json;
  throw UsageError("--format '" + text + "': not a format; expected text, csv" +
                   (nmea_too ? ", json or nmea" : " or json") + ", e.g. --format csv");
}

// `when` needs its own trailing separator: "with --day, " gives "with --day, also draw ...".
void PlotOption::define(CLI::App& app, const std::string& what, const std::string& when) {
  app.add_option("--plot", path, when + "also draw " + what + " into FILE (.svg, .pdf, .png)")
      ->option_text("FILE");
}

// Without --plot this returns before cairo is opened, so plain output doesn't depend on it.
void PlotOption::check(const char* example) const {
  if (!path) return;
  if (!drawing_format(*path))
    throw UsageError("--plot '" + *path + "': not a drawing file; expected a name ending in " +
                     ".svg, .pdf or .png, e.g. --plot " + example);
  // A drawing that cannot be made is refused before anything is computed.
  open_cairo();
}

void add_book_flag(CLI::App& app, bool& book_d) {
  app.add_flag("--book", book_d,
               "d as the printed volumes print it: the difference of the printed Hc values");
}

// The comparison is strict and unsigned: a latitude equal to clamp_pole(90) stays as it is, and so
// would -90.
double pole_or(double lat) {
  return lat > clamp_pole(90) ? 90 : lat;
}

}  // namespace karvelo::cli
