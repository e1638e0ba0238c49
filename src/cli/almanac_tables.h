// The almanac for a year on the command line: each of its tables as data
// (--table NAME [--year Y], text, CSV or JSON, a row per entry with its
// arguments and values named), and the whole book as one PDF (--year Y
// --plot book.pdf, --paper a4|letter).
#ifndef KARVELO_CLI_ALMANAC_TABLES_H_
#define KARVELO_CLI_ALMANAC_TABLES_H_

#include <CLI/CLI.hpp>
#include <string>

#include "cli/command.h"
#include "cli/output.h"

namespace karvelo::cli {

struct AlmanacYearArgs {
  std::string table;  // --table NAME
  std::string year;   // --year YEAR
  std::string paper;  // --paper a4|letter
  bool given() const { return !table.empty() || !year.empty() || !paper.empty(); }
  // The first option given as typed, for a message: "--table 'stars'".
  std::string first_given() const {
    if (!table.empty()) return "--table '" + table + "'";
    if (!year.empty()) return "--year '" + year + "'";
    return "--paper '" + paper + "'";
  }
};

// --dpi N: the resolution of a PNG the almanac draws, pixels per inch.
void define_png_dpi(CLI::App& app, std::string& dpi);

// Given: --dpi as typed (empty when not given), --plot, and the resolution
//   the drawing takes by default.
// Returned: the resolution; throws UsageError for a number outside 50 to
//   1200, or a --dpi with no .png to draw.
double png_dpi_of(const std::string& dpi, const PlotOption& plot, double default_dpi);

// Adds --table, --year and --paper to the almanac command.
void define_almanac_year(CLI::App& app, AlmanacYearArgs& args);

// Given: the options, --plot and the format.
// Returned: the table asked for, or the book's drawing; throws UsageError
//   naming the option at fault.
CommandOutput almanac_year_output(const AlmanacYearArgs& args, const PlotOption& plot,
                                  Format format, const TextStyle& style);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_ALMANAC_TABLES_H_
