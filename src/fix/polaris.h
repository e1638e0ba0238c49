// Latitude by Polaris: exactly, as the latitude at which Polaris's computed
// altitude at the DR longitude is the altitude observed; and beside it the
// almanac's Polaris-table method, latitude = Ho - 1 deg + a0 + a1 + a2,
// worked from the same places, so that the navigator sees what the tables
// would have given.
//
// The table's three terms are the series Ho - p cos h + (1/2) p sin p
// sin^2 h tan L (p Polaris's polar distance, h its local hour angle, L the
// latitude) split as the almanac tabulates it:
//   a0 = 58.8' - p0 cos h0 + (1/2) p0 sin p0 sin^2 h0 tan 50 deg, with the
//        mean place for the year (p0, and h0 = LHA Aries + SHA0), entered
//        with LHA Aries;
//   a1 = 0.6' + (1/2) p0 sin p0 sin^2 h0 (tan L - tan 50 deg), for the
//        latitude;
//   a2 = 0.6' - (p cos h - p0 cos h0), for the place at the moment against
//        the mean (the month's column);
// the constants 58.8' + 0.6' + 0.6' making up the 1 deg taken off.
#ifndef KARVELO_FIX_POLARIS_H_
#define KARVELO_FIX_POLARIS_H_

#include "almanac/ephemeris.h"
#include "almanac/time.h"
#include "altitude/altitude.h"
#include "core/geo_point.h"

namespace karvelo {

enum class PolarisFault {
  none,
  below_horizon,  // Polaris's computed altitude at the DR is below the horizon
  altitude,       // the corrections refused the sight
  no_latitude,    // no latitude on the DR's meridian gives the altitude observed
};

struct PolarisRequest {
  almanac::Moment moment;
  GeoPoint dr;
  AltitudeRequest sextant;  // hs and the conditions; body, limb, sd and hp are set here
};

// The table method's terms, minutes of arc, and the latitude they give.
struct PolarisTable {
  double lha_aries = 0;  // degrees
  double a0 = 0, a1 = 0, a2 = 0;
  double lat = 0;  // degrees
};

struct PolarisResult {
  PolarisFault fault = PolarisFault::none;
  AltitudeResult altitude;       // Hs to Ho
  almanac::Position position;    // Polaris at the moment
  almanac::Position mean_place;  // its mean place for the year (the table's a0)
  double lha = 0;                // Polaris's LHA at the DR longitude
  double hc_at_dr = 0;           // its computed altitude at the DR
  double lat = 0;                // the exact latitude
  double zn = 0;                 // its true azimuth there
  PolarisTable table;
  double difference_min = 0;  // table.lat - lat, minutes
  bool ok() const { return fault == PolarisFault::none; }
};

// The table's three terms, minutes of arc.
struct PolarisTerms {
  double a0 = 0, a1 = 0, a2 = 0;
};

// Given: Polaris's mean place for the year, LHA Aries, Polaris's
//   declination and LHA at the moment, and the latitude (degrees).
// Returned: a0, a1 and a2 as the formulas above give them; the table
//   method and the almanac's Polaris tables both take them from here.
PolarisTerms polaris_terms(const almanac::Position& mean_place, double lha_aries, double dec,
                           double lha, double lat);

// The moment of the year's mean place: 1 July 00:00 UT.
almanac::Moment polaris_mean_moment(int year);

// Given: the moment, the DR and the sextant reading of Polaris.
// Returned: the exact latitude and Polaris's azimuth there, the table
//   method's terms and latitude, and their difference; or the fault.
// Notes: the mean place for the year is Polaris's apparent place at the
//   year's 1 July 00:00 UT. The table's tan L takes the DR latitude. The
//   exact latitude is the one nearer the DR of the two the altitude gives.
PolarisResult compute_polaris(const PolarisRequest& request);

}  // namespace karvelo

#endif  // KARVELO_FIX_POLARIS_H_
