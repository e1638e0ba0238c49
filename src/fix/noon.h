// The noon sight: the moment of a body's meridian passage at the vessel,
// its altitude there, and the latitude from the altitude observed, as the
// sight form works it; off the meridian by the ex-meridian reduction, and
// the longitude from equal altitudes before and after noon.
//
// Angles in degrees (latitude and declination north positive, longitude
// east positive); the track's times are TT seconds from J2000
// (almanac::tt_seconds_from_j2000), as the fix counts them.
#ifndef KARVELO_FIX_NOON_H_
#define KARVELO_FIX_NOON_H_

#include <optional>

#include "almanac/ephemeris.h"
#include "almanac/meridian_passage.h"
#include "almanac/time.h"
#include "altitude/altitude.h"
#include "core/geo_point.h"
#include "fix/track.h"

namespace karvelo {

enum class NoonFault {
  none,
  not_observable,  // Aries
  no_passage,      // the span holds no such passage (the Moon skips a day)
  below_horizon,   // at the DR the body's upper limb stays below the visible horizon
  altitude,        // the corrections refused the sight (see the sight's altitude.fault)
  off_meridian,    // an ex-meridian sight too far off for the reduction to hold
  no_latitude,     // the reduced altitude gives no latitude on the meridian
};

struct NoonRequest {
  almanac::Body body;
  almanac::Moment from;  // the start of the day searched
  double hours = 24;
  Track track;
  // The track's DR is the DR at the passage, whose moment is to be found
  // (its time is then ignored).
  bool dr_at_passage = false;
  almanac::Passage passage = almanac::Passage::upper;
  // The conditions of the sextant (index error, eye, weather, limb): for
  // the Hs to preset and the correction of `hs`. Its hs, body, sd and hp
  // are filled in here.
  AltitudeRequest sextant;
  std::optional<double> hs;                // the altitude observed
  std::optional<almanac::Moment> hs_time;  // when taken off the meridian
};

// The reduction of a sight off the meridian: the almanac's a t^2, with
// a = 1.9635" cos L cos D / sin(L - D) per minute of time squared.
struct ExMeridian {
  almanac::Moment moment;
  GeoPoint dr;                 // the DR then
  almanac::Position position;  // the body's place then
  double t_minutes = 0;        // the meridian angle in minutes of time, negative before the passage
  double a_arcsec = 0;         // the factor, seconds of arc per minute of time squared
  double reduction = 0;        // a t^2, degrees, added to Ho
  double exact_lat = 0;        // the latitude by exact solution of the same sight
};

struct NoonSight {
  AltitudeResult altitude;  // Hs to Ho
  double ho = 0;            // at the meridian (reduced when off it)
  std::optional<ExMeridian> ex_meridian;
  double zenith_distance = 0;  // 90 - Ho; at a lower passage the polar distance instead
  double lat = 0;
  double lon = 0;          // the DR's at the moment the latitude is for
  double from_dr_min = 0;  // lat - DR lat in minutes, north positive
};

struct NoonResult {
  NoonFault fault = NoonFault::none;
  almanac::Moment moment;      // of the passage
  GeoPoint dr;                 // the DR then
  almanac::Position position;  // the body's place then
  double hc = 0;               // the meridian altitude at the DR
  bool bears_north = false;    // the body's bearing then (at a lower passage: the elevated pole)
  std::optional<AltitudeResult> preset;  // the Hs that corrects to Hc, when the corrections allow
  std::optional<NoonSight> sight;        // with hs
  bool ok() const { return fault == NoonFault::none; }
};

// Given: the request.
// Returned: the passage, its altitude and bearing at the DR and the Hs to
//   preset, and with hs the latitude; or the fault.
// Notes: the passage is searched over the vessel's meridian as it moves
//   along the track. hs is the meridian altitude (at an upper passage the
//   greatest, as the sextant is kept on the body until it dips). Off the
//   meridian the reduction takes the DR latitude, and the latitude then is
//   for the DR longitude at the sight's time; a sight so far off that the
//   reduction's error passes 0.1' is refused (off_meridian): its next term,
//   R^2 / (2 tan z) for a reduction R at zenith distance z (about 14
//   minutes of time at 18 degrees from the zenith in 40 N, 30 at 50
//   degrees), and the error of the factor a worked at the DR's latitude,
//   R dL (1 / tan z + tan L) for a latitude found dL from the DR's.
NoonResult compute_noon(const NoonRequest& request);

// Longitude by equal altitudes: the same altitude before and after noon.
struct EqualAltitudesRequest {
  almanac::Body body;
  Track track;
  almanac::Moment before, after;
};

struct EqualAltitudesResult {
  bool ok = false;  // false: the two moments do not straddle a passage within twelve hours
  // With ok false: the corrections carry the passage outside the two
  // moments (or past any number), as they do where tan L grows without end
  // near a pole: the first order no longer serves.
  bool beyond_first_order = false;
  almanac::Moment mean;      // the mean of the two times
  double half_interval = 0;  // hours
  double dec_change = 0;     // the declination's change between them, degrees
  double lat_change = 0;     // the vessel's change of latitude between them, degrees
  // The corrections to the mean time, seconds (added): for the change of
  // declination and for the run in latitude.
  double dec_correction_s = 0;
  double lat_correction_s = 0;
  almanac::Moment passage;  // the mean corrected
  double gha = 0;           // the body's then
  double lon = 0;           // the longitude whose meridian it is on then: -GHA
  GeoPoint dr;              // the DR then
  double from_dr_min = 0;   // lon - DR lon in minutes of longitude, east positive
};

// Given: the body, the track and the two moments (before < after).
// Returned: the passage from the mean time and its corrections, and the
//   longitude.
// Notes: first order in the changes of declination and latitude, x =
//   dD/2 (tan L / sin H - tan D / tan H) + dL/2 (tan D / sin H - tan L /
//   tan H) of hour angle at the mean time, H the half interval as hour
//   angle, L and D at the mean time; the passage is the mean less x at the
//   body's rate of hour angle. A change of longitude needs no correction:
//   the hour angle still grows evenly.
EqualAltitudesResult compute_equal_altitudes(const EqualAltitudesRequest& request);

}  // namespace karvelo

#endif  // KARVELO_FIX_NOON_H_
