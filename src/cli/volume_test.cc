// `karvelo volume` against `karvelo page`: each latitude's column read back
// off the volume's text equals that latitude's page line by line, the JSON
// holds each page's own object and the CSV each page's rows; bad ranges are
// refused; the drawing is written in each format and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli_run.h"
#include "drawing_files.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::lines_of;
using karvelo::testing::read_file;
using karvelo::testing::TempDir;

using karvelo::testing::CliRun;
using karvelo::testing::run;
using karvelo::testing::with;

// Characters on a terminal: UTF-8 continuation bytes take no column.
int display_width(const std::string& line) {
  // Continuation bytes have the form 10xxxxxx, which the mask 0xC0 reduces to 0x80. The degree
  // sign is C2 B0 in UTF-8: C2 is counted and B0 is not, so it takes one column.
  return static_cast<int>(std::count_if(line.begin(), line.end(), [](char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  }));
}

// An empty string counts as blank too.
bool blank(const std::string& s) {
  return s.find_first_not_of(' ') == std::string::npos;
}

// One latitude's page as a sequence of entries: "CROSSING" for the line
// where it turns to same name, else "dec|Hc|d|marker|Z" with the cells as
// printed.
using Entries = std::vector<std::string>;

// The cells keep their padding, so a number printed one place off makes the entries differ.
std::string entry(int dec, const std::string& hc, const std::string& d, const std::string& marker,
                  const std::string& z) {
  return std::to_string(dec) + "|" + hc + "|" + d + "|" + marker + "|" + z;
}

// `karvelo page` text: Hc in columns 5 to 13, d 16 to 20, the marker 21
// and Z 24 to 28.
Entries page_entries(const std::string& text) {
  Entries out;
  const std::vector<std::string> lines = lines_of(text);
  // The first three lines are passed over as headings. Below, rfind(text, 0) == 0 tests whether a
  // line starts with the text.
  for (std::size_t i = 3; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("-----", 0) == 0) {
      out.push_back("CROSSING");
    } else if (line.rfind(" LAT", 0) != 0) {
      // Offsets are one less than the columns named above: Hc in columns 5 to 13 is substr(4, 9).
      out.push_back(entry(std::stoi(line.substr(0, 3)), line.substr(4, 9), line.substr(15, 5),
                          line.substr(20, 1), line.substr(23, 5)));
    }
  }
  return out;
}

// The volume's text, each latitude's column found between the bars of its
// band's title line, its latitude on the line above; within a column Hc
// takes the first 9 places, d 11 to 15, the marker 16 and Z 18 to 22.
std::map<int, Entries> volume_entries(const std::string& text) {
  std::map<int, Entries> out;
  const std::vector<std::string> lines = lines_of(text);
  // The layout of the current band: it holds for the rows that follow until the next title line
  // replaces it.
  std::vector<std::size_t> bars;
  std::vector<int> lats;
  // Starts at 1 because a title line looks back at the labels on the line above.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind(" Dec|", 0) == 0) {
      bars.clear();
      lats.clear();
      for (std::size_t at = line.find('|'); at != std::string::npos; at = line.find('|', at + 1))
        bars.push_back(at);
      // The labels carry a UTF-8 degree sign each: split them at the bars.
      std::istringstream labels(lines[i - 1]);
      std::string label;
      // Drops the piece before the first bar, which belongs to the declination column. Each later
      // piece must start with a number, as stoi throws otherwise; it stops by itself at the degree
      // sign.
      std::getline(labels, label, '|');
      while (std::getline(labels, label, '|'))
        lats.push_back(std::stoi(label));
      ++i;  // the units
      continue;
    }
    // Skips what can't be a row: lines before the first band, empty ones, those not starting with
    // a blank and those too short to reach the last bar.
    if (bars.empty() || line.empty() || line[0] != ' ' || line.size() < bars.back()) continue;
    if (line.rfind(" BELOW", 0) == 0) continue;
    // A row with no declination in its first four places is a line where some columns turn to same
    // name.
    const bool crossing = blank(line.substr(0, 4));
    for (std::size_t k = 0; k < lats.size(); ++k) {
      // Column k lies between bars k and k + 1, so a title line needs one bar more than there are
      // latitudes.
      const std::string cells = line.substr(bars[k] + 1, bars[k + 1] - bars[k] - 1);
      if (crossing) {
        // The line is shared by the whole band, so only the columns that hold the words cross
        // here.
        if (cells.find("SAME NAME") != std::string::npos) out[lats[k]].push_back("CROSSING");
      } else if (!blank(cells)) {
        out[lats[k]].push_back(entry(std::stoi(line.substr(0, 3)), cells.substr(0, 9),
                                     cells.substr(10, 5), cells.substr(15, 1),
                                     cells.substr(17, 5)));
      }
    }
  }
  return out;
}

