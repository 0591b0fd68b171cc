// What the statistics count, roll by roll: roll categories and their gaps, shooter hands, money,
// the per-bet results of the player's wagers and of a phantom $1 wager, and the comps settings.
#pragma once

#include <array>
#include <cstdint>

#include "stats/actual_ledger.h"
#include "stats/phantom_ledger.h"
#include "table/bet_mask.h"
#include "table/bets.h"

namespace rs {

// Roll categories: 0 and 1 every roll, 2..12 the totals, 13..16 hard 4/6/8/10, 17 box numbers,
// 18 5/6/8/9, 19 4/5/9/10, 20 2/3/12, 21 the field numbers.
inline constexpr int kRollCategories = 22;
// Gap histogram entries: 1..199 a gap of that length, 200 gaps of 200 or more, 0 the total length
// of the gaps of 200 or more.
inline constexpr int kGapEntries = 201;
inline constexpr int kHandStats = 15;
inline constexpr int kBetStatFields = 15;

// Fields of a per-bet statistics row; the phantom wager's fields are these plus kPhantomFields.
namespace stat {
inline constexpr int kPhantomEstablished = 0;  // DecidedStats only
inline constexpr int kCount = 1;
inline constexpr int kTotal = 2;
inline constexpr int kLargest = 3;
inline constexpr int kSmallest = 4;
inline constexpr int kLatest = 5;
inline constexpr int kThisRoll = 6;
inline constexpr int kAmountThisRoll = 7;
inline constexpr int kPhantomFields = 7;
}  // namespace stat

// Entries of HandStats.
namespace hand {
inline constexpr int kRolls = 0;
inline constexpr int kPasses = 1;
inline constexpr int kHandsCompleted = 2;
inline constexpr int kLongestHand = 3;
inline constexpr int kMostPasses = 4;
inline constexpr int kCompletedRolls = 5;
inline constexpr int kCompletedPasses = 6;
inline constexpr int kPointsEstablished = 7;
inline constexpr int kPointsMade = 8;
inline constexpr int kComeOutWins = 9;
inline constexpr int kAllPasses = 10;
inline constexpr int kSevenOuts = 11;
inline constexpr int kComeOutMisses = 12;
inline constexpr int kAllMisses = 13;
inline constexpr int kComeOutRolls = 14;
}  // namespace hand

using RollCounters = std::array<int32_t, kRollCategories>;
using RollSerials = std::array<int64_t, kRollCategories>;
using BetStatRow = std::array<double, kBetStatFields>;
using BetStatTable = std::array<BetStatRow, kPositions>;

// "Decided last roll" by position, as bits: only bets are decided and a game file keeps positions
// 1..100, so positions 0..127 have a bit and the later ones read as not decided. A new roll clears
// the flags of the bets the last one decided in two word operations instead of a store for each.
class PositionFlags {
 public:
  bool operator[](int i) const { return InRange(i, 0, kFlagged - 1) && bits_.Has(i); }
  void Set(int i, bool on) {
    if (!InRange(i, 0, kFlagged - 1)) return;
    if (on)
      bits_.Set(i);
    else
      bits_.Clear(i);
  }
  void Raise(const BetMask& m) { bits_ = bits_ | m; }
  void Lower(const BetMask& m) { bits_ = bits_ & ~m; }
  bool operator==(const PositionFlags&) const = default;

 private:
  static constexpr int kFlagged = 128;
  BetMask bits_;
};

struct Stats {
  RollCounters RollCount{};  // entry 0 is the number of rolls of the game
  // RollsSinceLast, RollsSince and RollsSinceBefore are read and set through stats/rolls_since.h:
  // each entry is the serial of the roll its count started from, against rollSerial, the rolls
  // counted so far, or serialBefore, the rolls counted before the latest roll.
  int64_t rollSerial = 0;
  int64_t serialBefore = 0;
  RollSerials sinceLastFrom{};
  std::array<std::array<int32_t, kGapEntries>, kRollCategories> GapHistogram{};
  // The second set, reset on its own by the auto-bet program, with its values before the latest roll.
  RollCounters OutcomeCount{};
  RollSerials sinceFrom{};
  RollCounters OutcomeCountBefore{};
  RollSerials sinceFromBefore{};

  std::array<double, kHandStats> HandStats{};

  double BankrollHigh = 0;
  double BankrollLow = 0;
  double BankrollSum = 0;
  double BetsDecided = 0;
  double BetsWon = 0;
  double BetsLost = 0;
  double AmountDecided = 0;
  double AmountWon = 0;
  double AmountLost = 0;

  // These three hold only what FlushStatistics has added so far.
  BetStatTable DecidedStats{};
  BetStatTable WonStats{};
  BetStatTable LostStats{};
  PhantomLedger phantom;
  ActualLedger actual;
  std::array<int32_t, kPositions> WinLossStreak{};  // > 0 wins in a row, < 0 losses in a row
  PositionFlags DecidedLastRoll;

  // Comps settings: which bets count (bit layout in comps.h), the hour, the share and the basis.
  std::array<int32_t, 3> CompBetMask = {-1, -1, -1};
  int32_t RollsPerHour = 120;
  double CompPercent = 30;
  int16_t CompBasis = 0;  // 0 theoretical loss, 1 total wagered, 2 average bet x hours
};

}  // namespace rs
