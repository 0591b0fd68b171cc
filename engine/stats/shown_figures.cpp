/*
 * Derives the hours of play and picks number formats for figures that several statistics displays
 * share.
 */
#include "stats/shown_figures.h"

#include <algorithm>

#include "platform/money.h"
#include "platform/number_format.h"

namespace rs {

double HoursPlayed(const Stats& st) {
  // The cast keeps the fraction: 90 rolls at 120 an hour give 0.75.
  return static_cast<double>(st.RollCount[0]) / std::max(st.RollsPerHour, int32_t{1});
}

std::string WholeOr(double value, std::string_view fractionalFormat) {
  return FormatNumber(value, IsWhole(value) ? kMoneyWholeFormat : fractionalFormat);
}

std::string NetShare(double net, double decided, std::string_view format) {
  return FormatNumber(decided == 0 ? 0 : net / decided, format);
}

}  // namespace rs