struct VolumeCase {
  const char* what;
  std::vector<std::string> args;  // after "volume LATS LHA"
  // Both ends are included: 30 and 37 make eight latitudes, and 0 and 0 make one, typed as "0-0".
  int first, last;
  const char* lha;
};

const VolumeCase kVolumeCases[] = {
    {"same name", {}, 30, 37, "41"},
    {"contrary name with stepped crossings", {"--contrary"}, 30, 37, "41"},
    {"rows skipped below the horizon", {}, 28, 35, "100"},
    {"crossings from the first row on, the book's d", {"--contrary", "--book"}, 55, 62, "150"},
    {"one latitude, unrounded LHA", {"--contrary"}, 0, 0, "95:30"},
    {"five latitudes in one band", {"--contrary"}, 86, 90, "20"},
};

// Runs the volume once and `karvelo page` once per latitude with the same LHA and flags, then
// compares the two as entries. Because both sides come from the program, this proves that they
// agree, not that the numbers are right.
TEST(CliVolume, EachColumnIsItsLatitudesPageLineByLine) {
  for (const VolumeCase& c : kVolumeCases) {
    SCOPED_TRACE(c.what);
    const std::string lats = std::to_string(c.first) + "-" + std::to_string(c.last);
    const CliRun volume = run(with({"volume", lats, c.lha}, c.args));
    ASSERT_EQ(volume.status, 0) << volume.err;
    for (const std::string& line : lines_of(volume.out))
      EXPECT_LE(display_width(line), 132) << line;
    const std::map<int, Entries> columns = volume_entries(volume.out);
    // Catches a missing or an extra latitude, which the loop over the expected ones would not see.
    ASSERT_EQ(columns.size(), static_cast<std::size_t>(c.last - c.first + 1));
    int crossings = 0;
    for (int lat = c.first; lat <= c.last; ++lat) {
      SCOPED_TRACE(lat);
      const CliRun page = run(with({"page", std::to_string(lat), c.lha}, c.args));
      ASSERT_EQ(page.status, 0) << page.err;
      const Entries expected = page_entries(page.out);
      ASSERT_TRUE(columns.count(lat));
      EXPECT_EQ(columns.at(lat), expected);
      crossings += static_cast<int>(std::count(expected.begin(), expected.end(), "CROSSING"));
    }
    // Equal entries would also pass if neither side showed a crossing. This case, contrary name at
    // 30 to 37, must therefore show eight of them over its eight latitudes.
    if (c.args.size() > 0 && c.args[0] == "--contrary" && c.first == 30) {
      EXPECT_EQ(crossings, 8);
    }
  }
}

TEST(CliVolume, EightLatitudesWrapIntoTwoBandsWithinTheWidth) {
  const CliRun r = run({"volume", "30-37", "41", "--contrary"});
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> lines = lines_of(r.out);
  // The second angle is the mirrored LHA, 360 - 41 = 319.
  EXPECT_EQ(lines[0],
            " LHA =  41\u00B000', 319\u00B000',  LAT 30\u00B0 TO 37\u00B0,  CONTRARY NAME");
  // Four latitudes fit in a band, so eight repeat this title twice.
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       " Dec|    Hc      d      Z   |    Hc      d      Z"
                       "   |    Hc      d      Z   |    Hc      d      Z"
                       "   | Dec"),
            2);
  // Below the line the angles are 180 - 41 = 139 and 180 + 41 = 221.
  EXPECT_EQ(lines.back(), " BELOW THE STEPPED LINE: LHA = 139\u00B000', 221\u00B000',  SAME NAME");
}

