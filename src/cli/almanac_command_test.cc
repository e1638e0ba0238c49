// `karvelo almanac` from the command line: the views read back to the
// computed places and the printed almanac's figures; every bad argument
// refused with one line naming it and nothing on standard output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "almanac/ephemeris.h"
#include "almanac/time.h"
#include "cli/cli.h"
#include "cli_run.h"
#include "drawing_files.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::CliRun;
using karvelo::testing::lines_of;

// `karvelo almanac ARGS...`.
CliRun run(const std::vector<std::string>& args) {
  return karvelo::testing::run(karvelo::testing::with({"almanac"}, args));
}

nlohmann::json json_of(const std::vector<std::string>& args) {
  std::vector<std::string> with = args;
  with.insert(with.end(), {"--format", "json"});
  const CliRun r = run(with);
  EXPECT_EQ(r.status, 0) << r.err;
  return nlohmann::json::parse(r.out);
}

TEST(AlmanacCommand, TextAsTheNavigatorReadsIt) {
  // Bowditch's figures: GHA Aries 11°17.0' at 2024-06-02 08:00 UT; Spica.
  EXPECT_EQ(lines_of(run({"aries", "2024-06-02T08:00Z"}).out),
            (std::vector<std::string>{"Aries  2024-06-02T08:00:00Z", "GHA 11\u00B017.0'"}));
  const std::vector<std::string> spica = lines_of(run({"spica", "2024-06-02T00:00Z"}).out);
  ASSERT_GE(spica.size(), 2u);
  EXPECT_EQ(spica[1].substr(0, 14), "SHA 158\u00B022.6'");
  EXPECT_NE(spica[1].find("Dec S11\u00B017.4'"), std::string::npos);
  const std::vector<std::string> sun = lines_of(run({"sun", "2024-05-31T15:24:13Z"}).out);
  ASSERT_EQ(sun.size(), 3u);
  EXPECT_NE(sun[1].find("Dec N22\u00B002.6'"), std::string::npos);
  EXPECT_NE(sun[2].find("SD 15.8'"), std::string::npos);
}

// Before the leap-second table's end a place carries Delta T and DUT1 and
// nothing else moves; past it the text says so in one line, the JSON flags
// it with the uncertainty, GHA follows the model's UT1, and --dut1 may go
// as far as the model allows.
TEST(AlmanacCommand, TimeScalesPastTheTable) {
  const nlohmann::json now = json_of({"sun", "2024-06-02T08:00Z"});
  EXPECT_EQ(now["delta_t"], 69.184);
  EXPECT_EQ(now["dut1"], 0.0);
  EXPECT_FALSE(now.contains("beyond_table"));
  EXPECT_EQ(lines_of(run({"sun", "2024-06-02T08:00Z"}).out).size(), 3u);

  const nlohmann::json far = json_of({"aries", "2050-01-01T00:00Z"});
  EXPECT_EQ(far["beyond_table"], true);
  EXPECT_GT(far["uncertainty_s"].get<double>(), 3);
  const double dut1 = far["dut1"].get<double>();
  EXPECT_NEAR(dut1, 69.184 - almanac::espenak_meeus_delta_t(2050.0), 0.01);
  // GHA Aries turns 15.041" a second: the model's UT1 - UTC moves it.
  const nlohmann::json utc = json_of({"aries", "2050-01-01T00:00Z", "--dut1", "0"});
  double moved = (far["gha"].get<double>() - utc["gha"].get<double>()) * 3600;
  EXPECT_NEAR(moved, dut1 * 15.041, 0.2);
  const std::vector<std::string> text = lines_of(run({"aries", "2050-01-01T00:00Z"}).out);
  ASSERT_EQ(text.size(), 3u);
  EXPECT_EQ(text[2].rfind("Past the leap-second table (2026-06-30): Delta T 93.0 s", 0), 0u)
      << text[2];
  EXPECT_EQ(json_of({"sun", "2050-01-01T00:00Z", "--dut1", "-25"})["dut1"], -25.0);
  const CliRun wide = run({"sun", "2050-01-01T00:00Z", "--dut1", "-90"});
  EXPECT_EQ(wide.status, 2);
  EXPECT_NE(wide.err.find("past the leap-second table"), std::string::npos) << wide.err;
}

