// A table page read off its screen lines: rows cut into cells by the
// screen's columns, the crossing and status lines, and lines that are not.
#include "page_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_samples.h"

namespace karvelo::testing {
namespace {

TEST(PagePlot, RowsAreCutIntoTheirCells) {
  struct Case {
    std::string text;
    int dec;
    PageRowCells cells;
  };
  // The cells stand in the order dec, hc, d, marker, z, dsd, cor30, err30. The samples cover a row
  // ending at Z, one with dsd but no corrections, a marker directly after d, and a minus sign set
  // apart from its degrees.
  const Case cases[] = {
      {" 15   49 18.2  +29.9   103.6", 15, {"15", "49 18.2", "+29.9", "", "103.6", "", "", ""}},
      {" 15   49 18.2  +29.9   103.6  |    1.85   0.12   0.12",
       15,
       {"15", "49 18.2", "+29.9", "", "103.6", "1.85", "0.12", "0.12"}},
      {" 81   37 34.9  -42.5     7.4  |    0.79",
       81,
       {"81", "37 34.9", "-42.5", "", "7.4", "0.79", "", ""}},
      {" 24   81 43.0  +50.2*  146.5  |    4.64   0.30   0.28",
       24,
       {"24", "81 43.0", "+50.2", "*", "146.5", "4.64", "0.30", "0.28"}},
      {"  0 -  0 54.5  -45.4   155.6", 0, {"0", "-  0 54.5", "-45.4", "", "155.6", "", "", ""}},
  };
  for (const Case& c : cases) {
    const auto line = page_row_from_text(c.text);
    // Stops the test here, since the checks below dereference the optional.
    ASSERT_TRUE(line.has_value()) << c.text;
    // The row reader never sets the kind, so this holds the default of PageLine to row.
    EXPECT_EQ(line->kind, PageLineKind::row);
    EXPECT_EQ(line->dec, c.dec);
    const PageRowCells& got = line->cells;
    const PageRowCells& want = c.cells;
    EXPECT_EQ(got.dec, want.dec);
    EXPECT_EQ(got.hc, want.hc) << c.text;
    EXPECT_EQ(got.d, want.d) << c.text;
    EXPECT_EQ(got.marker, want.marker) << c.text;
    EXPECT_EQ(got.z, want.z) << c.text;
    EXPECT_EQ(got.dsd, want.dsd) << c.text;
    EXPECT_EQ(got.cor30, want.cor30) << c.text;
    EXPECT_EQ(got.err30, want.err30) << c.text;
  }
  // Columns 1 to 3 hold "PRE", which are not digits.
  EXPECT_FALSE(page_row_from_text("PRESS ENTER TO CONTINUE"));
  // The declination is good here, but the line ends before the Z column does.
  EXPECT_FALSE(page_row_from_text(" 15"));
}

TEST(PagePlot, ContraryPageTurnsToSameNameOnce) {
  const std::vector<std::string> text = page_text({"31", "0", "C", "41", "0", "Y"}, false);
  const auto page = page_plot_input_from_text(text);
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->header, " LAT = 31°00',  LHA =  41°00', 319°00',  CONTRARY NAME");
  EXPECT_FALSE(page->dsd_columns);
  // 52 contrary rows, 2 lines between and 39 same-name rows make 93.
  ASSERT_EQ(page->lines.size(), 93u);
  // Rows 0 to 51 contrary, the crossing and the status line, rows 52 to 90.
  for (int i = 0; i < 93; ++i) {
    const PageLine& line = page->lines[i];
    if (i == 52) {
      EXPECT_EQ(line.kind, PageLineKind::crossing);
      EXPECT_EQ(line.text, "----- USE SAME NAME BELOW -----");
    } else if (i == 53) {
      EXPECT_EQ(line.kind, PageLineKind::status);
      EXPECT_EQ(line.text, " LAT = 31°00',  LHA = 139°00', 221°00', SAME NAME");
    } else {
      EXPECT_EQ(line.kind, PageLineKind::row);
      // The two lines at 52 and 53 push the later rows down, so index 54 holds declination 52.
      EXPECT_EQ(line.dec, i < 52 ? i : i - 2);
    }
  }
  EXPECT_EQ(page->lines[51].cells.hc, "0 23.6");
  // Index 54 is the first row after the turn, as 51 above is the last before it.
  EXPECT_EQ(page->lines[54].cells.z, "23.8");
}

TEST(PagePlot, DsdColumnsAndTitlesComeFromTheScreen) {
  const auto page = page_plot_input_from_text(page_text({}, true));
  ASSERT_TRUE(page.has_value());
  EXPECT_TRUE(page->dsd_columns);
  EXPECT_EQ(page->column_titles[0], " Dec    Hc       d       Z    |    dsd   cor30  err30");
  // One line for each declination from 0 to 90 and no crossing, so index and declination agree
  // below.
  ASSERT_EQ(page->lines.size(), 91u);
  EXPECT_EQ(page->lines[15].cells.dsd, "1.85");
  // A blank correction reads as an empty string, as in the sample row for 81 above.
  EXPECT_EQ(page->lines[81].cells.cor30, "");
}

TEST(PagePlot, TextThatIsNotAPageIsRefused) {
  EXPECT_FALSE(page_plot_input_from_text({"header", "titles"}));
  // One unreadable line refuses the whole page, even after a good row.
  EXPECT_FALSE(page_plot_input_from_text({"h", "t", "u", " 15   49 18.2  +29.9   103.6", "junk"}));
  // Three lines are enough: a body of skipped lines gives a page with no rows, not nullopt.
  const auto page = page_plot_input_from_text({"h", "t", "u", "", "PRESS ENTER TO CONTINUE"});
  ASSERT_TRUE(page.has_value());
  EXPECT_TRUE(page->lines.empty());
}

}  // namespace
}  // namespace karvelo::testing
