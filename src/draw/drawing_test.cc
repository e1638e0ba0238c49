// The drawings written to files and read back: the SVG as XML with its
// labels, the PDF as one A4 page, the PNG at its size and against a stored
// reference, and the paths that must fail without leaving a file.
//
// To regenerate the references after a deliberate change of a drawing:
//   KARVELO_UPDATE_DRAWINGS=1 ./build/release/tests/karvelo_tests --gtest_filter='*Reference*'
// (scripts/update-drawings does this and copies them to doc/).
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "cli_run.h"
#include "draw/almanac_sheet.h"
#include "draw/lop_sheet.h"
#include "draw/opening_sheet.h"
#include "draw/page_sheet.h"
#include "draw/surface.h"
#include "draw/volume_sheet.h"
#include "draw_samples.h"
#include "drawing_files.h"
#include "page_text.h"

namespace karvelo {
namespace {

namespace fs = std::filesystem;

using testing::lines_of;
using testing::parse_svg;
using testing::read_file;
using testing::SvgText;
using testing::TempDir;

// Counts matches that do not overlap, by walking from the first match to the default iterator,
// which marks the end. No match gives 0.
int count_of(const std::string& text, const std::regex& pattern) {
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                                        std::sregex_iterator()));
}

// Owns the surface read from a file. Copying is deleted because two owners would destroy the same
// surface twice.
struct PngImage {
  cairo_surface_t* surface = nullptr;
  explicit PngImage(const std::string& path)
      : surface(cairo_image_surface_create_from_png(path.c_str())) {}
  ~PngImage() { cairo_surface_destroy(surface); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
  // Cairo returns a surface object even for a file it cannot read, so the status is the only sign
  // of failure. Test it before using the size or the pixels.
  bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
};

// How far two images of one size are apart: the share of pixels with a
// channel off by more than a quarter, and the mean channel difference.
struct PixelDifference {
  // The defaults are the worst case, so a result left unfilled would fail the limits rather than
  // pass them.
  double changed_share = 1;
  double mean = 255;
};

// Both images must have been read successfully and be of one size: the loops follow the size of
// the first and index the second with it. The reference test asserts this beforehand.
PixelDifference difference(const PngImage& a, const PngImage& b) {
  // Cairo asks for a flush before the pixel memory is read directly, so that pending drawing has
  // reached it.
  cairo_surface_flush(a.surface);
  cairo_surface_flush(b.surface);
  const unsigned char* pa = cairo_image_surface_get_data(a.surface);
  const unsigned char* pb = cairo_image_surface_get_data(b.surface);
  const int stride_a = cairo_image_surface_get_stride(a.surface);
  const int stride_b = cairo_image_surface_get_stride(b.surface);
  long changed = 0;
  double total = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      int worst = 0;
      // A pixel takes four bytes. On a little-endian machine the first three are the colour
      // channels and the fourth is alpha or unused, so it is left out.
      for (int ch = 0; ch < 3; ++ch) {
        const int d = std::abs(pa[y * stride_a + 4 * x + ch] - pb[y * stride_b + 4 * x + ch]);
        worst = std::max(worst, d);
        total += d;
      }
      // A pixel counts once, by its worst channel. A difference of 64 is still tolerated and 65 is
      // counted.
      if (worst > 64) ++changed;
    }
  }
  const double pixels = static_cast<double>(a.width()) * a.height();
  // The total runs over three channels, hence the 3. In an image of 100 pixels where one pixel is
  // off by 90 in each channel, the share is 1 / 100 = 0.01 and the mean 270 / 300 = 0.9.
  return {static_cast<double>(changed) / pixels, total / (3 * pixels)};
}

// One of the drawings, written by its sample input.
struct Sheet {
  // Also the stem of the stored reference PNG and the suffix of the test's name, so it must be
  // unique and hold only letters, digits and underscores.
  const char* name;
  // Writes the drawing to the path, in the format its extension asks for. An empty result means
  // success; otherwise it carries the error message.
  std::function<DrawingResult(const std::string&)> write;
  std::vector<std::string> labels;  // texts the drawing must show
  bool landscape = false;           // A4 across (the almanac's open spread)
};

