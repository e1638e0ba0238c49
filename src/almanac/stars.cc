#include "almanac/stars.h"

namespace karvelo::almanac {
namespace {

// number, name, bayer, ra, dec, pm ra cos dec, pm dec, parallax, radial
// velocity, V: generated from data/navstars.csv.
constexpr CatalogueStar kStars[] = {
#include "navstars_table.inc"
};

}  // namespace

std::span<const CatalogueStar> navigational_stars() {
  return kStars;
}

const CatalogueStar* star_by_number(int number) {
  for (const CatalogueStar& s : kStars) {
    if (s.number == number) return &s;
  }
  return nullptr;
}

}  // namespace karvelo::almanac
