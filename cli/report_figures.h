// How the text reports write their figures: dollars, cents, counts and shares.
#pragma once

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

}  // namespace rs::cli