// An entry added here runs through all four parameterised tests, so it also needs a reference PNG
// under its name. Labels are compared with whole recorded texts, not parts of them, so their
// spacing counts, including a leading blank.
std::vector<Sheet> sheets() {
  return {
      {"lop",
       [](const std::string& path) { return write_lop_sheet(testing::default_lop_input(), path); },
       {"AP 31°00.0'N 151°11.0'W", "DR 30°33.0'N 150°44.0'W", "EP 30°53.0'N 150°36.1'W",
        "Zn 103.1°", "30.7 NM toward", "LOP", "31°00'N", "151°00'W", "NM",
        "Intercept -30.7 NM Toward, Ho>Hc", "AP 31°00.0'N 151°11.0'W   Hc 49°29.3'   Zn 103.1°"}},
      {"page",
       [](const std::string& path) {
         return write_page_sheet(testing::default_page_input(), path);
       },
       {"LAT = 31°00',  LHA =  41°00', 319°00',  SAME NAME", "49 18.2", "+29.9", "103.6", "N. Lat.",
        "S. Lat.", "{ LHA greater than 180°.......Zn=Z", "{ LHA less than 180°..........Zn=360-Z",
        "{ LHA greater than 180°.......Zn=180-Z", "{ LHA less than 180°..........Zn=180+Z",
        " Dec    Hc       d       Z"}},
      {"volume",
       [](const std::string& path) {
         // A list of one page, because the same sheet is also written as SVG and PNG, which refuse
         // several.
         return write_volume_sheets({testing::default_volume_input()}, path);
       },
       {"LHA =  41°00', 319°00',  LAT 30° TO 37°,  CONTRARY NAME",
        "LATITUDE CONTRARY NAME TO DECLINATION", "30°", "37°", "40 48.8", "-39.9", "119.9",
        "0 26.0", "+49.6", "23.8", "BELOW THE STEPPED LINE: LHA = 139°00', 221°00',  SAME NAME",
        "N. Lat.", "S. Lat.", "{ LHA less than 180°..........Zn=180+Z"}},
      {"fix",
       testing::write_sample_fix_sheet,
       {"Fix from 3 lines of position", "Vega 01:10:00", "Arcturus 01:14:00", "Regulus 01:18:00",
        "Fix 01:18:00", "DR track", "AP Arcturus", "40°10'N", "70°45'W", "NM",
        "Fix 2024-06-03T01:18:00Z  40°12.0'N 70°40.0'W   RMS residual 0.0 NM"}},
      {"almanac",
       [](const std::string& path) {
         const almanac::DailyPage page = testing::sample_daily_page();
         almanac::TimesPlaces places;
         return write_almanac_sheet(page, almanac::compute_page_times(page, places), path);
       },
       {"2024-06-02   ARIES, VENUS, MARS, JUPITER, SATURN, STARS", "ARIES", "Venus -3.9",
        "Mer. Pass. 07:15", "STARS at 12h", "Rigil Kentaurus", "250°57.3'",
        "TIMES (UT) at the Greenwich meridian", "Moon-", "72°N", "60°S"},
       true},
      // Three days to an opening, the times of each beside the Sun and the
      // Moon.
      {"opening",
       [](const std::string& path) {
         // The three days have to make a single opening, since the PDF test expects one page from
         // every sheet.
         const std::vector<almanac::DailyPage> pages =
             almanac::compute_daily_pages({2024, 6, 1}, 3);
         almanac::TimesPlaces places;
         std::vector<almanac::PageTimes> times;
         for (const almanac::DailyPage& page : pages)
           times.push_back(almanac::compute_page_times(page, places));
         return write_opening_sheets(pages, times, almanac::page_openings(pages), path);
       },
       {"2024-06-01 to 2024-06-03   ARIES, VENUS, MARS, JUPITER, SATURN, STARS",
        "2024-06-01 to 2024-06-03   SUN AND MOON, TIMES", "2024-06-02  TIMES (UT)",
        "12h 2024-06-02", "Rigil Kentaurus"},
       true},
      {"sky",
       testing::write_sample_sky_chart,
       {"Star finder", "N", "E", "S", "W", "030°", "15°", "75°", "Moon", "Vega", "Arcturus",
        "DR 40°25.0'N 70°55.0'W   2024-06-15 01:09 UT   zone 21:09 (-04:00)   evening twilight",
        "Pollux", "Best for a fix (filled): Deneb Zn 047.9°, Arcturus Zn 169.6°, Pollux Zn 294.0°",
        "Hc 21°23.4'  Zn 047.9°", "Sun below"}},
  };
}

