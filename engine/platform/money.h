// Every conversion between double amounts and whole dollars lives here, so that each rounding rule
// is written once. Amounts that do not fit 32 bits are cut to the 32-bit range, never wrapped.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace rs {

inline constexpr double kInt32Max = std::numeric_limits<int32_t>::max();
inline constexpr double kInt32Min = std::numeric_limits<int32_t>::min();

// Cuts a double into the 32-bit range; NaN reads as 0. Plain comparisons, not fmin and fmax: the
// same result for every other value (signed zeros included), without a call into the maths library.
inline double ClampToInt32Range(double x) {
  if (std::isnan(x)) return 0;
  if (x < kInt32Min) return kInt32Min;
  return x > kInt32Max ? kInt32Max : x;
}

// Nearest whole number, halves to the even neighbour (the conversion of a request to an amount).
// Adding and taking away 1.5 x 2^52 leaves no fraction bits, so the addition itself rounds in the
// current mode, as nearbyint does, without a call into the maths library once per win: the same
// result for every double in the 32-bit range, and the clamp keeps every other value there.
inline int32_t RoundHalfEven(double x) {
  constexpr double kFractionShifter = 6755399441055744.0;
  return static_cast<int32_t>((ClampToInt32Range(x) + kFractionShifter) - kFractionShifter);
}

// Whole part towards minus infinity.
inline int32_t RoundDown(double x) {
  return static_cast<int32_t>(std::floor(ClampToInt32Range(x)));
}

// Whole part towards zero (the language's Int of a positive value, Fix of any).
inline int32_t Truncate(double x) {
  return static_cast<int32_t>(std::trunc(ClampToInt32Range(x)));
}

// Integer division whose operands are first rounded half-to-even; a zero divisor gives 0.
inline int32_t RoundedIntDiv(double a, double b) {
  const int64_t d = RoundHalfEven(b);
  return d == 0 ? 0 : static_cast<int32_t>(RoundHalfEven(a) / d);
}

// A sum of two 32-bit amounts, cut to the 32-bit range.
inline int32_t SaturatingAdd(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : sum));
}

// Floating amounts such as 100 x 0.07 miss a whole number by a rounding error; within this
// tolerance a value counts as whole.
inline constexpr double kWholeTolerance = 1e-9;

inline bool IsWhole(double x) {
  return std::fabs(x - std::round(x)) <= kWholeTolerance * std::fmax(1.0, std::fabs(x));
}

// The vig rounding rules: 1 round down, 2 round up, any other value nearest with halves down
// (so 12.5 gives 12). Values within the tolerance of a whole number are that number.
inline double RoundVig(double x, int16_t rule) {
  if (IsWhole(x)) return std::round(x);
  switch (rule) {
    case 1:
      return std::floor(x);
    case 2:
      return std::ceil(x);
    default: {
      const double whole = std::floor(x);
      return (x - whole) <= 0.5 + kWholeTolerance ? whole : whole + 1;
    }
  }
}

}  // namespace rs