TEST(CliVolume, JsonHoldsEachLatitudesPageObject) {
  const std::vector<std::string> options = {"--contrary", "--book", "--format", "json"};
  // Parsed as nlohmann::json, which sorts its keys, so the comparisons check names and values but
  // not the order in which they are printed.
  const nlohmann::json volume =
      nlohmann::json::parse(run(with({"volume", "30-32", "41"}, options)).out);
  EXPECT_EQ(volume["lha"], 41);
  ASSERT_EQ(volume["latitudes"].size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const nlohmann::json page =
        nlohmann::json::parse(run(with({"page", std::to_string(30 + i), "41"}, options)).out);
    EXPECT_EQ(volume["latitudes"][i], page) << 30 + i;
  }
  // At the equator and the pole too: the inputs as entered, not the
  // solver's stand-ins for them.
  for (const char* lats : {"0-1", "89-90"}) {
    const nlohmann::json ends =
        nlohmann::json::parse(run({"volume", lats, "41", "--format", "json"}).out);
    for (int i = 0; i < 2; ++i) {
      // stoi stops at the dash, so "89-90" gives 89, and i = 1 gives 90.
      const std::string lat = std::to_string(std::stoi(lats) + i);
      EXPECT_EQ(ends["latitudes"][i],
                nlohmann::json::parse(run({"page", lat, "41", "--format", "json"}).out))
          << lat;
    }
  }
  // With several LHA the top level is an array in the order of the range: index 2 is LHA 42, and
  // its latitude at index 1 is 31.
  const nlohmann::json several =
      nlohmann::json::parse(run({"volume", "30-31", "--lha", "40-42", "--format", "json"}).out);
  ASSERT_TRUE(several.is_array());
  ASSERT_EQ(several.size(), 3u);
  EXPECT_EQ(several[2]["lha"], 42);
  EXPECT_EQ(several[2]["latitudes"][1],
            nlohmann::json::parse(run({"page", "31", "42", "--format", "json"}).out));
}

TEST(CliVolume, CsvHasEachPagesRowsBehindLatitudeAndLha) {
  const CliRun volume = run({"volume", "30-33", "100", "--format", "csv"});
  ASSERT_EQ(volume.status, 0);
  const std::vector<std::string> lines = lines_of(volume.out);
  std::vector<std::string> expected;
  for (int lat = 30; lat <= 33; ++lat) {
    const std::vector<std::string> page =
        lines_of(run({"page", std::to_string(lat), "100", "--format", "csv"}).out);
    // The volume has one header for all its pages, so it is taken from the first page alone; the
    // loop below starts at 1 to leave out each page's own.
    if (expected.empty()) expected.push_back("lat,lha," + page[0]);
    for (std::size_t i = 1; i < page.size(); ++i)
      expected.push_back(std::to_string(lat) + ",100," + page[i]);
  }
  EXPECT_EQ(lines, expected);
}