// d's sign as the almanac's reader applies it: + while the declination's
// size grows, - while it shrinks, whichever side of the equator; the JSON's
// d stays north-positive.
TEST(AlmanacCommand, DIsShownWithTheSignItIsAppliedWith) {
  struct Case {
    const char* time;
    const char* d_text;  // the Sun's, as the text and d_text show it
    bool north;          // the JSON's d northward
  };
  const Case cases[] = {
      {"2024-01-15T12:00Z", "-0.5'", true},   // south, moving north: shrinking
      {"2024-04-15T12:00Z", "+0.9'", true},   // north, moving north: growing
      {"2024-08-01T12:00Z", "-0.6'", false},  // north, moving south: shrinking
      {"2024-10-15T12:00Z", "+0.9'", false},  // south, moving south: growing
  };
  for (const Case& c : cases) {
    const std::vector<std::string> text = lines_of(run({"sun", c.time}).out);
    ASSERT_EQ(text.size(), 3u) << c.time;
    EXPECT_EQ(text[2].substr(0, 2 + std::string(c.d_text).size()), std::string("d ") + c.d_text)
        << c.time;
    const nlohmann::json j = json_of({"sun", c.time});
    EXPECT_EQ(j["d_text"], c.d_text) << c.time;
    EXPECT_EQ(j["d"].get<double>() > 0, c.north) << c.time;
  }
  // The daily page's feet: the Sun's d of 2024-01-15 applied, negative.
  const nlohmann::json page = json_of({"--day", "2024-01-15"});
  EXPECT_GT(page["sun"]["d"].get<double>(), 0);
  EXPECT_EQ(page["sun"]["d_text"], "-0.5'");
  EXPECT_NE(run({"--day", "2024-01-15"}).out.find("d-0.5'"), std::string::npos);
}

// Three days to an opening show d as each day's page does: in January the
// Sun, Venus, Mars and Saturn lie south and move north, so their d is
// applied negative on the opening as on the page (the feet are the mean of
// the three days, equal here to the middle day's to the tenth).
TEST(AlmanacCommand, AnOpeningShowsDAsItsDailyPagesDo) {
  const nlohmann::json run3 = json_of({"--day", "2024-01-14", "--days", "3"});
  const nlohmann::json& middle = run3["pages"][1];
  ASSERT_EQ(run3["openings"].size(), 1u);
  const nlohmann::json& feet = run3["openings"][0]["planets"];
  ASSERT_EQ(feet.size(), 4u);
  for (std::size_t p = 0; p < 4; ++p)
    EXPECT_EQ(feet[p]["d_text"], middle["planets"][p]["d_text"]) << feet[p]["body"];
  EXPECT_EQ(feet[0]["d_text"], "+0.3'");  // Venus south, moving south
  EXPECT_EQ(feet[1]["d_text"], "-0.1'");  // Mars south, moving north

  const std::string text = run({"--day", "2024-01-14", "--days", "3"}).out;
  for (const char* day : {"2024-01-14", "2024-01-15", "2024-01-16"}) {
    const std::vector<std::string> page = lines_of(run({"--day", day}).out);
    const auto sun = std::find_if(page.begin(), page.end(), [](const std::string& line) {
      return line.find("SD 16.3' d") != std::string::npos;
    });
    ASSERT_NE(sun, page.end()) << day;
    const std::string d = sun->substr(sun->find("SD 16.3' d") + 9, 6);  // "d-0.5'"
    EXPECT_NE(text.find("SD Sun 16.3' " + d), std::string::npos) << day << " " << d;
  }
  EXPECT_NE(text.find("v+2.2' d-0.1' (Saturn"), std::string::npos);
}

