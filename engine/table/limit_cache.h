// Remembered limits of the placement rules. The rules are asked the same question many times a roll
// (the same bet held after a win, odds put back to their maximum) while their inputs rarely move, so
// each bet keeps its largest amount, the amount a request of nothing last left as it was and, for
// odds, what their maximum came to, with the inputs they were worked out under. Every input is compared, none
// is trusted to announce its change, so a setting written anywhere (a game file, the configuration, a test)
// is never missed.
#pragma once

#include <array>
#include <cstdint>

#include "table/bets.h"

namespace rs {

struct Table;

// The table's settings that any bet's limits read.
struct LimitInputs {
  int32_t tableMinimum = 0;
  int32_t tableMaximum = 0;
  int32_t bankLimit = 0;
  std::array<double, 3> oddsMultiples{};
  int16_t oddsRoundingMode = 0;
  int16_t autoAdjustMode = 0;
  std::array<int16_t, 4> biases{};
};

// What one bet's limits read beyond the settings: its payoff and, for the line odds, the point; for
// any odds, the flat bet behind them.
struct BetLimitKey {
  int16_t point = 0;
  int16_t payoffNum = 0;
  int16_t payoffDen = 0;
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
};

// Whether the settings are still those of `in`.
bool SameInputs(const LimitInputs& in, const Table& t);

// Takes the settings as they stand now and moves the epoch on.
uint32_t NextLimitEpoch(LimitCache& cache, const Table& t);

// The epoch of the table's settings as they stand now.
inline uint32_t LimitEpoch(LimitCache& cache, const Table& t) {
  return cache.epoch != 0 && SameInputs(cache.inputs, t) ? cache.epoch : NextLimitEpoch(cache, t);
}

}  // namespace rs