// The fixture holds nothing but the parameter. The parameterised tests run under the suite name
// Sheets/SheetFile, the plain ones further down under SheetFile.
class SheetFile : public ::testing::TestWithParam<Sheet> {};

// GoogleTest finds this by argument lookup and prints the sheet's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const Sheet& sheet, std::ostream* os) {
  *os << sheet.name;
}

TEST_P(SheetFile, SvgParsesAsXmlAndHoldsTheLabels) {
  TempDir dir;
  const std::string path = dir.file("sheet.svg");
  ASSERT_FALSE(GetParam().write(path));
  const SvgText svg = parse_svg(read_file(path));
  ASSERT_TRUE(svg.well_formed);
  EXPECT_EQ(svg.root, "svg");
  EXPECT_FALSE(svg.title.empty());
  // The description holds one drawn text to a line, so this shows that a label was drawn, not
  // where it stands or whether another covers it.
  const std::vector<std::string> drawn = lines_of(svg.desc);
  for (const std::string& label : GetParam().labels)
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), label), drawn.end()) << label;
}

TEST_P(SheetFile, PdfIsOneA4Page) {
  TempDir dir;
  const std::string path = dir.file("sheet.pdf");
  ASSERT_FALSE(GetParam().write(path));
  const std::string pdf = read_file(path);
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix.
  ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
  std::smatch box;
  const std::regex media("/MediaBox \\[ *0 +0 +([0-9.]+) +([0-9.]+) *\\]");
  ASSERT_TRUE(std::regex_search(pdf, box, media));
  // Points are 1/72 inch: 297 / 25.4 * 72 = 841.89 and 210 / 25.4 * 72 = 595.28.
  const double across = GetParam().landscape ? 841.89 : 595.28;  // 297 or 210 mm
  const double down = GetParam().landscape ? 595.28 : 841.89;
  EXPECT_NEAR(std::stod(box[1]), across, 0.01);
  EXPECT_NEAR(std::stod(box[2]), down, 0.01);
  // The character after Page must not be an s, which keeps the page tree's /Pages node out of the
  // count. The search reads the file's raw bytes, so it depends on the page objects being written
  // uncompressed.
  EXPECT_EQ(count_of(pdf, std::regex("/Type */Page[^s]")), 1);
  // The closing class keeps counts such as 10 or 12 from passing as 1.
  EXPECT_EQ(count_of(pdf, std::regex("/Count 1[^0-9]")), 1);
}

TEST_P(SheetFile, PngHasTheA4SizeAt100Dpi) {
  TempDir dir;
  const std::string path = dir.file("sheet.png");
  ASSERT_FALSE(GetParam().write(path));
  const PngImage png(path);
  ASSERT_TRUE(png.ok());
  // At 100 dots per inch, 210 mm is 826.8 pixels and 297 mm is 1169.3, rounded to the nearest
  // whole pixel.
  EXPECT_EQ(png.width(), GetParam().landscape ? 1169 : 827);
  EXPECT_EQ(png.height(), GetParam().landscape ? 827 : 1169);
  // The drawing must be the only entry, so a temporary file left beside it fails the test.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"sheet.png"});
}