TEST(AlmanacCommand, JsonCarriesTheKeysOfEachClass) {
  const nlohmann::json moon = json_of({"moon", "2024-06-02T10:24:03+02:00"});
  EXPECT_EQ(moon["body"], "Moon");
  EXPECT_EQ(moon["time"], "2024-06-02T08:24:03Z");
  for (const char* key : {"gha", "dec", "sd", "hp", "v", "d"})
    EXPECT_TRUE(moon.contains(key)) << key;
  EXPECT_FALSE(moon.contains("sha"));
  EXPECT_FALSE(moon.contains("mag"));
  // The numbers in decimal degrees (v and d per hour), as computed.
  const almanac::TimeParse t = almanac::parse_time("2024-06-02T08:24:03Z");
  const almanac::Position p = almanac::moon_position(almanac::moment_from_utc(t.utc));
  EXPECT_DOUBLE_EQ(moon["gha"].get<double>(), p.gha);
  EXPECT_DOUBLE_EQ(moon["dec"].get<double>(), p.dec);
  EXPECT_DOUBLE_EQ(moon["v"].get<double>(), *p.v / 60);
  EXPECT_DOUBLE_EQ(moon["hp"].get<double>(), *p.hp);

  const nlohmann::json aries = json_of({"aries", "2024-06-02T08:00Z"});
  EXPECT_FALSE(aries.contains("dec"));
  EXPECT_EQ(aries["gha_text"], "11\u00B017.0'");
  const nlohmann::json star = json_of({"38", "2024-06-02T08:00Z"});
  EXPECT_EQ(star["body"], "Rigil Kentaurus");
  EXPECT_TRUE(star.contains("sha") && star.contains("mag") && !star.contains("v"));
  EXPECT_LT(star["dec"].get<double>(), 0);  // south, negative
  const nlohmann::json mars = json_of({"MARS", "2024-06-02T08:00Z", "--dut1", "0.3"});
  EXPECT_TRUE(mars.contains("hp") && mars.contains("mag"));
  EXPECT_EQ(mars["dut1"], 0.3);
}

TEST(AlmanacCommand, CsvOfABodyAndOfADay) {
  const std::vector<std::string> one =
      lines_of(run({"venus", "2024-06-02T08:00Z", "--format", "csv"}).out);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0].rfind("body,time,gha,dec,sha,sd,hp,v,d,mag,", 0), 0u);
  EXPECT_EQ(one[1].rfind("\"Venus\",\"2024-06-02T08:00:00Z\",", 0), 0u);
  const std::vector<std::string> day =
      lines_of(run({"--day", "2024-06-02", "--format", "csv"}).out);
  // A header, 24 hours of seven bodies, the 58 stars, then the times: 31
  // latitudes of eight events.
  EXPECT_EQ(day.size(), 1u + 24 * 7 + 58 + 31 * 8);
  // The same columns, and the times' three after them (the rows end in
  // CR LF).
  EXPECT_EQ(day[0], one[0].substr(0, one[0].size() - 1) + ",lat,event,mark\r");
  EXPECT_EQ(day[8].rfind("\"Aries\",\"2024-06-02T01:00:00Z\",", 0), 0u);
  // 72 N on midsummer's page: the Sun above all day, the Moon below.
  const std::vector<std::string> june =
      lines_of(run({"--day", "2024-06-21", "--format", "csv"}).out);
  const std::string& sunrise72 = june[1 + 24 * 7 + 58 + 2];
  EXPECT_EQ(sunrise72.rfind("\"Sun\",,", 0), 0u) << sunrise72;
  EXPECT_NE(sunrise72.find(",72,\"sunrise\",\"above\""), std::string::npos) << sunrise72;
  const std::string& moonset0 = june[1 + 24 * 7 + 58 + 18 * 8 + 7];
  EXPECT_EQ(moonset0.rfind("\"Moon\",\"2024-06-21T05:14:40Z\"", 0), 0u) << moonset0;
  EXPECT_NE(moonset0.find(",0,\"moonset\","), std::string::npos) << moonset0;
}

