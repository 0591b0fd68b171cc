#include "platform/money.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace rs {
namespace {

// The clamp as it was first written, through the maths library: the comparisons must match it
// bit for bit on every value, signed zeros and the edges of the range included.
double LibraryClamp(double x) {
  if (std::isnan(x)) return 0;
  return std::fmin(std::fmax(x, kInt32Min), kInt32Max);
}

TEST(Money, ClampMatchesTheLibraryClampBitForBit) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                -0.5,
                                1e-300,
                                -1e-300,
                                kInt32Max,
                                kInt32Max + 0.5,
                                kInt32Max + 1,
                                std::nextafter(kInt32Max, 0.0),
                                kInt32Min,
                                kInt32Min - 0.5,
                                kInt32Min - 1,
                                std::nextafter(kInt32Min, 0.0),
                                1e300,
                                -1e300,
                                kInf,
                                -kInf,
                                std::numeric_limits<double>::quiet_NaN(),
                                -std::numeric_limits<double>::quiet_NaN()};
  // The amounts a program computes: whole dollars and percentages of them, both signs.
  for (double v = -5000; v <= 5000; v += 0.25)
    values.push_back(v * 997);
  for (double x : values) {
    EXPECT_EQ(std::bit_cast<uint64_t>(ClampToInt32Range(x)), std::bit_cast<uint64_t>(LibraryClamp(x))) << x;
    EXPECT_EQ(RoundDown(x), static_cast<int32_t>(std::floor(LibraryClamp(x)))) << x;
  }
}

}  // namespace
}  // namespace rs
