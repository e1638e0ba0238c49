#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <climits>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string_view>

#include "almanac/time.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/parse_context.h"
#include "cli/passage_log.h"
#include "cli/sight_book.h"
#include "cli/usage_error.h"
#include "core/shared_library.h"
#include "text/characters.h"
#include "version.h"

namespace karvelo::cli {
namespace {

// One command: its name, what it does, an example, and the function that
// defines its options and returns its run.
struct Command {
  const char* name;
  const char* summary;
  const char* example;
  CommandRun (*define)(CLI::App&);
};

const Command kCommands[] = {
    {"page", "one HO-229 table page: Hc, d and Z for declinations 0 to 90", "karvelo page 41 35",
     define_page},
    {"volume", "the printed volumes' page: up to eight latitudes side by side for one LHA",
     "karvelo volume 30-37 41 --contrary", define_volume},
    {"sight", "reduce a single sight to Hc, Z and Zn",
     "karvelo sight --lat 30:33N --dec 15:22N --lha 319:27", define_sight},
    {"intercept", "a line of position by the intercept method",
     "karvelo intercept --lat 30:33N --lon 150:44W --dec 15:22N --gha 110:11 --ho 50",
     define_intercept},
    {"correct", "the d and dsd corrections to a tabulated Hc",
     "karvelo correct --dec-min 22 --d 29.9 --dsd 1.8", define_correct},
    {"almanac", "GHA and Dec of a body for a moment, the stars, or a daily page",
     "karvelo almanac sun 2024-06-02T08:24:03Z", define_almanac},
    {"ho", "a sextant altitude corrected to Ho, step by step as the sight form",
     "karvelo ho --body sun --hs 45:12.3 --ie -1.2 --eye 3m --time 2024-06-02T08:24:03Z",
     define_ho},
    {"fix", "a fix from a sight book: the lines advanced along the track, least squares",
     "karvelo fix three-stars.csv --dr 40:25N 70:55W --course 060 --speed 12", define_fix},
    {"noon", "the noon sight: the meridian passage, latitude by meridian altitude, equal altitudes",
     "karvelo noon --dr 41:12N 70:24W --date 2024-06-02 --zone -04:00", define_noon},
    {"polaris", "latitude by Polaris, exactly and by the Polaris table, with its azimuth",
     "karvelo polaris --hs 41:32.4 --time 2024-06-02T01:10:00Z --dr 41:30N 70:10W --eye 4m",
     define_polaris},
    {"compass", "the compass check: a body's true azimuth or amplitude, the error and deviation",
     "karvelo compass --body sun --time 2024-06-02T14:00:00Z --dr 41N 70W --compass 112 "
     "--variation 14.5W",
     define_compass},
    {"run", "runs of sights against their curve: residuals, outliers and the best sight",
     "karvelo run sun-run.csv --dr 41N 70W --eye 3m", define_run},
    {"plan", "the star finder: the bodies up at twilight, their Hs to preset, the best three",
     "karvelo plan --dr 40:25N 70:55W --twilight evening --date 2024-06-14", define_plan},
    {"track", "the passage from the log: the DR and EP at any moment, set and drift, the day's run",
     "karvelo track passage.csv --at 2024-06-02T12:00Z", define_track},
    {"sail", "the sailings: great circle with its vertex and waypoints, rhumb line, composite",
     "karvelo sail --from 38N 30W --to 40:30N 73:50W --every 5deg", define_sail},
    {"gps", "the ship's GPS through gpsd: position, time, course and speed over ground",
     "karvelo gps --gpsd localhost:2947", define_gps},
    {"identify", "the unknown body: named from its altitude and rough bearing at the DR",
     "karvelo identify --hs 38:57 --zn 062 --time 2024-06-02T01:10Z --dr 41:30N 70:12W",
     define_identify},
    {"lunar", "lunar distances: predicted for a moment, or cleared to the Greenwich time",
     "karvelo lunar --time 2024-06-10T22:00Z --dr 41:30N 70:12W", define_lunar},
};

const char kAngleHelp[] =
    "Angles: decimal degrees (41.5, -12.25) or degrees and minutes as 41\u00B020.5', "
    "41d20.5m, 41:20.5 or \"41 20.5\", with a name letter before or after where the "
    "quantity has one (N41:20, 41:20N, 65:50W).";

// The message for arguments that name no command: the commands of the
// table, "page, volume, ... or fix".
std::string no_command_message() {
  std::string names;
  const std::size_t count = std::size(kCommands);
  for (std::size_t i = 0; i < count; ++i)
    names += std::string(i == 0 ? "" : i + 1 == count ? " or " : ", ") + kCommands[i].name;
  return "karvelo: no command given; expected " + names +
         ", e.g. karvelo page 41 35 (see 'karvelo --help')\n";
}

std::string version_text() {
  // The notice stands indented on the start-up screen; here it starts the line.
  return std::string("karvelo ") + kVersion + "\n" + trim(kOwnerNotice) + "\n" +
         "Time scales tabulated to " + std::to_string(almanac::kLastTabulatedYear) + ": " +
         almanac::kTimeScaleSources + "\n";
}

// A CLI11 parse error as one line, with the command's example.
std::string parse_message(const CLI::ParseError& e, const CLI::App* command) {
  std::string where = "karvelo";
  std::string example = "karvelo page 41 35";
  for (const Command& c : kCommands) {
    if (command && command->get_name() == c.name) {
      where = std::string("karvelo ") + c.name;
      example = c.example;
    }
  }
  return where + ": " + e.what() + "; e.g. " + example + " (see '" + where + " --help')";
}

// A message as one line: an argument it quotes may hold a newline or
// another control character, which is shown as an escape ("\n", "\x07"),
// as the warnings and the labels of a sight book show them.
std::string one_line(std::string_view text) {
  return control_escaped(text);
}

// A text written in UTF-8 (the help) with its degree signs as the locale
// encodes them; unchanged where the locale has no degree sign of its own.
std::string in_locale(const std::string& text, const TextStyle& style) {
  const std::string_view utf8 = kUtf8Degree;
  const std::string_view degree = typed_degree(style);
  if (degree.empty() || degree == utf8) return text;
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, utf8.size(), utf8) == 0) {
      out += degree;
      at += utf8.size();
    } else {
      out += text[at++];
    }
  }
  return out;
}

