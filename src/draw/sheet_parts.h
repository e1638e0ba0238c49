// What the plotting sheets share: the inks, the sheet's square on the page,
// the steps of the graticule and its drawing, the length of the distance
// scale and its drawing.
#ifndef KARVELO_DRAW_SHEET_PARTS_H_
#define KARVELO_DRAW_SHEET_PARTS_H_

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "draw/canvas.h"
#include "draw/plane_sheet.h"

namespace karvelo {

inline constexpr Rgb kSheetInk{0.1, 0.1, 0.12};
inline constexpr Rgb kSheetGrid{0.72, 0.78, 0.84};
inline constexpr Rgb kSheetGridText{0.3, 0.34, 0.4};
// The lines of position, and the mark of the result (the intercept's end
// point, the fix).
inline constexpr Rgb kSheetLop{0.05, 0.25, 0.65};
inline constexpr Rgb kSheetMark{0.8, 0.1, 0.1};

// Where a sheet's square stands on an A4 portrait page, in points (y
// grows downward), for a sheet of `half_extent_nm`.
struct SheetFrame {
  double left = 70;
  double top = 84;
  double side = 485;
  double half_extent_nm = 1;

  double per_nm() const { return side / (2 * half_extent_nm); }
  double px(double x_nm) const { return left + (x_nm + half_extent_nm) * per_nm(); }
  double py(double y_nm) const { return top + (half_extent_nm - y_nm) * per_nm(); }
  double bottom() const { return top + side; }
  double right() const { return left + side; }
};

struct PagePoint {
  double x = 0, y = 0;
};

inline PagePoint on_page(const SheetFrame& f, SheetPoint p) {
  return {f.px(p.x), f.py(p.y)};
}

// A unit vector on the page for a true bearing, degrees.
PagePoint page_direction(double bearing);

// Draws the graticule's lines across the frame, the frame, and the labels:
// the parallels' on the left, the meridians' above and below.
void draw_graticule(Canvas& c, const SheetFrame& f, const std::vector<GraticuleLine>& parallels,
                    const std::vector<GraticuleLine>& meridians);

// A rectangle on the page, in points (top above bottom: top < bottom).
struct PageBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// A label placed as the sheets place one: `text` at `size` points set off
// from `at` by `distance` towards `dir` (a unit vector), aligned so it
// grows away from the point; where to draw it and the box it covers.
struct LabelSpot {
  double x = 0, y = 0;  // the baseline point for Canvas::text
  Align align = Align::left;
  PageBox box;
};
// Given: the canvas with the label's font set.
LabelSpot label_spot(const Canvas& c, PagePoint at, PagePoint dir, double distance, double size,
                     std::string_view text);

// Labels placed one after another so that none covers another label, a
// line or a mark where that can be helped.
// Notes: deterministic: the candidates are tried in the order given, and
//   of those that cover as little as any, the first wins. A candidate
//   reaching out of `area` counts as worse than any overlap.
class LabelPlacer {
 public:
  explicit LabelPlacer(PageBox area) : area_(area) {}

  void avoid(PageBox box) { boxes_.push_back(box); }
  void avoid(PagePoint from, PagePoint to) { segments_.push_back({from, to}); }
  // A circle's stroke (the rim of a chart): a label may stand inside it or
  // outside it, never across it.
  void avoid_ring(PagePoint centre, double radius) { rings_.push_back({centre, radius, false}); }
  // A line or a circle a label had better keep off (a grid line), but may
  // cover where nothing else is free: it counts below any box, line or
  // ring above.
  void avoid_softly(PagePoint from, PagePoint to) { soft_.push_back({from, to}); }
  void avoid_ring_softly(PagePoint centre, double radius) {
    rings_.push_back({centre, radius, true});
  }

  // Returned: the index of the chosen candidate (0 for none given), whose
  //   box is then avoided by the labels placed after it.
  std::size_t place(const std::vector<PageBox>& candidates);
  // Of the candidates inside the area that cover no box, line or ring, the
  //   one of least cost (kSoftCost for each soft line or circle covered, plus its
  //   `penalty`, such as its distance from its point; the first of equal
  //   cost), then avoided as place() does; nothing when every candidate
  //   covers something.
  std::optional<std::size_t> place_clear(const std::vector<PageBox>& candidates,
                                         const std::vector<double>& penalty = {});
  static constexpr double kSoftCost = 12;

  // How many boxes, lines and rings `box` covers, clear of them by
  // `kClearance`.
  int overlaps(const PageBox& box) const;

  static constexpr double kClearance = 1.5;

 private:
  struct Segment {
    PagePoint from, to;
  };
  struct Ring {
    PagePoint centre;
    double radius = 0;
    bool soft = false;
  };
  bool inside(const PageBox& box) const;
  int soft_overlaps(const PageBox& box) const;

  PageBox area_;
  std::vector<PageBox> boxes_;
  std::vector<Segment> segments_;
  std::vector<Ring> rings_;
  std::vector<Segment> soft_;
};

// Whether the segment from `p` to `q` crosses the box.
bool segment_meets_box(PagePoint p, PagePoint q, const PageBox& box);

// Whether `box`, grown by `clearance`, meets the stroke of the circle.
bool box_meets_ring(const PageBox& box, PagePoint centre, double radius, double clearance);

// The smallest graticule step, in minutes of arc, at least `minutes` long:
// 1', 2', 5', 10', 15', 20', 30', 1°, 2°, 5°, ... up to 6 hours of arc.
int graticule_step(double minutes);

// A round length near `nm` and not above it: 1, 2 or 5 times a power of
// ten.
double round_length(double nm);

// The parts of a distance scale of that length: four for 2 times a power
// of ten, five otherwise.
int scale_divisions(double length);

// Draws the distance scale: `divisions` boxes, alternately filled, from
// `left` at `y` (points), `per_nm` points a nautical mile, labelled in
// nautical miles.
void draw_distance_scale(Canvas& c, double left, double y, double per_nm, double length_nm,
                         int divisions);

}  // namespace karvelo

#endif  // KARVELO_DRAW_SHEET_PARTS_H_
