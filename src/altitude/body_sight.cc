/*
 * Turns a sextant reading of an almanac body into a corrected altitude. correct_body_sight maps
 * the body to a correction class, looks up its place when a moment is given, and passes both
 * through for_body to correct_altitude. above_visible_horizon runs the other way, from a true
 * altitude back to a sextant reading, with the same for_body.
 */
#include "altitude/body_sight.h"

namespace karvelo {

std::optional<CorrectionClass> correction_class(const almanac::Body& body) {
  switch (body.kind) {
    case almanac::BodyClass::sun:
      return CorrectionClass::sun;
    case almanac::BodyClass::moon:
      return CorrectionClass::moon;
    case almanac::BodyClass::planet:
      if (body.planet == almanac::Planet::venus) return CorrectionClass::venus;
      if (body.planet == almanac::Planet::mars) return CorrectionClass::mars;
      return CorrectionClass::other_planet;
    case almanac::BodyClass::star:
      return CorrectionClass::star;
    case almanac::BodyClass::aries:
      return std::nullopt;
  }
  return std::nullopt;
}

bool needs_moment(const almanac::Body& body) {
  const std::optional<CorrectionClass> c = correction_class(body);
  return c && (*c == CorrectionClass::sun || *c == CorrectionClass::moon ||
               *c == CorrectionClass::venus || *c == CorrectionClass::mars);
}

AltitudeRequest for_body(AltitudeRequest conditions, CorrectionClass kind,
                         const almanac::Position& place) {
  conditions.body = kind;
  conditions.sd = place.sd;
  conditions.hp = place.hp;
  return conditions;
}

bool above_visible_horizon(const AltitudeRequest& conditions, CorrectionClass kind,
                           const almanac::Position& place, double hc) {
  AltitudeRequest q = for_body(conditions, kind, place);
  const bool disc = kind == CorrectionClass::sun || kind == CorrectionClass::moon;
  q.limb = disc ? Limb::upper : Limb::center;
  q.index_error = 0;
  const AltitudeResult seen = sextant_altitude_for(q, hc);
  // A fault from sextant_altitude_for counts as below the horizon, so callers cannot tell the two
  // apart.
  return seen.ok() && seen.steps.hs >= 0;
}

BodySightResult correct_body_sight(const BodySightRequest& request) {
  BodySightResult r;
  const std::optional<CorrectionClass> kind = correction_class(request.body);
  // Tested before the moment because needs_moment is false for a body without a class; past this
  // return *kind can be read.
  if (!kind) {
    r.fault = BodySightFault::not_observable;
    return r;
  }
  if (needs_moment(request.body) && !request.moment) {
    r.fault = BodySightFault::needs_moment;
    return r;
  }
  // Without a moment (a star, Jupiter, Saturn) the body has no SD or HP.
  if (request.moment) r.position = almanac::body_position(request.body, *request.moment);
  // Without a moment a default Position supplies sd and hp, while r.position itself stays empty.
  r.altitude =
      correct_altitude(for_body(request.altitude, *kind, r.position.value_or(almanac::Position{})));
  // On this fault r.position and r.altitude stay filled in for the caller.
  if (!r.altitude.ok()) r.fault = BodySightFault::altitude;
  return r;
}

}  // namespace karvelo
