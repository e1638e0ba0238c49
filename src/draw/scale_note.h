// The note a drawing carries when its moment lies past the end of the
// leap-second table: the same words as the text's line (time_scale_line),
// set small in the notes' ink on one line.
#ifndef KARVELO_DRAW_SCALE_NOTE_H_
#define KARVELO_DRAW_SCALE_NOTE_H_

#include <string>

#include "draw/canvas.h"

namespace karvelo {

// The size the note is set at where the width allows, points.
inline constexpr double kScaleNoteFont = 7;

// Draws `note` with its baseline at y and its left edge at x, at `size`
// points, or smaller where that is needed to keep it within `width`.
// Returned: the size it was set at.
double draw_scale_note(Canvas& c, double x, double y, double width, const std::string& note,
                       double size = kScaleNoteFont);

}  // namespace karvelo

#endif  // KARVELO_DRAW_SCALE_NOTE_H_