TEST_P(SheetFile, PngMatchesTheReference) {
  const std::string reference = std::string(KARVELO_TEST_DATA_DIR) + "/" + GetParam().name + ".png";
  // Only the variable's presence counts: a value of 0 also rewrites the references. The test is
  // then skipped, so that a run which compared nothing does not show as passed.
  if (std::getenv("KARVELO_UPDATE_DRAWINGS") != nullptr) {
    ASSERT_FALSE(GetParam().write(reference));
    GTEST_SKIP() << "wrote " << reference;
  }
  TempDir dir;
  const std::string path = dir.file("sheet.png");
  ASSERT_FALSE(GetParam().write(path));
  const PngImage drawn(path);
  const PngImage stored(reference);
  // A missing or unreadable reference stops here with its path, before its pixels are touched.
  ASSERT_TRUE(stored.ok()) << reference;
  ASSERT_EQ(drawn.width(), stored.width());
  ASSERT_EQ(drawn.height(), stored.height());
  const PixelDifference d = difference(drawn, stored);
  // The two limits catch different changes: this one a few strongly altered pixels, the next a
  // faint shift over the whole sheet. A portrait sheet has 827 * 1169 = 966763 pixels, so at most
  // 1933 may be clearly changed.
  EXPECT_LT(d.changed_share, 0.002);
  EXPECT_LT(d.mean, 0.5);
}

