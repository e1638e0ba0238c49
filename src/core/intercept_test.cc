// The end point of the line of position near a pole: on the sphere it lies
// the intercept's distance from the AP and on the circle of equal altitude,
// inside the latitudes and longitudes there are; away from the poles it is
// the plane chart's point, as the intercept screen has always shown it.
#include "core/intercept.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "reckoning.h"

namespace karvelo {
namespace {

using testing::altitude_at;
using testing::LatLon;
using testing::miles_between;

struct PolarCase {
  const char* what;
  double dr_lat, dr_lon, dec, gha, ho;
  std::optional<GeoPoint> ap;
};

InterceptResult worked(const PolarCase& c) {
  InterceptOptions options;
  options.given_ap = c.ap;
  return compute_intercept(intercept_request(signed_latitude(c.dr_lat), signed_longitude(c.dr_lon),
                                             signed_latitude(c.dec), declination_minutes(c.dec),
                                             signed_altitude(c.ho), c.gha, options));
}

const PolarCase kPolarCases[] = {
    // The plane chart's point stood 90°03.3' N here.
    {"toward, an AP a minute from the pole", 89 + 50.0 / 60, -(150 + 44.0 / 60), 15 + 22.0 / 60,
     110 + 11.0 / 60, 15.5, GeoPoint{89 + 59.0 / 60, 10}},
    // And here its longitude came out 78140 degrees.
    {"away by half the world", 89 + 50.0 / 60, -(150 + 44.0 / 60), -(15 + 22.0 / 60),
     110 + 11.0 / 60, 20, GeoPoint{89 + 59.0 / 60, -(150 + 30.7 / 60)}},
    {"the table's AP at 85 N", 85 + 10.0 / 60, 20.5, 40.3, 300.2, 44.6, std::nullopt},
    {"the table's AP at 81 S, 292 miles away", -(80 + 40.0 / 60), -120.25, -10.6, 20.8, 4.2,
     std::nullopt},
};

TEST(InterceptEndPoint, NearAPoleItLiesOnTheSphereAtTheInterceptsDistance) {
  for (const PolarCase& c : kPolarCases) {
    SCOPED_TRACE(c.what);
    const InterceptResult r = worked(c);
    const EndPoint& ep = r.end_point;
    EXPECT_LE(std::fabs(ep.lat), 90);
    EXPECT_LE(std::fabs(ep.lon), 180);
    EXPECT_EQ(ep.lat_name, ep.lat >= 0 ? "N" : "S");
    EXPECT_EQ(ep.lon_name, ep.lon >= 0 ? "E" : "W");
    const LatLon ap{r.ap.ap_lat, r.ap.ap_lon};
    const LatLon end{ep.lat, ep.lon};
    EXPECT_NEAR(miles_between(ap, end), std::fabs(r.intercept) * 60, 0.01);
    // On the circle of Ho: exactly from an AP of one's own, within the
    // table's tenths from the table's AP.
    EXPECT_NEAR(altitude_at(end, c.gha, c.dec) * 60, c.ho * 60, c.ap ? 0.01 : 0.15);
    EXPECT_NEAR(r.lop_error * 60, 0, c.ap ? 0.01 : 0.15);
  }
}

TEST(InterceptEndPoint, AwayFromThePolesItIsThePlaneChartsPoint) {
  // A 36-mile intercept at 79 N: the chart's point, as the screen shows it,
  // though the sphere's lies some tenths away.
  const PolarCase cases[] = {
      {"79 N", 79.2, -30, 20, 100, 24, std::nullopt},
      {"the screen's sight", 30.55, -(150 + 44.0 / 60), 15 + 22.0 / 60, 110 + 11.0 / 60, 50,
       std::nullopt},
  };
  for (const PolarCase& c : cases) {
    SCOPED_TRACE(c.what);
    const InterceptResult r = worked(c);
    const GeoPoint chart = chart_end_point(r.ap.ap_lat, r.ap.ap_lon, r.zn, r.intercept);
    EXPECT_EQ(r.end_point.lat, chart.lat);
    EXPECT_EQ(r.end_point.lon, chart.lon);
  }
}

}  // namespace
}  // namespace karvelo
