// The tests' own reckonings on the sphere, written from the textbook
// formulas and independent of the program's: a position, the altitude of a
// body by the cosine formula, plane sailing and the great-circle distance.
#ifndef KARVELO_TESTS_RECKONING_H_
#define KARVELO_TESTS_RECKONING_H_

#include <algorithm>
#include <cmath>

namespace karvelo::testing {

inline constexpr double kRadian = 3.14159265358979323846 / 180;

struct LatLon {
  double lat = 0, lon = 0;  // degrees, north and east positive
};

// The altitude of a body at (gha, dec) from `p`, degrees.
inline double altitude_at(LatLon p, double gha, double dec) {
  const double lha = (gha + p.lon) * kRadian;
  return std::asin(std::sin(p.lat * kRadian) * std::sin(dec * kRadian) +
                   std::cos(p.lat * kRadian) * std::cos(dec * kRadian) * std::cos(lha)) /
         kRadian;
}

// Plane sailing, short runs: `nm` nautical miles on `course` from `p`.
inline LatLon sailed(LatLon p, double course, double nm) {
  const double lat = p.lat + nm * std::cos(course * kRadian) / 60;
  const double mid = (p.lat + lat) / 2;
  return {lat, p.lon + nm * std::sin(course * kRadian) / (60 * std::cos(mid * kRadian))};
}

// The great-circle distance from `a` to `b`, nautical miles.
inline double miles_between(LatLon a, LatLon b) {
  const double c =
      std::sin(a.lat * kRadian) * std::sin(b.lat * kRadian) +
      std::cos(a.lat * kRadian) * std::cos(b.lat * kRadian) * std::cos((b.lon - a.lon) * kRadian);
  return std::acos(std::min(1.0, c)) / kRadian * 60;
}

}  // namespace karvelo::testing

#endif  // KARVELO_TESTS_RECKONING_H_
