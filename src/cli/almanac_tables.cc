/*
 * Turns the year options of the almanac command into output: either one named table as text, CSV
 * or JSON, or a year's book drawn to a PDF. Options arrive as typed strings and are checked here,
 * so a bad value becomes a UsageError naming its option. A table is computed at once, walked into
 * a Record and written in the format asked for. The book is only checked at first: its computing
 * and drawing wait in a closure handed back in CommandOutput, which reports both stages to one
 * progress bar.
 */
#include "cli/almanac_tables.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "almanac/daily_page.h"
#include "almanac/increments.h"
#include "almanac/sky_times.h"
#include "almanac/time.h"
#include "almanac/year_sky.h"
#include "altitude/correction_tables.h"
#include "cli/fields.h"
#include "cli/usage_error.h"
#include "draw/almanac_book.h"
#include "draw/almanac_sheet.h"
#include "fix/almanac_year.h"
#include "fix/polaris_tables.h"
#include "text/figures.h"
#include "text/year_records.h"

namespace karvelo::cli {
namespace {

// The share of the progress bar the computing takes; the drawing the rest.
constexpr double kBookComputeShare = 0.5;

// A table in a format: its lines as text, its rows as CSV, the record as
// JSON.
std::string written(const Record& record, Format format, const TextStyle& style) {
  // CSV takes only the record's "rows" field, and the result of find is used unchecked, so each
  // record built by table_record needs a field of that name.
  if (format == Format::csv) return fields_csv_rows(record.find("rows")->items);
  return record_output(record, format, style);
}

// The table of that name for the year, computed and walked into its
// record; empty for a name that is none.
std::optional<Record> table_record(const std::string& n, int year) {
  if (n == "increments") return increments_record(almanac::increments_table());
  if (n == "corrections") return corrections_record(almanac::corrections_table());
  if (n == "arc-to-time") return arc_to_time_record(almanac::arc_to_time_table());
  if (n == "stars") return stars_by_month_record(year, almanac::stars_by_month(year));
  if (n == "phases") {
    almanac::TimesPlaces places;
    return phases_record(year, almanac::moon_phases(year, places));
  }
  if (n == "polaris") return polaris_tables_record(compute_polaris_tables(year));
  if (n == "altitude")
    return correction_tables_record(year, compute_correction_tables(sun_seasons(year)));
  if (n == "planets") return planets_record(year, almanac::planets_by_month(year));
  // The run starts on 1 January and takes its length from days_in_year, so a leap year gets its
  // 366th page.
  if (n == "equation-of-time")
    return equation_of_time_record(
        year, almanac::compute_daily_pages({year, 1, 1, 0, 0, 0}, days_in_year(year)));
  // Not an error here: almanac_year_output turns the empty result into the message listing the
  // accepted names, which must be kept in step with this chain.
  return std::nullopt;
}

// Empty text means the current year in UT, which near New Year can differ from the local
// calendar's. Otherwise the whole text must be a number in range: for "2024x" from_chars stops at
// the x, end falls short of the text's end, and the value is refused.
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
    // Wipes the bar's line so that later messages start on a clean one, also when an exception
    // ends the work. Nothing is written if no bar was ever drawn.
    if (shown_ && drawn_ >= 0) std::fputs("\r\033[K", stderr);
  }
  // The destructor clears the terminal line, so a copy going out of scope would wipe a bar still
  // in use.
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  // Redraws only when the whole percentage changes, however often it is called. The fraction is
  // expected within 0 to 1, which keeps both string lengths within 0 to 40: 0.5 gives 50 percent,
  // 20 marks and 20 blanks.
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
  // Starts at -1, which no percentage equals, so that the first call with 0 is drawn too.
  int drawn_ = -1;
};

}  // namespace

// CLI11 writes into dpi when the command line is parsed, so the string must outlive this call. It
// stays text until png_dpi_of checks it.
void define_png_dpi(CLI::App& app, std::string& dpi) {
  app.add_option("--dpi", dpi,
                 "with --plot FILE.png, its resolution in pixels per inch (default " +
                     fixed_text(kAlmanacPngDpi, 0) + ")")
      ->option_text("N");
}

// An empty dpi returns the default before the plot is looked at, so other drawing formats pass. A
// given one needs a PNG plot, and plot is tested before its path is read.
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
  // Read before the branches, so a bad year is refused whichever output was asked for.
  const int year = year_of(args.year);
  if (!args.table.empty()) {
    if (plot)
      throw UsageError("--plot '" + *plot.path + "': --table gives data; the book is --year " +
                       std::to_string(year) + " --plot book.pdf");
    if (!args.paper.empty()) throw UsageError("--paper '" + args.paper + "': goes with --plot");
    const std::optional<Record> record = table_record(args.table, year);
    if (!record)
      throw UsageError("--table '" + args.table +
                       "': expected increments, corrections, polaris, stars, phases, "
                       "arc-to-time, altitude, planets or equation-of-time");
    return {written(*record, format, style), {}};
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
  // The closure runs after this function has returned, so year, paper and path are captured by
  // value rather than through args or plot.
  out.plot = [year, paper, path = *plot.path] {
    ProgressBar bar;
    bar(0);
    const AlmanacYear book =
        compute_almanac_year(year, [&bar](double done) { bar(done * kBookComputeShare); });
    return write_almanac_book(book, path, paper, [&bar](double done) {
      // Drawing goes on where computing ended: with the share at 0.5, done 0.4 shows as 0.5 + 0.4
      // * 0.5 = 0.7, or 70 percent.
      bar(kBookComputeShare + done * (1 - kBookComputeShare));
    });
  };
  return out;
}

}  // namespace karvelo::cli