TEST(CliVolume, SeveralLhaInTextArePagesApart) {
  const CliRun r = run({"volume", "40", "--lha", "10-12"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  // Three pages have two separators, each on a line of its own.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "\f"), 2);
  EXPECT_EQ(lines[0].rfind(" LHA =  10\u00B000', 350\u00B000',  LAT 40\u00B0,", 0), 0u) << lines[0];
  // What follows the last separator must be exactly the text of a run for LHA 12 alone; the 2
  // steps over the form feed and its newline.
  EXPECT_EQ(run({"volume", "40", "12"}).out, r.out.substr(r.out.rfind("\f\n") + 2));
}

TEST(CliVolume, BadRangesExitTwoWithOneLineNamingTheArgument) {
  struct Case {
    std::vector<std::string> args;
    // Text to look for in the refusal: the whole complaint where its wording matters, else just
    // the argument's name.
    const char* names;
  };
  // The first range is one over the limit: 30 to 38 is nine latitudes, both ends included.
  const Case cases[] = {
      {{"volume", "30-38", "41"}, "LATS '30-38': 9 latitudes"},
      {{"volume", "37-30", "41"}, "LATS '37-30': a descending range"},
      {{"volume", "85-91", "41"}, "LATS '85-91': beyond 90 degrees"},
      {{"volume", "30.5-33", "41"}, "LATS '30.5-33': not a range of whole degrees"},
      {{"volume", "30-33.0", "41"}, "LATS"},
      {{"volume", "-2-3", "41"}, "LATS"},
      {{"volume", "30-", "41"}, "LATS"},
      {{"volume", "30:30", "41"}, "LATS"},
      {{"volume", "30-33", "361"}, "LHA"},
      {{"volume", "30-33"}, "LHA"},
      {{"volume", "30-33", "41", "--lha", "40-42"}, "--lha"},
      {{"volume", "30-33", "--lha", "350-361"}, "--lha '350-361': beyond 360"},
      {{"volume", "30-33", "--lha", "42-40"}, "--lha"},
      {{"volume", "30-33", "--lha", "40-42", "--plot", "v.svg"}, "--plot 'v.svg'"},
      {{"volume", "30-33", "41", "--plot", "v.jpg"}, "--plot 'v.jpg'"},
      {{"volume", "30-33", "41", "--dsd"}, "--dsd"},
  };
  for (const Case& c : cases) {
    const CliRun r = run(c.args);
    EXPECT_TRUE(karvelo::testing::refused(r, c.names));
    EXPECT_EQ(r.err.rfind("karvelo volume: ", 0), 0u) << r.err;
  }
}

int pdf_pages(const std::string& pdf) {
  // Counts page objects in the raw bytes. [^s] leaves out "/Type /Pages", the node that groups
  // them. The count holds only while the page objects are written uncompressed.
  const std::regex page("/Type */Page[^s]");
  return static_cast<int>(
      std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

TEST(CliVolume, DrawsTheSheetInEachFormatAndPrintsTheTextUnchanged) {
  const std::vector<std::string> args = {"volume", "30-37", "41", "--contrary"};
  const std::string plain = run(args).out;
  for (const char* file : {"volume.svg", "volume.pdf", "volume.png"}) {
    SCOPED_TRACE(file);
    // A new directory for each format, so the check of its entries below also catches any leftover
    // file beside the drawing.
    TempDir dir;
    const CliRun r = run(with(args, {"--plot", dir.file(file)}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, plain);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{file});
    const std::string bytes = read_file(dir.file(file));
    const std::string name = file;
    if (name.ends_with(".svg")) {
      const karvelo::testing::SvgText svg = karvelo::testing::parse_svg(bytes);
      ASSERT_TRUE(svg.well_formed);
      const std::vector<std::string> drawn = lines_of(svg.desc);
      // Each label must be a whole line of the SVG's description, not just part of one.
      for (const char* label :
           {"37\u00B0", "0 23.6", "+49.6", "23.8",
            "BELOW THE STEPPED LINE: LHA = 139\u00B000', 221\u00B000',  SAME NAME"})
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), label), drawn.end()) << label;
    } else if (name.ends_with(".pdf")) {
      EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
      EXPECT_EQ(pdf_pages(bytes), 1);
    } else {
      // A PNG starts with a byte that isn't text, followed by these three letters, so the
      // comparison begins at 1.
      EXPECT_EQ(bytes.compare(1, 3, "PNG"), 0);
    }
  }
  TempDir dir;
  const CliRun several = run({"volume", "30-37", "--lha", "40-43", "--plot", dir.file("v.pdf")});
  ASSERT_EQ(several.status, 0) << several.err;
  // LHA 40 to 43 are four pages in one file.
  EXPECT_EQ(pdf_pages(read_file(dir.file("v.pdf"))), 4);
}

}  // namespace
}  // namespace karvelo::cli
