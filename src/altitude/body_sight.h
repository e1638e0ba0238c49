// A sight of a named body at a moment: the almanac's values for that moment
// (GHA, declination, semi-diameter, horizontal parallax) taken into the
// altitude corrections, so that a sextant reading becomes an observed
// altitude with the place it belongs to. One computation for every view of
// a sight: `karvelo ho` shows its steps, the fix reduces its Ho.
#ifndef KARVELO_ALTITUDE_BODY_SIGHT_H_
#define KARVELO_ALTITUDE_BODY_SIGHT_H_

#include <optional>

#include "almanac/bodies.h"
#include "almanac/ephemeris.h"
#include "almanac/time.h"
#include "altitude/altitude.h"

namespace karvelo {

// The class the corrections use for an almanac body; empty for Aries,
// which is no body one observes.
std::optional<CorrectionClass> correction_class(const almanac::Body& body);

// Whether the corrections of a body depend on the moment: the Sun and the
// Moon (semi-diameter, parallax), Venus and Mars (parallax).
bool needs_moment(const almanac::Body& body);

// The conditions of a sight with a body's own values: its correction class,
// and the semi-diameter and horizontal parallax of its place (none for a
// star).
AltitudeRequest for_body(AltitudeRequest conditions, CorrectionClass kind,
                         const almanac::Position& place);

// Whether a body at the true altitude `hc` (degrees) stands on or above
// the visible horizon, as the times of rising and setting judge it: its
// upper limb (a star's or a planet's centre) at a sextant reading of 0 or
// more for the height of eye and the weather of `conditions` (no index
// error), refraction lifting it.
bool above_visible_horizon(const AltitudeRequest& conditions, CorrectionClass kind,
                           const almanac::Position& place, double hc);

struct BodySightRequest {
  almanac::Body body;
  std::optional<almanac::Moment> moment;
  // The reading and its conditions; its body, sd and hp are filled in
  // here from `body` and the almanac.
  AltitudeRequest altitude;
};

enum class BodySightFault {
  none,
  not_observable,  // Aries
  needs_moment,    // the Sun, the Moon, Venus or Mars without a moment
  altitude,        // the corrections refused (see result.altitude.fault)
};

struct BodySightResult {
  BodySightFault fault = BodySightFault::none;
  AltitudeResult altitude;
  // The almanac's place for the moment, when a moment was given.
  std::optional<almanac::Position> position;
  bool ok() const { return fault == BodySightFault::none; }
};

// Corrects a sextant reading of a named body.
// Given: the body, the moment of the sight (may be empty for a star, Jupiter
//   or Saturn), the reading and its conditions.
// Returned: the almanac's place (with a moment), the corrections step by
//   step, or the fault.
// Notes: the semi-diameter and horizontal parallax of the Sun and the Moon,
//   and the horizontal parallax of Venus and Mars, come from the almanac for
//   the moment; the Moon's semi-diameter is augmented by the corrections.
BodySightResult correct_body_sight(const BodySightRequest& request);

}  // namespace karvelo

#endif  // KARVELO_ALTITUDE_BODY_SIGHT_H_
