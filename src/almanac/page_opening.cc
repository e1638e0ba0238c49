#include "almanac/page_opening.h"

#include <algorithm>

namespace karvelo::almanac {

std::vector<PageOpening> page_openings(const std::vector<DailyPage>& pages) {
  std::vector<PageOpening> out;
  for (std::size_t first = 0; first < pages.size(); first += kDaysPerOpening) {
    PageOpening o;
    o.first = first;
    o.count = std::min(kDaysPerOpening, pages.size() - first);
    for (std::size_t p = 0; p < 4; ++p) {
      PlanetDay foot = pages[o.middle()].planets[p];
      // Each day's figure is its own mean from 0 h to 24 h, so their mean is
      // the opening's.
      double v = 0, d = 0;
      for (std::size_t i = first; i < first + o.count; ++i) {
        v += pages[i].planets[p].v;
        d += pages[i].planets[p].d;
      }
      foot.v = v / static_cast<double>(o.count);
      foot.d = d / static_cast<double>(o.count);
      o.planets[p] = foot;
    }
    out.push_back(o);
  }
  return out;
}

}  // namespace karvelo::almanac
