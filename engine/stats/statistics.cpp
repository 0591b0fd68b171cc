/*
 * Counts each roll, its categories, the gaps between them and the shooter's hand in Stats.
 * BeginRollStatistics first saves the values from before the roll, RecordRoll then raises the
 * counters and passes the dice's categories to CountCategory, and the line decisions are split
 * into come-out and point results. EndRollStatistics closes the roll with the bankroll. Gaps rest
 * on rollSerial, which has to move before a category restarts.
 */
#include "stats/statistics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

#include "stats/actual_ledger.h"
#include "stats/bankroll_history.h"
#include "stats/phantom_ledger.h"
#include "stats/rolls_since.h"
#include "table/catalogue_setup.h"

namespace rs {
namespace {

constexpr int32_t kCounterMax = std::numeric_limits<int32_t>::max();
constexpr int kGapOverflow = kGapEntries - 1;  // 200: gaps of 200 rolls or more

// Counters stop at the top of their range instead of wrapping.
void Bump(int32_t& counter) {
  counter += counter < kCounterMax ? 1 : 0;
}

void AddSaturating(int32_t& counter, int32_t amount) {
  // Added in 64 bits, so the sum cannot overflow before it is cut to the maximum.
  counter = static_cast<int32_t>(std::min<int64_t>(int64_t{counter} + amount, kCounterMax));
}

// The number-group categories 17..21 that each total belongs to, as bits 0..4.
constexpr uint8_t kGroupBits[13] = {0, 0,       0b11000, 0b11000, 0b10101, 0b00111, 0b00011,
                                    0, 0b00011, 0b10111, 0b10101, 0b10000, 0b11000};
constexpr int kFirstGroup = 17;
constexpr int kGroupCount = 5;

// The categories a roll counts besides 0 and 1: its total, its hardway and its number groups, looked
// up by the dice instead of worked out on every roll.
struct DiceCategories {
  int count = 0;
  // Five slots suffice: a 9 needs its total and four groups, a hard 4 its total, its hardway and
  // three groups.
  std::array<uint8_t, 5> of{};
};

// Indexed by (one - 1) * 6 + two - 1: dice 2 and 2 sit at 7 and hold categories 4, 13, 17, 19 and
// 21.
constexpr std::array<DiceCategories, 36> kCategoriesOfDice = [] {
  std::array<DiceCategories, 36> table{};
  for (int one = 1; one <= 6; ++one) {
    for (int two = 1; two <= 6; ++two) {
      DiceCategories& c = table[static_cast<size_t>((one - 1) * 6 + two - 1)];
      const int t = one + two;
      c.of[static_cast<size_t>(c.count++)] = static_cast<uint8_t>(t);
      if (one == two && InRange(one, 2, 5))
        c.of[static_cast<size_t>(c.count++)] = static_cast<uint8_t>(11 + one);
      for (int b = 0; b < kGroupCount; ++b) {
        if (kGroupBits[t] & (1u << b))
          c.of[static_cast<size_t>(c.count++)] = static_cast<uint8_t>(kFirstGroup + b);
      }
    }
  }
  return table;
}();

void CountCategory(Stats& st, int k) {
  Bump(st.RollCount[k]);
  Bump(st.OutcomeCount[k]);
  const int32_t g = RestartCategory(st, k);
  // A gap of exactly 200 shares the entry of the longer ones, so its length joins theirs too.
  if (g >= kGapOverflow) [[unlikely]] {
    Bump(st.GapHistogram[k][kGapOverflow]);
    AddSaturating(st.GapHistogram[k][0], g);
  } else {
    // Entry 0 holds the summed length of the long gaps, so a gap below 1 goes to entry 1 instead.
    Bump(st.GapHistogram[k][std::max(g, 1)]);
  }
}

}  // namespace

void BeginRollStatistics(Stats& st, Roll& roll, const Table& t) {
  roll.TableBeforeRoll = t.BetAmount;
  BeginActualRoll(st);
  BeginPhantomRoll(st.phantom);
  MovePhantomComeBets(st, roll.RollTotal, roll.RollPoint);
  // The second set's counts and serials are saved together, before RecordRoll changes either.
  st.OutcomeCountBefore = st.OutcomeCount;
  KeepRollsSinceBefore(st);
}

void RecordRoll(Stats& st, int die1, int die2, int pointBefore) {
  // Returns before any counter moves, which also keeps the table index below within 0..35.
  if (!InRange(die1, 1, 6) || !InRange(die2, 1, 6)) return;
  const int t = die1 + die2;
  const bool comeOut = pointBefore == 0;
  if (comeOut && IsBoxTotal(t)) st.HandStats[hand::kPointsEstablished] += 1;

  Bump(st.RollCount[0]);
  st.HandStats[hand::kRolls] += 1;
  if (comeOut) st.HandStats[hand::kComeOutRolls] += 1;
  Bump(st.OutcomeCount[0]);
  Bump(st.OutcomeCount[1]);
  // Has to come before the loop: RestartCategory takes the gap as this serial minus the stored
  // one, so a total rolled twice running gives 1, not 0.
  ++st.rollSerial;  // every entry of both "rolls since" sets one roll further

  const DiceCategories& c = kCategoriesOfDice[static_cast<size_t>((die1 - 1) * 6 + die2 - 1)];
  for (int n = 0; n < c.count; ++n)
    CountCategory(st, c.of[static_cast<size_t>(n)]);
}

void RecordPass(Stats& st, bool pointWasOn) {
  auto& h = st.HandStats;
  h[hand::kPasses] += 1;
  h[hand::kAllPasses] += 1;
  h[pointWasOn ? hand::kPointsMade : hand::kComeOutWins] += 1;
}

void RecordMiss(Stats& st, bool pointWasOn) {
  auto& h = st.HandStats;
  h[hand::kAllMisses] += 1;
  // Only a miss with the point on ends the hand. Its rolls, with the seven that RecordRoll has
  // already counted, go into the records and sums before the running counts are cleared; a
  // come-out miss leaves those counts alone.
  if (pointWasOn) {
    h[hand::kSevenOuts] += 1;
    h[hand::kHandsCompleted] += 1;
    h[hand::kLongestHand] = std::max(h[hand::kLongestHand], h[hand::kRolls]);
    h[hand::kMostPasses] = std::max(h[hand::kMostPasses], h[hand::kPasses]);
    h[hand::kCompletedRolls] += h[hand::kRolls];
    h[hand::kCompletedPasses] += h[hand::kPasses];
    h[hand::kRolls] = 0;
    h[hand::kPasses] = 0;
  } else {
    h[hand::kComeOutMisses] += 1;
  }
}

void RecordBarredMiss(Stats& st) {
  auto& h = st.HandStats;
  h[hand::kAllMisses] += 1;
  h[hand::kComeOutMisses] += 1;
}

void EndRollStatistics(Stats& st, BankrollHistory& h, const Table& t, bool hyperDrive) {
  const double bankroll = t.BetAmount[bet::kBankroll];
  // One bankroll is added per roll, because ComputeSummary divides this sum by the number of
  // rolls.
  st.BankrollSum += bankroll;
  st.BankrollHigh = std::max(st.BankrollHigh, bankroll);
  st.BankrollLow = std::min(st.BankrollLow, bankroll);
  SampleBankroll(h, st, Bankroll(t), hyperDrive);
}

void FlushStatistics(Stats& st) {
  FlushPhantomStatistics(st);
  FlushActualStatistics(st);
}

void ResetStatistics(Session& s) {
  Stats& st = s.stats;
  // The comps settings outlive a reset, so they are copied out before Stats{} puts the defaults in
  // their place.
  const auto mask = st.CompBetMask;
  const int32_t rollsPerHour = st.RollsPerHour;
  const double percent = st.CompPercent;
  const int16_t basis = st.CompBasis;
  st = Stats{};
  st.CompBetMask = mask;
  st.RollsPerHour = rollsPerHour;
  st.CompPercent = percent;
  st.CompBasis = basis;
  // Left at 0, the low would stay there for any positive bankroll, so both start from the table's
  // current one.
  st.BankrollHigh = st.BankrollLow = s.table.BetAmount[bet::kBankroll];
}

}  // namespace rs