// The first word that is neither an option nor the value of --log: the
// command the arguments name, or nothing.
std::optional<std::string> command_word(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") return i + 1 < args.size() ? std::optional(args[i + 1]) : std::nullopt;
    if (arg == "--log") {
      ++i;
    } else if (arg.size() < 2 || arg[0] != '-') {
      return arg;
    }
  }
  return std::nullopt;
}

bool is_command(const std::string& word) {
  for (const Command& c : kCommands) {
    if (word == c.name) return true;
  }
  return false;
}

// The arguments nothing took, in the order given (CLI11's own message
// lists them backwards).
std::string extras_message(const CLI::App& app, const CLI::App* command) {
  std::vector<std::string> extras = app.remaining(false);
  if (extras.empty() && command) extras = command->remaining(false);
  std::string text = extras.size() > 1 ? "The following arguments were not expected:"
                                       : "The following argument was not expected:";
  for (const std::string& extra : extras)
    text += " " + extra;
  return text;
}

// The command line's parser: the program's own options, every command's
// name and summary, and the command the arguments name (`word`) with its
// options and its run.
struct CommandLine {
  explicit CommandLine(const std::optional<std::string>& word);
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // The command named, or none.
  std::optional<std::size_t> chosen() const {
    for (std::size_t i = 0; i < subcommands.size(); ++i)
      if (subcommands[i]->parsed()) return i;
    return std::nullopt;
  }

  CLI::App app{
      "Karvelo: celestial navigation beside the HO-229 sight reduction tables.\n"
      "Without a command it runs the interactive calculator.",
      "karvelo"};
  bool version = false;
  std::string log;
  std::vector<CLI::App*> subcommands;  // in the order of kCommands
  std::vector<CommandRun> runs;        // empty but the named command's
};

CommandLine::CommandLine(const std::optional<std::string>& word) {
  app.footer(std::string(kAngleHelp) + "\n\nExamples:\n  karvelo page 41 35 --format csv\n" +
             "  karvelo sight --lat 30:33N --dec 15:22N --lha 319:27\n");
  app.add_flag("--version", version, "print the version and exit");
  app.add_option("--log", log,
                 "the interactive calculator, appending every finished result to FILE")
      ->option_text("FILE");
  // One command a run: once it is named, a later word that is also a
  // command's name ("karvelo almanac polaris ...") is that command's
  // argument, never a second command.
  app.require_subcommand(0, 1);
  for (const Command& c : kCommands) {
    CLI::App* sub = app.add_subcommand(c.name, c.summary);
    // Only the command the arguments name is given its options and its
    // help's footer, as the parse enters no other; the list of commands
    // shows the others' summaries alone. The options of all commands cost
    // more to build than most commands take to run.
    if (word == c.name) {
      sub->footer(std::string(kAngleHelp) + "\n\nExample:\n  " + c.example + "\n");
      runs.push_back(c.define(*sub));
    } else {
      runs.emplace_back();
    }
    subcommands.push_back(sub);
  }
}

Outcome refused() {
  return {false, std::nullopt, kUsageStatus};
}

Outcome unknown_command(const std::string& word, std::ostream& err) {
  std::string names;
  for (const Command& c : kCommands)
    names += (names.empty() ? "" : ", ") + std::string(c.name);
  err << "karvelo: unknown command '" << one_line(word) << "'; the commands are " << names
      << ", e.g. karvelo page 41 35 (see 'karvelo --help')\n";
  return refused();
}