// Names each run after its sheet instead of its index, so that a single drawing can be picked with
// a filter.
INSTANTIATE_TEST_SUITE_P(Sheets, SheetFile, ::testing::ValuesIn(sheets()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(SheetFile, PageShowsTheCrossingMarkersAndDsdColumns) {
  struct Case {
    testing::PageAnswers answers;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {{"31", "0", "C", "41", "0", "Y"},
       {"USE SAME NAME BELOW", "LAT = 31°00',  LHA = 139°00', 221°00', SAME NAME", "0 23.6"}},
      {{"31", "0", "S", "5", "0", "Y"}, {"81 43.0", "+50.2", "*", "146.5", "4.64", "0.30", "0.28"}},
  };
  for (const Case& c : cases) {
    // The answers are turned into the page's text and that text is read back into plot input, so a
    // failure here may lie in the reading as well as in the drawing.
    const auto page = testing::page_plot_input_from_text(testing::page_text(c.answers, true));
    ASSERT_TRUE(page.has_value());
    TempDir dir;
    ASSERT_FALSE(write_page_sheet(*page, dir.file("page.svg")));
    const SvgText svg = parse_svg(read_file(dir.file("page.svg")));
    ASSERT_TRUE(svg.well_formed);
    const std::vector<std::string> drawn = lines_of(svg.desc);
    for (const std::string& label : c.labels)
      EXPECT_NE(std::find(drawn.begin(), drawn.end(), label), drawn.end()) << label;
  }
}

// Zn always with three whole-degree digits, on the azimuth line's label and
// in the caption, as the records write it.
TEST(SheetFile, LopSheetWritesZnWithThreeDigits) {
  // Both values lie below 100, where zeros must be filled in: one for 62.8 and two for 5.0.
  const std::pair<double, const char*> cases[] = {{62.8, "062.8°"}, {5.0, "005.0°"}};
  for (const auto& [zn, text] : cases) {
    LopPlotInput in = testing::default_lop_input();
    in.zn = zn;
    TempDir dir;
    ASSERT_FALSE(write_lop_sheet(in, dir.file("lop.svg")));
    const SvgText svg = parse_svg(read_file(dir.file("lop.svg")));
    ASSERT_TRUE(svg.well_formed);
    const std::vector<std::string> drawn = lines_of(svg.desc);
    const std::string label = std::string("Zn ") + text;
    // Only zn differs from the sample input, so the rest of the caption is that of the unchanged
    // sample.
    const std::string caption = "AP 31°00.0'N 151°11.0'W   Hc 49°29.3'   " + label;
    for (const std::string& want : {label, caption})
      EXPECT_NE(std::find(drawn.begin(), drawn.end(), want), drawn.end()) << want;
  }
}

TEST(SheetFile, SeveralVolumePagesGoIntoOnePdfOnly) {
  TempDir dir;
  const VolumePlotInput page = testing::default_volume_input();
  ASSERT_FALSE(write_volume_sheets({page, page, page}, dir.file("volume.pdf")));
  const std::string pdf = read_file(dir.file("volume.pdf"));
  // Three page objects and a single page tree that counts three.
  EXPECT_EQ(count_of(pdf, std::regex("/Type */Page[^s]")), 3);
  EXPECT_EQ(count_of(pdf, std::regex("/Count 3[^0-9]")), 1);
  for (const char* name : {"volume.svg", "volume.png"}) {
    const DrawingResult refused = write_volume_sheets({page, page}, dir.file(name));
    ASSERT_TRUE(refused.has_value()) << name;
    EXPECT_NE(refused->message.find("only a PDF holds several pages"), std::string::npos);
  }
  // The refused SVG and PNG must not have left even an empty file behind.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"volume.pdf"});
}

// A fix from a great many sights: every line drawn, the labels only for
// the fix and the track (one for each of thousands would hide the sheet
// and cost the square of the sights to place), the caption counting the
// sights it does not name.
// A book of 40 reduced sights of stars spread over the sky at 41N 29:50W.
std::string many_sights_book(const TempDir& dir) {
  std::string book = "time,gha,dec,ho,body\n";
  constexpr double kRad = 3.14159265358979323846 / 180;
  // The latitude is in radians but the longitude stays in degrees, east positive, because it is
  // added to the hour angle before the conversion.
  const double lat = 41 * kRad, lon = -29.9;
  int n = 0;
  for (int i = 0; n < 40; ++i) {
    // Spreads the declinations from -20 up to just under 40. As 37 and 101 share no factor, none
    // repeats within 101 steps: i = 0 gives -20, i = 1 gives -20 + 60 * 37 / 101 = 1.98.
    const double dec = -20 + 60.0 * ((i * 37) % 101) / 101;
    const double gha = std::fmod(29.9 + 137.5 * i, 360.0);
    // The altitude seen from the chosen position, from the usual spherical formula. It is written
    // as the observed altitude, so all the lines pass almost exactly through that position.
    const double hc =
        std::asin(std::sin(lat) * std::sin(dec * kRad) +
                  std::cos(lat) * std::cos(dec * kRad) * std::cos((gha + lon) * kRad)) /
        kRad;
    // Stars that are too low are passed over without being counted, so the loop runs on until 40
    // are kept and their numbers have no gaps.
    if (hc < 8) continue;
    ++n;
    book += "2024-06-03T01:10:00Z," + std::to_string(gha) + "," + std::to_string(dec) + "," +
            std::to_string(hc) + ",star " + std::to_string(n) + "\n";
  }
  const std::string sights = dir.file("many.csv");
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(sights) << book;
  return sights;
}

TEST(SheetFile, AFixOfManySightsLabelsTheFixAndCountsTheRest) {
  TempDir dir;
  const std::string sights = many_sights_book(dir);
  const std::string path = dir.file("many.svg");
  // Goes through the command itself, so the reading of the sights and the reduction are exercised
  // along with the drawing.
  const testing::CliRun r =
      testing::run({"fix", sights, "--dr", "41:10N", "29:50W", "--plot", path});
  ASSERT_EQ(r.status, 0) << r.err;
  const SvgText svg = parse_svg(read_file(path));
  ASSERT_TRUE(svg.well_formed);
  const std::vector<std::string> drawn = lines_of(svg.desc);
  auto shows = [&drawn](const std::string& text) {
    return std::find(drawn.begin(), drawn.end(), text) != drawn.end();
  };
  EXPECT_TRUE(shows("Fix from 40 lines of position"));
  EXPECT_TRUE(shows("Fix 01:10:00"));
  EXPECT_TRUE(shows("DR track"));
  // The names of single sights must be missing both at the assumed positions and along the lines.
  EXPECT_FALSE(shows("AP star 1"));
  EXPECT_FALSE(shows("star 1 01:10:00"));
  // The caption names the first 12 sights, which leaves 40 - 12 = 28 for this line.
  EXPECT_TRUE(shows("and 28 sights more, drawn unlabelled (the text, CSV and JSON give each)"));
  // Caption lines begin with the sight's number and then its label. The twelfth must appear
  // exactly once and the thirteenth, tested next, not at all.
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                          [](const std::string& t) { return t.rfind("12 star 12 ", 0) == 0; }),
            1);
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                          [](const std::string& t) { return t.rfind("13 star 13 ", 0) == 0; }),
            0);
}

