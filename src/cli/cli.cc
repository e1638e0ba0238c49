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

#include "cli/almanac_command.h"
#include "cli/angle_arg.h"
#include "cli/compass_command.h"
#include "cli/degree_range.h"
#include "cli/fix_command.h"
#include "cli/ho_command.h"
#include "cli/noon_command.h"
#include "cli/polaris_command.h"
#include "cli/run_command.h"
#include "cli/sight_args.h"
#include "cli/sight_book.h"
#include "cli/volume_output.h"
#include "core/correction.h"
#include "core/intercept.h"
#include "core/page.h"
#include "draw/lop_sheet.h"
#include "draw/page_sheet.h"
#include "draw/plot_inputs.h"
#include "draw/surface.h"
#include "draw/volume_sheet.h"
#include "text/characters.h"
#include "version.h"

namespace karvelo::cli {
namespace {

// Every option's text as given; each command reads the ones it defines.
struct Args {
  std::string lat, lha, lon, dec, gha, ho, dec_min, d, dsd, hc;
  std::vector<std::string> ap;  // intercept's --ap LAT LON
  std::string lats, lha_range;  // the volume's LATS and --lha
  std::string format = "text";
  bool contrary = false, dsd_columns = false, round = false;
  bool no_z_corr = false, no_dsd_corr = false;
  bool book_d = false;
  std::optional<std::string> plot;  // --plot FILE
  AlmanacArgs almanac;
  HoArgs sextant;
  FixArgs fix;
  NoonArgs noon;
  PolarisArgs polaris;
  CompassArgs compass;
  RunArgs run;
};

// What a command gives: its whole output, and the drawing --plot asked for
// (empty without it), made from the same computed result, and the
// warnings that go to standard error beside a result, one line each.
struct CommandOutput {
  std::string text;
  std::function<DrawingResult()> plot;
  std::vector<std::string> warnings = {};
};

Format format_of(const std::string& text) {
  if (text == "text") return Format::text;
  if (text == "csv") return Format::csv;
  if (text == "json") return Format::json;
  throw UsageError("--format '" + text + "': not a format; expected text, csv or json, " +
                   "e.g. --format csv");
}

void add_format(CLI::App& app, Args& a) {
  app.add_option("--format", a.format, "text (the screen's lines, the default), csv or json")
      ->option_text("FORMAT");
}

void add_book(CLI::App& app, Args& a) {
  app.add_flag("--book", a.book_d,
               "d as the printed volumes print it: the difference of the printed Hc values");
}

void add_plot(CLI::App& app, Args& a, const char* what) {
  app.add_option("--plot", a.plot,
                 std::string("also draw ") + what + " into FILE (.svg, .pdf, .png)")
      ->option_text("FILE");
}

// A --plot file must name a format the drawings are written in; checked
// before anything is computed.
void check_plot_path(const std::optional<std::string>& path, const char* example) {
  if (!path || drawing_format(*path)) return;
  throw UsageError("--plot '" + *path + "': not a drawing file; expected a name ending in " +
                   ".svg, .pdf or .png, e.g. --plot " + example);
}

// A signed angle with its name: "S" or "W" for the second letter or a minus
// sign, else "N" or "E".
struct NamedAngle {
  double value = 0;  // signed
  double minutes = 0;
  std::string name;
};

NamedAngle named(const std::string& text, const AngleKind& kind, const char* option,
                 const TextStyle& style) {
  const AngleArg a = parse_angle(text, kind, option, typed_degree(style));
  const std::string name(1, kind.letters[a.negative ? 1 : 0]);
  return {a.negative ? -a.degrees : a.degrees, a.minutes, name};
}

// A latitude nearer a pole than the solver's stand-in for it is taken as
// the pole: closer in, the azimuth formula divides by a cosine so small
// that its Z means nothing. Given and returned as a magnitude.
double pole_or(double lat) {
  return lat > clamp_pole(90) ? 90 : lat;
}

CommandOutput page_command(const Args& a, const TextStyle& style) {
  const Format format = format_of(a.format);
  const AngleArg lat = parse_angle(a.lat, kPageLatitude, "LAT", typed_degree(style));
  const AngleArg lha = parse_angle(a.lha, kHourAngle, "LHA", typed_degree(style));
  check_plot_path(a.plot, "page.pdf");
  PageRequest request{lat.degrees, lha.degrees, a.contrary, a.round, 0, ZnRule::north};
  request.lat = pole_or(lat.degrees);
  const PageResult page = compute_page(request);
  // The inputs are reported as entered.
  request.lat = lat.degrees;
  CommandOutput out{page_output(page, request, {a.dsd_columns, a.book_d}, format, style), {}};
  if (a.plot) {
    out.plot = [input = page_plot_input(page, a.dsd_columns, a.book_d), path = *a.plot] {
      return write_page_sheet(input, path);
    };
  }
  return out;
}

// The LHA of each volume page: LHA, or each whole degree of --lha.
std::vector<double> volume_hour_angles(const Args& a) {
  if (!a.lha.empty() && !a.lha_range.empty()) {
    throw UsageError("--lha '" + a.lha_range + "': given with LHA '" + a.lha +
                     "'; expected one of them, e.g. karvelo volume 30-37 41 or --lha 30-40");
  }
  if (a.lha_range.empty()) {
    if (a.lha.empty()) {
      throw UsageError(
          "LHA: missing; expected an hour angle or --lha with a range, e.g. "
          "karvelo volume 30-37 41");
    }
    return {parse_angle(a.lha, kHourAngle, "LHA").degrees};
  }
  const DegreeRange range = parse_degree_range(a.lha_range, kVolumeHourAngles, "--lha");
  std::vector<double> out;
  for (int lha = range.first; lha <= range.last; ++lha)
    out.push_back(lha);
  return out;
}

CommandOutput volume_command(const Args& a, const TextStyle& style) {
  const Format format = format_of(a.format);
  const DegreeRange lats = parse_degree_range(a.lats, kVolumeLatitudes, "LATS");
  const std::vector<double> hour_angles = volume_hour_angles(a);
  check_plot_path(a.plot, "volume.pdf");
  if (a.plot && hour_angles.size() > 1 && drawing_format(*a.plot) != DrawingFormat::pdf) {
    throw UsageError("--plot '" + *a.plot +
                     "': several LHA are drawn one page each into a PDF; expected a name "
                     "ending in .pdf, e.g. --plot volume.pdf");
  }
  std::vector<VolumePages> volumes;
  for (double lha : hour_angles) {
    VolumePages v{lha, {}, {}};
    for (int lat = lats.first; lat <= lats.last; ++lat) {
      v.requests.push_back({double(lat), lha, a.contrary, false, 0, ZnRule::north});
      v.pages.push_back(compute_page(v.requests.back()));
    }
    volumes.push_back(std::move(v));
  }
  const PageOptions options{false, a.book_d};
  CommandOutput out{volume_output(volumes, options, format, style), {}};
  if (a.plot) {
    std::vector<VolumePlotInput> sheets;
    for (const VolumePages& v : volumes)
      sheets.push_back(volume_plot_input(v.pages, a.book_d));
    out.plot = [sheets = std::move(sheets), path = *a.plot] {
      return write_volume_sheets(sheets, path);
    };
  }
  return out;
}

CommandOutput sight_command(const Args& a, const TextStyle& style) {
  const Format format = format_of(a.format);
  const NamedAngle lat = named(a.lat, kLatitude, "--lat", style);
  const NamedAngle dec = named(a.dec, kDeclination, "--dec", style);
  const AngleArg lha = parse_angle(a.lha, kHourAngle, "--lha", typed_degree(style));
  const SightRequest request{pole_or(std::fabs(lat.value)),
                             lat.name,
                             std::fabs(dec.value),
                             dec.name,
                             lha.degrees,
                             dec.minutes};
  SightResult sight = compute_sight(request);
  // The inputs are reported as entered.
  sight.request.lat = std::fabs(lat.value);
  return {sight_output(sight, format, style), {}};
}

CommandOutput intercept_command(const Args& a, const TextStyle& style) {
  const Format format = format_of(a.format);
  const NamedAngle lat = named(a.lat, kLatitude, "--lat", style);
  const NamedAngle lon = named(a.lon, kLongitude, "--lon", style);
  const NamedAngle dec = named(a.dec, kDeclination, "--dec", style);
  const AngleArg gha = parse_angle(a.gha, kHourAngle, "--gha", typed_degree(style));
  const AngleArg ho = parse_angle(a.ho, kAltitude, "--ho", typed_degree(style));
  check_plot_path(a.plot, "lop.png");
  InterceptRequest s;
  s.dr_lat = lat.value;
  s.lat_name = lat.name;
  s.body_dec = dec.value;
  s.dec_name = dec.name;
  s.dec_min = dec.minutes;
  s.ho = ho.negative ? -ho.degrees : ho.degrees;
  s.ho_sign = ho.negative ? "-" : "+";
  s.gha = gha.degrees;
  s.dr_lon = lon.value;
  s.dr_lon_name = lon.name;
  s.z_correction = !a.no_z_corr;
  s.dsd_correction = !a.no_dsd_corr;
  s.book_d = a.book_d;
  if (!a.ap.empty()) {
    if (a.ap.size() != 2)
      throw UsageError("--ap: expected a latitude and a longitude, e.g. --ap 31N 150:11W");
    const NamedAngle ap_lat = named(a.ap[0], kLatitude, "--ap", style);
    const NamedAngle ap_lon = named(a.ap[1], kLongitude, "--ap", style);
    s.given_ap = GeoPoint{ap_lat.value, ap_lon.value};
  }
  const InterceptResult result = compute_intercept(s);
  CommandOutput out{intercept_output(result, format, style), {}};
  if (a.plot) {
    out.plot = [input = lop_plot_input(result), path = *a.plot] {
      return write_lop_sheet(input, path);
    };
  }
  return out;
}

CommandOutput correct_command(const Args& a, const TextStyle& style) {
  const Format format = format_of(a.format);
  CorrectionRequest request;
  request.dec_min = parse_minutes(a.dec_min, 60, false, "--dec-min", "22");
  request.d = parse_minutes(a.d, 60, true, "--d", "-29.9");
  if (!a.dsd.empty()) request.dsd = std::fabs(parse_minutes(a.dsd, 60, true, "--dsd", "1.8"));
  CorrectionOutput c{compute_correction(request)};
  if (!a.hc.empty()) {
    const AngleArg hc = parse_angle(a.hc, kAltitude, "--hc", typed_degree(style));
    c.has_hc = true;
    c.hc = hc.negative ? -hc.degrees : hc.degrees;
    c.corrected = corrected_hc(c.hc, c.result);
  }
  return {correction_output(c, format, style), {}};
}

void define_almanac_command(CLI::App& app, Args& a) {
  define_almanac(app, a.almanac);
  add_format(app, a);
}

CommandOutput almanac_command(const Args& a, const TextStyle& style) {
  AlmanacOutput out = run_almanac(a.almanac, format_of(a.format), style);
  return {std::move(out.text), std::move(out.plot)};
}

void define_ho_command(CLI::App& app, Args& a) {
  define_ho(app, a.sextant);
  add_format(app, a);
}

CommandOutput ho_command(const Args& a, const TextStyle& style) {
  return {run_ho(a.sextant, format_of(a.format), style), {}};
}

void define_fix_command(CLI::App& app, Args& a) {
  define_fix(app, a.fix);
  add_format(app, a);
}

CommandOutput fix_command(const Args& a, const TextStyle& style) {
  FixOutput out = run_fix(a.fix, format_of(a.format), style, [] { return read_book_stdin(); });
  return {std::move(out.text), std::move(out.plot), std::move(out.warnings)};
}

void define_noon_command(CLI::App& app, Args& a) {
  define_noon(app, a.noon);
  add_format(app, a);
}

CommandOutput noon_command(const Args& a, const TextStyle& style) {
  return {run_noon(a.noon, format_of(a.format), style), {}};
}

void define_polaris_command(CLI::App& app, Args& a) {
  define_polaris(app, a.polaris);
  add_format(app, a);
}

CommandOutput polaris_command(const Args& a, const TextStyle& style) {
  return {run_polaris(a.polaris, format_of(a.format), style), {}};
}

void define_compass_command(CLI::App& app, Args& a) {
  define_compass(app, a.compass);
  add_format(app, a);
}

CommandOutput compass_command(const Args& a, const TextStyle& style) {
  return {run_compass(a.compass, format_of(a.format), style,
                      [] { return std::string(std::istreambuf_iterator<char>(std::cin), {}); }),
          {}};
}

void define_run_command(CLI::App& app, Args& a) {
  define_run(app, a.run);
  add_format(app, a);
}

CommandOutput run_command(const Args& a, const TextStyle& style) {
  RunOutput out = run_run(a.run, format_of(a.format), style,
                          [] { return std::string(std::istreambuf_iterator<char>(std::cin), {}); });
  return {std::move(out.text), std::move(out.plot)};
}

// One command: its name, what it does, an example, its options and its run.
struct Command {
  const char* name;
  const char* summary;
  const char* example;
  void (*define)(CLI::App&, Args&);
  CommandOutput (*run)(const Args&, const TextStyle&);
};

void define_page(CLI::App& app, Args& a) {
  app.add_option("LAT", a.lat, "latitude, 0 to 90 degrees, without name or sign")->required();
  app.add_option("LHA", a.lha, "local hour angle, 0 to 360 degrees")->required();
  app.add_flag("--contrary", a.contrary, "latitude and declination of contrary name");
  app.add_flag("--dsd", a.dsd_columns, "add the dsd, cor30 and err30 columns");
  app.add_flag("--round", a.round, "round LAT and LHA to whole degrees first");
  add_book(app, a);
  add_format(app, a);
  add_plot(app, a, "the page");
}

void define_volume(CLI::App& app, Args& a) {
  app.add_option("LATS", a.lats, "up to eight whole latitudes, e.g. 30-37")->required();
  app.add_option("LHA", a.lha, "local hour angle, 0 to 360 degrees");
  app.add_option("--lha", a.lha_range, "a page for each whole LHA of RANGE instead, e.g. 30-40")
      ->option_text("RANGE");
  app.add_flag("--contrary", a.contrary, "latitude and declination of contrary name");
  add_book(app, a);
  add_format(app, a);
  add_plot(app, a, "the pages (several LHA: .pdf, one page each)");
}

void define_sight(CLI::App& app, Args& a) {
  app.add_option("--lat", a.lat, "latitude with N or S (a minus sign means S)")
      ->option_text("L")
      ->required();
  app.add_option("--dec", a.dec, "declination with N or S")->option_text("D")->required();
  app.add_option("--lha", a.lha, "local hour angle, 0 to 360")->option_text("H")->required();
  add_format(app, a);
}

void define_intercept(CLI::App& app, Args& a) {
  app.add_option("--lat", a.lat, "DR latitude with N or S")->option_text("L")->required();
  app.add_option("--lon", a.lon, "DR longitude with E or W (a minus sign means W)")
      ->option_text("G")
      ->required();
  app.add_option("--dec", a.dec, "declination with N or S")->option_text("D")->required();
  app.add_option("--gha", a.gha, "Greenwich hour angle, 0 to 360")->option_text("A")->required();
  app.add_option("--ho", a.ho, "observed altitude, -90 to 90")->option_text("H")->required();
  app.add_option("--ap", a.ap,
                 "an assumed position of your own: the sight is reduced from there, Hc and Zn "
                 "computed exactly at it (the DR is shown beside it)")
      ->option_text("LAT LON")
      ->expected(2)
      ->allow_extra_args(false);
  app.add_flag("--no-z-corr,--no-d-corr", a.no_z_corr,
               "leave out the zd (Z) correction, as menu toggle 6 OFF");
  app.add_flag("--no-dsd-corr", a.no_dsd_corr,
               "leave out the DSD correction, as menu toggle 7 OFF");
  add_book(app, a);
  add_format(app, a);
  add_plot(app, a, "the plotting sheet");
}

void define_correct(CLI::App& app, Args& a) {
  app.add_option("--dec-min", a.dec_min, "minutes of declination, 0 to 60")
      ->option_text("M")
      ->required();
  app.add_option("--d", a.d, "the tabulated d, minutes, signed")->option_text("D")->required();
  app.add_option("--dsd", a.dsd, "the tabulated dsd, minutes (default 0)")->option_text("S");
  app.add_option("--hc", a.hc, "a tabulated Hc to correct")->option_text("H");
  add_format(app, a);
}

const Command kCommands[] = {
    {"page", "one HO-229 table page: Hc, d and Z for declinations 0 to 90", "karvelo page 41 35",
     define_page, page_command},
    {"volume", "the printed volumes' page: up to eight latitudes side by side for one LHA",
     "karvelo volume 30-37 41 --contrary", define_volume, volume_command},
    {"sight", "reduce a single sight to Hc, Z and Zn",
     "karvelo sight --lat 30:33N --dec 15:22N --lha 319:27", define_sight, sight_command},
    {"intercept", "a line of position by the intercept method",
     "karvelo intercept --lat 30:33N --lon 150:44W --dec 15:22N --gha 110:11 --ho 50",
     define_intercept, intercept_command},
    {"correct", "the d and dsd corrections to a tabulated Hc",
     "karvelo correct --dec-min 22 --d 29.9 --dsd 1.8", define_correct, correct_command},
    {"almanac", "GHA and Dec of a body for a moment, the stars, or a daily page",
     "karvelo almanac sun 2024-06-02T08:24:03Z", define_almanac_command, almanac_command},
    {"ho", "a sextant altitude corrected to Ho, step by step as the sight form",
     "karvelo ho --body sun --hs 45:12.3 --ie -1.2 --eye 3m --time 2024-06-02T08:24:03Z",
     define_ho_command, ho_command},
    {"fix", "a fix from a sight book: the lines advanced along the track, least squares",
     "karvelo fix three-stars.csv --dr 40:25N 70:55W --course 060 --speed 12", define_fix_command,
     fix_command},
    {"noon", "the noon sight: the meridian passage, latitude by meridian altitude, equal altitudes",
     "karvelo noon --dr 41:12N 70:24W --date 2024-06-02 --zone -04:00", define_noon_command,
     noon_command},
    {"polaris", "latitude by Polaris, exactly and by the Polaris table, with its azimuth",
     "karvelo polaris --hs 41:32.4 --time 2024-06-02T01:10:00Z --dr 41:30N 70:10W --eye 4m",
     define_polaris_command, polaris_command},
    {"compass", "the compass check: a body's true azimuth or amplitude, the error and deviation",
     "karvelo compass --body sun --time 2024-06-02T14:00:00Z --dr 41N 70W --compass 112 "
     "--variation 14.5W",
     define_compass_command, compass_command},
    {"run", "runs of sights against their curve: residuals, outliers and the best sight",
     "karvelo run sun-run.csv --dr 41N 70W --eye 3m", define_run_command, run_command},
};

const char kAngleHelp[] =
    "Angles: decimal degrees (41.5, -12.25) or degrees and minutes as 41\u00B020.5', "
    "41d20.5m, 41:20.5 or \"41 20.5\", with a name letter before or after where the "
    "quantity has one (N41:20, 41:20N, 65:50W).";

const char kNoCommand[] =
    "karvelo: no command given; expected page, volume, sight, intercept, correct, almanac, ho, "
    "fix, noon, polaris, compass or run, "
    "e.g. "
    "karvelo page 41 35 (see 'karvelo --help')\n";

std::string version_text() {
  // The notice stands indented on the start-up screen; here it starts the line.
  return std::string("karvelo ") + kVersion + "\n" + trim(kOwnerNotice) + "\n";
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
// another control character, which is shown as an escape ("\n", "\x07").
std::string one_line(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += ch;
    }
  }
  return out;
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

}  // namespace

Outcome run_arguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const TextStyle& style) {
  CLI::App app{
      "Karvelo: celestial navigation beside the HO-229 sight reduction tables.\n"
      "Without a command it runs the interactive calculator.",
      "karvelo"};
  app.footer(std::string(kAngleHelp) + "\n\nExamples:\n  karvelo page 41 35 --format csv\n" +
             "  karvelo sight --lat 30:33N --dec 15:22N --lha 319:27\n");
  bool version = false;
  app.add_flag("--version", version, "print the version and exit");
  std::string log;
  app.add_option("--log", log,
                 "the interactive calculator, appending every finished result to FILE")
      ->option_text("FILE");
  Args a;
  std::vector<CLI::App*> subcommands;
  for (const Command& c : kCommands) {
    CLI::App* sub = app.add_subcommand(c.name, c.summary);
    sub->footer(std::string(kAngleHelp) + "\n\nExample:\n  " + c.example + "\n");
    c.define(*sub, a);
    subcommands.push_back(sub);
  }
  if (const std::optional<std::string> word = command_word(args); word && !is_command(*word)) {
    std::string names;
    for (const Command& c : kCommands)
      names += (names.empty() ? "" : ", ") + std::string(c.name);
    err << "karvelo: unknown command '" << one_line(*word) << "'; the commands are " << names
        << ", e.g. karvelo page 41 35 (see 'karvelo --help')\n";
    return {false, std::nullopt, kUsageStatus};
  }
  // CLI11's parse() of a vector takes the arguments last first: it consumes
  // them from the back of the vector (as argv is handed over reversed by
  // its own parse(argc, argv)), so the vector is given back to front.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    const CLI::App* chosen = &app;
    for (CLI::App* sub : subcommands) {
      if (sub->parsed()) chosen = sub;
    }
    // A command's usage line names the program too: "karvelo page ...".
    out << in_locale(chosen == &app ? app.help() : chosen->help("karvelo"), style);
    return {};
  } catch (const CLI::ParseError& e) {
    const CLI::App* chosen = nullptr;
    for (CLI::App* sub : subcommands) {
      if (sub->parsed()) chosen = sub;
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
      err << one_line(parse_message(
                 CLI::ExtrasError(extras_message(app, chosen), e.get_exit_code()), chosen))
          << '\n';
    } else {
      err << one_line(parse_message(e, chosen)) << '\n';
    }
    return {false, std::nullopt, kUsageStatus};
  }
  if (version) {
    out << version_text();
    return {};
  }
  for (std::size_t i = 0; i < subcommands.size(); ++i) {
    if (!subcommands[i]->parsed()) continue;
    if (!log.empty()) {
      err << "karvelo " << kCommands[i].name
          << ": --log belongs to the interactive calculator (e.g. karvelo --log sights.log)\n";
      return {false, std::nullopt, kUsageStatus};
    }
    try {
      // Composed whole, and the drawing written, before any of it is
      // printed: a drawing that fails leaves standard output empty.
      const CommandOutput output = kCommands[i].run(a, style);
      if (output.plot) {
        if (const DrawingResult failed = output.plot()) {
          err << "karvelo " << kCommands[i].name << ": " << one_line(failed->message) << '\n';
          return {false, std::nullopt, kWriteFailedStatus};
        }
      }
      out << output.text;
      for (const std::string& warning : output.warnings)
        err << "karvelo " << kCommands[i].name << ": warning: " << one_line(warning) << '\n';
      return {};
    } catch (const UsageError& e) {
      err << "karvelo " << kCommands[i].name << ": " << one_line(e.what()) << '\n';
      return {false, std::nullopt, kUsageStatus};
    }
  }
  if (args.size() == 0 || !log.empty()) {
    Outcome interactive{true, std::nullopt, 0};
    if (!log.empty()) interactive.log_path = log;
    return interactive;
  }
  err << kNoCommand;
  return {false, std::nullopt, kUsageStatus};
}

int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const TextStyle& style) {
  const Outcome outcome = run_arguments(args, out, err, style);
  if (!outcome.interactive) return outcome.status;
  err << kNoCommand;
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
