// A thin layer over a cairo context for the drawings: the monospaced font,
// text placed by its baseline and alignment, and a record of every text
// drawn (an SVG keeps them as its description, so the labels can be found
// in the file).
#ifndef KARVELO_DRAW_CANVAS_H_
#define KARVELO_DRAW_CANVAS_H_

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

namespace karvelo {

// The font of every drawing: monospaced, so digits and columns align.
inline constexpr char kDrawingFont[] = "DejaVu Sans Mono";

enum class Align { left, centre, right };

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// The printed tables' palette (the table page, the volume page, the
// almanac's daily page): ink, the rules between columns, and notes.
inline constexpr Rgb kTableInk{0, 0, 0};
inline constexpr Rgb kTableRule{0.65, 0.65, 0.65};
inline constexpr Rgb kTableNote{0.3, 0.3, 0.3};

class Canvas {
 public:
  explicit Canvas(cairo_t* cr);

  cairo_t* cr() const { return cr_; }

  void font(double size, bool bold = false);
  // Draws `text` with its baseline at y, its left edge, centre or right
  // edge at x.
  void text(double x, double y, std::string_view text, Align align = Align::left);
  double text_width(std::string_view text) const;
  // The advance of one character of the monospaced font at its size.
  double char_width() const { return text_width("0"); }

  void colour(Rgb c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }
  void line(double x0, double y0, double x1, double y1, double width);
  void circle(double x, double y, double radius);

  // Every text drawn so far, in order.
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  cairo_t* cr_;
  std::vector<std::string> texts_;
};

}  // namespace karvelo

#endif  // KARVELO_DRAW_CANVAS_H_