// The caption of a fix of many sights, its last line and the time scales'
// note past the leap-second table below it, stands whole on the page: its
// lines close up where 13 points apart would run off the foot.
TEST(SheetFile, AFixOfManySightsKeepsItsCaptionOnThePage) {
  // Returns what a shell command prints. A command that cannot be started gives the same empty
  // string as one that prints nothing, and the exit status is not looked at.
  const auto output = [](const std::string& command) {
    std::string out;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
      char buffer[4096];
      for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
      pclose(pipe);
    }
    return out;
  };
  if (output("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext not installed";
  TempDir dir;
  std::string book = read_file(many_sights_book(dir));
  const std::string sights = dir.file("later.csv");
  // Only the date moves, into a year past the leap-second table, which adds the scale note below
  // the caption. The hour angles and altitudes stay the same, so both files give equally many
  // caption lines.
  std::ofstream(sights) << std::regex_replace(book, std::regex("2024-06-03"), "2040-06-03");
  for (const std::string& file : {many_sights_book(dir), sights}) {
    const std::string path = dir.file("many.pdf");
    const testing::CliRun r =
        testing::run({"fix", file, "--dr", "41:10N", "29:50W", "--plot", path});
    ASSERT_EQ(r.status, 0) << r.err;
    // pdftotext leaves out what falls off the page.
    const std::string text = output("pdftotext -layout '" + path + "' -");
    EXPECT_NE(text.find("and 28 sights more"), std::string::npos) << file;
    EXPECT_NE(text.find("Lines of position at the fix time"), std::string::npos) << file;
    // Compares two truths: the note must appear for the later book and must be absent for the
    // first.
    EXPECT_EQ(text.find("Past the leap-second table") != std::string::npos, file == sights);
  }
}

TEST(SheetFile, BadPathsFailClearlyAndLeaveNoFile) {
  TempDir dir;
  // A directory under a valid drawing name lets the format check pass, so that the failure comes
  // from the writing itself.
  fs::create_directory(dir.path() / "taken.png");
  struct Case {
    std::string path;
    std::string cause;
  };
  const Case cases[] = {
      {dir.file("missing/lop.png"), "No such file or directory"},
      {dir.file("lop.jpg"), "unknown drawing format (use .svg, .pdf or .png)"},
      {dir.file("lop"), "unknown drawing format"},
      {dir.file("taken.png"), "Is a directory"},
      {"", "unknown drawing format"},
  };
  const LopPlotInput in = testing::default_lop_input();
  for (const Case& c : cases) {
    const DrawingResult result = write_lop_sheet(in, c.path);
    ASSERT_TRUE(result.has_value()) << c.path;
    // Every message has to begin with the path exactly as given, even when it is empty; the cause
    // may follow anywhere after it.
    EXPECT_EQ(result->message.rfind("cannot write '" + c.path + "': ", 0), 0u) << result->message;
    EXPECT_NE(result->message.find(c.cause), std::string::npos) << result->message;
    // Checked after each case, so a partial or temporary file is blamed on the path that left it.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"taken.png"}) << c.path;
  }
}

TEST(SheetFile, ReplacesAnExistingFileWhole) {
  TempDir dir;
  const std::string path = dir.file("page.pdf");
  std::ofstream(path) << "old";
  ASSERT_FALSE(write_page_sheet(testing::default_page_input(), path));
  // The old content must be gone from the start of the file, with the new PDF in its place.
  EXPECT_EQ(read_file(path).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"page.pdf"});
  // A failed write leaves the old file as it was.
  std::ofstream(path) << "old";
  ASSERT_TRUE(write_file_whole(dir.file("nowhere/page.pdf"), "new"));
  EXPECT_EQ(read_file(path), "old");
}

TEST(SheetFile, FormatFollowsTheExtensionInAnyCase) {
  EXPECT_EQ(drawing_format("a/b.SVG"), DrawingFormat::svg);
  EXPECT_EQ(drawing_format("b.Pdf"), DrawingFormat::pdf);
  EXPECT_EQ(drawing_format("b.png"), DrawingFormat::png);
  // Only the last extension decides, so a .png further forward does not count.
  EXPECT_EQ(drawing_format("b.png.txt"), std::nullopt);
  // Without a dot the name has no extension, even though it spells a known format.
  EXPECT_EQ(drawing_format("png"), std::nullopt);
}

}  // namespace
}  // namespace karvelo
