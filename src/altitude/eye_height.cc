/*
 * Turns typed text into metres in three stages: split_reading parts the number from its lower-case
 * unit, the unit selects the conversion, and the limits are checked last, on metres, so that one
 * bound serves both units. The first stage that fails decides the fault, which fault_message puts
 * into words.
 */
#include "altitude/eye_height.h"

#include <optional>

#include "altitude/reading_text.h"

namespace karvelo {
namespace {

constexpr double kMetresPerFoot = 0.3048;  // the international foot

}  // namespace

EyeHeight parse_eye_height(std::string_view text) {
  const std::optional<ReadingText> reading = split_reading(text);
  if (!reading) return {EyeHeightFault::not_a_number, 0};
  const std::string& unit = reading->unit;
  double metres = 0;
  if (unit.empty()) return {EyeHeightFault::missing_unit, 0};
  if (unit == "m") {
    metres = reading->number;
  } else if (unit == "ft" || unit == "'") {
    // 12 ft becomes 12 * 0.3048 = 3.6576 m.
    metres = reading->number * kMetresPerFoot;
  } else {
    return {EyeHeightFault::unknown_unit, 0};
  }
  // Zero and exactly kHighestEyeM pass. A NaN would slip through both comparisons, so they rely on
  // split_reading having refused it.
  if (metres < 0) return {EyeHeightFault::negative, 0};
  if (metres > kHighestEyeM) return {EyeHeightFault::too_high, 0};
  return {EyeHeightFault::none, metres};
}

std::string fault_message(EyeHeightFault fault) {
  switch (fault) {
    case EyeHeightFault::none:
      return "";
    case EyeHeightFault::not_a_number:
      return "the height of eye is not a number (3m, 12ft)";
    case EyeHeightFault::missing_unit:
      return "the height of eye needs a unit: m or ft (3m, 12ft)";
    case EyeHeightFault::unknown_unit:
      return "the height of eye takes the unit m or ft (3m, 12ft)";
    case EyeHeightFault::negative:
      return "the height of eye is negative";
    case EyeHeightFault::too_high:
      return "the height of eye is above 1000 m (3281 ft), beyond the dip formula's range";
  }
  return "";
}

}  // namespace karvelo
