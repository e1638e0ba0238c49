// The almanac against a second, independent ephemeris: JPL DE405 through
// casacore's measures, at 300 random moments 1960 to 2059 (the span of
// Debian's DE405 table), written to tests/data/almanac_de405.csv by
// scripts/make-almanac-reference. Each body is held to a bar of its own, a
// little above the largest difference measured for it, so that a lost
// correction of a hundredth of a minute (the Moon's light time moves its
// GHA by 0.011') fails; the largest differences of each body are printed.
// GHA is held to its bar as an arc on the sky (its error times cos Dec):
// near the pole the two ephemerides' precession models, a few milliseconds
// of arc apart, part Polaris's GHA by a tenth of a minute that is under
// 0.002' on the sky; every other GHA is also held to 0.1' as it stands.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/ephemeris.h"
#include "almanac/stars.h"

namespace karvelo::almanac {
namespace {

constexpr double kGhaBar = 0.1;  // minutes of arc

// The bars, minutes of arc: the GHA as an arc on the sky, and the Dec.
struct Bar {
  double sky, dec;
};

// Measured (GHA cos Dec, Dec) in brackets. The Moon's ELP 2000-82B and
// Rigil Kentaurus's fast proper motion and parallax part most.
Bar bar_of(const std::string& body) {
  static const std::map<std::string, Bar> bars = {
      {"aries", {0.004, 0.0001}},   // (0.0026, 0)
      {"sun", {0.002, 0.003}},      // (0.0008, 0.0016)
      {"moon", {0.018, 0.010}},     // (0.0123, 0.0067)
      {"venus", {0.003, 0.004}},    // (0.0015, 0.0023)
      {"mars", {0.004, 0.005}},     // (0.0024, 0.0029)
      {"jupiter", {0.006, 0.005}},  // (0.0038, 0.0028)
      {"saturn", {0.009, 0.004}},   // (0.0063, 0.0020)
      {"star38", {0.025, 0.015}},   // Rigil Kentaurus (0.0170, 0.0108)
      {"star18", {0.010, 0.006}},   // Sirius (0.0070, 0.0042)
  };
  const auto it = bars.find(body);
  if (it != bars.end()) return it->second;
  return {0.005, 0.003};  // the other stars (at most 0.0032, 0.0021)
}

struct Row {
  std::string body, time;
  double gha = 0, dec = 0;
};

std::vector<Row> read_reference() {
  std::ifstream in(KARVELO_ALMANAC_REFERENCE);
  std::vector<Row> rows;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::stringstream fields(line);
    Row r;
    std::string gha, dec;
    std::getline(fields, r.body, ',');
    std::getline(fields, r.time, ',');
    std::getline(fields, gha, ',');
    std::getline(fields, dec, ',');
    r.gha = std::stod(gha);
    r.dec = std::stod(dec);
    rows.push_back(r);
  }
  return rows;
}

Body body_of(const std::string& name) {
  if (name.rfind("star", 0) == 0)
    return {BodyClass::star, Planet::venus, std::stoi(name.substr(4))};
  return *find_body(name).body;
}

// Minutes of arc between two hour angles, the short way round.
double gha_error(double a, double b) {
  return std::fabs(std::remainder(a - b, 360.0)) * 60;
}

struct Worst {
  double gha = 0, sky = 0, dec = 0;
  std::string where;
  int count = 0;
};

TEST(AlmanacReference, EveryBodyWithinItsOwnBarOfDe405) {
  const std::vector<Row> rows = read_reference();
  ASSERT_GE(rows.size(), 300u * 8);
  std::map<std::string, Worst> worst;
  for (const Row& r : rows) {
    const TimeParse t = parse_time(r.time);
    ASSERT_EQ(t.error, "") << r.time;
    // The reference takes UT1 = UTC at every moment (its script says so),
    // where past the leap-second table the program takes the model's.
    const Position p = body_position(body_of(r.body), moment_from_utc(t.utc, 0.0));
    Worst& w = worst[r.body];
    ++w.count;
    const double gha = gha_error(p.gha, r.gha), dec = std::fabs(p.dec - r.dec) * 60;
    const double sky = gha * std::cos(r.dec * M_PI / 180);
    if (sky > w.sky || dec > w.dec) w.where = r.time;
    w.gha = std::max(w.gha, gha);
    w.sky = std::max(w.sky, sky);
    w.dec = std::max(w.dec, dec);
  }
  std::cout << "largest differences from DE405, minutes of arc:\n"
            << "  body          moments  GHA    GHA cos Dec  Dec  (worst at)\n";
  for (const auto& [body, w] : worst) {
    std::string name = body;
    if (body.rfind("star", 0) == 0) name = star_by_number(std::stoi(body.substr(4)))->name;
    std::cout << "  " << std::left << std::setw(16) << name << std::right << std::setw(4) << w.count
              << std::fixed << std::setprecision(4) << std::setw(8) << w.gha << std::setw(8)
              << w.sky << std::setw(8) << w.dec << "  " << w.where << '\n';
    const Bar bar = bar_of(body);
    EXPECT_LT(w.sky, bar.sky) << name;
    EXPECT_LT(w.dec, bar.dec) << name;
    if (body != "star0") {
      EXPECT_LT(w.gha, kGhaBar) << name;
    }
  }
}

}  // namespace
}  // namespace karvelo::almanac
