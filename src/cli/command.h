// The shape every command of the command line has. A command is one file
// under src/cli/ with a function that adds its arguments and options to its
// CLI::App and returns its run: the closure that, once the arguments are
// parsed, reads them with the parse context, computes the result once and
// renders it (see cli.cc for the table of commands).
#ifndef KARVELO_CLI_COMMAND_H_
#define KARVELO_CLI_COMMAND_H_

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/output.h"
#include "cli/parse_context.h"
#include "draw/surface.h"

namespace karvelo::cli {

// What a command gives: its whole output, the drawing --plot asked for
// (empty without it), made from the same computed result, and the warnings
// that go to standard error beside a result, one sentence each.
struct CommandOutput {
  std::string text;
  std::function<DrawingResult()> plot = {};
  std::vector<std::string> warnings = {};
  // Where set, writes the text in place of `text`, piece by piece, so that
  // a long output is never held whole; it runs once the result is worked.
  std::function<void(std::ostream&)> write = {};
};

// A command's run, returned by its define function. Throws UsageError
// naming the argument at fault.
using CommandRun = std::function<CommandOutput(const ParseContext&)>;

// --format FORMAT: text (the default), csv or json.
struct FormatOption {
  std::string text = "text";
  // Whether the command also writes a position as an NMEA sentence
  // (--format nmea), which its run asks of nmea() before format().
  bool nmea_too = false;
  bool nmea() const { return nmea_too && text == "nmea"; }

  void define(CLI::App& app);
  // Throws UsageError for a word that is no format.
  Format format() const;
};

// --plot FILE: the drawing of the result, into a file whose name ends in
// the format it is written in.
struct PlotOption {
  std::optional<std::string> path;

  // `what` the drawing shows, and `when` it is drawn, for the help ("the
  // page", "with --day, ").
  void define(CLI::App& app, const std::string& what, const std::string& when = "");
  // Throws UsageError for a name that is no drawing file; `example` is a
  // name the message suggests ("page.pdf"). With a drawing asked for, opens
  // cairo: throws MissingLibrary when it cannot be loaded.
  void check(const char* example) const;
  explicit operator bool() const { return path.has_value(); }
};

// --book: d as the printed volumes print it, for the commands that show a
// table's d.
void add_book_flag(CLI::App& app, bool& book_d);

// A latitude nearer a pole than the solver's stand-in for it is taken as
// the pole: closer in, the azimuth formula divides by a cosine so small
// that its Z means nothing. Given and returned as a magnitude.
double pole_or(double lat);

}  // namespace karvelo::cli

#endif  // KARVELO_CLI_COMMAND_H_
