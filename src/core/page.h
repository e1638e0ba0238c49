// Menu items 1 and 2 as computations: a whole HO-229 table page, and the
// single sight, each from its own inputs to a result that holds every value
// its screen shows. Nothing here prints or reads the worksheet.
#ifndef KARVELO_CORE_PAGE_H_
#define KARVELO_CORE_PAGE_H_

#include <array>
#include <optional>
#include <string>

#include "core/solver.h"

namespace karvelo {

// A latitude or declination of exactly 0 or 90 as the page and the single
// sight use it: 1.6666666851961054e-05 and 89.999984741210938 degrees.
double clamp_pole(double angle);

// The two members of an LHA pair: the meridian angle (at most 180) and its
// complement to 360; a table page serves both.
struct LhaPair {
  double low = 0;
  double high = 0;
};

// A page: the latitude's magnitude and the LHA as entered (the solves keep
// the latitude clear of the poles with clamp_pole), same or contrary name,
// whether both are rounded to whole degrees first, and what the solves
// need besides.
struct PageRequest {
  double lat = 0;
  double lha = 0;
  bool contrary = false;
  bool round = false;
  double dec_min = 0;              // for the entries' DSD correction only
  ZnRule zn_rule = ZnRule::north;  // for the entries' Zn only
};

// The header line's values and what the solves start from.
struct PageHeader {
  double lat = 0;  // shown without sign: as entered, rounded on request
  // The latitude's magnitude the solves use: lat, kept clear of the poles.
  double site_lat = 0;
  LhaPair pair;
  bool contrary = false;
  double lha = 0;      // the LHA as used (rounded on request)
  double t_angle = 0;  // the meridian angle of the first rows
};

// One declination of the page. A skipped row was solved but lies below the
// horizon on a same-name page, and is not printed.
struct PageRow {
  double dec = 0;  // the whole declination, 0 to 90 (solved with clamp_pole)
  TableEntry entry;
  bool skipped = false;
  // The page the row belongs to: same name below a crossing (or on a
  // same-name page), and the meridian angle it was solved for.
  bool same_name = true;
  double t_angle = 0;
  // err30: |interp_mid - hc_mid| in minutes, the error of a straight-line
  // interpolation at 30' of declination; err30_shown when it reaches the
  // horizon band (0.05'), and the page prints it with cor30.
  double err30 = 0;
  bool err30_shown = false;
  // d as the printed volumes print it (see book_d), degrees: from the next
  // row's Hc while the next row belongs to the same latitude and meridian
  // angle; from entry.hc_next for the last row before the crossing (the
  // altitude carried on below the horizon) and for declination 90.
  double d_book = 0;
};

// Where a contrary-name page turns to same name: before the row `row`,
// whose declination is solved again for the new latitude and meridian angle.
struct PageCrossing {
  int row = 0;
  double lat = 0;      // positive from here on
  double t_angle = 0;  // 180 - the page's meridian angle
};

inline constexpr int kPageRows = 91;  // declinations 0 to 90

struct PageResult {
  PageHeader header;
  std::array<PageRow, kPageRows> rows;  // row i for declination i
  std::optional<PageCrossing> crossing;
};

// Given: the request. Returned: the header and all 91 rows, each row's
// entry from the solve that is printed (after the crossing, the second),
// its page (same_name, t_angle), its err30 and its d_book.
PageResult compute_page(const PageRequest& request);

// An altitude as the page's Hc cell shows it: in whole tenths of a minute,
// the minutes of |hc| rounded half up and the sign of hc kept (a value just
// below zero shows as "-  0 00.0" and counts 0).
// Given: hc in degrees. Returned: tenths of a minute, a whole number.
long double printed_hc_tenths(double hc);

// The printed tables' d: the printed Hc at the next declination less the
// printed Hc at this one, each rounded as the Hc cell rounds it, so that d
// is the difference of the two cells a navigator reads.
// Given: the two altitudes in degrees. Returned: degrees, a whole number
//   of tenths of a minute (up to the last bit), positive where the altitude
//   grows with the declination.
double book_d(double hc, double hc_next);

// A single sight: the latitude and declination magnitudes as entered (the
// solve clamps them with clamp_pole), their names as typed, the LHA and the
// declination minutes.
struct SightRequest {
  double lat = 0;
  std::string lat_name;
  double dec = 0;
  std::string dec_name;
  double lha = 0;
  double dec_min = 0;
};

struct SightResult {
  SightRequest request;
  bool contrary = false;  // the two names differ as texts
  double t_angle = 0;
  std::string t_side;  // "E" for an LHA above 180, else "W"
  TableEntry entry;
  double zn = 0;  // the true azimuth the screen shows
};

SightResult compute_sight(const SightRequest& request);

}  // namespace karvelo

#endif  // KARVELO_CORE_PAGE_H_
