// Menu item 3 driven from the keyboard: the intercept screen for the
// defaults and for sights that reach the edges of its rules (names and
// signs, the assumed position, the direction of the intercept, the date
// line, the meridian, the pole), and the defaults it shares with items 1
// and 2.
#include "app/lop_intercept.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/menu.h"
#include "fake_terminal.h"

namespace karvelo {
namespace {

using testing::FakeTerminal;
using testing::kScriptEnded;

// The fourteen prompts, in the order they are asked.
enum Prompt {
  kLatDeg,
  kLatMin,
  kLatName,
  kDecDeg,
  kDecMin,
  kDecName,
  kHoDeg,
  kHoMin,
  kHoSign,
  kGhaDeg,
  kGhaMin,
  kLonDeg,
  kLonMin,
  kLonName,
  kPromptCount
};

// Answers by prompt; a prompt not listed is answered with Enter alone.
using Answers = std::vector<std::pair<Prompt, std::string>>;

// One row of the screen and what it must read.
using Rows = std::vector<std::pair<int, std::string>>;

// The keys of one run of item 3 from the menu, up to its last answer.
std::string intercept_keys(const Answers& answers) {
  std::array<std::string, kPromptCount> typed;
  for (const auto& [prompt, text] : answers)
    typed[prompt] = text;
  std::string keys = "3\r";
  for (const std::string& text : typed)
    keys += text + "\r";
  return keys;
}

void type_intercept(FakeTerminal& term, const Answers& answers) {
  term.type(intercept_keys(answers));
}

// The result screen of one run of item 3, after the keys in `before`
// (whole menu choices with their answers) have run.
Screen intercept_screen(const Answers& answers, const std::string& before = "") {
  FakeTerminal term;
  term.type(before);
  type_intercept(term, answers);
  EXPECT_EQ(run_program(term), kScriptEnded);
  return term.screen();
}

void expect_rows(const Screen& s, const Rows& rows) {
  for (const auto& [row, text] : rows)
    EXPECT_EQ(s.row(row), text) << "row " << row;
}

// Rows 1 to 22 of the worked example for the default answers.
const std::array<std::string, 22> kDefaultScreen = {
    "",
    " AP Lat =  31°00.0'N     DR Lat =  30°33.0'N",
    " AP Dec =  15°00.0'N     Dec    =  15°22.0'N",
    " GHA    = 110°11.0'      Ho     = +50°00.0'",
    " AP Lon =-151°11.0'W     DR Lon =-150°44.0'W",
    " AP LHA = 319°00.0'",
    "",
    " Table: Lat 31°, Dec 15°, LHA 319°, SAME NAME",
    " Table: Hc =  49°18.2' d = +29.9'  Z = 103.6°  zd = -1.3°  dsd =   1.8'",
    " d corr    =    +11.0'       zd corr =  -0.5°   (Dec 22.0')",
    " dsd corr  =    +00.1'                 ------",
    "             ---------            Z  =N103.1°E",
    " Hc        =  49°29.3'            Zn = 103.1°",
    "",
    " Intercept = -30.7 NM Toward, Ho>Hc, Plot LOP from AP Lat and AP Lon",
    "",
    " LOP EP: Lat =  30°53.0' N,  Lon = -150°36.1' W",
    " LOP to body error =  0.0 NM",
    "",
    " Verify: Hc =  49°29.3',  Z  = N 103.1° E,  Zn = 103.1°",
    "",
    "PRESS 'Y' TO CONTINUE",
};

TEST(LopIntercept, DefaultAnswersGiveTheWorkedExample) {
  const Screen s = intercept_screen({});
  for (int r = 1; r <= 22; ++r)
    EXPECT_EQ(s.row(r), kDefaultScreen[r - 1]) << "row " << r;
  for (int r = 23; r <= 25; ++r)
    EXPECT_EQ(s.row(r), "") << "row " << r;
  EXPECT_EQ(s.cursor_row(), 22);
  EXPECT_EQ(s.cursor_column(), 22);
}

TEST(LopIntercept, YReturnsToAClearedMenuOfferingThree) {
  FakeTerminal term;
  type_intercept(term, {});
  term.type("\rny");
  EXPECT_EQ(run_program(term), kScriptEnded);
  EXPECT_EQ(term.screen().row(1), "");
  EXPECT_EQ(term.screen().row(2), " 1 = HO-229 TABLE");
  EXPECT_EQ(term.screen().row(12), " ENTER CHOICE  [ 3 ] ?");
  for (int r = 13; r <= 25; ++r)
    EXPECT_EQ(term.screen().row(r), "") << "row " << r;
}

// Each toggle drops its own correction and nothing else; the table line
// and the verification keep the values of the solve.
TEST(LopIntercept, TogglesDropTheirCorrections) {
  struct Case {
    const char* toggles;
    Rows rows;
  };
  const Case cases[] = {
      {"6\r",
       {{10, " d corr    =    +11.0'       zd corr =   0.0°   (Dec 22.0')"},
        {11, " dsd corr  =    +00.1'                 ------"},
        {12, "             ---------            Z  =N103.6°E"},
        {13, " Hc        =  49°29.3'            Zn = 103.6°"},
        {15, " Intercept = -30.7 NM Toward, Ho>Hc, Plot LOP from AP Lat and AP Lon"}}},
      {"7\r",
       {{10, " d corr    =    +11.0'       zd corr =  -0.5°   (Dec 22.0')"},
        {11, " dsd corr  =    +00.0'                 ------"},
        {12, "             ---------            Z  =N103.1°E"},
        {13, " Hc        =  49°29.2'            Zn = 103.1°"},
        {15, " Intercept = -30.8 NM Toward, Ho>Hc, Plot LOP from AP Lat and AP Lon"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggles);
    const Screen s = intercept_screen({}, c.toggles);
    expect_rows(s, c.rows);
    expect_rows(s, {{9, kDefaultScreen[8]}, {20, kDefaultScreen[19]}});
  }
}

TEST(LopIntercept, BothTogglesOffWholeScreen) {
  std::array<std::string, 22> want = kDefaultScreen;
  want[9] = " d corr    =    +11.0'       zd corr =   0.0°   (Dec 22.0')";
  want[10] = " dsd corr  =    +00.0'                 ------";
  want[11] = "             ---------            Z  =N103.6°E";
  want[12] = " Hc        =  49°29.2'            Zn = 103.6°";
  want[14] = " Intercept = -30.8 NM Toward, Ho>Hc, Plot LOP from AP Lat and AP Lon";
  // The end point follows the uncorrected Hc and Z, and the check against
  // the exact altitude shows the 0.1' the DSD correction would have added.
  want[16] = " LOP EP: Lat =  30°52.8' N,  Lon = -150°36.1' W";
  want[17] = " LOP to body error = -0.1 NM";
  const Screen s = intercept_screen({}, "6\r7\r");
  for (int r = 1; r <= 22; ++r)
    EXPECT_EQ(s.row(r), want[r - 1]) << "row " << r;
}

TEST(LopIntercept, SouthernContraryNameSight) {
  const Screen s = intercept_screen({{kLatDeg, "40"},
                                     {kLatMin, "45"},
                                     {kLatName, "s"},
                                     {kDecDeg, "10"},
                                     {kDecMin, "15"},
                                     {kHoDeg, "31"},
                                     {kHoMin, "10"},
                                     {kGhaDeg, "330"},
                                     {kGhaMin, "30"},
                                     {kLonDeg, "60"},
                                     {kLonMin, "10"},
                                     {kLonName, "e"}});
  expect_rows(s, {
                     {2, " AP Lat =  41°00.0'S     DR Lat = -40°45.0'S"},
                     {3, " AP Dec =  10°00.0'N     Dec    =  10°15.0'N"},
                     {4, " GHA    = 330°30.0'      Ho     = +31°10.0'"},
                     {5, " AP Lon =  60°30.0'E     DR Lon =  60°10.0'E"},
                     {6, " AP LHA =  31°00.0'"},
                     {8, " Table: Lat 41°, Dec 10°, LHA  31°, CONTRARY NAME"},
                     {9, " Table: Hc =  31°32.7' d = -53.5'  Z = 143.5°  zd =  0.5°  dsd =   0.3'"},
                     {10, " d corr    =    -13.4'       zd corr =   0.1°   (Dec 15.0')"},
                     {11, " dsd corr  =    +00.0'                 ------"},
                     {12, "             ---------            Z  =S143.6°W"},
                     {13, " Hc        =  31°19.3'            Zn = 323.6°"},
                     {15, " Intercept =   9.3 NM Away, Ho<Hc, Plot LOP from AP Lat and AP Lon"},
                     {17, " LOP EP: Lat = -41°07.5' S,  Lon =   60°37.3' E"},
                     {18, " LOP to body error = -0.0 NM"},
                     {20, " Verify: Hc =  31°19.3',  Z  = S 143.6° W,  Zn = 323.6°"},
                 });
}

// The assumed position and the name and sign rules, one input varied at a
// time from the defaults.
TEST(LopIntercept, AssumedPositionAndNames) {
  struct Case {
    const char* what;
    Answers answers;
    Rows rows;
  };
  const Case cases[] = {
      {"a half degree of latitude goes north",
       {{kLatMin, "30"}},
       {{2, " AP Lat =  31°00.0'N     DR Lat =  30°30.0'N"}}},
      {"... also in the south",
       {{kLatMin, "30"}, {kLatName, "s"}},
       {{2, " AP Lat =  30°00.0'S     DR Lat = -30°30.0'S"}}},
      {"0°40'S",
       {{kLatDeg, "0"}, {kLatMin, "40"}, {kLatName, "S"}},
       {{2, " AP Lat =   1°00.0'S     DR Lat = - 0°40.0'S"}}},
      {"0°20'S",
       {{kLatDeg, "0"}, {kLatMin, "20"}, {kLatName, "S"}},
       {{2, " AP Lat =   0°00.0'S     DR Lat = - 0°20.0'S"},
        {8, " Table: Lat  0°, Dec 15°, LHA 319°, CONTRARY NAME"}}},
      {"degrees and minutes are added before the absolute value",
       {{kLatDeg, "-30"}},
       {{2, " AP Lat =  29°00.0'N     DR Lat =  29°27.0'N"}}},
      {"an odd latitude name counts as north and as contrary to N",
       {{kLatName, "X"}},
       {{2, " AP Lat =  31°00.0'X     DR Lat =  30°33.0'X"},
        {8, " Table: Lat 31°, Dec 15°, LHA 319°, CONTRARY NAME"},
        {12, "             ---------            Z  =X133.6°E"}}},
      {"declination cut toward zero",
       {{kDecMin, "59.9"}, {kDecName, "S"}},
       {{3, " AP Dec = -15°00.0'S     Dec    = -15°59.9'S"},
        {10, " d corr    =    -45.8'       zd corr =   0.7°   (Dec 59.9')"}}},
      {"declination below one degree south",
       {{kDecDeg, "0"}, {kDecMin, "40"}, {kDecName, "s"}},
       {{3, " AP Dec =   0°00.0'S     Dec    = - 0°40.0'S"},
        {8, " Table: Lat 31°, Dec  0°, LHA 319°, CONTRARY NAME"},
        {10, " d corr    =    -27.2'       zd corr =   0.7°   (Dec 40.0')"}}},
      {"Ho sign minus", {{kHoSign, "-"}}, {{4, " GHA    = 110°11.0'      Ho     = -50°00.0'"}}},
      {"any other sign text is positive, shown as typed",
       {{kHoSign, "x"}},
       {{4, " GHA    = 110°11.0'      Ho     = x50°00.0'"}, {15, kDefaultScreen[14]}}},
      {"a DR LHA of x°30' rounds up: AP 30' east of DR",
       {{kLonMin, "41"}},
       {{5, " AP Lon =-150°11.0'W     DR Lon =-150°41.0'W"}, {6, " AP LHA = 320°00.0'"}}},
      {"GHA 0 and longitude 0: the AP is the DR",
       {{kGhaDeg, "0"}, {kGhaMin, "0"}, {kLonDeg, "0"}, {kLonMin, "0"}},
       {{5, " AP Lon =   0°00.0'W     DR Lon =   0°00.0'W"},
        {6, " AP LHA =   0°00.0'"},
        {8, " Table: Lat 31°, Dec 15°, LHA   0°, SAME NAME"}}},
      {"an LHA of 360 is not reduced to 0",
       {{kGhaDeg, "359"}, {kGhaMin, "40"}, {kLonDeg, "0"}, {kLonMin, "0"}, {kLonName, "e"}},
       {{5, " AP Lon =   0°20.0'E     DR Lon =   0°00.0'E"},
        {6, " AP LHA = 360°00.0'"},
        {8, " Table: Lat 31°, Dec 15°, LHA 360°, SAME NAME"},
        {12, "             ---------            Z  =N180.0°E"},
        {13, " Hc        =  74°22.0'            Zn = 180.0°"}}},
      {"an odd longitude name counts as east",
       {{kLonName, "X"}},
       {{5, " AP Lon = 150°49.0'X     DR Lon = 150°44.0'X"}, {6, " AP LHA = 261°00.0'"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_rows(intercept_screen(c.answers), c.rows);
  }
}

// A sight whose entry is not linear enough for interpolation marks d.
TEST(LopIntercept, NonlinearEntryMarksD) {
  const Screen s = intercept_screen({{kLatDeg, "45"},
                                     {kLatMin, "0"},
                                     {kDecDeg, "50"},
                                     {kDecMin, "30"},
                                     {kGhaDeg, "30"},
                                     {kGhaMin, "0"},
                                     {kLonDeg, "0"},
                                     {kLonMin, "0"},
                                     {kLonName, "E"}});
  expect_rows(s, {
                     {9, " Table: Hc =  69°16.6' d = -03.9'* Z =  65.3°  zd = -2.8°  dsd =   5.5'"},
                     // d is held as the double nearest -3.9', a hair beyond
                     // it, so half of it rounds to -2.0', not -1.9'.
                     {10, " d corr    =    -02.0'       zd corr =  -1.4°   (Dec 30.0')"},
                     {11, " dsd corr  =    +00.3'                 ------"},
                 });
}

// zd = -0.5 exactly and 30' of declination: the Z correction is exactly
// -0.25 degrees, and the half goes up to -0.2, not away from zero.
TEST(LopIntercept, NegativeHalfRoundsUp) {
  const Screen s = intercept_screen({{kLatDeg, "43"},
                                     {kLatMin, "0"},
                                     {kDecDeg, "5"},
                                     {kDecMin, "30"},
                                     {kGhaDeg, "20"},
                                     {kGhaMin, "0"},
                                     {kLonDeg, "0"},
                                     {kLonMin, "0"},
                                     {kLonName, "E"}});
  expect_rows(s, {{9, " Table: Hc =  48°04.8' d = +55.6'  Z = 149.3°  zd = -0.5°  dsd =   0.3'"},
                  {10, " d corr    =    +27.8'       zd corr =  -0.2°   (Dec 30.0')"}});
}

// Ho against the corrected Hc of the defaults (49°29.3'): equality is
// "Away"; the intercept overflows "####.#" only beyond -999.9 NM.
TEST(LopIntercept, InterceptDirectionAndWidth) {
  struct Case {
    const char* ho_deg;
    const char* ho_min;
    const char* row;
  };
  const Case cases[] = {
      {"49", "29.2", " Intercept =   0.1 NM Away, Ho<Hc, Plot LOP from AP Lat and AP Lon"},
      {"49", "29.3", " Intercept =   0.0 NM Away, Ho<Hc, Plot LOP from AP Lat and AP Lon"},
      {"49", "29.4", " Intercept =  -0.1 NM Toward, Ho>Hc, Plot LOP from AP Lat and AP Lon"},
      {"66", "9.2", " Intercept =-999.9 NM Toward, Ho>Hc, Plot LOP from AP Lat and AP Lon"},
      {"79", "43.2", " Intercept =%-1813.9 NM Toward, Ho>Hc, Plot LOP from AP Lat and AP Lon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ho_deg << " " << c.ho_min);
    const Screen s = intercept_screen({{kHoDeg, c.ho_deg}, {kHoMin, c.ho_min}});
    EXPECT_EQ(s.row(15), c.row);
  }
  // At equality the end point is the AP itself.
  const Screen s = intercept_screen({{kHoDeg, "49"}, {kHoMin, "29.3"}});
  EXPECT_EQ(s.row(17), " LOP EP: Lat =  31°00.0' N,  Lon = -151°11.0' W");
  EXPECT_EQ(s.row(18), " LOP to body error =  0.0 NM");
}

// An end point carried over the date line is brought back once, either way.
TEST(LopIntercept, EndPointAcrossTheDateLine) {
  struct Case {
    const char* gha;
    const char* lon_name;
    Rows rows;
  };
  const Case cases[] = {
      {"100",
       "E",
       {{5, " AP Lon = 180°00.0'E     DR Lon = 179°50.0'E"},
        {13, " Hc        =  16°15.6'            Zn =  81.6°"},
        {17, " LOP EP: Lat =  31°04.4' N,  Lon = -179°25.4' W"},
        {18, " LOP to body error = -0.0 NM"}}},
      {"260",
       "W",
       {{5, " AP Lon =-180°00.0'W     DR Lon =-179°50.0'W"},
        {13, " Hc        =  16°15.6'            Zn = 278.4°"},
        {17, " LOP EP: Lat =  31°04.4' N,  Lon =  179°25.4' E"},
        {18, " LOP to body error = -0.0 NM"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gha);
    expect_rows(intercept_screen({{kHoDeg, "16"},
                                  {kHoMin, "45.6"},
                                  {kGhaDeg, c.gha},
                                  {kGhaMin, "0"},
                                  {kLonDeg, "179"},
                                  {kLonMin, "50"},
                                  {kLonName, c.lon_name}}),
                c.rows);
  }
}

// Where the usual Zn rule has no row (the body on the lower meridian, or a
// latitude name that is neither N nor S) the Zn is this sight's own: the
// same screen whatever ran before, and the end point moves along it.
TEST(LopIntercept, ZnWithoutARuleRowComesFromThisSight) {
  struct Case {
    const char* what;
    Answers answers;
    Rows rows;
  };
  const Case cases[] = {
      {"LHA 180, north: the west row",
       {{kLatName, "N"},
        {kHoDeg, "43"},
        {kHoMin, "40"},
        {kHoSign, "-"},
        {kGhaDeg, "100"},
        {kGhaMin, "0"},
        {kLonDeg, "80"},
        {kLonMin, "0"},
        {kLonName, "E"}},
       {{6, " AP LHA = 180°00.0'"},
        {12, "             ---------            Z  =N  0.0°W"},
        {13, " Hc        = -43°38.0'            Zn = 360.0°"},
        {15, " Intercept =   2.0 NM Away, Ho<Hc, Plot LOP from AP Lat and AP Lon"},
        // Away from a body due north: 2' south of the AP.
        {17, " LOP EP: Lat =  30°58.0' N,  Lon =   80°00.0' E"},
        {18, " LOP to body error = -0.0 NM"},
        {20, " Verify: Hc = -43°38.0',  Z  = N   0.0° W,  Zn = 360.0°"}}},
      {"LHA 180, name X: contrary to N, so the south rule",
       {{kLatName, "X"},
        {kHoDeg, "74"},
        {kHoMin, "20"},
        {kHoSign, "-"},
        {kGhaDeg, "100"},
        {kGhaMin, "0"},
        {kLonDeg, "80"},
        {kLonMin, "0"},
        {kLonName, "E"}},
       {{12, "             ---------            Z  =X  0.0°W"},
        {13, " Hc        = -74°22.0'            Zn = 180.0°"},
        {15, " Intercept =  -2.0 NM Toward, Ho>Hc, Plot LOP from AP Lat and AP Lon"},
        {17, " LOP EP: Lat =  30°58.0' N,  Lon =   80°00.0' E"},
        {20, " Verify: Hc = -74°22.0',  Z  = X   0.0° W,  Zn = 180.0°"}}},
      {"name X, body east",
       {{kLatName, "X"}},
       {{13, " Hc        =  29°09.8'            Zn =  46.4°"},
        {20, " Verify: Hc =  29°09.8',  Z  = X 133.6° E,  Zn =  46.4°"}}},
  };
  // What runs first leaves other Zn values and other defaults behind: a
  // single sight with an odd name at LHA 180, and another intercept.
  const std::string befores[] = {"2\r\r\rX\r\r\r\r180\r0\ry", intercept_keys({}) + "y"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Screen fresh = intercept_screen(c.answers);
    expect_rows(fresh, c.rows);
    for (const std::string& before : befores) {
      SCOPED_TRACE(before);
      EXPECT_EQ(intercept_screen(c.answers, before).to_string(), fresh.to_string());
    }
  }
}

// At an AP on a pole the end point lies on the body's meridian (toward) or
// the opposite one (away), |intercept| from the pole, and sits on the
// circle of equal altitude.
TEST(LopIntercept, AssumedPositionOnAPole) {
  struct Case {
    const char* lat_name;
    const char* ho_deg;
    Rows rows;
  };
  const Case cases[] = {
      {"N",
       "50",
       {{2, " AP Lat =  90°00.0'N     DR Lat =  89°40.0'N"},
        {15, " Intercept =%-2078.0 NM Toward, Ho>Hc, Plot LOP from AP Lat and AP Lon"},
        {17, " LOP EP: Lat =  55°22.0' N,  Lon = -110°11.0' W"},
        {18, " LOP to body error =  0.0 NM"}}},
      {"N",
       "10",
       {{15, " Intercept = 322.0 NM Away, Ho<Hc, Plot LOP from AP Lat and AP Lon"},
        {17, " LOP EP: Lat =  84°38.0' N,  Lon =   69°49.0' E"},
        {18, " LOP to body error =  0.0 NM"}}},
      {"S",
       "50",
       {{2, " AP Lat =  90°00.0'S     DR Lat = -89°40.0'S"},
        {17, " LOP EP: Lat = -24°38.0' S,  Lon = -110°11.0' W"},
        {18, " LOP to body error = -0.0 NM"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lat_name << " Ho " << c.ho_deg);
    expect_rows(intercept_screen(
                    {{kLatDeg, "89"}, {kLatMin, "40"}, {kLatName, c.lat_name}, {kHoDeg, c.ho_deg}}),
                c.rows);
  }
}

// Items 1, 2 and 3 share the latitude and declination fields, and the
// name relation item 3 decides is item 1's next default.
TEST(LopIntercept, DefaultsSharedWithItemsOneAndTwo) {
  struct Case {
    const char* what;
    std::function<void(FakeTerminal&)> script;  // ends at the prompt to look at
    int row;
    const char* prompt;
  };
  const Case cases[] = {
      {"item 3 latitude offered by item 1",
       [](FakeTerminal& t) {
         type_intercept(t, {{kLatDeg, "40"}});
         t.type("y1\r");
       },
       2, "ENTER LATITUDE (DEG)  [ 40 ] ?"},
      {"item 3 declination offered by item 2",
       [](FakeTerminal& t) {
         type_intercept(t, {{kDecMin, "10"}});
         t.type("y2\r\r\r\r\r");
       },
       7, "ENTER DECLINATION (MIN)  [ 10 ] ?"},
      {"item 3 contrary name offered at item 1's S/C question",
       [](FakeTerminal& t) {
         type_intercept(t, {{kDecName, "S"}});
         t.type("y1\r\r\r");
       },
       8, "ENTER CHOICE (S/C)  [ C ] ?"},
      {"... and same name after a contrary one",
       [](FakeTerminal& t) {
         type_intercept(t, {{kDecName, "S"}});
         t.type("y");
         type_intercept(t, {{kDecName, "N"}});
         t.type("y1\r\r\r");
       },
       8, "ENTER CHOICE (S/C)  [ S ] ?"},
      {"item 1 latitude offered by item 3",
       [](FakeTerminal& t) { t.type("1\r12\r\r\r\r\r\r").type_at(0.1, "\x1b").type("\r3\r"); }, 2,
       "ENTER DR LATITUDE (DEG)  [ 12 ] ?"},
      {"item 2 names offered by item 3",
       [](FakeTerminal& t) { t.type("2\r\r\rs\r\r\rs\r\r\ry3\r\r\r\r\r\r"); }, 8,
       "ENTER DECLINATION NAME (N/S)  [ S ] ?"},
      {"item 2 latitude name offered by item 3",
       [](FakeTerminal& t) { t.type("2\r\r\rs\r\r\rs\r\r\ry3\r\r\r"); }, 4,
       "ENTER DR LATITUDE NAME (N/S)  [ S ] ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeTerminal term;
    c.script(term);
    term.look();
    run_program(term);
    ASSERT_EQ(term.looks().size(), 1u);
    EXPECT_EQ(term.looks()[0].row(c.row), c.prompt);
  }
}

}  // namespace
}  // namespace karvelo
