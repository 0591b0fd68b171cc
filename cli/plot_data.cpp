#include "plot_data.h"

#include <cmath>

namespace rs::cli {

PathSampler::PathSampler(int32_t start, size_t limit) : limit_(limit < 4 ? 4 : limit) {
  path_.points.reserve(limit_);
  path_.points.push_back(start);
}

void PathSampler::Add(int32_t bankroll) {
  if (++pending_ < path_.stride) return;
  pending_ = 0;
  path_.points.push_back(bankroll);
  if (path_.points.size() < limit_) return;
  // Keep the start and every second point after it: the points stay evenly spaced.
  size_t kept = 1;
  for (size_t i = 2; i < path_.points.size(); i += 2)
    path_.points[kept++] = path_.points[i];
  path_.points.resize(kept);
  path_.stride *= 2;
}

BankrollPath PathSampler::Take() {
  return std::move(path_);
}

StreamingHistogram::StreamingHistogram(int bins)
    : bins_(static_cast<size_t>(bins < 2 ? 2 : bins + bins % 2)) {}

void StreamingHistogram::Add(double value) {
  if (!std::isfinite(value)) return;
  if (count_ == 0) low_ = std::floor(value) - static_cast<double>(bins_.size()) / 2;
  while (value < low_)
    Widen(true);
  while (value >= low_ + width_ * static_cast<double>(bins_.size()))
    Widen(false);
  const auto bin = static_cast<size_t>((value - low_) / width_);
  ++bins_[bin < bins_.size() ? bin : bins_.size() - 1];
  ++count_;
}

void StreamingHistogram::Widen(bool downwards) {
  const size_t n = bins_.size();
  // Widening downwards keeps the top edge, so the old bins land in the upper half.
  const size_t offset = downwards ? n : 0;
  std::vector<int64_t> wider(n, 0);
  for (size_t i = 0; i < n; ++i)
    wider[(i + offset) / 2] += bins_[i];
  if (downwards) low_ -= width_ * static_cast<double>(n);
  width_ *= 2;
  bins_ = std::move(wider);
}

}  // namespace rs::cli
