// The records of the remembered limits of the placement rules (table/limit_cache.h). The rules are
// asked the same question many times a roll (the same bet held after a win, odds put back to their
// maximum) while their inputs rarely move, so each bet keeps its largest amount, the amount a request
// of nothing last left as it was and, for odds, what their maximum came to, with the inputs they were
// worked out under. Every input is compared, none is trusted to announce its change, so a setting
// written anywhere (a game file, the configuration, a test) is never missed.
#pragma once

#include <array>
#include <cstdint>

#include "table/bets.h"

namespace rs {

// The table's settings that any bet's limits read, packed in words so that seeing that none moved
// takes a few compares. The odds multiples are kept as their bits: equal bits are equal settings.
struct LimitInputs {
  uint64_t minimumAndMaximum = 0;           // TableMinimum, TableMaximum
  uint64_t bankLimitAndModes = 0;           // BankLimit, OddsRoundingMode, AutoAdjustMode
  std::array<uint64_t, 3> oddsMultiples{};  // 4 and 10, 5 and 9, 6 and 8
  uint64_t biases = 0;                      // LayBias, PlaceBias, DoOddsBias, DontOddsBias
};

// What one bet's limits read beyond the settings: its payoff and, for the line odds, the point; for
// any odds, the flat bet behind them.
struct BetLimitKey {
  uint64_t payoffAndPoint = 0;  // PayoffNum, PayoffDen, the point
  int32_t flatBet = 0;
  bool operator==(const BetLimitKey&) const = default;
};

struct BetLimits {
  uint32_t epoch = 0;  // of the settings they were worked out under; 0 before the first
  BetLimitKey key;
  int32_t maxBet = 0;
  int32_t heldAmount = -1;   // the amount a request of nothing last left unchanged; -1 none
  int32_t largestOdds = -1;  // odds: what a request of kLargestRequest from nothing came to before the
                             // bankroll was asked; -1 none
};

struct LimitCache {
  LimitInputs inputs;
  uint32_t epoch = 0;  // moves on whenever the settings differ from `inputs`
  std::array<BetLimits, kBetCount + 1> bets{};
  // The Pass Line and Don't Pass odds once more for each point (4, 5, 6, 8, 9, 10), as their limits
  // read the point: a new point finds its odds' limits as the last hand on it left them.
  std::array<std::array<BetLimits, 6>, 2> lineOddsByPoint{};
};

}  // namespace rs
