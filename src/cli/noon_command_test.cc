// `karvelo noon` closed from a true track: the command given the Hs a
// sextant would read at the true passage returns the true latitude, and
// equal altitudes the true longitude; bad input is refused with one line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/ephemeris.h"
#include "altitude/body_sight.h"
#include "cli_run.h"
#include "core/alt_az.h"
#include "fix/noon.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::CliRun;

// Puts the subcommand's name before the arguments, so the tests list only what follows `noon`.
CliRun run(const std::vector<std::string>& args) {
  return karvelo::testing::run(karvelo::testing::with({"noon"}, args));
}

// The status and the error text are checked before parsing, so that a refused command shows its
// message in the test log.
nlohmann::json json_of(const std::vector<std::string>& args) {
  const CliRun r = run(karvelo::testing::with(args, {"--format", "json"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  return nlohmann::json::parse(r.out);
}

// Ten decimals round by at most 5e-11 degrees, well inside the 1e-9 at which the command compares
// equal altitudes and the test compares Hs.
std::string decimal(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10f", x);
  return text;
}

// Does not look at the parse error, so the text has to be a valid time.
almanac::Moment at(const char* text) {
  return almanac::moment_from_utc(almanac::parse_time(text).utc);
}

// The scale Track keeps its time in, which lets moments and track times be mixed freely below.
double seconds(const almanac::Moment& m) {
  return almanac::tt_seconds_from_j2000(m);
}

// The true track: 41 N 70 W at 16:00 UT on 2 June 2024, 200 degrees at 15
// knots.
Track truth() {
  // West is negative: the position is 41°12' N, 70°24' W, and the DR offsets in the tests are
  // counted from it.
  Track t;
  t.dr = {41.2, -70.4};
  t.time = seconds(at("2024-06-02T16:00:00Z"));
  t.course = 200;
  t.speed = 15;
  return t;
}

// The altitude from the ship's place on the track at that moment, so the vessel's own motion is
// included.
double true_altitude(const Track& track, const almanac::Moment& m) {
  const almanac::Position p = almanac::sun_position(m);
  return altitude_azimuth(position_at(track, seconds(m)), p.gha, p.dec).hc;
}

// The lower limb's reading for a true altitude, index error +1.5', eye 4 m.
double hs_for(double ho, const almanac::Moment& m) {
  // Runs the corrections backwards, from true altitude to reading. The index error and eye height
  // must match the --ie and --eye a test passes, or the command would undo different corrections
  // from those applied here.
  const almanac::Position p = almanac::sun_position(m);
  AltitudeRequest q;
  q.body = CorrectionClass::sun;
  q.index_error = 1.5;
  q.eye_height_m = 4;
  q.sd = p.sd;
  q.hp = p.hp;
  return sextant_altitude_for(q, ho).steps.hs;
}

// The expected values come from compute_noon on the true track with no Hs. The command sees only
// the reading and a displaced DR, so it can match them only by working the sight.
TEST(NoonCommand, LatitudeByMeridianAltitudeIsTheTrueOne) {
  NoonRequest q;
  q.body = almanac::Body{almanac::BodyClass::sun};
  q.from = at("2024-06-02T00:00:00Z");
  q.track = truth();
  const NoonResult noon = compute_noon(q);
  ASSERT_TRUE(noon.ok());
  const double hs = hs_for(true_altitude(q.track, noon.moment), noon.moment);
  // The DR 7' north and 3' east of the truth at 16:00.
  const nlohmann::json j =
      json_of({"--dr", "41:19N", "70:21W", "--dr-time", "2024-06-02T16:00:00Z", "--course", "200",
               "--speed", "15", "--date", "2024-06-02", "--zone", "-04:00", "--hs", decimal(hs),
               "--ie", "1.5", "--eye", "4m"});
  EXPECT_EQ(j["body"], "Sun");
  EXPECT_EQ(j["bearing"], "S");
  EXPECT_NEAR(j["lat"].get<double>(), noon.dr.lat, 0.2 / 60);
  // The difference is truth minus DR, in minutes, so with the DR 7' too far north it comes to
  // about -7.
  EXPECT_NEAR(j["from_dr_min"].get<double>(), (noon.dr.lat - j["dr_lat"].get<double>()) * 60, 0.2);
  EXPECT_NEAR(j["hs"].get<double>(), hs, 1e-9);
  EXPECT_EQ(j["lat_text"].get<std::string>().back(), 'N');
  // 3' of longitude east: the passage 12 s before the true one.
  const almanac::TimeParse t = almanac::parse_time(j["time"].get<std::string>());
  // The Sun crosses 15 degrees of longitude an hour, or 1' in 4 s, and reaches the more easterly
  // DR first: 3 times 4 s, with a minus sign.
  EXPECT_NEAR(seconds(almanac::moment_from_utc(t.utc)) - seconds(noon.moment), -12, 1.5);
  EXPECT_EQ(j["zone_time"].get<std::string>().substr(0, 13), "2024-06-02 12");
}

TEST(NoonCommand, EqualAltitudesGiveTheTrueLongitude) {
  const Track track = truth();
  NoonRequest q;
  q.body = almanac::Body{almanac::BodyClass::sun};
  q.from = at("2024-06-02T00:00:00Z");
  q.track = track;
  const NoonResult noon = compute_noon(q);
  // An hour and a half before the passage, which puts the matching afternoon moment inside the
  // bracket of 1 h to 2.5 h searched below.
  const almanac::Moment before = almanac::later(noon.moment, -5400);
  const double h = true_altitude(track, before);
  // The afternoon moment of the same altitude, by bisection.
  double lo = 3600, hi = 9000;
  // The Sun is sinking throughout the bracket, so an altitude still above h means the crossing
  // lies later and lo moves up. Sixty halvings of 5400 s go beyond what a double can resolve.
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (true_altitude(track, almanac::later(noon.moment, mid)) > h ? lo : hi) = mid;
  }
  const almanac::Moment after = almanac::later(noon.moment, lo);
  // The same reading both times (the Sun's SD and parallax barely change).
  const std::string hs = decimal(hs_for(h, before));
  // The same string is used for both sights because the command refuses readings that differ.
  const nlohmann::json j =
      json_of({"--dr", "41:19N", "70:21W", "--dr-time", "2024-06-02T16:00:00Z", "--course", "200",
               "--speed", "15", "--equal-altitudes", hs + "@" + almanac::iso_utc(before, 3),
               hs + "@" + almanac::iso_utc(after, 3)});
  // The tolerance of 0.5' of longitude corresponds to 2 s of time.
  EXPECT_NEAR(j["lon"].get<double>(), noon.dr.lon, 0.5 / 60);
}

TEST(NoonCommand, BadInputIsRefusedWithOneLine) {
  const std::vector<std::string> dr = {"--dr", "41N", "70W"};
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The inputs are chosen to be clear of the limits. At 80 N in late December the noon Sun stands
  // near 90 - 80 - 23.4 = -13.4 degrees; at 70 W the June passage falls near 16:38 UT, so 17:30 is
  // some fifty minutes off, and 09:00 and 11:00 are both before it.
  const Case cases[] = {
      {{"--dr", "80N", "0E", "--date", "2024-12-21"},
       "no meridian altitude for the Sun at 80\u00B000.0'N on 2024-12-21: it stays below the "
       "horizon"},
      {{"--dr", "0N", "0E", "--date", "2024-01-25", "--body", "moon"}, "makes no meridian passage"},
      {{"--dr", "41N", "70W"}, "--date: missing"},
      {{"--dr", "41N", "70W", "--date", "2024-13-02"}, "--date '2024-13-02'"},
      {{"--dr", "41N", "70W", "--date", "2024-06-02", "--body", "aries"}, "--body 'aries'"},
      {{"--dr", "41N", "70W", "--date", "2024-06-02", "--hs-time", "2024-06-02T16:30Z"},
       "--hs-time '2024-06-02T16:30Z': given without --hs"},
      {{"--dr", "41N", "70W", "--date", "2024-06-02", "--hs", "70", "--hs-time",
        "2024-06-02T17:30Z"},
       "too far off the meridian"},
      {{"--dr", "41N", "70W", "--equal-altitudes", "52@2024-06-02T15:00Z", "53@2024-06-02T18:00Z"},
       "not the altitude of the first sight"},
      {{"--dr", "41N", "70W", "--equal-altitudes", "52@2024-06-02T09:00Z", "52@2024-06-02T11:00Z"},
       "do not lie either side"},
      {{"--dr", "41N", "70W", "--equal-altitudes", "52", "52@2024-06-02T11:00Z"}, "as H@T"},
      {{"--dr", "41N", "70W", "--date", "2024-06-02", "--zone", "5"}, "--zone '5'"},
      {{"--dr", "41N", "70W", "--date", "2024-06-02", "--course", "90"}, "go together"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(karvelo::testing::refused(run(c.args), c.says));
  }
}

// Off the meridian the sight has two altitudes: its own Ho, which the
// form's Ho line shows and `karvelo ho` gives for the same reading, and Ho
// reduced to the meridian. The JSON's "ho" is the first, as in every other
// command ("ho" was the reduced one, 1.9' above the form's Ho line).
TEST(NoonCommand, OffTheMeridianHoIsTheSightsOwnAndTheReducedOneStandsBeside) {
  const std::vector<std::string> sight = {"--dr",   "40N",        "70W",
                                          "--date", "2024-06-02", "--hs",
                                          "71:55",  "--hs-time",  "2024-06-02T16:33:07Z",
                                          "--eye",  "3m"};
  const nlohmann::json j = json_of(sight);
  const CliRun ho = karvelo::testing::run({"ho", "--body", "sun", "--hs", "71:55", "--eye", "3m",
                                           "--time", "2024-06-02T16:33:07Z", "--format", "json"});
  ASSERT_EQ(ho.status, 0) << ho.err;
  const nlohmann::json alone = nlohmann::json::parse(ho.out);
  EXPECT_DOUBLE_EQ(j["ho"].get<double>(), alone["ho"].get<double>());
  EXPECT_EQ(j["ho_text"], alone["ho_text"]);
  EXPECT_NEAR(j.at("ho_meridian").get<double>(),
              j["ho"].get<double>() + j["reduction"].get<double>(), 1e-12);
  const std::string text = run(sight).out;
  EXPECT_NE(text.find("Ho          " + j["ho_text"].get<std::string>()), std::string::npos) << text;
  EXPECT_NE(text.find("Ho on the meridian        " + j.at("ho_meridian_text").get<std::string>()),
            std::string::npos)
      << text;
  // On the meridian the two are one, and no second is given.
  const nlohmann::json on = json_of({"--dr", "40N", "70W", "--date", "2024-06-02", "--hs", "72"});
  EXPECT_FALSE(on.contains("ho_meridian"));
}

// The first line break ends the header, and the next one found must be the last two characters of
// the output. A second row or a missing final break would fail this.
TEST(NoonCommand, CsvIsOneRowUnderItsHeader) {
  const CliRun r = run({"--dr", "41N", "70W", "--date", "2024-06-02", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::size_t first = r.out.find("\r\n");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(r.out.substr(0, 20), "body,passage,time,zo");
  EXPECT_EQ(r.out.find("\r\n", first + 2), r.out.size() - 2);
}

TEST(NoonCommand, AZonesNoonFallsOnTheZonesDate) {
  // On 2024-06-02 the Sun is some 2 minutes fast of the mean sun (the
  // equation of time), so its passage at longitude L in zone Z comes at
  // 12:00 - 2 min + 4 min for each degree L lies west of the zone's
  // meridian, on the date asked, whichever the zone and its sign.
  struct Case {
    const char* lat;
    const char* lon;
    const char* zone;
    double zone_hours;
    double lon_deg;
  };
  const Case cases[] = {
      {"33:52S", "151:12E", "+10:00", 10, 151.2},      {"36:50S", "174:45E", "+12:00", 12, 174.75},
      {"21:18N", "157:51W", "-10:00", -10, -157.85},   {"23:00N", "88:30E", "+06:00", 6, 88.5},
      {"14:00N", "91:00W", "-06:00", -6, -91},         {"0:00N", "179:30W", "-12:00", -12, -179.5},
      {"13:05N", "80:17E", "+05:30", 5.5, 80.2833333},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    const nlohmann::json j =
        json_of({"--dr", c.lat, c.lon, "--date", "2024-06-02", "--zone", c.zone});
    const std::string zone_time = j["zone_time"];
    EXPECT_EQ(zone_time.substr(0, 10), "2024-06-02") << zone_time;
    const double clock = std::stoi(zone_time.substr(11, 2)) * 60 +
                         std::stoi(zone_time.substr(14, 2)) +
                         std::stoi(zone_time.substr(17, 2)) / 60.0;
    EXPECT_NEAR(clock, 12 * 60 - 2 + (c.zone_hours * 15 - c.lon_deg) * 4, 0.5) << zone_time;
  }
}

}  // namespace
}  // namespace karvelo::cli
