// `karvelo ho` from the command line: its views against the library's
// values, a worked sight of each body class against figures worked by hand
// from the almanac's formulas, and every bad argument refused with one line
// naming it and nothing on standard output.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/time.h"
#include "altitude/body_sight.h"
#include "cli_run.h"
#include "drawing_files.h"

namespace karvelo::cli {
namespace {

using karvelo::testing::CliRun;
using karvelo::testing::lines_of;

constexpr double kHundredthMinute = 0.01 / 60;
const char kMoment[] = "2024-06-02T08:24:03Z";

CliRun run(const std::vector<std::string>& args) {
  return karvelo::testing::run(karvelo::testing::with({"ho"}, args));
}

nlohmann::json json_of(const std::vector<std::string>& args) {
  const CliRun r = run(karvelo::testing::with(args, {"--format", "json"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  return nlohmann::json::parse(r.out);
}

TEST(HoCommand, JsonIsTheLibrarysSightStepByStep) {
  const nlohmann::json j = json_of({"--body", "sun", "--hs", "45:12.3", "--ie", "-1.2", "--eye",
                                    "3m", "--time", kMoment, "--temp", "25", "--pressure", "1020"});
  BodySightRequest q;
  q.body = *almanac::find_body("sun").body;
  q.moment = almanac::moment_from_utc(almanac::parse_time(kMoment).utc);
  q.altitude.hs = 45 + 12.3 / 60;
  q.altitude.index_error = -1.2;
  q.altitude.eye_height_m = 3;
  q.altitude.temperature_c = 25;
  q.altitude.pressure_hpa = 1020;
  const BodySightResult want = correct_body_sight(q);
  ASSERT_TRUE(want.ok());
  const AltitudeSteps& s = want.altitude.steps;
  EXPECT_EQ(j["body"], "Sun");
  EXPECT_EQ(j["limb"], "lower");
  EXPECT_EQ(j["time"], kMoment);
  EXPECT_DOUBLE_EQ(j["hs"].get<double>(), s.hs);
  EXPECT_DOUBLE_EQ(j["ic"].get<double>(), s.ic);
  EXPECT_DOUBLE_EQ(j["dip"].get<double>(), *s.dip);
  EXPECT_DOUBLE_EQ(j["ha"].get<double>(), s.ha);
  EXPECT_DOUBLE_EQ(j["refraction"].get<double>(), s.refraction);
  EXPECT_DOUBLE_EQ(j["refraction_factor"].get<double>(), *s.refraction_factor);
  EXPECT_DOUBLE_EQ(j["sd"].get<double>(), *s.sd);
  EXPECT_DOUBLE_EQ(j["parallax"].get<double>(), *s.parallax);
  EXPECT_DOUBLE_EQ(j["total"].get<double>(), s.total);
  EXPECT_DOUBLE_EQ(j["ho"].get<double>(), s.ho);
  // Applied with their signs: +IC (the index error was off the arc), dip
  // and refraction negative, the lower limb's SD positive.
  EXPECT_NEAR(j["ic"].get<double>() * 60, 1.2, 1e-12);
  EXPECT_LT(j["dip"].get<double>(), 0);
  EXPECT_LT(j["refraction"].get<double>(), 0);
  EXPECT_GT(j["sd"].get<double>(), 0);
  EXPECT_EQ(j["ic_text"], "+1.2'");
  EXPECT_EQ(j["dip_text"], "-3.0'");
  EXPECT_EQ(j["ho_text"], "45\u00B025.4'");
}

// The keys present for each body class: a correction that does not apply is
// left out.
struct Keys {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

class HoKeys : public ::testing::TestWithParam<Keys> {};

TEST_P(HoKeys, OnlyTheCorrectionsThatApply) {
  const nlohmann::json j = json_of(GetParam().args);
  for (const std::string& key : GetParam().present)
    EXPECT_TRUE(j.contains(key)) << key;
  for (const std::string& key : GetParam().absent)
    EXPECT_FALSE(j.contains(key)) << key;
}

INSTANTIATE_TEST_SUITE_P(
    BodyClasses, HoKeys,
    ::testing::Values(
        Keys{"star",
             {"--body", "vega", "--hs", "20"},
             {"body", "hs", "ic", "dip", "ha", "refraction", "total", "ho"},
             {"sd", "parallax", "additional", "limb", "time", "refraction_factor"}},
        Keys{"sun",
             {"--body", "sun", "--hs", "20", "--time", kMoment},
             {"sd", "parallax", "limb", "time"},
             {"additional", "sd_augmentation"}},
        Keys{"moon",
             {"--body", "moon", "--hs", "20", "--time", kMoment},
             {"sd", "sd_augmentation", "parallax"},
             {"additional"}},
        Keys{"moon_centre",
             {"--body", "moon", "--hs", "20", "--limb", "center", "--time", kMoment},
             {"parallax"},
             {"sd", "additional"}},
        Keys{"mars",
             {"--body", "mars", "--hs", "20", "--time", kMoment},
             {"additional"},
             {"sd", "parallax", "limb"}},
        Keys{"jupiter", {"--body", "jupiter", "--hs", "20"}, {"ho"}, {"additional", "parallax"}},
        Keys{"artificial_horizon",
             {"--body", "vega", "--hs", "100", "--artificial-horizon", "--eye", "3m"},
             {"ha", "artificial_horizon"},
             {"dip", "eye_m"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Worked by hand from the almanac's formulas, each step in minutes:
//   dip = -1.76' sqrt(h), Ha = Hs + IC + dip,
//   R = -0.0167 deg / tan(Ha + 7.32 / (Ha + 4.32)) x 0.28 P / (T + 273),
//   SD (Moon x (1 + sin HP sin H)), PA = HP cos H, H the centre's
//   altitude after refraction.
// SD and HP are the almanac's for 2024-06-02 08:24:03 UTC: the Sun's SD
// 15.769', HP 0.146'; the Moon's SD 16.23', HP 59.6'; Mars's HP 0.16'.
struct Worked {
  const char* name;
  std::vector<std::string> args;
  double ho;  // degrees
};

class HoWorked : public ::testing::TestWithParam<Worked> {};

TEST_P(HoWorked, MatchesTheHandWorkedHo) {
  const nlohmann::json j = json_of(GetParam().args);
  EXPECT_NEAR(j["ho"].get<double>(), GetParam().ho, kHundredthMinute);
}

INSTANTIATE_TEST_SUITE_P(
    Sights, HoWorked,
    ::testing::Values(
        // Hs 45°12.3', IC +1.2', dip -3.048', Ha 45°10.451', R -0.991',
        // SD +15.769', PA +0.101': total +14.880', Ho 45°25.332'.
        Worked{
            "sun_lower_limb",
            {"--body", "sun", "--hs", "45:12.3", "--ie", "-1.2", "--eye", "3m", "--time", kMoment},
            45.422193},
        // Hs 30°, eye 10 ft = 3.048 m: dip -3.073', Ha 29°56.927';
        // f = 0.28 x 1020 / 303 = 0.9426, R -1.625'; upper limb SD
        // -16.371' (augmented), PA +51.769': Ho 30°30.700'.
        Worked{"moon_upper_limb_warm_air",
               {"--body", "moon", "--hs", "30", "--limb", "upper", "--eye", "10ft", "--temp", "30",
                "--pressure", "1020", "--time", kMoment},
               30.511673},
        // Hs 25°30', IC -0.5', dip -3.520', Ha 25°25.980', R -2.084',
        // additional +0.071': Ho 25°23.967'.
        Worked{"mars",
               {"--body", "mars", "--hs", "25:30", "--ie", "0.5", "--eye", "4m", "--time", kMoment},
               25.399458},
        // Hs 20°, IC -0.8', dip -3.935', Ha 19°55.265', R -2.720':
        // Ho 19°52.545'.
        Worked{"star", {"--body", "vega", "--hs", "20", "--ie", "0.8", "--eye", "5m"}, 19.875742}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A Moon sight as a navigator writes it down: the watch kept on zone time
// (ZD +5, the watch 17 s fast), the index correction, the weather in F and
// inches of mercury; and as the same sight entered in UTC, with the index
// error, C and hPa. The two are one sight and give one Ho.
TEST(HoCommand, AMoonSightAsKeptAndAsInUtcGiveOneHo) {
  const std::vector<std::string> sight = {"--body", "moon", "--hs", "35:12.4", "--eye", "12ft"};
  const nlohmann::json kept = json_of(karvelo::testing::with(
      sight, {"--time", "2024-06-02 03:25:17", "--zd", "+5", "--watch-error", "+17", "--ic", "+1.2",
              "--temp", "50F", "--pressure", "29.92inHg"}));
  const nlohmann::json utc =
      json_of(karvelo::testing::with(sight, {"--time", "2024-06-02T08:25:00Z", "--ie", "-1.2",
                                             "--temp", "10", "--pressure", "1013.2074"}));
  EXPECT_EQ(kept["time"], "2024-06-02T08:25:00Z");
  EXPECT_EQ(kept["time"], utc["time"]);
  EXPECT_EQ(kept["ie_minutes"], -1.2);
  EXPECT_NEAR(kept["temp_c"].get<double>(), 10, 1e-12);
  EXPECT_NEAR(kept["pressure_hpa"].get<double>(), 1013.2074, 1e-3);
  EXPECT_NEAR(kept["ho"].get<double>(), utc["ho"].get<double>(), 1e-7);
  EXPECT_EQ(kept["ho_text"], utc["ho_text"]);
  for (const char* key : {"sd", "sd_augmentation", "parallax"})
    EXPECT_NEAR(kept[key].get<double>(), utc[key].get<double>(), 1e-9) << key;
  // A zone west of Greenwich is behind UT: the same sight in ZD -5 is ten
  // hours on, and its Moon another.
  const nlohmann::json east = json_of(karvelo::testing::with(
      sight, {"--time", "2024-06-02 13:25:00", "--zd", "-5", "--ic", "+1.2"}));
  EXPECT_EQ(east["time"], "2024-06-02T08:25:00Z");
}

TEST(HoCommand, TextIsTheSightFormOneStepALine) {
  const CliRun r =
      run({"--body", "sun", "--hs", "45:12.3", "--ie", "-1.2", "--eye", "3m", "--time", kMoment});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines_of(r.out), (std::vector<std::string>{
                                 "Sun lower limb  2024-06-02T08:24:03Z",
                                 "Hs          45\u00B012.3'",
                                 "IC             +1.2'",
                                 "Dip            -3.0'   height of eye 3.0 m",
                                 "Ha          45\u00B010.5'",
                                 "R              -1.0'",
                                 "SD            +15.8'",
                                 "Parallax       +0.1'",
                                 "Total         +14.9'   Ho - Ha",
                                 "Ho          45\u00B025.3'",
                             }));
  // The JSON carries the same lines.
  const nlohmann::json j = json_of(
      {"--body", "sun", "--hs", "45:12.3", "--ie", "-1.2", "--eye", "3m", "--time", kMoment});
  EXPECT_EQ(j["lines"].get<std::vector<std::string>>(), lines_of(r.out));
}

TEST(HoCommand, CsvHoldsTheJsonsNumbers) {
  const std::vector<std::string> args = {"--body", "moon", "--hs", "30", "--time", kMoment};
  const CliRun csv = run(karvelo::testing::with(args, {"--format", "csv"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const nlohmann::json j = json_of(args);
  std::istringstream in(csv.out);
  std::string header, row;
  std::getline(in, header);
  std::getline(in, row);
  std::vector<std::string> names, cells;
  for (std::stringstream s(header.substr(0, header.size() - 1)); s.good();)
    std::getline(s, names.emplace_back(), ',');
  for (std::stringstream s(row.substr(0, row.size() - 1)); s.good();)
    std::getline(s, cells.emplace_back(), ',');
  ASSERT_EQ(names.size(), cells.size());
  for (const char* key : {"hs", "ic", "dip", "ha", "refraction", "sd", "parallax", "total", "ho"}) {
    const auto at = std::find(names.begin(), names.end(), key) - names.begin();
    ASSERT_LT(static_cast<std::size_t>(at), names.size()) << key;
    EXPECT_EQ(std::stod(cells[at]), j[key].get<double>()) << key;
  }
}

struct Refusal {
  std::vector<std::string> args;
  std::string names;  // what the message must say
};

class HoRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(HoRefuses, OneLineNamingTheArgumentAndNoOutput) {
  const CliRun r = run(GetParam().args);
  EXPECT_TRUE(karvelo::testing::refused(r, GetParam().names));
  EXPECT_EQ(r.err.find("karvelo ho: "), 0u) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, HoRefuses,
    ::testing::Values(
        Refusal{{"--body", "sun", "--hs", "30"}, "--time: missing"},
        Refusal{{"--body", "moon", "--hs", "30"}, "Moon's corrections need the moment"},
        Refusal{{"--body", "venus", "--hs", "30"}, "--time: missing"},
        Refusal{{"--body", "mars", "--hs", "30"}, "--time: missing"},
        Refusal{{"--body", "vegas", "--hs", "30"}, "--body 'vegas': not a navigational body"},
        Refusal{{"--body", "aries", "--hs", "30"}, "--body 'aries'"},
        Refusal{{"--body", "vega", "--hs", "30:60"}, "--hs '30:60'"},
        Refusal{{"--body", "vega", "--hs", "abc"}, "--hs 'abc'"},
        Refusal{{"--body", "vega", "--hs", "95"}, "--hs '95': above 90 degrees"},
        Refusal{{"--body", "vega", "--hs", "181", "--artificial-horizon"}, "--hs '181'"},
        Refusal{{"--body", "vega", "--hs", "-5"}, "--hs '-5': the apparent altitude is below -1"},
        Refusal{{"--body", "vega", "--hs", "0", "--ie", "59", "--eye", "3m"},
                "--hs '0': the apparent altitude is below -1"},
        Refusal{{"--body", "vega", "--hs", "30", "--eye", "3"},
                "--eye '3': the height of eye "
                "needs a unit"},
        Refusal{{"--body", "vega", "--hs", "30", "--eye", "-3m"}, "--eye '-3m'"},
        Refusal{{"--body", "vega", "--hs", "30", "--eye", "3 yards"}, "--eye '3 yards'"},
        Refusal{{"--body", "vega", "--hs", "30", "--ie", "60"}, "--ie '60'"},
        Refusal{{"--body", "vega", "--hs", "30", "--ie", "x"}, "--ie 'x'"},
        Refusal{{"--body", "vega", "--hs", "30", "--limb", "left"}, "--limb 'left'"},
        Refusal{{"--body", "vega", "--hs", "30", "--temp", "-300"}, "--temp '-300'"},
        Refusal{{"--body", "vega", "--hs", "30", "--pressure", "0"}, "--pressure '0'"},
        Refusal{{"--body", "sun", "--hs", "30", "--time", "1850-06-01T12:00Z"},
                "--time '1850-06-01T12:00Z'"},
        Refusal{{"--body", "vega", "--hs", "30", "--format", "xml"}, "--format 'xml'"},
        // Past the zenith, however the reading got there.
        Refusal{{"--body", "sun", "--hs", "90", "--time", kMoment},
                "--hs '90': the observed "
                "altitude would pass 90"},
        Refusal{{"--body", "vega", "--hs", "89:59", "--ic", "+5"}, "--hs '89:59'"},
        // Weather outside the refraction formula's range, and its units.
        Refusal{{"--body", "vega", "--hs", "30", "--pressure", "1e300"}, "--pressure '1e300'"},
        Refusal{{"--body", "vega", "--hs", "30", "--pressure", "1200"},
                "--pressure '1200': out of range; the pressure lies within 800 to 1100 hPa"},
        Refusal{{"--body", "vega", "--hs", "30", "--pressure", "29.92"}, "--pressure '29.92'"},
        Refusal{{"--body", "vega", "--hs", "30", "--temp", "-272.9"},
                "--temp '-272.9': out of range; the temperature lies within -50 to 50 C"},
        Refusal{{"--body", "vega", "--hs", "30", "--temp", "150F"}, "--temp '150F'"},
        Refusal{{"--body", "vega", "--hs", "30", "--temp", "10K"}, "--temp '10K'"},
        // Numbers that are not finite, at their own argument.
        Refusal{{"--body", "vega", "--hs", "30", "--eye", "nanm"}, "--eye 'nanm'"},
        Refusal{{"--body", "vega", "--hs", "30", "--eye", "infm"}, "--eye 'infm'"},
        Refusal{{"--body", "vega", "--hs", "30", "--eye", "99999999999999999999m"},
                "--eye '99999999999999999999m'"},
        Refusal{{"--body", "vega", "--hs", "30", "--temp", "nan"}, "--temp 'nan'"},
        // The index correction is the index error's other sign: one of them.
        Refusal{{"--body", "vega", "--hs", "30", "--ie", "1", "--ic", "-1"},
                "--ic '-1': given with --ie"},
        Refusal{{"--body", "vega", "--hs", "30", "--ic", "61"}, "--ic '61'"},
        // Times as kept: a zone description is no ISO offset.
        Refusal{{"--body", "sun", "--hs", "30", "--time", "2024-06-02T03:24+01:00", "--zd", "+5"},
                "--time '2024-06-02T03:24+01:00': carries the offset +01:00, where --zd '+5'"},
        Refusal{{"--body", "sun", "--hs", "30", "--time", "2024-06-02 03:24", "--zd", "+15"},
                "--zd '+15': out of range"},
        Refusal{{"--body", "sun", "--hs", "30", "--time", "2024-06-02 03:24", "--zd", "5:60"},
                "--zd '5:60'"},
        Refusal{{"--body", "sun", "--hs", "30", "--time", "2024-06-02 03:24", "--zd", "5h"},
                "--zd '5h': not a zone description"},
        Refusal{{"--body", "sun", "--hs", "30", "--time", kMoment, "--watch-error", "nan"},
                "--watch-error 'nan'"},
        Refusal{{"--body", "sun", "--hs", "30", "--time", kMoment, "--watch-error", "4000"},
                "--watch-error '4000': out of range"},
        Refusal{{"--body", "sun", "--hs", "30", "--time", ""}, "--time '': empty"},
        Refusal{{"--hs", "30"}, "--body"}));

}  // namespace
}  // namespace karvelo::cli
