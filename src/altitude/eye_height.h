// The height of eye as a navigator writes it: a number and its unit,
// "3m", "2.5 m", "12ft", "12 ft" or "12'" (feet). A number without a unit is
// refused: metres and feet differ by a factor of 3.3, too much to guess.
#ifndef KARVELO_ALTITUDE_EYE_HEIGHT_H_
#define KARVELO_ALTITUDE_EYE_HEIGHT_H_

#include <string>
#include <string_view>

namespace karvelo {

enum class EyeHeightFault { none, not_a_number, missing_unit, unknown_unit, negative, too_high };

// The highest eye the dip formula is used for, metres: a ship's bridge is
// some tens of metres up, a cliff-top observer some hundreds.
inline constexpr double kHighestEyeM = 1000;

struct EyeHeight {
  EyeHeightFault fault = EyeHeightFault::none;
  double metres = 0;  // meaningful only without a fault
  bool ok() const { return fault == EyeHeightFault::none; }
};

// Reads a height of eye.
// Given: the text; blanks around it and between the number and the unit
//   are allowed. Units: "m" (metres), "ft" or "'" (feet), either case.
// Returned: the height in metres, or the fault: no finite number at the
//   start, no unit, a unit other than those, a negative height, or one
//   above kHighestEyeM.
EyeHeight parse_eye_height(std::string_view text);

// A short English sentence for a fault, e.g. "the height of eye needs a
// unit: m or ft (3m, 12ft)".
std::string fault_message(EyeHeightFault fault);

}  // namespace karvelo

#endif  // KARVELO_ALTITUDE_EYE_HEIGHT_H_
