// Two strategies played on the same dice: the mean of their paired differences and its 95%
// confidence interval, which says how far the mean could be from the true difference.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace rs {

struct PairedDifference {
  int64_t pairs = 0;
  double mean = 0;               // of other - base
  double standardDeviation = 0;  // of the differences, with n - 1 in the divisor
  // mean ± t(0.975, n - 1) · sd / √n; none for fewer than two pairs.
  std::optional<double> low;
  std::optional<double> high;
};

// The differences other[k] - base[k] over the common length of the two.
PairedDifference PairDifferences(std::span<const double> base, std::span<const double> other);

// The 97.5% quantile of Student's t distribution, for a two-sided 95% interval; degrees of freedom at
// least 1.
double StudentT975(int64_t degreesOfFreedom);

}  // namespace rs
