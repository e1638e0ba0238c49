/*
 * Builds the drawing tests' inputs by three routes: keys typed into a fake terminal and the screen
 * read back, requests computed directly, and whole commands run with --plot. The screen route
 * finds its numbers by fixed row, label text and order within the row, so a change of screen
 * layout has to be followed here. Failed expectations don't stop these helpers; where a value is
 * then missing they return a default or zero.
 */
#include "draw_samples.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <regex>

#include "almanac/time.h"
#include "app/menu.h"
#include "cli/output.h"
#include "cli_run.h"
#include "core/answers.h"
#include "core/page.h"
#include "draw/plot_inputs.h"
#include "draw/plot_text.h"
#include "draw/sky_chart.h"
#include "fake_terminal.h"
#include "fix/star_finder.h"
#include "text/characters.h"
#include "text/page_lines.h"

namespace karvelo::testing {
namespace {

// Both the typed script and the request built from the same answers rely on this count.
constexpr int kPrompts = 14;

// One degrees-and-minutes value of a screen row: "-150°44.0'W".
struct ShownAngle {
  // The letter doesn't affect it: "150°44.0'W" without the minus gives +150.733, and a caller that
  // needs the sign of the name must apply it.
  double value = 0;  // signed by a "-" in the sign position
  char name = 0;     // the letter right behind, if any
};

// Angles come back in the order they stand in the row, and callers pick them by index. The pattern
// demands exactly one decimal in the minutes, so whole-minute angles such as those in a page
// header are passed over.
std::vector<ShownAngle> angles_in(const std::string& row) {
  static const std::regex angle("(-?) *([0-9]+)°([0-9]+\\.[0-9])' ?([NSEW]?)");
  std::vector<ShownAngle> out;
  for (std::sregex_iterator it(row.begin(), row.end(), angle), end; it != end; ++it) {
    const std::smatch& m = *it;
    // The sign is applied to the finished sum, so "-0°30.0'" gives -0.5; a sign carried by the
    // degrees alone would be lost at zero.
    const double magnitude = std::stod(m[2]) + std::stod(m[3]) / 60;
    out.push_back({m[1].length() ? -magnitude : magnitude, m[4].length() ? m[4].str()[0] : '\0'});
  }
  return out;
}

double number_after(const std::string& row, const std::string& label) {
  const auto at = row.find(label);
  EXPECT_NE(at, std::string::npos) << label << " in " << row;
  // stod skips the blanks after the label and stops at the first character that can't belong to
  // the number, so the rest of the row does no harm.
  return at == std::string::npos ? 0 : std::stod(row.substr(at + label.size()));
}

// The page's body: every line the page prints below its titles, in the
// order of its walk, from the same computed page the screen shows.
std::vector<std::string> page_body(const PageRequest& request, bool dsd_columns) {
  const std::vector<PageLine> walk = page_text(compute_page(request), {dsd_columns, false});
  std::vector<std::string> lines;
  // The walk starts with the header and two title rows, which the caller takes from the screen
  // instead.
  for (std::size_t i = 3; i < walk.size(); ++i)
    lines.push_back(shown_text(walk[i].text));
  return lines;
}

// The first whole-minute angle behind `label` in a page header, degrees.
double header_angle(const std::string& header, const std::string& label) {
  // The label goes into the pattern unescaped, so it must not hold characters with a meaning in a
  // regular expression.
  const std::regex angle(label + " *([0-9]+)°([0-9]+)'");
  std::smatch m;
  EXPECT_TRUE(std::regex_search(header, m, angle)) << header;
  return m.empty() ? 0 : std::stod(m[1]) + std::stod(m[2]) / 60;
}

// A degrees-and-minutes answer pair, signed by its name or sign letter.
double signed_answer(const std::string& deg, const std::string& min, const std::string& letter) {
  // S, W and "-" make the value negative, in either case of the letter; anything else leaves it
  // positive. Thus 150, 44, "W" gives about -150.733.
  const double magnitude = angle_magnitude(std::stod(deg), std::stod(min));
  return letter == "S" || letter == "s" || letter == "W" || letter == "w" || letter == "-"
             ? -magnitude
             : magnitude;
}

std::string upper(std::string letter) {
  // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char& ch : letter)
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return letter;
}

}  // namespace

const std::vector<std::string>& default_intercept_answers() {
  static const std::vector<std::string> answers = {"30", "33", "N",   "15", "22",  "N",  "50",
                                                   "0",  "+",  "110", "11", "150", "44", "W"};
  return answers;
}

// Unlike the typed script, this has no defaults to fall back on: stod throws on an empty number,
// so each numeric answer must be written out.
InterceptRequest intercept_request(const std::vector<std::string>& a) {
  EXPECT_EQ(a.size(), static_cast<std::size_t>(kPrompts));
  InterceptRequest s;
  if (a.size() != static_cast<std::size_t>(kPrompts)) return s;
  s.dr_lat = signed_answer(a[0], a[1], a[2]);
  s.lat_name = upper(a[2]);
  s.body_dec = signed_answer(a[3], a[4], a[5]);
  s.dec_name = upper(a[5]);
  // The minutes are also kept alone, unsigned, beside the signed declination: 22 for 15 22 N.
  s.dec_min = std::stod(a[4]);
  s.ho = signed_answer(a[6], a[7], a[8]);
  s.ho_sign = a[8];
  s.gha = angle_magnitude(std::stod(a[9]), std::stod(a[10]));
  s.dr_lon = signed_answer(a[11], a[12], a[13]);
  s.dr_lon_name = upper(a[13]);
  return s;
}

Screen intercept_screen(const std::vector<std::string>& answers) {
  FakeTerminal term;
  term.type("3\r");
  // A missing or empty answer still sends its Enter, which keeps the later answers lined up with
  // their prompts. Answers past the fourteenth are ignored.
  for (int i = 0; i < kPrompts; ++i)
    term.type(i < static_cast<int>(answers.size()) ? answers[i] : "").type("\r");
  // The program is expected to stop because the keys ran out, which leaves the result on the
  // display to be read.
  EXPECT_EQ(run_program(term), kScriptEnded);
  return term.screen();
}

LopPlotInput lop_input_from_screen(const Screen& screen) {
  LopPlotInput in;
  const auto lat = angles_in(screen.row(2));
  const auto dec = angles_in(screen.row(3));
  const auto gha_ho = angles_in(screen.row(4));
  const auto lon = angles_in(screen.row(5));
  const auto hc = angles_in(screen.row(13));
  const auto ep = angles_in(screen.row(17));
  EXPECT_TRUE(lat.size() == 2 && dec.size() == 2 && gha_ho.size() == 2 && lon.size() == 2 &&
              hc.size() == 1 && ep.size() == 2)
      << screen.to_string();
  // The expectation above only records the failure, so this return is what keeps the indexing
  // below within bounds.
  if (!(lat.size() == 2 && gha_ho.size() == 2 && lon.size() == 2 && hc.size() == 1 &&
        ep.size() == 2 && dec.size() == 2)) {
    return in;
  }
  // The assumed latitude takes its sign from the name letter, whereas the DR latitude and both
  // longitudes are used as signed in the row.
  in.ap_lat = lat[0].name == 'S' ? -lat[0].value : lat[0].value;
  in.dr_lat = lat[1].value;
  in.ap_lon = lon[0].value;
  in.dr_lon = lon[1].value;
  in.hc_corrected = hc[0].value;
  const bool ho_negative = screen.row(4).find("Ho     = -") != std::string::npos;
  // The sign position shows a "-" of its own: the magnitude, then the sign.
  in.ho = ho_negative ? -std::fabs(gha_ho[1].value) : std::fabs(gha_ho[1].value);
  in.zn = number_after(screen.row(13), "Zn = ");
  // Worked from the displayed, rounded altitudes, so it can differ slightly from the computed
  // intercept. It is negative when Ho is the greater; the direction is read separately from its
  // word on the screen.
  in.intercept = in.hc_corrected - in.ho;
  in.toward = screen.row(15).find("Toward") != std::string::npos;
  in.ep_lat = ep[0].value;
  in.ep_lon = ep[1].value;
  in.inputs_caption = {"DR " + latitude_text(in.dr_lat) + " " + longitude_text(in.dr_lon) +
                           "   Dec " + latitude_text(dec[1].value),
                       "GHA " + hour_angle_text(gha_ho[0].value) + "   Ho " +
                           (ho_negative ? "-" : "+") + screen_altitude_text(std::fabs(in.ho))};
  return in;
}

LopPlotInput default_lop_input() {
  return lop_plot_input(compute_intercept(intercept_request(default_intercept_answers())));
}

std::vector<std::string> page_text(const PageAnswers& a, bool dsd_columns) {
  FakeTerminal term;
  // The column switch has to come before item 1, so that the page is printed with the columns
  // already on.
  if (dsd_columns) term.type("8\r");
  term.type("1\r");
  for (const std::string* answer :
       {&a.lat_deg, &a.lat_min, &a.relation, &a.lha_deg, &a.lha_min, &a.round})
    term.type(*answer).type("\r");
  EXPECT_EQ(run_program(term), kScriptEnded);
  const Screen& shown = term.screen();

  // The rows again, computed for the latitude and LHA the header shows.
  PageRequest request;
  // A long page scrolls its first rows away, so the body is computed afresh. The request is taken
  // from the header rather than the answers, which brings in defaults and rounding as the screen
  // applied them.
  request.contrary = shown.row(1).find("CONTRARY") != std::string::npos;
  request.lat = header_angle(shown.row(1), "LAT =");
  request.lha = header_angle(shown.row(1), "LHA =");
  request.dec_min = 22;  // the default declination minutes
  // These three fill indexes 0 to 2, so the body starts at 3. The comparison below pairs the last
  // line with row 22 and walks up until it reaches row 4 or runs out of body.
  std::vector<std::string> lines = {shown.row(1), shown.row(2), shown.row(3)};
  for (const std::string& line : page_body(request, dsd_columns))
    lines.push_back(line);
  // The screen still shows the last rows: they must be the same.
  for (int r = 22, i = static_cast<int>(lines.size()) - 1; r >= 4 && i >= 3; --r, --i)
    EXPECT_EQ(shown.row(r), lines[i]) << "screen row " << r;
  return lines;
}

PagePlotInput default_page_input() {
  PageRequest request;
  request.lat = angle_magnitude(30, 33);
  request.lha = angle_magnitude(319, 27);
  // Rounding takes 30°33' to latitude 31 and 319°27' to LHA 319, the page the screen gives by
  // default.
  request.round = true;
  return page_plot_input(compute_page(request), false);
}

VolumePlotInput default_volume_input() {
  std::vector<PageResult> pages;
  // The request is filled by position, so reordering the fields of PageRequest could change what
  // these values mean without a compile error.
  for (int lat = 30; lat <= 37; ++lat)
    pages.push_back(compute_page({clamp_pole(lat), 41, true, false, 0, ZnRule::north}));
  return volume_plot_input(pages, false);
}

almanac::DailyPage sample_daily_page() {
  const almanac::TimeParse date = almanac::parse_date("2024-06-02");
  EXPECT_TRUE(date.error.empty()) << date.error;
  return almanac::compute_daily_page(date.utc);
}

DrawingResult write_sample_fix_sheet(const std::string& path) {
  // The drawing is written by the command itself; only its status is looked at here, and its
  // standard output is dropped. An empty result means success.
  const CliRun r =
      run({"fix", std::string(KARVELO_TEST_DATA_DIR) + "/../../doc/examples/three-stars.csv",
           "--dr", "40:25N", "70:55W", "--course", "060", "--speed", "12", "--plot", path});
  if (r.status != 0) return DrawingError{r.err};
  return std::nullopt;
}

DrawingResult write_sample_sky_chart(const std::string& path) {
  // Place, date, zone and height of eye are all given, so the evening drawn doesn't depend on the
  // day the tests run.
  const CliRun r = run({"plan", "--dr", "40:25N", "70:55W", "--twilight", "evening", "--date",
                        "2024-06-14", "--eye", "4m", "--zone", "-04:00", "--plot", path});
  if (r.status != 0) return DrawingError{r.err};
  return std::nullopt;
}

}  // namespace karvelo::testing
