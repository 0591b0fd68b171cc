#include "platform/money.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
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

// Rounding half-to-even by hand must give what the maths library's nearbyint gave on every double:
// halves of both parities and signs, the edges of the 32-bit range, values past 2^52 where every
// double is whole, infinities, NaN, and random bit patterns of every exponent.
TEST(Money, RoundHalfEvenMatchesTheLibraryOnEveryKindOfDouble) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double k2To52 = 4503599627370496.0;
  std::vector<double> values = {0.0,
                                -0.0,
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::denorm_min(),
                                std::nextafter(0.5, 0.0),
                                std::nextafter(0.5, 1.0),
                                std::nextafter(-0.5, 0.0),
                                std::nextafter(-0.5, -1.0),
                                std::nextafter(1.5, 0.0),
                                std::nextafter(2.5, 3.0),
                                kInt32Max - 0.5,
                                kInt32Max - 1.5,
                                kInt32Max + 0.5,
                                kInt32Min + 0.5,
                                kInt32Min + 1.5,
                                kInt32Min - 0.5,
                                k2To52,
                                k2To52 + 1,
                                k2To52 - 0.5,
                                -k2To52 + 0.5,
                                2 * k2To52 + 2,
                                -2 * k2To52 - 2,
                                1e300,
                                -1e300,
                                kInf,
                                -kInf,
                                std::numeric_limits<double>::quiet_NaN(),
                                -std::numeric_limits<double>::quiet_NaN()};
  for (double half = -1000.5; half <= 1000.5; half += 1)
    values.push_back(half);
  for (double v = -5000; v <= 5000; v += 0.25)
    values.push_back(v * 0.07);
  std::mt19937_64 bits(20261221);
  for (int i = 0; i < 200000; ++i) {
    const double any = std::bit_cast<double>(bits());
    values.push_back(any);
    values.push_back(std::ldexp(std::bit_cast<double>((bits() >> 12) | 0x3ff0000000000000ULL),
                                static_cast<int>(bits() % 34)) *
                     (i % 2 ? 1 : -1));
  }
  for (double x : values)
    EXPECT_EQ(RoundHalfEven(x), static_cast<int32_t>(std::nearbyint(LibraryClamp(x)))) << x;
}

}  // namespace
}  // namespace rs