// The times of a daily page in each view: the text's table under the
// page, JSON's "times" (an ISO time or null with its mark) and the Moon's
// age and phase beside its other figures.
TEST(AlmanacCommand, DailyPageCarriesTheTimes) {
  const std::vector<std::string> text = lines_of(run({"--day", "2024-06-21"}).out);
  const auto row = [&text](const std::string& start) {
    for (const std::string& line : text)
      if (line.rfind(start, 0) == 0) return line;
    return std::string();
  };
  EXPECT_EQ(row(" 72\u00B0N"),
            " 72\u00B0N   above  above   above  above   above  above   below  below");
  EXPECT_EQ(row(" 60\u00B0N"),
            " 60\u00B0N   /////  00:49   02:36  21:28   23:14  /////   22:36  00:47");
  EXPECT_EQ(row("Moon: age"), "Moon: age 15.0 days, 99% lit at 12h UT");
  const nlohmann::json json = json_of({"--day", "2024-06-21"});
  ASSERT_EQ(json["times"].size(), 31u);
  const nlohmann::json& north = json["times"][0];
  EXPECT_EQ(north["lat"], 72.0);
  EXPECT_TRUE(north["events"]["sunrise"].is_null());
  EXPECT_EQ(north["marks"]["sunrise"], "above");
  EXPECT_EQ(json["times"][6]["marks"]["nautical_twilight_begin"], "twilight_all_night");
  const nlohmann::json& equator = json["times"][18];
  EXPECT_EQ(equator["lat"], 0.0);
  EXPECT_EQ(equator["events"]["sunrise"].get<std::string>().substr(0, 16), "2024-06-21T05:58");
  EXPECT_TRUE(equator["marks"].empty());
  EXPECT_NEAR(json["moon"]["age"].get<double>(), 15.0, 0.05);
  EXPECT_GT(json["moon"]["phase"].get<double>(), 98.5);
}

