// The almanac against a second, independent ephemeris: JPL DE405 through
// casacore's measures, at 300 random moments 1960 to 2059 (the span of
// Debian's DE405 table), written to tests/data/almanac_de405.csv by
// scripts/make-almanac-reference. Every body's GHA and Dec within 0.1'; the
// largest errors of each body are printed. GHA is held to the bar as an arc
// on the sky (its error times cos Dec): near the pole the two ephemerides'
// precession models, a few milliseconds of arc apart, part Polaris's GHA
// by a tenth of a minute that is under 0.002' on the sky.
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

constexpr double kBar = 0.1;  // minutes of arc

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

TEST(AlmanacReference, EveryBodyWithinATenthOfAMinuteOfDe405) {
  const std::vector<Row> rows = read_reference();
  ASSERT_GE(rows.size(), 300u * 8);
  std::map<std::string, Worst> worst;
  for (const Row& r : rows) {
    const TimeParse t = parse_time(r.time);
    ASSERT_EQ(t.error, "") << r.time;
    const Position p = body_position(body_of(r.body), moment_from_utc(t.utc));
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
    EXPECT_LT(w.sky, kBar) << name;
    EXPECT_LT(w.dec, kBar) << name;
    if (body != "star0") {
      EXPECT_LT(w.gha, kBar) << name;
    }
  }
}

}  // namespace
}  // namespace karvelo::almanac
