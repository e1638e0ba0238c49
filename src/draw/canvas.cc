/*
 * Issues text, line and circle calls on a cairo context that it neither creates nor destroys. Text
 * is measured in the current font and then shifted for its alignment, so font() has to come before
 * text() and text_width(). A line is stroked at once, while a circle is left as a path for the
 * caller to stroke or fill.
 */
#include "draw/canvas.h"

namespace karvelo {

Canvas::Canvas(cairo_t* cr) : cr_(cr) {
  // No hinting: the same outlines on every machine and in every format.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
  font(10);
}

void Canvas::font(double size, bool bold) {
  cairo_select_font_face(cr_, kDrawingFont, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, size);
}

double Canvas::text_width(std::string_view text) const {
  // cairo needs a terminated string, which a string_view need not be.
  const std::string s(text);
  cairo_text_extents_t extents;
  cairo_text_extents(cr_, s.c_str(), &extents);
  return extents.x_advance;
}

void Canvas::text(double x, double y, std::string_view text, Align align) {
  if (text.empty()) return;
  const double width = text_width(text);
  if (align == Align::centre) x -= width / 2;
  if (align == Align::right) x -= width;
  const std::string s(text);
  cairo_move_to(cr_, x, y);
  cairo_show_text(cr_, s.c_str());
  texts_.push_back(s);
}

void Canvas::line(double x0, double y0, double x1, double y1, double width) {
  cairo_set_line_width(cr_, width);
  cairo_move_to(cr_, x0, y0);
  cairo_line_to(cr_, x1, y1);
  cairo_stroke(cr_);
}

void Canvas::circle(double x, double y, double radius) {
  // Without a new sub-path, cairo_arc would join the current point to the circle with a straight
  // line.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x, y, radius, 0, 6.283185307179586);
}

}  // namespace karvelo
