// The phantom $1 wager is decided for nearly every bet on nearly every roll, money or not. Adding
// each decision into the per-bet tables at once cost more than the rest of a roll, so a roll only
// counts its wins and losses per bet, and the counts are added into the tables when someone reads
// them (FlushPhantomStatistics). While the table's ratios and vig stay, a bet's wager, win and loss
// are the same amount roll after roll, so n decisions add as n equal amounts, as they came. The few
// amounts that move with the dice or the point (the wins of the line odds, the field, C and E, Horn
// and Whirl, and the wager of a lay or buy bet whose vig is paid on a win) are kept in their order as
// runs of equal amounts. The result is the same, bit for bit, as adding each decision when it is made.
#pragma once

#include <array>
#include <cstdint>

#include "stats/decision_run.h"
#include "table/bet_mask.h"
#include "table/bets.h"

namespace rs {

struct Stats;
struct Table;

// The three tables a phantom decision is written into.
enum class PhantomPart : uint8_t { Decided, Won, Lost };
inline constexpr int kPhantomParts = 3;

// The amounts of one bet's phantom wager while the ratios and vig stay.
struct PhantomAmounts {
  double wagerOnWin = 0;   // the wager with the vig a win pays
  double wagerOnLoss = 0;  // the wager with the vig charged up front
  double won = 0;
  double lost = 0;
};

// The span of positions whose ratios the amounts are figured from.
inline constexpr int kPhantomWatched = kMaskBytes;

// No table's price stamp: the first roll figures the amounts.
inline constexpr uint64_t kNeverPriced = ~uint64_t{0};

// The bets one roll's phantoms won and lost, and the rolls since the last flush that decided those
// same bets. A table sees a few hundred such patterns, so a roll adds one to its pattern's count
// instead of one to each bet it decided.
struct PhantomPattern {
  uint64_t wonLow = 0;  // bets 1..63
  uint64_t lostLow = 0;
  uint64_t high = 0;  // bets 64..83: those won in the low half, those lost in the high half
  int64_t rolls = 0;
};

// Patterns are found by a hash of their bets in sets of two, one cache line a set.
inline constexpr int kPhantomPatternSetBits = 9;
inline constexpr int kPhantomPatternWays = 2;
inline constexpr int kPhantomPatterns = kPhantomPatternWays << kPhantomPatternSetBits;

struct PhantomLedger {
  // What the current roll decided; BeginPhantomRoll clears them.
  BetMask wonThisRoll;
  BetMask lostThisRoll;
  // Wins and losses by bet not yet in the tables: the rolls' as counts of their patterns, and the
  // counts of patterns a new one took the place of, by bet.
  alignas(64) std::array<PhantomPattern, kPhantomPatterns> patterns{};
  std::array<std::array<int64_t, 2>, kBetCount + 1> counts{};
  std::array<std::array<DecisionRun, kPhantomParts>, kBetCount + 1> runs{};

  // The bets whose mark in DecidedStats' kPhantomEstablished is set: come and don't come points
  // and their odds that a number moved there.
  BetMask established;

  // What the amounts were figured from, and the amounts. The copies of the prices are read only by
  // the session check, which holds the table's stamp to them.
  uint64_t pricedAt = kNeverPriced;
  std::array<int16_t, kPhantomWatched> payoffNum{};
  std::array<int16_t, kPhantomWatched> payoffDen{};
  double layVigRate = 0;
  double buyVigRate = 0;
  bool layVigUpFront = false;
  bool buyVigUpFront = false;
  std::array<PhantomAmounts, kBetCount + 1> amounts{};
  BetMask wagerInOrder;  // lay and buy bets whose wager on a win differs from the one on a loss
};

// The previous roll's total moved phantom come and don't come bets onto its number (when a point
// was on), or a seven took them all down: their marks in DecidedStats and the ledger's mask of them.
void MovePhantomComeBets(Stats& st, int previousTotal, int pointBeforeIt);

// The mask of those marks taken again from DecidedStats, after something other than a roll wrote
// them (a game read from a file).
void TakePhantomComeMarks(Stats& st);

// Whether the mask holds the marks DecidedStats holds, for the session check.
bool PhantomComeMarksAgree(const Stats& st);

// A new roll: the marks of earlier rolls are owed a clear.
void BeginPhantomRoll(PhantomLedger& ledger);

// The phantom decisions of a roll of this total: of the bets the rules say it won and lost, those
// whose phantom is on the table and working. Reads the table as the roll begins; nothing the
// settlement does changes a phantom's decision.
void RecordPhantomRoll(Stats& st, const Table& t, const BetMask& won, const BetMask& lost, int total);

// Whether the amounts were figured from the prices the table holds, or from a price stamp that the
// table still holds: a writer of the prices that did not take a new stamp (table/price_stamp.h).
bool PhantomPricesCurrent(const PhantomLedger& ledger, const Table& t);

// Adds every pending decision into DecidedStats, WonStats and LostStats and sets their per-roll
// marks as if each had been added when it was made. Every reader of those tables calls this first.
void FlushPhantomStatistics(Stats& st);

}  // namespace rs
