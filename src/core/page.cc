#include "core/page.h"

#include <cmath>

#include "core/extended.h"
#include "core/numbers.h"

namespace karvelo {
namespace {

// A latitude or declination of exactly 0 or 90 is used as these
// single-precision values (0.001' and 89.99998 degrees), keeping the
// solver's formulas clear of their poles.
constexpr double kAngleZero = 1.6666666851961054e-05;
constexpr double kAngleNinety = 89.999984741210938;

// Folds an LHA into its pair: above 180 it is the high member.
LhaPair fold_lha(double lha) {
  if (lha > 180) return {360 - lha, lha};
  return {lha, 360 - lha};
}

double round_whole(double x) {
  return stored(round_half_up(x, 1));
}

PageHeader page_header(const PageRequest& request) {
  PageHeader h;
  h.lat = request.lat;
  h.lha = request.lha;
  h.pair = fold_lha(request.lha);
  h.t_angle = h.pair.low;
  h.contrary = request.contrary;
  if (request.round) {
    h.lat = round_whole(h.lat);
    h.t_angle = round_whole(h.t_angle);
    h.lha = round_whole(h.lha);
    h.pair = {round_whole(h.pair.low), round_whole(h.pair.high)};
  }
  return h;
}

// The latitude the page is solved at: the pole stand-ins for an entered 0
// or 90, applied before the rounding; a latitude rounded onto 90 is kept
// clear of the pole as well, while one rounded onto 0 stays 0 (its rows
// below the horizon then print their true Hc).
double site_latitude(const PageRequest& request, double shown) {
  if (!request.round) return clamp_pole(shown);
  return shown == 90 ? kAngleNinety : shown;
}

}  // namespace

double clamp_pole(double angle) {
  if (angle == 0) return kAngleZero;
  if (angle == 90) return kAngleNinety;
  return angle;
}

// The declinations run 0 to 90; each is solved and tested against the
// horizon. A contrary-name page that reaches the horizon turns to same name
// (the meridian angle becomes 180 - t, the latitude positive) and solves the
// same declination again; after that the latitude is positive, so a page
// turns at most once.
PageResult compute_page(const PageRequest& request) {
  PageResult page;
  page.header = page_header(request);
  page.header.site_lat = site_latitude(request, page.header.lat);
  const PageHeader& h = page.header;
  SolveInput site{h.contrary ? -h.site_lat : h.site_lat,
                  0,
                  h.t_angle,
                  request.dec_min,
                  h.contrary,
                  request.zn_rule};
  PageSolver solver(site);
  for (int d = 0; d < kPageRows; ++d) {
    PageRow& row = page.rows[d];
    row.dec = d;
    const double dec = clamp_pole(d);
    row.entry = solver.solve(dec);
    HorizonCase horizon = classify_horizon(row.entry.hc, site.lat);
    if (horizon == HorizonCase::crossing) {
      site.t_angle = 180 - site.t_angle;
      site.lat = -site.lat;
      site.contrary = false;
      site.zn_rule = ZnRule::north;
      page.crossing = PageCrossing{d, site.lat, site.t_angle};
      solver = PageSolver(site);
      row.entry = solver.solve(dec);
      horizon = classify_horizon(row.entry.hc, site.lat);
    }
    row.skipped = horizon == HorizonCase::skip_row;
    row.same_name = !site.contrary;
    row.t_angle = site.t_angle;
    const long double error = std::fabs(Ext(row.entry.interp_mid) - row.entry.hc_mid);
    row.err30 = stored(error * 60);
    row.err30_shown = error >= kHorizonBand;
  }
  for (int d = 0; d < kPageRows; ++d) {
    PageRow& row = page.rows[d];
    const bool next_on_same_site =
        d + 1 < kPageRows && !(page.crossing && page.crossing->row == d + 1);
    const double hc_next = next_on_same_site ? page.rows[d + 1].entry.hc : row.entry.hc_next;
    row.d_book = book_d(row.entry.hc, hc_next);
  }
  return page;
}

long double printed_hc_tenths(double hc) {
  const long double v = std::fabs(Ext(hc));
  const long double tenths = floorl(v) * 600 + round_half_up_count(v - floorl(v), 600);
  return hc < 0 ? -tenths : tenths;
}

double book_d(double hc, double hc_next) {
  return stored((printed_hc_tenths(hc_next) - printed_hc_tenths(hc)) / 600);
}

SightResult compute_sight(const SightRequest& request) {
  SightResult r;
  r.request = request;
  const LhaPair pair = fold_lha(request.lha);
  r.t_angle = pair.low;
  r.t_side = request.lha > 180 ? "E" : "W";
  r.contrary = request.lat_name != request.dec_name;
  const double lat = clamp_pole(request.lat);
  const SolveInput in{r.contrary ? -lat : lat,
                      clamp_pole(request.dec),
                      r.t_angle,
                      request.dec_min,
                      r.contrary,
                      zn_rule_for(request.lat_name, request.dec_name, r.contrary)};
  r.entry = solve_table_entry(in);
  r.zn = std::fabs(request.lha > 180 ? r.entry.zn_if_east : r.entry.zn_if_west);
  return r;
}

}  // namespace karvelo
