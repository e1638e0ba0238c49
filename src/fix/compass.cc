/*
 * Works a body's true bearing and checks a compass bearing against it. The position and azimuth
 * are computed first; then either the amplitude replaces the azimuth as the bearing to check, or
 * the body must prove visible. Error and deviation follow from whichever bearing was chosen.
 * Faults return before any error is set, so the means gathered from many results pass over faulted
 * rows.
 */
#include "fix/compass.h"

#include <cmath>

#include "altitude/body_sight.h"
#include "core/angles.h"
#include "fix/fix.h"

namespace karvelo {
namespace {

// The conditions of the body's altitude on the horizon: the limb on it, no
// index error (no reading is corrected).
AltitudeRequest for_body(const AltitudeRequest& conditions, CorrectionClass kind,
                         const almanac::Position& p, Limb limb) {
  AltitudeRequest q = karvelo::for_body(conditions, kind, p);
  q.limb = limb;
  q.index_error = 0;
  return q;
}

bool has_disc(CorrectionClass kind) {
  return kind == CorrectionClass::sun || kind == CorrectionClass::moon;
}

}  // namespace

CompassResult compute_compass(const CompassRequest& q) {
  CompassResult r;
  const std::optional<CorrectionClass> kind = correction_class(q.body);
  if (!kind) {
    r.fault = CompassFault::not_observable;
    return r;
  }
  r.position = almanac::body_position(q.body, q.moment);
  const AltAz aa = altitude_azimuth(q.position, r.position.gha, r.position.dec);
  r.hc = aa.hc;
  r.zn = aa.zn;
  double checked = r.zn;
  if (q.amplitude) {
    const Ext ratio = sin_deg(r.position.dec) / cos_deg(q.position.lat);
    // Sin Dec over cos Lat reaches 1 where the body no longer crosses the horizon: Dec 23.4 at 75
    // N gives about 1.53. Written as a negated test, it refuses a NaN too.
    if (!(std::fabs(ratio) < 1)) {
      r.fault = CompassFault::no_amplitude;
      return r;
    }
    Amplitude a;
    a.angle = static_cast<double>(std::fabs(std::asin(ratio)) / kRadPerDeg);
    a.north = r.position.dec >= 0;
    a.rising = local_hour_angle(r.position.gha, q.position.lon) >= 180;
    // For Dec 22 N at 41 N the angle is about 29.8, so the bearing is 060.2 rising and, mirrored
    // about the meridian, 299.8 setting.
    const double from_north = a.north ? 90 - a.angle : 90 + a.angle;
    a.zn = a.rising ? from_north : normalized_degrees(360 - from_north);
    const Limb limb = has_disc(*kind) ? Limb::lower : Limb::center;
    // The corrections are worked backwards from a true altitude of 0. If that fails, the amplitude
    // still stands and just lacks its heights above the visible horizon.
    const AltitudeResult seen =
        sextant_altitude_for(for_body(q.conditions, *kind, r.position, limb), 0);
    if (seen.ok()) {
      if (has_disc(*kind) && r.position.sd) {
        // The lower limb's reading, and the centre a semi-diameter (as
        // the corrections augment it) above.
        const double sd = *seen.steps.sd;
        a.centre_above_visible = seen.steps.hs + sd;
        // A lower limb at 18' with a semi-diameter of 15.8' stands 18 / 31.6 = 0.57 of a diameter
        // up.
        a.lower_limb_diameters = seen.steps.hs / (2 * sd);
      } else {
        a.centre_above_visible = seen.steps.hs;
      }
    }
    checked = a.zn;
    r.amplitude = a;
  } else {
    if (!above_visible_horizon(q.conditions, *kind, r.position, r.hc)) {
      r.fault = CompassFault::below_horizon;
      return r;
    }
  }
  if (q.compass) {
    r.compass = normalized_degrees(*q.compass);
    // Wrapping keeps the error the short way round: true 359 against compass 003 is 356, which
    // becomes -4, or 4 W.
    r.error = signed_degrees(checked - *r.compass);
    r.unlikely_error = std::fabs(*r.error) > kLargestLikelyCompassError;
    if (q.variation) {
      r.variation = *q.variation;
      // An error of 2 E with a variation of 3 W gives 2 - (-3) = 5 E.
      r.deviation = signed_degrees(*r.error - *q.variation);
    }
  }
  return r;
}

void CompassMeanSum::add(const CompassResult& r) {
  // Error and deviation are counted apart, since a bearing without a variation has only the first.
  // An unlikely error is still included.
  if (r.error) {
    errors_ += *r.error;
    ++n_error_;
  }
  if (r.deviation) {
    deviations_ += *r.deviation;
    ++n_deviation_;
  }
}

CompassMeans CompassMeanSum::means() const {
  CompassMeans m;
  // With nothing counted the mean stays empty, which also avoids dividing by zero.
  if (n_error_) m.error = errors_ / n_error_;
  if (n_deviation_) m.deviation = deviations_ / n_deviation_;
  return m;
}

CompassMeans mean_of(const std::vector<CompassResult>& rows) {
  CompassMeanSum sum;
  for (const CompassResult& r : rows)
    sum.add(r);
  return sum.means();
}

}  // namespace karvelo
