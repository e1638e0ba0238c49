// Menu item 3 as a computation: a line of position by the intercept method,
// from the sight as entered to a result that holds every value the screen
// shows. Nothing here prints or reads the worksheet.
#ifndef KARVELO_CORE_INTERCEPT_H_
#define KARVELO_CORE_INTERCEPT_H_

#include <optional>
#include <string>
#include <vector>

#include "core/geo_point.h"
#include "core/solver.h"

namespace karvelo {

// The sight as entered: signed degrees, north and east positive, with the
// names and the sign as typed. A latitude name "S" and a longitude name "W"
// go with negative values; any other name counts as north or east.
struct InterceptRequest {
  double dr_lat = 0;
  std::string lat_name;
  double body_dec = 0;
  std::string dec_name;
  double dec_min = 0;  // the declination minutes as entered, for the DSD correction
  double ho = 0;
  std::string ho_sign;  // shown as typed
  double gha = 0;       // never negative
  double dr_lon = 0;
  std::string dr_lon_name;
  bool z_correction = true;    // menu toggle 6
  bool dsd_correction = true;  // menu toggle 7
  // The table d (and so the d correction) as the printed volumes print it,
  // the difference of the two printed Hc values (see book_d in page.h),
  // in place of the exact difference rounded.
  bool book_d = false;
  // An assumed position given, as worked examples and the users of
  // sight reduction tables choose it (degrees, north and east positive):
  // the sight is reduced from there, its Hc and Zn computed exactly at that
  // point, without the table's interpolation; the DR only stands beside it.
  std::optional<GeoPoint> given_ap;
};

// An angle as entered: its value in degrees, signed (north and east
// positive), and the name or sign typed with it ("N", "W", "-").
struct EnteredAngle {
  double degrees = 0;
  std::string name;
};

// The menu's toggles and the command line's choices of reduction.
struct InterceptOptions {
  bool z_correction = true;
  bool dsd_correction = true;
  bool book_d = false;
  std::optional<GeoPoint> given_ap;
};

// The one way a sight is made into a request, for the menu, the command
// line and the fix alike.
// Given: the DR's latitude and longitude, the declination with its minutes
//   as entered (those the DSD correction is taken for), Ho with its sign as
//   typed, the GHA (0..360, as the request holds it) and the options.
// Returned: the request.
InterceptRequest intercept_request(const EnteredAngle& dr_lat, const EnteredAngle& dr_lon,
                                   const EnteredAngle& dec, double dec_min, const EnteredAngle& ho,
                                   double gha, const InterceptOptions& options = {});

// The names a signed value carries where none was typed: "N" or "S", "E"
// or "W", "+" or "-".
EnteredAngle signed_latitude(double degrees);
EnteredAngle signed_longitude(double degrees);
EnteredAngle signed_altitude(double degrees);

// The minutes of a declination given only as a decimal value.
double declination_minutes(double dec);

// The assumed position and its LHA.
struct AssumedPosition {
  double dr_lha = 0;   // 0..360, only to place the AP
  double ap_lat = 0;   // whole degrees, north positive
  double ap_dec = 0;   // cut to whole degrees toward zero; at a given AP, the body's
  double ap_lon = 0;   // east positive, not reduced to -180..180
  double ap_lha = 0;   // 0..360, whole up to a rounding error in the last bit
  double t_angle = 0;  // the meridian angle of ap_lha
  std::string t_side;  // "E" for an AP LHA above 180, else "W"
  bool contrary = false;
  // How the screen shows the AP longitude: brought into -180..180, and its
  // letter (see compute_intercept).
  double shown_lon = 0;
  std::string lon_name;
};

// The table entry interpolated for the declination minutes. Angles in
// degrees; hc, d, d_corr and dsd_corr are whole tenths of a minute, z, zd and
// zd_corr whole tenths of a degree (up to the last bit).
struct Interpolation {
  double hc = 0;
  double d = 0;
  double z = 0;
  double dsd_corr = 0;
  double dec_increment = 0;  // 0 <= value < 1 for ordinary minutes
  double d_corr = 0;
  double hc_corrected = 0;
  double zd = 0;
  double zd_corr = 0;
  double z_corrected = 0;
};

struct EndPoint {
  double lat = 0;
  double lon = 0;  // -180..180
  std::string lat_name;
  std::string lon_name;
};

struct InterceptResult {
  InterceptRequest sight;
  AssumedPosition ap;
  TableEntry entry;  // the solve at the AP, as solved
  Interpolation in;
  double zn = 0;
  double intercept = 0;  // hc_corrected - ho, degrees
  bool toward = false;   // Ho above the corrected Hc
  EndPoint end_point;
  double lop_error = 0;  // degrees
  VerifyResult verify;
};

// Given: the AP (degrees, its latitude clear of the poles), the true
//   azimuth Zn and the intercept (hc_corrected - ho, degrees; negative is
//   toward).
// Returned: the AP moved by |intercept| along Zn (toward) or against it
//   (away) on a plane chart, the longitude offset divided by the cosine of
//   the AP latitude; the longitude not reduced.
// Notes: the end point of the intercept screen away from the poles, and the
//   intercept point of the plotting sheet.
GeoPoint chart_end_point(double ap_lat, double ap_lon, double zn, double intercept);

// Given: the sight. Returned: every value of the intercept screen.
// With a given AP, the AP is that point (its LHA and meridian angle from
// the GHA), Hc and Zn are the exact triangle's there (core/alt_az.h), shown
// as the table's Hc and Z with no d, dsd or Z correction, and the intercept,
// the end point and the checks follow from them as for a chosen AP.
// The end point is the plane chart's (chart_end_point) from the AP, except
// from 80 degrees of latitude poleward, or where the chart's point would
// pass a pole or lie half the world away in longitude: there it is the
// point at the intercept's distance along Zn (or against it) from the AP on
// the sphere, never past 90 degrees of latitude; at an AP on a pole, the
// point on the meridian of the body's geographical position (or the
// opposite one).
// The AP longitude is shown brought into -180..180; it is named by its own
// side of Greenwich when it lies on the other side from the DR (the DR's
// side being the sign of its longitude, or for 0 the side its letter "E" or
// "W" names) or was brought back across 180, and otherwise keeps the DR
// longitude's letter.
InterceptResult compute_intercept(const InterceptRequest& sight);

}  // namespace karvelo

#endif  // KARVELO_CORE_INTERCEPT_H_
