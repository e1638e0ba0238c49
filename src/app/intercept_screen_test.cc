// The intercept as a value: the assumed position's longitude named by its
// side of Greenwich when the move to a whole LHA crosses a meridian, on the
// screen of menu item 3 and in the computed result alike.
#include <gtest/gtest.h>

#include <string>

#include "app/menu.h"
#include "core/intercept.h"
#include "fake_terminal.h"

namespace karvelo {
namespace {

using testing::FakeTerminal;

struct ApLonCase {
  const char* what;
  const char* gha_deg;
  const char* gha_min;
  const char* lon_deg;
  const char* lon_min;
  const char* lon_name;
  const char* ap_lon_row;  // row 5 of the intercept screen
};

const ApLonCase kApLonCases[] = {
    {"crossing Greenwich eastward", "10", "40", "0", "10", "W",
     " AP Lon =   0°20.0'E     DR Lon =-  0°10.0'W"},
    {"from 0 W eastward", "359", "40", "0", "0", "W",
     " AP Lon =   0°20.0'E     DR Lon =   0°00.0'W"},
    {"crossing Greenwich westward", "10", "5", "0", "10", "E",
     " AP Lon =-  0°05.0'W     DR Lon =   0°10.0'E"},
    {"ending exactly on 0", "10", "0", "0", "15", "E",
     " AP Lon =   0°00.0'E     DR Lon =   0°15.0'E"},
    {"crossing 180 eastward", "100", "40", "179", "50", "E",
     " AP Lon =-179°40.0'W     DR Lon = 179°50.0'E"},
    {"crossing 180 westward", "100", "10", "179", "50", "W",
     " AP Lon = 179°50.0'E     DR Lon =-179°50.0'W"},
    {"no meridian crossed", "110", "11", "150", "44", "W",
     " AP Lon =-151°11.0'W     DR Lon =-150°44.0'W"},
    {"an odd letter at 0 is kept", "10", "40", "0", "0", "X",
     " AP Lon =   0°20.0'X     DR Lon =   0°00.0'X"},
};

TEST(InterceptApLongitude, NamedByItsOwnSideAcrossAMeridian) {
  for (const ApLonCase& c : kApLonCases) {
    FakeTerminal term;
    term.type("3\r\r\r\r\r\r\r\r\r\r");
    term.type(std::string(c.gha_deg) + "\r" + c.gha_min + "\r");
    term.type(std::string(c.lon_deg) + "\r" + c.lon_min + "\r" + c.lon_name + "\r");
    run_program(term);
    EXPECT_EQ(term.screen().row(5), c.ap_lon_row) << c.what;
  }
}

TEST(InterceptApLongitude, EndPointAndTableUseTheUnreducedValue) {
  // DR 179°50'E moved east to 180°20': the LHA and the end point are
  // computed from the signed value as before.
  InterceptRequest s;
  s.dr_lat = 30.55;
  s.lat_name = "N";
  s.body_dec = 15 + 22.0 / 60;
  s.dec_name = "N";
  s.dec_min = 22;
  s.ho = 50;
  s.ho_sign = "+";
  s.gha = 100 + 40.0 / 60;
  s.dr_lon = 179 + 50.0 / 60;
  s.dr_lon_name = "E";
  const InterceptResult r = compute_intercept(s);
  EXPECT_NEAR(r.ap.ap_lon, 180 + 20.0 / 60, 1e-12);
  EXPECT_NEAR(r.ap.shown_lon, -(179 + 40.0 / 60), 1e-12);
  EXPECT_EQ(r.ap.lon_name, "W");
  EXPECT_NEAR(r.ap.ap_lha, 281, 1e-12);
  EXPECT_GE(r.end_point.lon, -180);
  EXPECT_LE(r.end_point.lon, 180);
}

}  // namespace
}  // namespace karvelo
