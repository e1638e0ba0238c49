#include "almanac/series.h"

#include <cmath>
#include <numbers>

namespace karvelo::almanac::detail {

SegmentedSeries::SegmentedSeries(std::size_t components, double span, std::size_t nodes, Fill fill,
                                 std::size_t keep)
    : components_(components),
      span_(span),
      nodes_(nodes),
      fill_(fill),
      keep_(keep),
      node_x_(nodes),
      cosines_(nodes * nodes) {
  const long double n = static_cast<long double>(nodes);
  for (std::size_t k = 0; k < nodes; ++k) {
    const long double angle = std::numbers::pi_v<long double> * (k + 0.5L) / n;
    node_x_[k] = static_cast<double>(std::cos(angle));
    for (std::size_t j = 0; j < nodes; ++j)
      cosines_[j * nodes + k] = static_cast<double>(std::cos(angle * j));
  }
  segments_.reserve(keep);
}

long SegmentedSeries::segment_of(double days) const {
  return static_cast<long>(std::floor(days / span_));
}

const SegmentedSeries::Segment& SegmentedSeries::segment(long index) {
  ++clock_;
  if (last_ && last_->index == index) {
    last_->used = clock_;
    return *last_;
  }
  for (Segment& s : segments_) {
    if (s.index == index) {
      s.used = clock_;
      last_ = &s;
      return s;
    }
  }
  Segment* slot = nullptr;
  if (segments_.size() < keep_) {
    slot = &segments_.emplace_back();
  } else {
    slot = &segments_.front();
    for (Segment& s : segments_)
      if (s.used < slot->used) slot = &s;
  }
  slot->index = index;
  slot->used = clock_;
  // The function at the nodes, then the coefficients
  // c_j = 2/n sum_k f(x_k) T_j(x_k) (c_0 halved where it is summed).
  std::vector<double> values(components_ * nodes_);
  const double middle = (static_cast<double>(index) + 0.5) * span_;
  for (std::size_t k = 0; k < nodes_; ++k)
    fill_(kSeriesEpoch, middle + node_x_[k] * span_ / 2, &values[k * components_]);
  slot->coefficients.assign(components_ * nodes_, 0);
  for (std::size_t i = 0; i < components_; ++i) {
    for (std::size_t j = 0; j < nodes_; ++j) {
      long double sum = 0;
      for (std::size_t k = 0; k < nodes_; ++k)
        sum += static_cast<long double>(values[k * components_ + i]) * cosines_[j * nodes_ + k];
      slot->coefficients[i * nodes_ + j] =
          static_cast<double>(sum * 2 / static_cast<long double>(nodes_));
    }
  }
  last_ = slot;
  return *slot;
}

void SegmentedSeries::at(double days, double* out) {
  const long index = segment_of(days);
  const Segment& s = segment(index);
  // Clenshaw's recurrence at x, -1..1 across the segment, in double: its
  // rounding stays near that of the largest coefficient, some 1e-16 of
  // the value (the frame is read at every moment, so this is kept cheap).
  const double x = (days - (static_cast<double>(index) + 0.5) * span_) * 2 / span_;
  for (std::size_t i = 0; i < components_; ++i) {
    const double* c = &s.coefficients[i * nodes_];
    double b1 = 0, b2 = 0;
    for (std::size_t j = nodes_ - 1; j >= 1; --j) {
      const double b0 = 2 * x * b1 - b2 + c[j];
      b2 = b1;
      b1 = b0;
    }
    out[i] = x * b1 - b2 + c[0] / 2;
  }
}

}  // namespace karvelo::almanac::detail
