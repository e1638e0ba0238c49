// Inside the ephemeris: a smooth function of time kept as Chebyshev series
// on a fixed grid of segments, so that many moments near each other (the
// bodies of a page, its hours and days, the sights of a book) share a few
// evaluations of the function itself, and one moment reads the same value
// however it is reached.
#ifndef KARVELO_ALMANAC_SERIES_H_
#define KARVELO_ALMANAC_SERIES_H_

#include <array>
#include <cstddef>
#include <vector>

namespace karvelo::almanac::detail {

// The TT Julian date the segments are counted from (J2000.0).
inline constexpr double kSeriesEpoch = 2451545.0;

// A function of TT with `components` values, read on segments of `span`
// days, segment k covering [k * span, (k + 1) * span) days of TT from
// kSeriesEpoch, each by the Chebyshev series through the function's values
// at `nodes` Chebyshev points inside it. The last `keep` segments asked for
// are kept (a small cache, bounded whatever the run's length).
//
// Not for several threads at once: give each thread its own.
class SegmentedSeries {
 public:
  // Fills out[0 .. components) with the function at the TT Julian date
  // epoch + days (two parts, as ERFA takes dates).
  using Fill = void (*)(double epoch, double days, double* out);

  SegmentedSeries(std::size_t components, double span, std::size_t nodes, Fill fill,
                  std::size_t keep = 8);

  // Given: TT as days from kSeriesEpoch.
  // Returned: out[0 .. components) from the series of its segment.
  void at(double days, double* out);

  std::size_t components() const { return components_; }

  // The segment holding a moment (days of TT from kSeriesEpoch).
  long segment_of(double days) const;

 private:
  struct Segment {
    long index = 0;
    unsigned long used = 0;
    std::vector<double> coefficients;  // components x nodes
  };
  const Segment& segment(long index);

  std::size_t components_;
  double span_;
  std::size_t nodes_;
  Fill fill_;
  std::size_t keep_;
  std::vector<double> node_x_;   // the Chebyshev points, -1..1
  std::vector<double> cosines_;  // T_j(x_k), nodes x nodes
  std::vector<Segment> segments_;
  unsigned long clock_ = 0;
  Segment* last_ = nullptr;
};

}  // namespace karvelo::almanac::detail

#endif  // KARVELO_ALMANAC_SERIES_H_
