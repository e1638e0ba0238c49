/*
 * Sets a note on one line, shrinking its font in proportion when its measured width exceeds the
 * width allowed.
 */
#include "draw/scale_note.h"

namespace karvelo {

double draw_scale_note(Canvas& c, double x, double y, double width, const std::string& note,
                       double size) {
  c.font(size);
  const double wide = c.text_width(note);
  if (wide > width) {
    size *= width / wide;
    c.font(size);
  }
  c.colour(kTableNote);
  c.text(x, y, note);
  return size;
}

}  // namespace karvelo
