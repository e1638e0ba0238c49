// The moment a body crosses a meridian: its upper passage (local hour angle
// 0, the body due north or south at its greatest altitude, the noon of the
// Sun) or its lower passage (LHA 180, below the pole). The meridian may be
// that of a vessel under way, whose longitude is then a function of the
// moment.
#ifndef KARVELO_ALMANAC_MERIDIAN_PASSAGE_H_
#define KARVELO_ALMANAC_MERIDIAN_PASSAGE_H_

#include <functional>
#include <optional>

#include "almanac/bodies.h"
#include "almanac/time.h"

namespace karvelo::almanac {

enum class Passage { upper, lower };

// A longitude in degrees, east positive, as a function of the moment: where
// the vessel is then.
using LongitudeAt = std::function<double(const Moment&)>;

// Given: a body, the start of a span (a UT day from its 00:00, or a zone
//   day), the observer's longitude (east positive; fixed, or a function of
//   the moment for a vessel under way), which passage, and the span's
//   length in hours.
// Returned: the first moment within [from, from + hours) at which the
//   body's local hour angle GHA + longitude is 0 (upper) or 180 (lower), to
//   well under a second; none when the span holds no such passage (the
//   Moon, whose passage comes about 50 minutes later each day, skips one
//   day in about 29).
// Notes: the hour angle is geocentric; at the meridian a body's parallax
//   lies along the meridian, so the topocentric passage is the same moment.
//   A star passes twice in a UT day when its passage falls within the
//   day's first four minutes; the first is returned. The longitude under
//   way is iterated with the hour angle, so it may change at any rate well
//   below the body's 14-15 degrees an hour. The span is counted in seconds
//   of UT1 (a day with a leap second is one second short at its end).
std::optional<Moment> meridian_passage(const Body& body, const Moment& from,
                                       const LongitudeAt& longitude, Passage which = Passage::upper,
                                       double hours = 24);
std::optional<Moment> meridian_passage(const Body& body, const Moment& from, double longitude,
                                       Passage which = Passage::upper, double hours = 24);

}  // namespace karvelo::almanac

#endif  // KARVELO_ALMANAC_MERIDIAN_PASSAGE_H_