// The arguments parsed into `line`; the outcome where parsing ends the run
// (the help printed, or a usage error), none where a command or the
// interactive calculator is to run.
std::optional<Outcome> parse_arguments(CommandLine& line, const std::vector<std::string>& args,
                                       std::ostream& out, std::ostream& err,
                                       const TextStyle& style) {
  // CLI11's parse() of a vector takes the arguments last first: it consumes
  // them from the back of the vector (as argv is handed over reversed by
  // its own parse(argc, argv)), so the vector is given back to front.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    line.app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    const std::optional<std::size_t> i = line.chosen();
    // A command's usage line names the program too: "karvelo page ...".
    out << in_locale(i ? line.subcommands[*i]->help("karvelo") : line.app.help(), style);
    return Outcome{};
  } catch (const CLI::ParseError& e) {
    const std::optional<std::size_t> i = line.chosen();
    const CLI::App* chosen = i ? line.subcommands[*i] : nullptr;
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
      err << one_line(parse_message(
                 CLI::ExtrasError(extras_message(line.app, chosen), e.get_exit_code()), chosen))
          << '\n';
    } else {
      err << one_line(parse_message(e, chosen)) << '\n';
    }
    return refused();
  }
  // An empty name is not --log left out (a script's unset variable).
  if (line.app.count("--log") > 0 && line.log.empty()) {
    err << "karvelo: --log '': empty; expected the file to log the results in, e.g. karvelo "
           "--log sights.log\n";
    return refused();
  }
  return std::nullopt;
}

// Standard input, read once: it holds one book, and a second reader
// (SIGHTS and --log both '-') would find it empty, or read the first's
// book as its own.
std::function<std::string()> stdin_read_once() {
  return [read = false]() mutable {
    if (read)
      throw UsageError(
          "standard input: already read for another argument; only one of the book and --log "
          "can be '-'");
    read = true;
    return read_book_stdin();
  };
}

// A command run: its drawing written first, then its output, then its
// warnings; a drawing that fails leaves standard output empty.
Outcome run_command(const Command& command, const CommandRun& run, const ParseContext& context,
                    std::ostream& out, std::ostream& err) {
  try {
    const CommandOutput output = run(context);
    if (output.plot) {
      if (const DrawingResult failed = output.plot()) {
        err << "karvelo " << command.name << ": " << one_line(failed->message) << '\n';
        return {false, std::nullopt, kWriteFailedStatus};
      }
    }
    if (output.write) {
      output.write(out);
    } else {
      out << output.text;
    }
    for (const std::string& warning : output.warnings)
      err << "karvelo " << command.name << ": warning: " << one_line(warning) << '\n';
    return {};
  } catch (const UsageError& e) {
    err << "karvelo " << command.name << ": " << one_line(e.what()) << '\n';
    return refused();
  } catch (const PoleReached& e) {
    // A DR run into a pole by any command's track: refused with the moment.
    const almanac::Moment j2000 = almanac::moment_from_utc({2000, 1, 1, 12, 0, 0});
    err << "karvelo " << command.name << ": "
        << pole_text(e, {j2000, almanac::tt_seconds_from_j2000(j2000)}) << '\n';
    return refused();
  } catch (const MissingLibrary& e) {
    // cairo or libgps, opened by the drawing or the GPS that needs it.
    err << "karvelo " << command.name << ": " << one_line(e.what()) << '\n';
    return {false, std::nullopt, kMissingLibraryStatus};
  }
}

}  // namespace

Outcome run_arguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const TextStyle& style) {
  const std::optional<std::string> word = command_word(args);
  CommandLine line(word);
  if (word && !is_command(*word)) return unknown_command(*word, err);
  if (const std::optional<Outcome> ended = parse_arguments(line, args, out, err, style))
    return *ended;
  if (line.version) {
    out << version_text();
    return {};
  }
  if (const std::optional<std::size_t> i = line.chosen()) {
    const Command& command = kCommands[*i];
    if (!line.log.empty()) {
      err << "karvelo " << command.name
          << ": --log belongs to the interactive calculator (e.g. karvelo --log sights.log)\n";
      return refused();
    }
    return run_command(command, line.runs[*i], ParseContext{style, stdin_read_once()}, out, err);
  }
  if (args.size() == 0 || !line.log.empty()) {
    Outcome interactive{true, std::nullopt, 0};
    if (!line.log.empty()) interactive.log_path = line.log;
    return interactive;
  }
  err << no_command_message();
  return refused();
}

int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const TextStyle& style) {
  const Outcome outcome = run_arguments(args, out, err, style);
  if (!outcome.interactive) return outcome.status;
  err << no_command_message();
  return kUsageStatus;
}

std::string locale_degree_sign() {
  std::setlocale(LC_CTYPE, "");
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t n = std::wcrtomb(bytes, L'\u00B0', &state);
  if (n == static_cast<std::size_t>(-1)) return "o";
  return std::string(bytes, n);
}

}  // namespace karvelo::cli
