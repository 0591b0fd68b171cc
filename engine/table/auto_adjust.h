// Adjusting a bet change so that the bet pays in whole dollars at its payoff ratio. This stands in for
// the support library's adjustment routine.
//
// Modes (AutoAdjustMode): 0 no adjustment; 1 every bet whose ratio needs it (lay, place, buy, odds,
// horn, whirl); 2 and above only the free-odds bets, where a casino always takes a payable amount.
// The bias of the bet's family decides the direction: 0 nearest (a tie goes down, never above the
// request), 1 increase, 2 decrease; other bets go to the nearest.
#pragma once

#include <cstdint>
#include <string>

#include "table/bets.h"

namespace rs {

struct Table;

// Whether the mode adjusts bet i at all.
constexpr bool AutoAdjusts(int16_t mode, int i) {
  return mode == 1 ? IsBet(i) : mode >= 2 && IsOddsBet(i);
}

// Returns the adjusted change; the change as given when no payable amount fits the limits.
int64_t AutoAdjust(const Table& t, int i, int64_t amount, int64_t change, int64_t maxBet, int64_t minBet);

// The explanation left when a change was adjusted: "Payable amount here is $" and the new amount.
std::string PayableAmountText(int64_t newAmount);

}  // namespace rs
