// A position on the earth, the one type every layer passes positions in.
#ifndef KARVELO_CORE_GEO_POINT_H_
#define KARVELO_CORE_GEO_POINT_H_

namespace karvelo {

// Decimal degrees, latitude north positive, longitude east positive.
// Notes: the range the longitude is kept in belongs to its user: the fix
//   and the track keep it within -180..180, a plotting sheet carries it on
//   continuously across its centre, and an end point worked on a plane
//   chart leaves it unreduced. Each says which where it hands one out.
struct GeoPoint {
  double lat = 0;
  double lon = 0;
};

}  // namespace karvelo

#endif  // KARVELO_CORE_GEO_POINT_H_
