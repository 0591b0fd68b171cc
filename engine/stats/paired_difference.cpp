#include "stats/paired_difference.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rs {
namespace {

// Exact to four decimals for 1..30 degrees of freedom, where the expansion below is not good enough.
constexpr std::array<double, 31> kSmallT975 = {
    0,      12.7062, 4.3027, 3.1824, 2.7764, 2.5706, 2.4469, 2.3646, 2.3060, 2.2622, 2.2281,
    2.2010, 2.1788,  2.1604, 2.1448, 2.1314, 2.1199, 2.1098, 2.1009, 2.0930, 2.0860, 2.0796,
    2.0739, 2.0687,  2.0639, 2.0595, 2.0555, 2.0518, 2.0484, 2.0452, 2.0423,
};

constexpr double kNormal975 = 1.959963984540054;

}  // namespace

double StudentT975(int64_t degreesOfFreedom) {
  const int64_t df = std::max<int64_t>(degreesOfFreedom, 1);
  if (df < static_cast<int64_t>(kSmallT975.size())) return kSmallT975[static_cast<size_t>(df)];
  // The Cornish-Fisher expansion of t about the normal quantile, in powers of 1/df.
  const double z = kNormal975;
  const double z2 = z * z;
  const double n = static_cast<double>(df);
  const double g1 = z * (z2 + 1) / 4;
  const double g2 = z * ((5 * z2 + 16) * z2 + 3) / 96;
  const double g3 = z * (((3 * z2 + 19) * z2 + 17) * z2 - 15) / 384;
  return z + g1 / n + g2 / (n * n) + g3 / (n * n * n);
}

PairedDifference PairDifferences(std::span<const double> base, std::span<const double> other) {
  PairedDifference d;
  const size_t n = std::min(base.size(), other.size());
  d.pairs = static_cast<int64_t>(n);
  if (n == 0) return d;
  double sum = 0;
  for (size_t k = 0; k < n; ++k)
    sum += other[k] - base[k];
  d.mean = sum / static_cast<double>(n);
  if (n < 2) return d;
  // Two passes: the squares are taken about the mean, so that equal differences give exactly 0.
  double squares = 0;
  for (size_t k = 0; k < n; ++k) {
    const double deviation = (other[k] - base[k]) - d.mean;
    squares += deviation * deviation;
  }
  d.standardDeviation = std::sqrt(squares / static_cast<double>(n - 1));
  const double halfWidth = StudentT975(d.pairs - 1) * d.standardDeviation / std::sqrt(static_cast<double>(n));
  d.low = d.mean - halfWidth;
  d.high = d.mean + halfWidth;
  return d;
}

}  // namespace rs
