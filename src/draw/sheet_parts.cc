#include "draw/sheet_parts.h"

#include <array>
#include <cmath>

#include "core/numbers.h"
#include "draw/plot_text.h"

namespace karvelo {
namespace {

// Graticule steps in minutes of arc.
constexpr std::array<int, 17> kStepsMinutes = {1,   2,   5,    10,   15,   20,   30,    60,   120,
                                               300, 600, 1200, 1800, 2700, 5400, 10800, 21600};

}  // namespace

PagePoint page_direction(double bearing) {
  const double b = bearing * kPi / 180;
  return {std::sin(b), -std::cos(b)};
}

void draw_graticule(Canvas& c, const SheetFrame& f, const std::vector<GraticuleLine>& parallels,
                    const std::vector<GraticuleLine>& meridians) {
  c.colour(kSheetGrid);
  for (const GraticuleLine& p : parallels)
    c.line(f.left, f.py(p.from.y), f.right(), f.py(p.from.y), 0.6);
  for (const GraticuleLine& m : meridians)
    c.line(f.px(m.from.x), f.top, f.px(m.from.x), f.bottom(), 0.6);
  c.colour(kSheetInk);
  cairo_set_line_width(c.cr(), 0.9);
  cairo_rectangle(c.cr(), f.left, f.top, f.side, f.side);
  cairo_stroke(c.cr());

  c.font(7.5);
  c.colour(kSheetGridText);
  for (const GraticuleLine& p : parallels)
    c.text(f.left - 4, f.py(p.from.y) + 2.6, p.label, Align::right);
  for (const GraticuleLine& m : meridians) {
    c.text(f.px(m.from.x), f.bottom() + 11, m.label, Align::centre);
    c.text(f.px(m.from.x), f.top - 4, m.label, Align::centre);
  }
}

int graticule_step(double minutes) {
  for (int step : kStepsMinutes)
    if (step >= minutes) return step;
  return kStepsMinutes.back();
}

double round_length(double nm) {
  const double decade = std::pow(10.0, std::floor(std::log10(nm)));
  for (double m : {5.0, 2.0, 1.0})
    if (m * decade <= nm) return m * decade;
  return decade;
}

int scale_divisions(double length) {
  const double leading = length / std::pow(10.0, std::floor(std::log10(length)));
  return std::lround(leading) == 2 ? 4 : 5;
}

void draw_distance_scale(Canvas& c, double left, double y, double per_nm, double length_nm,
                         int divisions) {
  const double length = length_nm * per_nm;
  const double step = length / divisions;
  c.colour(kSheetInk);
  for (int i = 0; i < divisions; ++i) {
    cairo_rectangle(c.cr(), left + i * step, y, step, 4);
    if (i % 2 == 0) cairo_fill_preserve(c.cr());
    cairo_set_line_width(c.cr(), 0.6);
    cairo_stroke(c.cr());
  }
  c.font(7.5);
  for (int i = 0; i <= divisions; ++i) {
    const double nm = length_nm * i / divisions;
    const bool whole = nm == std::floor(nm);
    c.text(left + i * step, y + 13, number_text(whole ? "#####" : "###.#", nm), Align::centre);
  }
  c.text(left + length + 10, y + 5, "NM", Align::left);
}

}  // namespace karvelo