// A run of pages: the text three days to an opening, under 80 columns, the
// planets' v and d at the foot the mean of the three days; CSV every page's
// rows under one header; JSON each page and the openings' feet.
TEST(AlmanacCommand, DaysAreLaidOutThreeToAnOpening) {
  const CliRun r = run({"--day", "2024-06-02", "--days", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> text = lines_of(r.out);
  std::vector<std::string> titles;
  for (const std::string& line : text) {
    std::size_t shown = 0;
    for (const unsigned char c : line)
      shown += (c & 0xC0) != 0x80;
    EXPECT_LE(shown, 80u) << line;
    if (line.rfind("Daily pages", 0) == 0) titles.push_back(line);
  }
  ASSERT_EQ(titles.size(), 4u);
  EXPECT_EQ(titles[0].rfind("Daily pages  2024-06-02 to 2024-06-04  (UT)  left page", 0), 0u);
  EXPECT_EQ(titles[2].rfind("Daily pages  2024-06-05  (UT)  left page", 0), 0u);
  const nlohmann::json json = json_of({"--day", "2024-06-02", "--days", "4"});
  ASSERT_EQ(json["pages"].size(), 4u);
  EXPECT_EQ(json["pages"][3]["date"], "2024-06-05");
  EXPECT_EQ(json["pages"][1]["times"].size(), 31u);
  ASSERT_EQ(json["openings"].size(), 2u);
  const nlohmann::json& venus = json["openings"][0]["planets"][0];
  double mean = 0;
  for (int i = 0; i < 3; ++i)
    mean += json["pages"][i]["planets"][0]["v"].get<double>() / 3;
  EXPECT_NEAR(venus["v"].get<double>(), mean, 1e-12);
  const std::vector<std::string> csv =
      lines_of(run({"--day", "2024-06-02", "--days", "2", "--format", "csv"}).out);
  EXPECT_EQ(csv.size(), 1u + 2 * (24 * 7 + 58 + 31 * 8));
  EXPECT_EQ(csv[1 + 24 * 7 + 58 + 31 * 8].rfind("\"Aries\",\"2024-06-03T00:00:00Z\",", 0), 0u);
}

// The times at a position against PyEphem (the Woods Hole rows of
// tests/data/sky_events_ephem.csv): on the UT day, and on the zone's day
// with --zone, each event then in both times.
TEST(AlmanacCommand, TimesAtAPositionInUtAndZoneTime) {
  const nlohmann::json ut = json_of({"--times", "2024-06-21", "--dr", "41:30N", "70:42W"});
  EXPECT_EQ(ut["date"], "2024-06-21");
  EXPECT_EQ(ut["dr"]["lat"], 41.5);
  EXPECT_EQ(ut["dr"]["lon"], -70.7);
  // PyEphem: sunrise 09:09:09Z, sunset of the evening before 00:19:29Z.
  const auto seconds = [](const nlohmann::json& t) {
    const almanac::TimeParse p = almanac::parse_time(t.get<std::string>());
    EXPECT_EQ(p.error, "");
    return p.utc.hour * 3600 + p.utc.minute * 60 + p.utc.second;
  };
  EXPECT_NEAR(seconds(ut["events"]["sunrise"]), 9 * 3600 + 9 * 60 + 9, 60);
  EXPECT_EQ(ut["events"]["sunset"].get<std::string>().substr(0, 11), "2024-06-21T");
  const nlohmann::json zone =
      json_of({"--times", "2024-06-21", "--dr", "41:30N", "70:42W", "--zone", "-04:00"});
  EXPECT_EQ(zone["zone"], "-04:00");
  // The zone's day: this evening's sunset, after midnight UT.
  EXPECT_EQ(zone["events"]["sunset"].get<std::string>().substr(0, 11), "2024-06-22T");
  const std::string local = zone["zone_events"]["sunset"];
  EXPECT_EQ(local.substr(0, 11), "2024-06-21T");
  EXPECT_EQ(local.substr(local.size() - 6), "-04:00");
  EXPECT_EQ(almanac::iso_utc(almanac::moment_from_utc(almanac::parse_time(local).utc)),
            zone["events"]["sunset"]);
  const std::vector<std::string> text =
      lines_of(run({"--times", "2024-06-21", "--dr", "41:30N", "70:42W", "--zone", "-04:00"}).out);
  ASSERT_GE(text.size(), 5u);
  EXPECT_EQ(text[0], "Times at 41\u00B030.0'N 70\u00B042.0'W, 2024-06-21 (zone -04:00)");
  // The UT of this evening falls on the next day, and says so.
  EXPECT_EQ(text[5], "Sunset                    06-22 00:20     20:20");
  // Local apparent noon: the Sun on the meridian, at 90 degrees less the
  // difference of latitude and declination.
  const nlohmann::json& noon = zone["meridian_passage"];
  const almanac::Moment at =
      almanac::moment_from_utc(almanac::parse_time(noon["time"].get<std::string>()).utc);
  const almanac::Position sun = almanac::sun_position(at);
  EXPECT_NEAR(std::remainder(sun.gha - 70.7, 360.0) * 60, 0, 0.25);  // a second of time
  EXPECT_NEAR(noon["hc"].get<double>(), 90 - (41.5 - sun.dec), 1e-6);
  EXPECT_EQ(noon["hc_text"], "71\u00B056.2'");
  EXPECT_EQ(noon["zone_time"].get<std::string>().substr(0, 16), "2024-06-21T12:44");
  EXPECT_EQ(text[10], "Sun's meridian passage          16:45     12:45     Hc 71\u00B056.2'");
}

// Under way: each event at the position reached then. Steaming east along
// the parallel at 20 knots from midnight, the Sun rises earlier than at
// the DR, by four minutes of time for each degree made good.
TEST(AlmanacCommand, TimesUnderWayFollowTheTrack) {
  const std::vector<std::string> dr = {"--times", "2024-06-21", "--dr", "0:00N", "30:00W"};
  std::vector<std::string> moving = dr;
  moving.insert(moving.end(),
                {"--course", "090", "--speed", "20", "--dr-time", "2024-06-21T00:00Z"});
  const nlohmann::json fixed = json_of(dr), under_way = json_of(moving);
  const nlohmann::json& at_sunrise = under_way["positions"]["sunrise"];
  EXPECT_NEAR(at_sunrise["lat"].get<double>(), 0, 1e-9);
  const almanac::Moment fixed_rise = almanac::moment_from_utc(
      almanac::parse_time(fixed["events"]["sunrise"].get<std::string>()).utc);
  const almanac::Moment moving_rise = almanac::moment_from_utc(
      almanac::parse_time(under_way["events"]["sunrise"].get<std::string>()).utc);
  const double hours = ((moving_rise.utc1 - 2460482.5) + moving_rise.utc2) * 24;
  // The time is given to the second: a third of a second's steaming.
  EXPECT_NEAR(at_sunrise["lon"].get<double>(), -30 + 20 * hours / 60, 1e-4);
  const double earlier =
      ((fixed_rise.utc1 - moving_rise.utc1) + (fixed_rise.utc2 - moving_rise.utc2)) * 1440;
  EXPECT_NEAR(earlier, 4 * 20 * hours / 60, 0.1);
  EXPECT_FALSE(fixed.contains("positions"));
}

TEST(AlmanacCommand, StarList) {
  const std::vector<std::string> lines = lines_of(run({"--stars", "2024-06-02T00:00Z"}).out);
  ASSERT_EQ(lines.size(), 3u + 58);
  EXPECT_NE(lines[3 + 32].find("Spica"), std::string::npos);
  EXPECT_NE(lines[3 + 32].find("158\u00B022.6'  S11\u00B017.4'"), std::string::npos);
  const nlohmann::json json = json_of({"--stars", "2024-06-02T00:00Z"});
  EXPECT_EQ(json["stars"].size(), 58u);
  EXPECT_EQ(json["stars"][16]["name"], "Canopus");
  EXPECT_EQ(json["stars"][16]["dec_text"], "S52\u00B042.6'");
}

TEST(AlmanacCommand, DailyPageTextFitsAScreen) {
  const CliRun r = run({"--day", "2024-06-02"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const std::string& line : lines_of(r.out)) {
    std::size_t shown = 0;
    for (const unsigned char c : line)
      shown += (c & 0xC0) != 0x80;
    EXPECT_LE(shown, 80u) << line;
  }
  // The 08 h row shows GHA Aries as printed.
  EXPECT_NE(r.out.find("\n08   11\u00B017.0'"), std::string::npos);
  const nlohmann::json json = json_of({"--day", "2024-06-02"});
  EXPECT_EQ(json["hours"].size(), 24u);
  EXPECT_EQ(json["stars"].size(), 58u);
  EXPECT_EQ(json["hours"][8]["time"], "2024-06-02T08:00:00Z");
  EXPECT_EQ(json["date"], "2024-06-02");
}

TEST(AlmanacCommand, PlotDrawsThePageAndKeepsTheText) {
  // A directory of its own: the builds' test runs go on side by side.
  const karvelo::testing::TempDir dir;
  const std::string svg = dir.file("page.svg");
  const CliRun r = run({"--day", "2024-06-02", "--plot", svg});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, run({"--day", "2024-06-02"}).out);
  std::ifstream in(svg);
  const std::string drawing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The SVG lists its texts: the printed figures are on the sheet.
  for (const char* text :
       {"11\u00B017.0'", "Spica", "158\u00B022.6'", "S52\u00B042.6'", "SUN AND MOON"})
    EXPECT_NE(drawing.find(text), std::string::npos) << text;
}

TEST(AlmanacCommand, APassageInTheDaysLastHalfMinuteReadsAsItsEnd) {
  // The Moon's lower passage at Greenwich on 1 November 2024 falls at
  // about 23:59:50: the page writes it as the day's end, as the times table
  // writes such a time, never as the 00:00 that begins the day.
  const nlohmann::json page = json_of({"--day", "2024-11-01"});
  const double lower = page["moon"]["mer_pass_lower"].get<double>();
  ASSERT_GE(lower, 24 - 0.5 / 60);
  ASSERT_LT(lower, 24);
  const CliRun text = run({"--day", "2024-11-01"});
  ASSERT_EQ(text.status, 0) << text.err;
  std::string line;
  for (const std::string& l : lines_of(text.out))
    if (l.rfind("Moon: Mer. Pass.", 0) == 0) line = l;
  EXPECT_NE(line.find("Lower 24:00"), std::string::npos) << line;
  bool in_json = false;
  for (const auto& l : page["lines"])
    in_json = in_json || l.get<std::string>() == line;
  EXPECT_TRUE(in_json) << line;
  const karvelo::testing::TempDir dir;
  const std::string svg = dir.file("page.svg");
  ASSERT_EQ(run({"--day", "2024-11-01", "--plot", svg}).status, 0);
  const std::string desc = karvelo::testing::parse_svg(karvelo::testing::read_file(svg)).desc;
  EXPECT_NE(desc.find("Lower 24:00"), std::string::npos) << desc;
  EXPECT_EQ(desc.find("00:00"), std::string::npos) << desc;
}

struct Refusal {
  std::vector<std::string> args;
  const char* names;  // the argument the message must name
};

class AlmanacRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(AlmanacRefuses, OneLineNamingTheArgumentAndNoOutput) {
  const CliRun r = run(GetParam().args);
  EXPECT_EQ(r.status, kUsageStatus);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.err.rfind("karvelo almanac: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(GetParam().names), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, AlmanacRefuses,
    ::testing::Values(
        Refusal{{"betelguese"}, "BODY 'betelguese'"}, Refusal{{"betelguese"}, "Betelgeuse"},
        Refusal{{"58"}, "BODY '58'"}, Refusal{{}, "BODY"},
        Refusal{{"sun", "2024-06-02 8h"}, "TIME '2024-06-02 8h'"},
        Refusal{{"sun", "2024-02-30T00:00Z"}, "TIME '2024-02-30T00:00Z'"},
        Refusal{{"sun", "2024-06-02T08:00:60Z"}, "leap second"},
        Refusal{{"sun", "1899-12-31T12:00Z"}, "1900-01-01 to 2100-12-31"},
        Refusal{{"moon", "2101-01-01T00:00Z"}, "1900-01-01 to 2100-12-31"},
        Refusal{{"--day", "2024-06-02T08:00Z"}, "--day '2024-06-02T08:00Z'"},
        Refusal{{"--day", "2024-06-31"}, "--day '2024-06-31'"},
        Refusal{{"--day", "1850-06-01"}, "span"}, Refusal{{"sun", "--day", "2024-06-02"}, "--day"},
        Refusal{{"--day", "2024-06-02", "--plot", "page.jpg"}, "--plot 'page.jpg'"},
        Refusal{{"sun", "--plot", "page.pdf"}, "--plot 'page.pdf'"},
        Refusal{{"sun", "--dut1", "fast"}, "--dut1 'fast'"},
        Refusal{{"sun", "2024-06-02T08:00Z", "--dut1", "1.5"}, "--dut1 '1.5'"},
        Refusal{{"sun", "--format", "xml"}, "--format 'xml'"},
        Refusal{{"--stars", "sun", "2024-06-02T08:00Z"}, "--stars"},
        Refusal{{"--stars", "yesterday"}, "TIME 'yesterday'"},
        Refusal{{"--times", "2024-06-21"}, "--dr"},
        Refusal{{"--times", "2024-13-01", "--dr", "41N", "70W"}, "--times '2024-13-01'"},
        Refusal{{"--times", "2101-01-01", "--dr", "41N", "70W"}, "span"},
        Refusal{{"--times", "2024-06-21", "--dr", "95N", "70W"}, "--dr '95N'"},
        Refusal{{"--times", "2024-06-21", "--dr", "41N", "70W", "--zone", "+15"}, "--zone '+15'"},
        Refusal{{"--times", "2024-06-21", "--dr", "41N", "70W", "--zone", "5"}, "--zone '5'"},
        Refusal{{"--times", "2024-06-21", "--dr", "41N", "70W", "--zone", "+05:75"},
                "--zone '+05:75'"},
        Refusal{{"--times", "2024-06-21", "--dr", "41N", "70W", "--course", "090"},
                "--course '090'"},
        Refusal{{"--times", "2024-06-21", "--dr", "41N", "70W", "--course", "090", "--speed", "12"},
                "--dr-time"},
        Refusal{{"--times", "2024-06-21", "--dr", "41N", "70W", "--day", "2024-06-21"}, "--day"},
        Refusal{{"--day", "2024-06-21", "--zone", "-05:00"}, "--zone"},
        Refusal{{"sun", "--dr", "41N", "70W"}, "--dr"},
        Refusal{{"--day", "2024-06-02", "--days", "0"}, "--days '0'"},
        Refusal{{"--day", "2024-06-02", "--days", "367"}, "--days '367'"},
        Refusal{{"--day", "2024-06-02", "--days", "2.5"}, "--days '2.5'"},
        Refusal{{"--days", "3"}, "--days '3'"},
        // The example fits the option the days go with.
        Refusal{{"--day", "2024-06-02", "--days", "0"}, "e.g. --day 2024-06-02 --days 3"},
        Refusal{{"--times", "2024-06-21", "--dr", "41N", "70W", "--days", "0"},
                "e.g. --times 2024-06-21 --days 3 --dr 41:30N 70:42W"},
        Refusal{{"--day", "2100-12-30", "--days", "3"}, "span"},
        Refusal{{"--day", "2024-06-02", "--days", "4", "--plot", "run.png"}, "only a .pdf"},

        // An empty TIME or DATE is no default: a script's unset variable.
        Refusal{{"sun", ""}, "TIME '': empty"}, Refusal{{"--stars", ""}, "TIME '': empty"},
        Refusal{{"--day", ""}, "--day ''"},
        Refusal{{"sun", "2024-06-02T08:00+02:60"}, "outside -14:00..+14:00"},
        Refusal{{"sun", "2024-06-02T08:00+02:00", "--zd", "+5"},
                "carries the offset +02:00, where --zd '+5' keeps the zone -05:00"},
        Refusal{{"--day", "2024-06-02", "--zd", "+5"}, "--zd '+5'"}));

TEST(AlmanacCommand, TimesAsKeptOnBoard) {
  // 03:24 in zone +5 on a watch 3 s fast is 08:23:57 UT; the Rigil Kent. of
  // the almanac's star list is Rigil Kentaurus.
  const nlohmann::json kept =
      json_of({"Rigil Kent.", "2024-06-02 03:24", "--zd", "+5", "--watch-error", "3"});
  EXPECT_EQ(kept["body"], "Rigil Kentaurus");
  EXPECT_EQ(kept["time"], "2024-06-02T08:23:57Z");
  EXPECT_EQ(kept["gha"], json_of({"38", "2024-06-02T08:23:57Z"})["gha"]);
  EXPECT_EQ(json_of({"sun", "2024-06-02T08:23:57.123456Z"})["time"], "2024-06-02T08:23:57Z");
}

}  // namespace
}  // namespace karvelo::cli
