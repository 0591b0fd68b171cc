/*
 * Turns a requested bet change into one whose resulting total pays whole dollars, working on the
 * total and subtracting the old amount at the end. The change comes back untouched if the mode,
 * the ratio or the limits leave nothing to adjust.
 */
#include "table/auto_adjust.h"

#include <numeric>

#include "platform/number_format.h"
#include "table/table_state.h"

namespace rs {
namespace {

int16_t BiasOf(const Table& t, int i) {
  if (IsLay(i)) return t.LayBias;
  if (IsPlace(i)) return t.PlaceBias;
  if (IsRightOdds(i)) return t.DoOddsBias;
  if (IsLayOdds(i)) return t.DontOddsBias;
  return 0;
}

}  // namespace

int64_t AutoAdjust(const Table& t, int i, int64_t amount, int64_t change, int64_t maxBet, int64_t minBet) {
  const int64_t target = amount + change;
  if (!AutoAdjusts(t.AutoAdjustMode, i) || target <= 0) return change;
  const int64_t num = t.PayoffNum[i];
  const int64_t den = t.PayoffDen[i];
  if (num <= 0 || den <= 0) return change;
  // A multiple of this unit wins a whole number of dollars.
  const int64_t unit = den / std::gcd(num, den);
  if (unit <= 1 || target % unit == 0) return change;
  // At 7 to 6 the unit is 6, so a target of 20 lies between 18 and 24 and goes to 18 without a
  // bias.
  const int64_t down = target / unit * unit;
  const int64_t up = down + unit;
  const int64_t lowest = std::max<int64_t>(IsOddsBet(i) ? 1 : minBet, 1);
  const bool downFits = down >= lowest && down <= maxBet;
  const bool upFits = up >= lowest && up <= maxBet;
  const int16_t bias = BiasOf(t, i);
  bool goUp = bias == 1 || (bias == 0 && up - target < target - down);
  // Limits outrank the bias: a direction that does not fit yields to the other.
  if (goUp && !upFits) goUp = false;
  if (!goUp && !downFits) goUp = upFits;
  if (!downFits && !upFits) return change;
  return (goUp ? up : down) - amount;
}

std::string PayableAmountText(int64_t newAmount) {
  return "Payable amount here is $" + PlainNumber(static_cast<double>(newAmount));
}

}  // namespace rs
