/*
 * Writes out the working of a sight from Hs to Ho, one step a line, with label, right-aligned
 * value and an optional note. The figures arrive already computed in the steps; here they are only
 * converted and formatted, and corrections that are not set are left out or replaced by another
 * line.
 */
#include "text/altitude_lines.h"

#include <cmath>

#include "core/angles.h"
#include "text/angle_format.h"
#include "text/figures.h"

namespace karvelo {
namespace {

// The label column, and the width of the value column after it.
constexpr std::size_t kLabelWidth = 10;
constexpr std::size_t kValueWidth = 10;

// Characters shown, a UTF-8 sequence counting as one.
std::size_t shown_width(std::string_view text) {
  std::size_t n = 0;
  for (const unsigned char c : text)
    n += (c & 0xC0) != 0x80;
  return n;
}

// The label must not exceed kLabelWidth bytes, because the unsigned subtraction would wrap. A
// value of 5 characters gets 5 spaces before it; one wider than its column is kept whole.
std::string step(const char* label, const std::string& value, const std::string& note = {}) {
  std::string line = label;
  line.append(kLabelWidth - line.size(), ' ');
  const std::size_t width = shown_width(value);
  if (width < kValueWidth) line.append(kValueWidth - width, ' ');
  line += value;
  if (!note.empty()) line += "   " + note;
  return line;
}

std::string metres_text(double metres) {
  return fixed_text(metres, 1) + " m";
}

}  // namespace

std::string correction_text(double degrees) {
  return signed_arcmin_text(degrees * kMinutesPerDegree);
}

std::vector<std::string> altitude_lines(const SightTitle& title, const AltitudeSteps& s,
                                        double eye_height_m) {
  std::string heading = title.body;
  if (!title.limb.empty()) heading += " " + title.limb + " limb";
  if (!title.time.empty()) heading += "  " + title.time;
  std::vector<std::string> lines = {heading};
  lines.push_back(step("Hs", altitude_text(s.hs)));
  lines.push_back(step("IC", correction_text(s.ic)));
  if (s.dip) {
    lines.push_back(
        step("Dip", correction_text(*s.dip), "height of eye " + metres_text(eye_height_m)));
  } else {
    // The empty value still fills its ten columns, so this note starts in line with the others.
    lines.push_back(step("Hs/2", "", "artificial horizon: half the reading, no dip"));
  }
  lines.push_back(step("Ha", altitude_text(s.ha)));
  if (s.refraction_factor) {
    // The note shows where R comes from; the product is not worked out here.
    lines.push_back(step("R", correction_text(s.refraction),
                         "standard " + correction_text(s.refraction_standard) + " x f " +
                             fixed_text(*s.refraction_factor, 3)));
  } else {
    lines.push_back(step("R", correction_text(s.refraction)));
  }
  if (s.sd) {
    // The augmentation is shown only as a note to SD, so without SD it does not appear.
    lines.push_back(step(
        "SD", correction_text(*s.sd),
        s.sd_augmentation ? "augmented " + correction_text(*s.sd_augmentation) : std::string()));
  }
  if (s.parallax) lines.push_back(step("Parallax", correction_text(*s.parallax)));
  if (s.additional) lines.push_back(step("Add'l", correction_text(*s.additional)));
  lines.push_back(step("Total", correction_text(s.total), "Ho - Ha"));
  lines.push_back(step("Ho", altitude_text(s.ho)));
  return lines;
}

}  // namespace karvelo
