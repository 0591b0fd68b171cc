// What the plots keep of the sessions as they stream past: a bankroll path thinned to a bounded
// number of points, and a histogram of final bankrolls whose bins widen to take every value, so that
// a plot's memory does not grow with the rolls or the sessions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rs::cli {

// The bankroll after every `stride`-th roll; the first point is the bankroll before the first roll.
struct BankrollPath {
  std::vector<int32_t> points;
  int64_t stride = 1;
  bool operator==(const BankrollPath&) const = default;
};

// Takes the bankroll of every roll and keeps at most `limit` points: when full, every other point
// goes and the stride doubles.
class PathSampler {
 public:
  PathSampler(int32_t start, size_t limit);
  void Add(int32_t bankroll);
  BankrollPath Take();

 private:
  BankrollPath path_;
  size_t limit_;
  int64_t pending_ = 0;
};

// Equal-width bins over [low(), high()); a value outside makes every bin twice as wide, towards it.
class StreamingHistogram {
 public:
  explicit StreamingHistogram(int bins);
  void Add(double value);

  int64_t count() const { return count_; }
  double low() const { return low_; }
  double width() const { return width_; }  // of one bin
  const std::vector<int64_t>& bins() const { return bins_; }

 private:
  void Widen(bool downwards);

  std::vector<int64_t> bins_;
  double low_ = 0;
  double width_ = 1;
  int64_t count_ = 0;
};

}  // namespace rs::cli
