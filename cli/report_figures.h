// How the reports write their figures: in the text reports dollars, cents, counts and shares; in
// JSON and CSV money as a number with its cents.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/number_format.h"

namespace rs::cli {

inline std::string Dollars(double v) {
  return FormatNumber(v, "$#,##0;-$#,##0");
}

inline std::string Cents(double v) {
  return FormatNumber(v, "$#,##0.00;-$#,##0.00");
}

inline std::string Count(double v) {
  return FormatNumber(v, "#,##0");
}

inline std::string Percent(double share) {
  return FormatNumber(share, "0.0%");
}

// Money for JSON and CSV: dollars with their cents and nothing finer, so a sum of commissions reads
// 12.35 rather than 12.349999999999998.
inline double MoneyValue(double v) {
  return std::round(v * 100) / 100;
}

// Counts for JSON and CSV are whole numbers, also where the engine keeps them in doubles.
inline int64_t CountValue(double v) {
  return std::llround(v);
}

}  // namespace rs::cli
